// Save play over ticks: the contact tick of each save type, a changed
// trajectory, the catch and its callback, the back-pass rule, the get-up
// names, the run to a free save and the save statistic.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/goalie/gktask.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/event/eventmgr.h"
#include "tests/cmn/ai/goalie/goalieshot.h"

namespace {

std::vector<int32_t> gEvents;
int32_t record(int32_t id, void *) {
    gEvents.push_back(id);
    return 0;
}

class SavePlay : public GoalieShot {
protected:
    PLAYER *g = nullptr;
    void SetUp() override {
        GoalieShot::SetUp();
        gEvents.clear();
        for (int32_t id : {18, 107, 108, 153}) EVENTMGR_registerEvent(id, 32, record);
        g = keeperAt(1, 0, 40);
        GameTime.ticks = 500;
    }
    void TearDown() override {
        EVENTMGR_purge();
        GoalieShot::TearDown();
    }
    // A save of type chosen for the ball's present flight, meeting it where
    // it lies now at tick contact; the ball moves on at vel.
    void chosen(int32_t type, const char *sequence, int32_t contact, int32_t vz = 0) {
        const int32_t from[3] = {0, 40, Field.halfLength - 100}, vel[3] = {0, 0, vz};
        shoot(from, vel);
        Ball.possessor = Ball.lastPossessor = nullptr;
        Ball.flags &= ~BALLFLAG_IN_HANDS;
        GOALIEDATA_SetHoldingBall(g, 0);
        GOALIEDATA_SetSaveSelected(g, 1);
        GOALIEDATA_SetIsSaving(g, 1);
        GOALIEDATA_SetSaveType(g, type);
        GOALIEDATA_SetSaveSequence(g, sequence);
        GOALIEDATA_SetContactFrame(g, contact);
        GOALIEDATA_SetSaveLocation(g, Ball.pos);
        GOALIEDATA_SetBallTrajectoryID(g, Ball.motionCount);
        g->task = 21;
    }
    // Ticks of task 21 from now; the first tick at which the save was played
    // out (saving cleared), -1 for none.
    int32_t runUntilPlayed(int32_t ticks) {
        for (int32_t i = 0; i < ticks; ++i, ++GameTime.ticks) {
            GOALIETASK_save(g);
            if (!GOALIEDATA_GetIsSaving(g)) return GameTime.ticks;
        }
        return -1;
    }
};

TEST_F(SavePlay, ContactTickByTypeDeflectionOneEarly) {
    chosen(GOALIESAVE_CATCH, "KEEPER_SAVE_2_S", 505);
    EXPECT_EQ(runUntilPlayed(10), 505);
    EXPECT_EQ(Ball.possessor, g);
    EXPECT_TRUE(Ball.flags & BALLFLAG_IN_HANDS);
    EXPECT_EQ(GOALIEDATA_GetHoldingBall(g), 1);
    EXPECT_EQ(gEvents, (std::vector<int32_t>{153, 18, 107, 108}));

    GameTime.ticks = 500;
    gEvents.clear();
    chosen(GOALIESAVE_DEFLECT, "KEEPER_DEFLECT_25_LEFT_S", 505);
    const int32_t flight = Ball.motionCount;
    EXPECT_EQ(runUntilPlayed(10), 504);
    // Off his hands inside the sequence's cone: a new flight, nobody holds it.
    EXPECT_NE(Ball.motionCount, flight);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_EQ(GOALIEDATA_GetHoldingBall(g), 0);

    // A miss sends nothing.
    GameTime.ticks = 500;
    gEvents.clear();
    chosen(GOALIESAVE_MISS, "KEEPER_SAVE_2_S", 502);
    EXPECT_EQ(runUntilPlayed(10), 502);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(SavePlay, ChangedTrajectorySavesOnlyNearTheSaveLocation) {
    chosen(GOALIESAVE_CATCH, "KEEPER_SAVE_2_S", 503);
    GOALIEDATA_SetBallTrajectoryID(g, Ball.motionCount - 1);
    Ball.pos[0] += 70;  // still within 80
    EXPECT_EQ(runUntilPlayed(10), 503);
    EXPECT_EQ(Ball.possessor, g);

    GameTime.ticks = 500;
    gEvents.clear();
    chosen(GOALIESAVE_CATCH, "KEEPER_SAVE_2_S", 503);
    GOALIEDATA_SetBallTrajectoryID(g, Ball.motionCount - 1);
    Ball.pos[0] += 90;
    EXPECT_EQ(runUntilPlayed(10), 500);  // cancelled at once
    EXPECT_EQ(GOALIEDATA_GetSaveSelected(g), 0);
    EXPECT_EQ(Ball.possessor, nullptr);
    EXPECT_TRUE(gEvents.empty());
}

TEST_F(SavePlay, CatchCallbackHoldsTheBallOrLeavesABackPassToTheFeet) {
    const int32_t wball = ANIMSEQUENCE_getSequenceIDFromName("M_STAND_WBALL");
    const struct {
        const char *what;
        bool backPass;
        int32_t allow;
        int32_t task, next;
    } cases[] = {
        {"a shot caught", false, 0, 25, wball},
        {"a back pass he may not pick up", true, 0, 32, ACTOR_standSequenceId()},
        {"a back pass he may pick up", true, 1, 25, wball},
    };
    for (const auto &c : cases) {
        GameTime.ticks = 500;
        chosen(GOALIESAVE_CATCH, "KEEPER_SAVE_2_S", 501);
        Ball.lastPossessor = c.backPass ? player(1, 3) : player(0, 9);
        VAR_setInt("ALLOW_BACKPASS_PICKUP", c.allow);
        runUntilPlayed(5);
        ASSERT_EQ(Ball.possessor, g) << c.what;
        g->side->backPass = c.backPass ? 1 : 0;
        g->task = 21;
        void *next = reinterpret_cast<void *>(1);
        int32_t facing = 0, tick = 5, mirror = 1;
        EXPECT_EQ(goalie_cbResumePlay(0, 0, &next, g, &facing, &tick, &mirror), c.next) << c.what;
        EXPECT_EQ(g->task, c.task) << c.what;
        EXPECT_EQ(next, nullptr) << c.what;
    }
    // Without the ball he just stands.
    Ball.possessor = nullptr;
    void *next;
    int32_t facing = 0, tick = 0, mirror = 0;
    EXPECT_EQ(goalie_cbResumePlay(0, 0, &next, g, &facing, &tick, &mirror), ACTOR_standSequenceId());
}

TEST_F(SavePlay, GetUpNamesByPositionAndSituation) {
    // The ball ahead of him (he faces -z) at rest unless it flies.
    const struct {
        int32_t state, periodType, facing;
        int32_t ball[2], vel[2];
        const char *expect;
        int32_t stand;
    } cases[] = {
        {GAMESTATE_INPLAY, 0, 512, {0, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_STAND", 1},
        {GAMESTATE_INPLAY, 0, 512, {900, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_STAND_45L", 1},
        {GAMESTATE_INPLAY, 0, 512, {-900, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_STAND_45R", 1},
        {GAMESTATE_INPLAY, 0, 512, {800, 2720}, {0, 0}, "GETUP_ON_LEFTSIDE_STAND_90L", 1},
        {GAMESTATE_INPLAY, 0, 0, {0, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_STAND_180", 1},
        {GAMESTATE_INPLAY, 0, 512, {0, 2600}, {0, 20}, "GETUP_ON_LEFTSIDE_UPSET", 0},          // into the goal
        {GAMESTATE_INPLAY, 0, 512, {600, 2600}, {0, 20}, "GETUP_ON_LEFTSIDE_STAND_RELAX", 0},  // wide
        {GAMESTATE_GOAL, 0, 512, {0, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_UPSET", 0},
        {GAMESTATE_STOPPED, 0, 512, {0, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_STAND_RELAX", 0},
        {GAMESTATE_SHOOTOUTTAKEN, 3, 512, {0, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_CELEB_180", 0},
        {GAMESTATE_SHOOTOUTTAKEN, 3, 0, {0, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_CELEB", 0},
        {GAMESTATE_GOAL, 3, 512, {0, 2000}, {0, 0}, "GETUP_ON_LEFTSIDE_UPSET", 0},
    };
    GOALIEDATA_SetNextPosition(g, "ON_LEFTSIDE");
    for (const auto &c : cases) {
        Game.state = c.state;
        GameTime.periodType = c.periodType;
        place(g, 0, Field.halfLength - 40, c.facing);
        const int32_t from[3] = {c.ball[0], 0, c.ball[1]}, vel[3] = {c.vel[0], 0, c.vel[1]};
        shoot(from, vel);
        char name[64];
        int32_t stand = -1;
        gtask_getUpName(g, name, sizeof name, &stand);
        EXPECT_STREQ(name, c.expect);
        EXPECT_EQ(stand, c.stand) << c.expect;
        EXPECT_TRUE(ANIMSEQUENCE_sequenceExists(name)) << name;
    }
}

TEST_F(SavePlay, GettingUpPlaysAtTheStyleRateAndRecovers) {
    chosen(GOALIESAVE_CATCH, "KEEPER_SAVE_2_S", 600);
    GOALIEDATA_SetNextPosition(g, "STANDING");
    GOALIEDATA_SetPositionTime(g, 30);
    VAR_setInt("HOME_GOALIE_FLAMBOYANT", 1);
    VAR_setInt("AWAY_GOALIE_FLAMBOYANT", 1);
    Ball.possessor = player(0, 9);  // somebody has it: a plain standing get-up
    g->taskTimer = 29;
    GOALIETASK_save(g);
    EXPECT_EQ(g->task, 21);
    g->taskTimer = 30;
    GOALIETASK_save(g);
    EXPECT_EQ(g->task, 28);
    EXPECT_EQ(GOALIEDATA_GetPositionTime(g), 0);
    EXPECT_FLOAT_EQ(g->actor->globalRateScale, 1.5f);
    EXPECT_STREQ(ANIMSEQUENCE_getSequenceName(g->actor->sequence), "GETUP_STANDING_STAND");
}

TEST_F(SavePlay, FreeMoveGivesUpPastTheStartTick) {
    const int32_t from[3] = {300, 0, Field.halfLength - 400}, vel[3] = {0, 0, 0};
    shoot(from, vel);
    // The start point lies 204 to the right of his direction to the ball.
    const int32_t start[3] = {-100, 0, Field.halfLength - 200};
    GOALIEDATA_SetFreeSaveDest(g, start);
    GOALIEDATA_SetFreeSaveFrames(g, 10);
    GOALIEDATA_SetContactFrame(g, 520);
    GOALIEDATA_SetSaveSequence(g, "KEEPER_FREESAVE1_LEFT_L");
    GOALIEDATA_SetBallTrajectoryID(g, Ball.motionCount);
    GOALIEDATA_SetWalkMode(g, 1);
    GOALIEDATA_SetIsSaving(g, 1);
    g->task = 20;
    g->taskStep = 0;
    GameTime.ticks = 505;  // before the start tick 510: he runs
    GOALIETASK_freeMove(g);
    EXPECT_EQ(g->task, 20);
    EXPECT_EQ(g->collisionExempt, Ball.motionCount);
    EXPECT_STREQ(ANIMSEQUENCE_getSequenceName(g->actor->sequence), "G_JOGRIGHT");
    GameTime.ticks = 511;  // one past it
    GOALIETASK_freeMove(g);
    EXPECT_EQ(g->task, 18);
    EXPECT_EQ(GOALIEDATA_GetWalkMode(g), 0);
    EXPECT_EQ(GOALIEDATA_GetIsSaving(g), 0);
}

TEST_F(SavePlay, EveryAuthoredFreeSaveRunsAFrameAtLeast) {
    const GOALIEFREESAVE *saves = GOALIESAVE_builtinFreeSaves();
    for (int32_t i = 0; i < GOALIEFREESAVE_COUNT; ++i) EXPECT_GE(saves[i].frames, 1) << saves[i].saveSequence;
}

TEST_F(SavePlay, SaveCountsOnlyWhenTheBallNoLongerGoesIn) {
    const struct {
        const char *what;
        int32_t type, periodType;
        const char *sequence;
        int32_t shooterSide, shooterSlot;  // the ball's last kicker (slot -1: the keeper)
        uint32_t saves;
    } cases[] = {
        // Stopped at his feet: the forecast rests short of the line.
        {"free save without hands", GOALIESAVE_FREENOHANDS, 0, "GOALIE_FREE_NOHANDS", 0, 9, 1},
        // No deflection cone in the sequence: the ball flies on into the goal.
        {"a deflection that does not touch it", GOALIESAVE_DEFLECT, 0, "KEEPER_SAVE_1_LEFT_SL", 0, 9, 0},
        {"a shoot-out", GOALIESAVE_FREENOHANDS, 3, "GOALIE_FREE_NOHANDS", 0, 9, 0},
        {"a catch is no save", GOALIESAVE_CATCH, 0, "KEEPER_SAVE_2_S", 0, 9, 0},
        // His own side's ball is no save, for either side.
        {"a team-mate's back pass", GOALIESAVE_FREENOHANDS, 0, "GOALIE_FREE_NOHANDS", 1, 4, 0},
        {"his own ball", GOALIESAVE_FREENOHANDS, 0, "GOALIE_FREE_NOHANDS", 1, -1, 0},
    };
    for (const auto &c : cases) {
        GameTime.ticks = 500;
        GameTime.periodType = c.periodType;
        AIstats.team[0].saves = AIstats.team[1].saves = 0;
        chosen(c.type, c.sequence, 502, 20);
        Ball.lastKicker = c.shooterSlot < 0 ? g : player(c.shooterSide, c.shooterSlot);
        runUntilPlayed(5);
        EXPECT_EQ(AIstats.team[1].saves, c.saves) << c.what;
        EXPECT_EQ(AIstats.team[0].saves, 0u) << c.what;
    }
}

}  // namespace

namespace {

TEST_F(SavePlay, PositioningStartsTheChosenSave) {
    // A table save: the ball's flight passes through him and the save
    // sequence plays at once.
    chosen(GOALIESAVE_CATCH, "KEEPER_SAVE_2_S", 520);
    GOALIEDATA_SetIsSaving(g, 0);
    g->task = 18;
    g->taskStep = 1;
    g->collisionExempt = -1;
    GOALIETASK_position(g);
    EXPECT_EQ(GOALIEDATA_GetIsSaving(g), 1);
    EXPECT_EQ(GOALIEDATA_GetMoveMode(g), 0);
    EXPECT_EQ(g->collisionExempt, Ball.motionCount);
    EXPECT_EQ(g->actor->sequence, ANIMSEQUENCE_getSequenceFromName("KEEPER_SAVE_2_S"));

    // The delayed free save waits for the ball to come within 480 on the
    // same flight, and is dropped when the flight changes.
    const struct {
        const char *what;
        int32_t distance, flightChange;
        int32_t saving, delayed;
    } cases[] = {
        {"far", 600, 0, 0, 1},
        {"within 480", 470, 0, 1, 0},
        {"a new flight", 470, 1, 0, 0},
    };
    for (const auto &c : cases) {
        chosen(GOALIESAVE_NOCHANCE, "KEEPER_NOCHANCE1_LEFT_SL", 520);
        GOALIEDATA_SetIsSaving(g, 0);
        GOALIEDATA_SetDelayedFreeSave(g, 1);
        GOALIEDATA_SetDelayedFreeSaveTrajectory(g, Ball.motionCount - c.flightChange);
        Ball.pos[2] = Field.halfLength - 40 - c.distance;
        Ball.pos[1] = 0;
        g->task = 18;
        GOALIETASK_position(g);
        EXPECT_EQ(GOALIEDATA_GetIsSaving(g), c.saving) << c.what;
        EXPECT_EQ(GOALIEDATA_GetDelayedFreeSave(g), c.delayed) << c.what;
    }
}

}  // namespace
