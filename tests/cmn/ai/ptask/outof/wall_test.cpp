// The defensive wall on the demo's wall sequences: side 1 defends the goal
// at z = +2760 against a free kick by side 0.  The reactions (type 9) are
// "WALL_JUMP_HIGH" (inner members only; ball ahead 8 away, 120 up),
// "WALL_HEAD_LEFT" (inner only; angle 64, 40 away, 90 up),
// "WALL_TURN_AWAY" (angle 128, 60, 40), "WALL_DUCK" (angle 0, 16, 20) and
// "WALL_END_LUNGE" (outer end only; angle 192, 80, 30); the jumps and the
// lunge stand again in "M_WALLSTAND", the turn and the duck leave the wall.
#include "cmn/src/ai/ptask/outof/wall.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/ai/pad/action.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/ttact/restart.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tools/lib/demoanimlist.h"

namespace {

// The id of a demo sequence (the reactions and the shuffle's partners are
// looked up by no query, so only the table knows their names).
int32_t demoId(const char *name) {
    static const ANIMLIST list = DEMOANIMLIST_list();
    for (size_t i = 0; i < list.seqs.size(); ++i)
        if (list.seqs[i].name == name) return static_cast<int32_t>(i);
    return -1;
}

class Wall : public MatchFixture {
protected:
    std::vector<PLAYER *> members;

    void SetUp() override {
        MatchFixture::SetUp();
        AIPAD_init();
        outfieldInOwnRows();
        g_FreeKickData = FREEKICKDATA{};
        exitWallTime = 0;
        GameTime.ticks = 1000;
    }

    // A free kick from (x, z) by side 0's player 9; the wall members stand
    // on their spots facing the ball, as team control places them.
    void freeKick(int32_t x, int32_t z) {
        Game.state = Game.restartState = GAMESTATE_FREEKICK;
        Ball.restartPos[0] = x, Ball.restartPos[1] = 0, Ball.restartPos[2] = z;
        ballAt(x, z);
        Game.setPieceTaker = player(0, 9);
        place(player(0, 9), x, z - 30);
        TEAM_setupwall(&Team[1]);
        members.clear();
        const GAMEWALL &w = *GAME_wall();
        for (int32_t slot = 0; slot < w.size; ++slot) {
            PLAYER *m = w.members[slot];
            ASSERT_NE(m, nullptr);
            int32_t spot[3];
            std::memcpy(spot, m->actor->primaryDest, sizeof spot);
            _ACTOR_hardBlip__X(m->actor, spot, Ball.restartPos);
            std::memcpy(m->pos, spot, sizeof m->pos);
            members.push_back(m);
        }
    }

    void tick() {
        ++GameTime.ticks;
        ACTOR_advanceTimer(0x10000);
        for (PLAYER *m : members) _ACTOR_update__X(m->actor, 1);
        for (PLAYER *m : members) ++m->taskTimer;
        for (PLAYER *m : members)
            if (m->task == 17 && m->handler) m->handler(m);
    }

    // Ticks until every member stands in the wall, settled (at most limit).
    bool standing(int32_t limit = 200) {
        for (int32_t n = 0; n < limit; ++n) {
            bool all = true;
            for (PLAYER *m : members) all = all && m->taskStep == WALLSTEP_STAND && m->taskTimer >= 10;
            if (all) return true;
            tick();
        }
        return false;
    }

    static bool playing(const PLAYER *m, const char *name) {
        return m->actor->sequence && m->actor->sequence->id == demoId(name);
    }

