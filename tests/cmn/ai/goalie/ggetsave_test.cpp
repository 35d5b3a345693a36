// The save choice against scripted shots: the table search, its retries and
// fall-backs, the should-save rules and the free save.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/goalie/ggetsave.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/goalie/goalieshot.h"

namespace {

constexpr int32_t C = GOALIESAVE_CATCH, D = GOALIESAVE_DEFLECT, M = GOALIESAVE_MISS;

class SaveChoice : public GoalieShot {
protected:
    std::vector<GOALIESAVE> lists[GOALIESAVE_FRAMES];
    GOALIESAVETABLE table{};
    void install() {
        table = GOALIESAVETABLE{};
        for (int32_t f = 0; f < GOALIESAVE_FRAMES; ++f) {
            table.lists[f] = lists[f].empty() ? nullptr : lists[f].data();
            table.counts[f] = static_cast<int32_t>(lists[f].size());
        }
        GGETSAVE_setTables(&table);
    }
    // A straight shot at the keeper of side 1 (or, mirrored, of side 0): it
    // meets a point 40 in front of him after 18.4 ticks.
    PLAYER *straightShot(bool mirror = false) {
        PLAYER *g = keeperAt(mirror ? 0 : 1, 0, 40);
        const int32_t from[3] = {0, 40, Field.halfLength - 540}, vel[3] = {0, 0, 25};
        shoot(from, vel, mirror);
        return g;
    }
};

TEST_F(SaveChoice, TableSearchRetriesAndFallBacks) {
    const GOALIESAVE body = save("CATCH", C, 0, 40, 40), tip = save("DEFLECT", D, 0, 40, 40);
    const GOALIESAVE high = save("HIGH_CATCH", C, 0, 40, 100), miss = save("MISS", M, 0, 40, 40);
    const GOALIESAVE behind = save("INTO_GOAL", C, 0, 40, 40, -1, 512, 60);  // ends behind him
    const struct {
        const char *what;
        int32_t catchSpeed;
        std::vector<GOALIESAVE> at18, at19;
        const char *expect;
        int32_t result, frames, type;
    } cases[] = {
        {"catch", 30, {body, tip}, {}, "CATCH", 1, 18, C},
        {"a fast ball never gets a catch", 20, {body, tip}, {}, "DEFLECT", 1, 17, D},
        {"deflection when no catch fits", 30, {high, tip}, {}, "DEFLECT", 1, 17, D},
        {"miss when nothing else fits", 30, {high, miss}, {}, "MISS", 1, 18, M},
        // The retries end in miss mode, so the no-chance save counts as a miss.
        {"no chance on an empty table", 30, {}, {}, "KEEPER_NOCHANCE1_LEFT_SL", 0, 0, M},
        {"the earliest tick wins a tie", 30, {body}, {save("LATER", C, 0, 40, 40)}, "CATCH", 1, 18, C},
        {"a catch into his own goal is refused", 30, {behind, tip}, {}, "DEFLECT", 1, 17, D},
    };
    for (const auto &c : cases) {
        for (auto &l : lists) l.clear();
        lists[18] = c.at18;
        lists[19] = c.at19;
        install();
        VAR_setInt("FLAMBOYANT_MAX_CATCH_SPEED", c.catchSpeed);
        GOALIE_init();
        PLAYER *g = straightShot();
        GameTime.ticks = 500;
        int32_t at[3] = {}, frames = -1;
        EXPECT_EQ(GGETSAVE_GetBestSave(g, at, &frames, 0, 0), c.result) << c.what;
        EXPECT_EQ(frames, c.frames) << c.what;
        EXPECT_STREQ(GOALIEDATA_GetSaveSequence(g), c.expect) << c.what;
        EXPECT_EQ(GOALIEDATA_GetSaveType(g), c.type) << c.what;
        EXPECT_EQ(GOALIEDATA_GetSaveSelected(g), 1) << c.what;
        EXPECT_EQ(GOALIEDATA_GetDelayedFreeSave(g), c.result ? 0 : 1) << c.what;
        if (c.result) {
            EXPECT_EQ(GOALIEDATA_GetContactFrame(g), 500 + 18) << c.what;
            EXPECT_EQ(at[2], Field.halfLength - 80) << c.what;
            EXPECT_EQ(at[1], 40) << c.what;
        }
    }
}

TEST_F(SaveChoice, MirroredShotGetsTheSameSaveAndAMirroredPoint) {
    // Off-centre saves on both sides of the keeper.
    lists[18] = {save("LEFT", C, -40, 40, 40), save("RIGHT", C, 40, 40, 40)};
    install();
    VAR_setInt("FLAMBOYANT_MAX_CATCH_SPEED", 30);
    for (int32_t x : {-25, 25}) {
        int32_t at[2][3], frames[2];
        std::string names[2];
        for (int32_t m = 0; m < 2; ++m) {
            GOALIE_init();
            PLAYER *g = keeperAt(m ? 0 : 1, 0, 40);
            const int32_t from[3] = {x, 40, Field.halfLength - 540}, vel[3] = {0, 0, 25};
            shoot(from, vel, m == 1);
            ASSERT_EQ(GGETSAVE_GetBestSave(g, at[m], &frames[m], 0, 0), 1) << x;
            names[m] = GOALIEDATA_GetSaveSequence(g);
        }
        EXPECT_EQ(names[0], names[1]) << x;
        EXPECT_EQ(frames[0], frames[1]) << x;
        EXPECT_EQ(at[0][0], -at[1][0]) << x;
        EXPECT_EQ(at[0][2], -at[1][2]) << x;
    }
}

TEST_F(SaveChoice, ShotTwoTicksOutFindsNoTable) {
    PLAYER *g = keeperAt(1, 0, 40);
    const int32_t from[3] = {0, 40, Field.halfLength - 40}, vel[3] = {0, 0, 25};
    shoot(from, vel);
    int32_t at[3], frames = -1;
    EXPECT_EQ(GGETSAVE_GetBestSave(g, at, &frames, 0, 0), 0);
    EXPECT_EQ(frames, 0);
    EXPECT_STREQ(GOALIEDATA_GetSaveSequence(g), "KEEPER_NOCHANCE1_LEFT_SL");
    EXPECT_EQ(GOALIEDATA_GetDelayedFreeSaveTrajectory(g), Ball.motionCount);
}

TEST_F(SaveChoice, MissModeKeepsTheShotsOutcome) {
    // A long shot at the middle; the miss's contact point lies 150 or 200
    // to the side.  Through the wider one the ball would pass outside the
    // post, so that miss is dropped.
    for (const auto &[offset, kept] : {std::pair{150, true}, std::pair{200, false}}) {
        lists[30] = {save("MISS", M, 256, offset, 40)};
        install();
        GOALIE_init();
        PLAYER *g = keeperAt(1, 0, 40);
        const int32_t from[3] = {0, 40, Field.halfLength - 1540}, vel[3] = {0, 0, 50};
        shoot(from, vel);
        int32_t at[3], frames;
        EXPECT_EQ(GGETSAVE_GetBestSave(g, at, &frames, 1, 0), kept ? 1 : 0) << offset;
        EXPECT_EQ(GOALIEDATA_GetSaveType(g), GOALIESAVE_MISS) << offset;
    }
}

TEST_F(SaveChoice, PenaltyMissEntryBySaveDirectionAndBallSide) {
    const struct {
        int32_t side, saveDir, x;
        const GOALIESAVE *expect;
    } cases[] = {
        {1, 2, 0, &GOALIESAVE_penaltyMiss[1]},  {1, 1, 0, &GOALIESAVE_penaltyMiss[0]},
        {1, 0, 60, &GOALIESAVE_penaltyMiss[2]}, {1, 0, -60, &GOALIESAVE_penaltyMiss[3]},
        {0, 0, -60, &GOALIESAVE_penaltyMiss[2]}, {0, 0, 60, &GOALIESAVE_penaltyMiss[3]},
    };
    Game.state = GAMESTATE_PENALTY;
    for (const auto &c : cases) {
        GOALIE_init();
        PLAYER *g = keeperAt(c.side, 0, 0);
        GOALIEDATA_SetPenaltySaveDir(g, c.saveDir);
        const int32_t s = c.side == 1 ? 1 : -1;
        const int32_t from[3] = {c.x, 20, s * (Field.halfLength - 576)}, vel[3] = {0, 0, s * 40};
        shoot(from, vel);
        int32_t at[3], frames;
        EXPECT_EQ(GGETSAVE_GetBestSave(g, at, &frames, 2, 0), 1);
        EXPECT_EQ(frames, 5);
        EXPECT_STREQ(GOALIEDATA_GetSaveSequence(g), c.expect->saveSequence) << c.side << " " << c.saveDir << " " << c.x;
        EXPECT_EQ(at[2], s * (Field.halfLength - 576) + s * 200);
    }
}

TEST_F(SaveChoice, NoChanceRowsByHeightSideAndMoveDirection) {
    const struct {
        int32_t x, height, zSpeed, moveDir, expect;
    } cases[] = {
        {-30, 140, 25, 1, 1},  // high, passing on his right (end 1: x below his)
        {30, 140, 25, 1, 0},
        {30, 230, 25, 1, 12},  // crossing 224 high: the tip over the bar
        {-30, 230, 25, 1, 13},
        {30, 50, 25, GOALIEDIR_FORWARD, 2},
        {-30, 50, 25, GOALIEDIR_LEFT, 5},   // passing right while moving left
        {30, 50, 25, GOALIEDIR_RIGHT, 4},   // passing left while moving right
        {300, 50, 25, 1, 6},                // far (above 160)
        {30, 50, 25, 1, 8},
        {-30, 100, 25, 1, 11},
    };
    for (const auto &c : cases) {
        GOALIE_init();
        PLAYER *g = keeperAt(1, 0, 40);
        for (int32_t i = 0; i < 9; ++i) GOALIEDATA_SetMoveDir(g, c.moveDir);
        const int32_t from[3] = {c.x, c.height, Field.halfLength - 540}, vel[3] = {0, 0, c.zSpeed};
        shoot(from, vel);
        const GOALIESAVE *entry = nullptr;
        int32_t at[3];
        const int32_t t = GGETSAVE_NoChanceSave(g, &entry, at);
        EXPECT_EQ(entry, &GOALIESAVE_noChance[c.expect]) << c.x << " " << c.height << " " << c.moveDir;
        EXPECT_EQ(t, 21);  // the first tick beyond his depth
    }
}

TEST_F(SaveChoice, TablesKeepTickCountZeroEmptyAndTheirTellingRows) {
    const GOALIESAVETABLE &t = *GOALIESAVE_builtinTable();
    EXPECT_EQ(t.counts[0], 0);
    EXPECT_EQ(t.counts[2], 0);
    ASSERT_EQ(t.counts[3], 2);
    EXPECT_STREQ(t.lists[3][0].saveSequence, "KEEPER_DEFLECT_25_LEFT_S");
    EXPECT_EQ(t.lists[3][1].contactAngle, -20);
    EXPECT_STREQ(t.lists[5][0].saveSequence, "KEEPER_SAVE_23_LEFT_SL");
    EXPECT_EQ(t.lists[5][0].endAngle, -497);
    const GOALIEFREESAVE *f = GOALIESAVE_builtinFreeSaves();
    EXPECT_STREQ(f[0].saveSequence, "GOALIE_FREE_NOHANDS");
    EXPECT_STREQ(f[GOALIEFREESAVE_COUNT - 1].saveSequence, "KEEPER_FREESAVEC_2_FWD");
    EXPECT_EQ(f[GOALIEFREESAVE_COUNT - 1].endDistance, 382);
}

// Every tick count of the built-in lists from 6 ticks on offers a side dive
// (a catch or a deflection) whose hands meet a ball at any height under the
// bar closely enough for the choice to take it (within 8, or 48 for a ball
// on the ground).
TEST_F(SaveChoice, BuiltInTablesHaveASideDiveAtEveryHeightUnderTheBar) {
    const GOALIESAVETABLE &t = *GOALIESAVE_builtinTable();
    for (int32_t f = 6; f < GOALIESAVE_FRAMES; ++f) {
        if (t.counts[f] == 0) continue;
        for (int32_t h = 0; h < 128; ++h) {
            bool found = false;
            for (int32_t i = 0; i < t.counts[f] && !found; ++i) {
                const GOALIESAVE &e = t.lists[f][i];
                const int32_t gap = std::abs(h - e.contactHeight);
                found = e.type != M && e.mask != 1 && gap < (h < 8 ? 49 : 9);
            }
            EXPECT_TRUE(found) << f << " ticks, height " << h;
        }
    }
}

// The built-in lists run to 62 ticks to contact (none at 55, 56 or 61), so
// a slow shot from distance is met where it reaches the keeper: a catch with
// the hands at his body, timed within the speed test's rounding of its
// arrival, never at 34 ticks or less with the ball still 60 units out.
TEST_F(SaveChoice, BuiltInTablesMeetSlowShotsUpTo62TicksOut) {
    const GOALIESAVETABLE &t = *GOALIESAVE_builtinTable();
    for (int32_t f = 0; f < GOALIESAVE_FRAMES; ++f) {
        const bool listed = f >= 3 && f <= 62 && f != 55 && f != 56 && f != 61;
        EXPECT_EQ(t.counts[f] > 0, listed) << f << " ticks";
    }
    VAR_setInt("CONSERVATIVE_MAX_CATCH_SPEED", 24);
    VAR_setInt("FLAMBOYANT_MAX_CATCH_SPEED", 30);
    for (int32_t arrival : {40, 50, 58, 62}) {
        GOALIE_init();
        PLAYER *g = keeperAt(1, 0, 40);
        const int32_t from[3] = {0, 40, Field.halfLength - 50 - arrival * 10}, vel[3] = {0, 0, 10};
        shoot(from, vel);
        int32_t at[3], frames = -1;
        ASSERT_EQ(GGETSAVE_GetBestSave(g, at, &frames, 0, 0), 1) << arrival;
        EXPECT_GT(frames, 34) << arrival;
        EXPECT_LE(frames, arrival);
        EXPECT_EQ(GOALIEDATA_GetSaveType(g), GOALIESAVE_CATCH) << arrival;
        EXPECT_EQ(at[2], Field.halfLength - 50) << arrival;
    }
}

class ShouldSave : public GoalieShot {};

TEST_F(ShouldSave, RulesInOrder) {
    PLAYER *g = keeperAt(1, 0, 0);
    const struct {
        const char *what;
        int32_t state, perfect, saveDir, x, height, allow, ownLast, expect;
    } cases[] = {
        {"perfect keepers", GAMESTATE_SHOOTOUT, 1, 1, 0, 40, 0, 0, 1},
        {"wrong dive fails a slow central shot", GAMESTATE_SHOOTOUT, 0, 1, 0, 40, 0, 0, 0},
        {"central keeper saves a central shot", GAMESTATE_SHOOTOUT, 0, 0, -40, 40, 0, 0, 1},
        {"but not over the bar", GAMESTATE_SHOOTOUT, 0, 0, 0, 130, 0, 0, 0},
        {"his left is world -x at end 1 negated", GAMESTATE_PENALTY, 0, 1, 100, 40, 0, 0, 1},
        {"allow-next-goal", GAMESTATE_INPLAY, 0, 0, 0, 40, 1, 0, 0},
        {"own team's last possessor", GAMESTATE_INPLAY, 0, 0, 0, 40, 0, 1, 1},
    };
    for (const auto &c : cases) {
        GOALIE_init();
        Game.state = c.state;
        VAR_setInt("ABSOLUTELY_PERFECT_GOALIES", c.perfect);
        GOALIEDATA_SetPenaltySaveDir(g, c.saveDir);
        GOALIEDATA_SetAllowNextGoal(g, c.allow);
        Ball.lastPossessor = c.ownLast ? player(1, 4) : player(0, 9);
        Ball.motionCount = 77;
        const int32_t from[3] = {c.x, c.height, Field.halfLength - 576}, vel[3] = {0, 0, 40};
        shoot(from, vel);
        EXPECT_EQ(GGETSAVE_ShouldSave(g), c.expect) << c.what;
        if (c.allow) {
            EXPECT_EQ(GOALIEDATA_GetAllowNextGoal(g), 0);
            EXPECT_EQ(GOALIEDATA_GetUntouchableTrajectory(g), 77);
        }
    }
}

class FreeSave : public GoalieShot {};

TEST_F(FreeSave, EntriesByBackPassReachAndTeamMateReceiver) {
    const GOALIEFREESAVE entries[] = {
        {"GOALIE_FREE_NOHANDS", 0, 10, 0, 0, 0, 0, 4, 1},
        {"COLLECT", 0, 20, 0, 1, 0, FREESAVE_HANDS, 6, 2},
    };
    GGETSAVE_setFreeSaves(entries, 2);
    VAR_setInt("CHARGE_STRIP_BOX_WIDTH", 40);
    VAR_setInt("CHARGE_STRIP_BOX_LENGTH", 60);
    const struct {
        const char *what;
        int32_t backPass, keeperDepth, mateReceives;
        const char *expect;  // null: no free save
        int32_t keeperReceives = 0, receiveDepth = 200;
    } cases[] = {
        {"a loose ball is collected with the hands", 0, 300, 0, "COLLECT"},
        {"a team-mate's back pass only without them", 1, 300, 0, "GOALIE_FREE_NOHANDS"},
        {"out of reach", 0, 860, 0, nullptr},
        {"a team-mate receiver gives way", 0, 300, 1, "COLLECT"},
        // The pass is meant for the keeper himself: he is nobody's team-mate
        // to give way, so he goes for it and keeps his own task.
        {"the keeper's own back pass", 1, 300, 0, "GOALIE_FREE_NOHANDS", 1},
        {"the keeper's own pass short of the box line", 1, 300, 0, "GOALIE_FREE_NOHANDS", 1, 1000},
    };
    PLAYER *mate = player(1, 3);
    for (const auto &c : cases) {
        GOALIE_init();
        PLAYER *g = keeperAt(1, 0, c.keeperDepth);
        Team[0].mostAdvanced = player(0, 9);
        place(player(0, 9), 0, 0);  // far from the box: no opponent near
        Team[1].backPass = c.backPass;
        Ball.lastKicker = mate;
        const int32_t from[3] = {0, 0, Field.halfLength - 700}, vel[3] = {0, 0, 8};
        shoot(from, vel);
        Ball.motionCount = 5;  // not the untouchable trajectory
        Ball.nextPossessor = c.mateReceives ? mate : c.keeperReceives ? g : nullptr;
        const int32_t point[3] = {0, 0, Field.halfLength - c.receiveDepth};
        if (c.mateReceives) GOALIEDATA_SetPredictedBallReceiveInfo(mate, point, 40);
        if (c.keeperReceives) GOALIEDATA_SetPredictedBallReceiveInfo(g, point, 40);
        PLAYERTASK_setTask(mate, TASK_POSITION, 1, 1, 0, 0);
        PLAYERTASK_setTask(g, TASK_GOALIEPOSITION, 0, 1, 0, 0);
        GGETSAVE_GetLooseBall(g, 0);
        EXPECT_EQ(GOALIEDATA_GetWalkMode(g), c.expect ? 1 : 0) << c.what;
        EXPECT_EQ(g->task, TASK_GOALIEPOSITION) << c.what;
        if (c.expect) { EXPECT_STREQ(GOALIEDATA_GetSaveSequence(g), c.expect) << c.what; }
        const int32_t jog = ANIMSEQUENCE_getSequenceIDFromName("M_JOG");
        if (c.mateReceives && jog >= 0) { EXPECT_EQ(mate->actor->sequence->id, jog) << c.what; }
        SharedGoalieData = SHAREDGOALIEDATA{};
    }
}

TEST_F(FreeSave, OneDrawPerEntryExamined) {
    const GOALIEFREESAVE entries[] = {
        {"A", 0, 20, 0, 1, 0, FREESAVE_HANDS, 6, 2},
        {"B", 0, 20, 0, 1, 500, FREESAVE_HANDS, 6, 2},  // never at the ball's height
        {"C", 0, 20, 0, 1, 0, FREESAVE_HANDS, 60, 2},   // too many frames
    };
    GGETSAVE_setFreeSaves(entries, 3);
    PLAYER *g = keeperAt(1, 0, 300);
    place(player(0, 9), 0, 0);
    Team[0].mostAdvanced = player(0, 9);
    // Stays in the box for the whole 60-tick horizon; the first record is
    // already inside (e = 1), so t = 3, 5 .. 59: 29 samples of 3 entries.
    const int32_t from[3] = {0, 0, Field.halfLength - 500}, vel[3] = {0, 0, 1};
    shoot(from, vel);
    Ball.motionCount = 5;
    seedsimrand(11);
    GGETSAVE_GetLooseBall(g, 0);
    const uint32_t next = simrand();
    seedsimrand(11);
    for (int32_t i = 0; i < 29 * 3; ++i) simrand();
    EXPECT_EQ(simrand(), next);
}

}  // namespace