    void human(PLAYER *p, int32_t angle) {
        AIPAD *pad = AIPAD_getPad(0);
        p->pad = pad;
        pad->player = p;
        ++Team[p->team].humanCount;
        pad->angle = pad->uncompensatedAngle = angle;
        pad->magnitude = 65536;
    }
};

TEST_F(Wall, TheMembersTakeUpTheStanceAndBreakUpOnTheFirstTickOfPlayWithoutACrossing) {
    freeKick(100, 1700);
    ASSERT_GE(members.size(), 3u);
    g_FreeKickData.wallCrossingTick = 77;
    tick();
    // On the spot: the taker is asked for a fresh crossing, the member waits.
    EXPECT_EQ(g_FreeKickData.wallCrossingTick, -1);
    for (PLAYER *m : members) EXPECT_TRUE(m->flags & PLAYERFLAG_WAITRESTART);
    ASSERT_TRUE(standing());
    for (PLAYER *m : members) {
        EXPECT_TRUE(playing(m, "M_WALLSTAND"));
        EXPECT_FALSE(m->flags & PLAYERFLAG_WAITRESTART);
        EXPECT_TRUE(m->flags & PLAYERFLAG_INWALL);
        // Facing the ball.
        const int32_t toBall = intatan(Ball.restartPos[0] - m->actor->x, Ball.restartPos[2] - m->actor->z);
        EXPECT_LE(std::abs(ANIMSEQUENCE_fold(m->actor->facing - toBall)), 16);
    }
    // Standing until play restarts; then the exit tick is -1 (no crossing
    // was computed) and the wall breaks up at once.
    for (int32_t n = 0; n < 30; ++n) tick();
    for (PLAYER *m : members) EXPECT_EQ(m->taskStep, WALLSTEP_STAND);
    Game.state = GAMESTATE_INPLAY;
    tick();
    EXPECT_EQ(exitWallTime, -1);
    for (PLAYER *m : members) EXPECT_EQ(m->taskStep, WALLSTEP_BREAKUP);
    tick();
    for (PLAYER *m : members) {
        EXPECT_NE(m->task, 17);
        EXPECT_FALSE(m->flags & PLAYERFLAG_INWALL);
    }
    // Out of play the shared exit tick is cleared again.
    Game.state = GAMESTATE_FREEKICK;
    PLAYERTASK_setTask(members[0], 17, 1, 0, 0, 0);
    EXPECT_EQ(exitWallTime, 0);
}

TEST_F(Wall, ASubstitutionEndsTheTask) {
    freeKick(100, 1700);
    for (bool scene : {false, true}) {
        SCOPED_TRACE(scene);
        PLAYER *m = members[0];
        PLAYERTASK_setTask(m, 17, 0, 0, 0, 0);
        m->flags |= PLAYERFLAG_INWALL;
        if (scene) CHOREO_setSubstitutionPlaying(1);
        else Game.flags |= GAMEFLAG_SUBS;
        tick();
        EXPECT_NE(m->task, 17);
        EXPECT_FALSE(m->flags & PLAYERFLAG_INWALL);
        CHOREO_setSubstitutionPlaying(0);
        Game.flags &= ~GAMEFLAG_SUBS;
    }
}

TEST_F(Wall, AComputerWallReactsWithinElevenTicksOfTheKickAndNotAfterIt) {
    const struct {
        int32_t ahead;  // kick tick minus the tick the member stands in
        bool reacts;
    } rows[] = {{12, false}, {11, true}, {0, true}, {-1, false}};
    for (const auto &r : rows) {
        TearDown();
        SetUp();
        SCOPED_TRACE(r.ahead);
        freeKick(100, 1700);
        ASSERT_TRUE(standing());
        player(0, 9)->taskParam1 = GameTime.ticks + 1 + r.ahead;
        tick();
        for (PLAYER *m : members) EXPECT_EQ(m->taskStep, r.reacts ? WALLSTEP_REACT : WALLSTEP_STAND);
        if (!r.reacts) continue;
        // No crossing is known: every member jumps.
        tick();
        for (PLAYER *m : members) {
            EXPECT_EQ(m->taskStep, WALLSTEP_PLAYING);
            EXPECT_TRUE(playing(m, "M_WALLJUMP2STAND_TURN0L"));
            EXPECT_EQ(m->taskParam1, demoId("M_WALLJUMP2STAND_TURN0L"));
        }
    }
}

TEST_F(Wall, AHumanWallReactsOnlyOnTheWallJumpButton) {
    freeKick(100, 1700);
    ASSERT_TRUE(standing());
    human(members[1], 200);  // diagonal: no shuffle
    player(0, 9)->taskParam1 = GameTime.ticks + 5;
    for (int32_t n = 0; n < 10; ++n) tick();
    for (PLAYER *m : members) EXPECT_EQ(m->taskStep, WALLSTEP_STAND);
    ACTION_wallJump(members[1]);
    for (PLAYER *m : members) EXPECT_EQ(m->taskStep, WALLSTEP_REACT);
}

TEST_F(Wall, TheStickShufflesTheWholeWall) {
    const struct {
        int32_t angle;
        int32_t direction;  // -1 none
    } rows[] = {{0, 1}, {49, 1}, {-49, 1}, {50, -1}, {300, -1}, {462, -1}, {463, 0}, {512, 0}, {-463, 0}};
    for (const auto &r : rows) {
        TearDown();
        SetUp();
        SCOPED_TRACE(r.angle);
        freeKick(600, 1000);
        ASSERT_EQ(members.size(), 3u);
        ASSERT_TRUE(standing());
        human(members[0], r.angle);
        tick();
        if (r.direction < 0) {
            for (PLAYER *m : members) EXPECT_EQ(m->taskStep, WALLSTEP_STAND);
            continue;
        }
        for (PLAYER *m : members) {
            EXPECT_EQ(m->taskStep, WALLSTEP_SHUFFLE);
            EXPECT_EQ(m->taskParam2, r.direction);
        }
        AIPAD_getPad(0)->magnitude = 0;
        // The first member to run the shuffle plays it on all: listed from
        // slot 2 for direction 1, from slot 0 for direction 0.
        tick();
        for (PLAYER *m : members) EXPECT_EQ(m->taskStep, WALLSTEP_PLAYING);
        const char *names[3] = {"WALL5_SHUFFLE_L", "WALL5_SHUFFLE_L_P1", "WALL5_SHUFFLE_L_P2"};
        for (int32_t k = 0; k < 3; ++k) {
            PLAYER *m = members[r.direction == 1 ? 2 - k : k];
            EXPECT_TRUE(playing(m, names[k])) << k;
            EXPECT_EQ(m->actor->mirrored, r.direction == 1 ? 1 : 0) << k;
            EXPECT_EQ(m->taskParam2, WALLSTEP_STAND);
        }
        // The first listed member turned toward the ball from the middle one.
        const ACTOR *mid = members[1]->actor;
        const ACTOR *lead = members[r.direction == 1 ? 2 : 0]->actor;
        EXPECT_EQ(ANIMSEQUENCE_fold(lead->facing - intatan(Ball.pos[0] - mid->x, Ball.pos[2] - mid->z)), 0);
        // When the shuffle is over they stand again.
        for (int32_t n = 0; n < 40; ++n) tick();
        for (PLAYER *m : members) EXPECT_EQ(m->taskStep, WALLSTEP_STAND);
    }
}

TEST_F(Wall, AMemberFarFromHisSpotRefusesToShuffleFurtherAway) {
    const struct {
        const char *what;
        int32_t direction, spotDx, z;
        bool refused;
    } rows[] = {
        {"direction 1, spot to his right, z > 0", 1, 100, 1100, true},
        {"direction 1, spot to his left, z > 0", 1, -100, 1100, false},
        {"direction 1, spot to his left, z < 0", 1, -100, -1100, true},
        {"direction 0, spot to his left, z > 0", 0, -100, 1100, true},
        {"direction 0, spot to his right, z < 0", 0, 100, -1100, true},
        {"direction 0, spot to his right, z > 0", 0, 100, 1100, false},
        {"within 48 of the spot", 1, 48, 1100, false},
    };
    for (const auto &r : rows) {
        TearDown();
        SetUp();
        SCOPED_TRACE(r.what);
        freeKick(600, 1000);
        ASSERT_TRUE(standing());
        PLAYER *m = members[1];
        place(m, 0, r.z, 0);  // facing +z: +x is to his right
        const int32_t spot[3] = {r.spotDx, 0, r.z};
        _ACTOR_setPrimaryDest__X(m->actor, spot);
        m->taskStep = WALLSTEP_SHUFFLE;
        m->taskParam2 = r.direction;
        m->handler(m);
        EXPECT_EQ(m->taskStep, r.refused ? WALLSTEP_STAND : WALLSTEP_PLAYING);
    }
}

TEST_F(Wall, TheReactionFitsTheCrossingBest) {
    const struct {
        const char *what;
        int32_t outer, mirror, distance, height, angle;
        const char *expected;  // null: none
    } rows[] = {
        {"within 24 the angle is ignored", 0, 0, 10, 110, 500, "WALL_JUMP_HIGH"},
        {"an exact fit", 0, 0, 40, 90, 64, "WALL_HEAD_LEFT"},
        {"mirrored", 0, 1, 40, 90, 960, "WALL_HEAD_LEFT"},
        {"the outer end may not head", 1, 0, 40, 90, 64, "WALL_TURN_AWAY"},
        {"an inner member may not lunge", 0, 0, 80, 30, 192, "WALL_TURN_AWAY"},
        {"the outer end lunges", 1, 0, 80, 30, 192, "WALL_END_LUNGE"},
        {"nothing within 128 of the angle", 0, 0, 100, 0, 512, nullptr},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        const ANIMSEQUENCE *s = WALL_getBestAnimation(player(1, 3), r.outer, r.mirror, r.distance, r.height, r.angle);
        if (!r.expected) {
            EXPECT_EQ(s, nullptr);
            continue;
        }
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->id, demoId(r.expected));
    }
}

TEST_F(Wall, ACrossingStraightAheadIsMirroredAndMakesSlotZeroTheOuterEnd) {
    freeKick(100, 1700);
    ASSERT_GE(members.size(), 3u);
    ASSERT_TRUE(standing());
    Game.state = GAMESTATE_INPLAY;
    g_FreeKickData.wallCrossingTick = GameTime.ticks + 200;
    for (PLAYER *m : {members[0], members[1]}) {
        // The ball crosses 40 ahead of him, 90 up.
        _ACTOR_blipFaceAngle__X(m->actor, 512);
        addpolarcoordxz(m->actor->pos, 40, m->actor->facing, g_FreeKickData.wallCrossing);
        g_FreeKickData.wallCrossing[1] = m->actor->y + 90;
        m->taskStep = WALLSTEP_REACT;
        m->handler(m);
        ASSERT_EQ(m->taskStep, WALLSTEP_PLAYING);
        EXPECT_EQ(m->actor->mirrored, 1);
    }
    EXPECT_TRUE(playing(members[0], "WALL_DUCK"));
    EXPECT_TRUE(playing(members[1], "WALL_HEAD_LEFT"));
    // The header ends in the stance: he stands again until the exit tick;
    // the duck ends elsewhere: he leaves the wall.
    for (int32_t n = 0; n < 40; ++n) tick();
    EXPECT_NE(members[0]->task, 17);
    EXPECT_EQ(members[1]->task, 17);
    EXPECT_EQ(members[1]->taskStep, WALLSTEP_STAND);
    EXPECT_EQ(exitWallTime, g_FreeKickData.wallCrossingTick);
    while (GameTime.ticks < exitWallTime) tick();
    tick();
    EXPECT_NE(members[1]->task, 17);
}

}  // namespace
