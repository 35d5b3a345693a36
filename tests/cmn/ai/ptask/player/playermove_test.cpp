// Movement targets and speeds: the human's stick destination, the
// destination throttle, the urgency and speed-change factors and the
// movement values from ratings and energy.
#include "cmn/src/ai/ptask/player/playermove.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "core/intmath.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tools/lib/demoanimlist.h"

namespace {

// The loaded sequence of that name in the demo's table, also one the
// program cannot look up by name; null when there is none.
const ANIMSEQUENCE *demoSequence(const char *name) {
    static const ANIMLIST demo = DEMOANIMLIST_list();
    for (size_t i = 0; i < demo.seqs.size() && i < static_cast<size_t>(SequenceTable.count); ++i)
        if (demo.seqs[i].name == name) return &SequenceTable.sequences[i];
    return nullptr;
}

class Movement : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        outfieldInOwnRows();
    }
    // The player's stick pushed along the angle, or let go (angle < 0).
    static void stick(PLAYER *p, int32_t angle) {
        p->pad->magnitude = angle < 0 ? 0 : 65536;
        p->pad->angle = angle < 0 ? 0 : angle;
    }
    static void destination(PLAYER *p, int32_t x, int32_t z) {
        const int32_t at[3] = {x, 0, z};
        _ACTOR_setPrimaryDest__X(p->actor, at);
    }
};

TEST_F(Movement, TheStickSteers768AheadAndAnIdleStickStopsAtTheThreshold) {
    PLAYER *p = player(0, 5);
    p->pad = AIPAD_getPad(0);
    place(p, 0, 0);
    int32_t out[3];
    stick(p, 256);  // along +x
    PLAYER_get_control_destination(p, out);
    EXPECT_EQ(out[0], 768);
    EXPECT_EQ(out[2], 0);
    place(p, 1600, 0);
    PLAYER_get_control_destination(p, out);
    EXPECT_EQ(out[0], 1760);  // kept 16 inside the touchline
    // Without the key an idle stick stops him on the first idle tick.
    stick(p, -1);
    p->actor->reqSpeed = 0x10000;
    PLAYER_get_control_destination(p, out);
    EXPECT_EQ(p->stick[0], 0);
    EXPECT_EQ(p->actor->reqSpeed, 0);
    EXPECT_EQ(out[0], 1600);
    // With "PAD_STOP_THRESHOLD" 10 he keeps the last offset for 9 idle ticks.
    VAR_setInt("PAD_STOP_THRESHOLD", 10);
    place(p, 0, 0);
    stick(p, 0);  // along +z
    PLAYER_get_control_destination(p, out);
    stick(p, -1);
    for (int32_t tick = 1; tick <= 10; ++tick) {
        PLAYER_get_control_destination(p, out);
        EXPECT_EQ(out[2], tick < 10 ? 768 : 0) << tick;
    }
    // After a hand-over (hold 500) an idle stick stops the new player at once.
    stick(p, 0);
    PLAYER_get_control_destination(p, out);
    stick(p, -1);
    p->controlHold = 500;
    PLAYER_get_control_destination(p, out);
    EXPECT_EQ(out[2], 0);
    p->pad = nullptr;
}

TEST_F(Movement, AnUnimportantPlayerKeepsHisDestinationForSmallStepsInPlay) {
    PLAYER *p = player(0, 5);
    place(p, 0, -1000);
    ballAt(0, 1000);  // 2000 away: steps up to 250 are small
    const struct Row {
        const char *what;
        int32_t x;  // the new point (x, 0, -1000); the current destination is 100 away
        bool important;
        int32_t state;
        bool taken;
    } rows[] = {
        {"small step", 100, false, 9, false},
        {"step of 250", 250, false, 9, false},
        {"step of 251", 251, false, 9, true},
        {"shorter than the route left", 99, false, 9, true},
        {"important", 100, true, 9, true},
        {"at a free kick", 100, false, 5, true},
    };
    for (const Row &r : rows) {
        destination(p, 0, -900);
        Game.state = r.state;
        p->flags = r.important ? PLAYERFLAG_IMPORTANT : 0u;
        int32_t point[3] = {r.x, 0, -1000};
        PLAYER_setPrimaryDest(p, point);
        EXPECT_EQ(p->actor->primaryDest[0] == r.x, r.taken) << r.what;
    }
    // Outside the pitch in play the point is clamped, in task 55 it is not.
    p->flags = PLAYERFLAG_IMPORTANT;
    Game.state = GAMESTATE_INPLAY;
    int32_t point[3] = {5000, 0, 0};
    PLAYER_setPrimaryDest(p, point);
    EXPECT_EQ(point[0], 1760);
    PLAYERTASK_setTask(p, TASK_PRESCRIPT, 0, 1, 0, 0);
    int32_t scripted[3] = {5000, 0, 0};
    PLAYER_setPrimaryDest(p, scripted);
    EXPECT_EQ(p->actor->primaryDest[0], 5000);
}

TEST_F(Movement, UrgencyFactorsByStateDistanceAndEnd) {
    PLAYER *p = player(0, 5);  // side 0, defending end 0
    const struct Row {
        const char *what;
        int32_t state;
        bool attacking;
        int32_t destZ, left, ballZ, targetZ;
        int32_t want;
    } rows[] = {
        // Kick-off: factor 1, speed change 1.
        {"kick-off", 0, false, -1000, 160, -1000, -1000, 0x10000},
        // Throw-in, 160 left: 0x8000 + (160 << 12) x 0x028F = 32768 + 6550;
        // the destination level with the target point: change 1.
        {"throw-in", 1, false, -1000, 160, -1000, -1000, 39318},
        // Throw-in, 2000 left: 32768 + 81875, clamped to 1.0.
        {"throw-in, far", 1, false, -1000, 2000, -1000, -1000, 0x10000},
        // In play, 320 left, both beyond the ball: 0x5999 + (320 << 12) x
        // 0x0147 = 22937 + 6540 = 29477; change: 1000 from the target in his
        // own half, both beyond the ball: 65536 - (1000 << 12) x 0x00EE =
        // 50661; 29477 x 50661 = 22786.
        {"in play, behind the ball", 9, false, -1000, 320, 0, 0, 22786},
        // In play, the destination 5400 from the target: 65536 - (5400 <<
        // 12) x 0x00BB = 2423, clamped to 0x1999; not beyond the ball:
        // 0x5999 + (320 << 12) x 0x07AE = 22937 + 39320 = 62257; 62257 x
        // 0x1999 = 6225.
        {"in play, change clamped low", 9, false, -2700, 320, 2700, 2700, 6225},
        // Attacking, the target not 432 ahead and 200 left: the maximum
        // speed 0x30000 x (22937 + (200 << 12) x 0x0147 = 27025) = 81075.
        {"attacking, target behind", 9, true, -1000, 200, 0, -1000, 81075},
        // Attacking, the target 432 ahead: the speed change again, not the
        // maximum speed.
        {"attacking, target ahead", 9, true, -1000, 200, -568, -568, -1},
    };
    for (const Row &r : rows) {
        place(p, 0, -1000);
        destination(p, 0, r.destZ);
        p->actor->destDist = r.left << 16;
        p->actor->maxSpeed = 0x30000;
        p->actor->maxNormSpeed = 0x20000;
        p->actor->reqSpeed = 0x18000;
        Team[0].flags = r.attacking ? TEAMFLAG_ATTACKING : 0u;
        Game.state = r.state;
        ballAt(0, r.ballZ);
        Ball.landingPos[0] = 0;
        Ball.landingPos[2] = r.targetZ;
        const int32_t got = PLAYER_getUrgencySpeed(p, 0x10000);
        if (r.want >= 0) {
            EXPECT_EQ(got, r.want) << r.what;
        } else {
            // Not the maximum speed: the factor times the speed change.
            EXPECT_LT(got, 0x10000) << r.what;
        }
    }
    // A human runs at his normal maximum, a goalkeeper keeps his required
    // speed, an offside player returns at his maximum.
    p->pad = AIPAD_getPad(0);
    EXPECT_EQ(PLAYER_getUrgencySpeed(p, 0x10000), 0x20000);
    p->pad = nullptr;
    PLAYER *keeper = player(0, 0);
    keeper->actor->reqSpeed = 0x12345;
    EXPECT_EQ(PLAYER_getUrgencySpeed(keeper, 0x10000), 0x12345);
    place(player(1, 0), 0, 2700);
    place(player(1, 2), 0, 1000);
    Team[1].lastMan = player(1, 2);
    for (int32_t i = 1; i < TEAM_PLAYERS; ++i)
        if (i != 2) place(player(1, i), 1500 + 10 * i, -500);
    place(p, 0, 1100);
    EXPECT_EQ(PLAYER_getUrgencySpeed(p, 0x10000), 0x30000);
}

TEST_F(Movement, SpeedChangeAtARestartInTheOtherHalf) {
    PLAYER *p = player(0, 5);
    place(p, 0, 0);
    destination(p, 0, 500);  // side 0's other half
    Game.state = GAMESTATE_FREEKICK;
    ballAt(0, -100);
    // ((100 - 500) + 600) / 32 as (200 << 11): 65536 - 409600 x 0x00BB = 64367.
    EXPECT_EQ(PLAYER_speedChange(p, 0x10000), 64367);
    // Outside the restarts and play: unchanged.
    Game.state = GAMESTATE_STOPPED;
    EXPECT_EQ(PLAYER_speedChange(p, 0x10000), 0x10000);
}

// Each forward cycle of the demo's locomotion moves its player inside the
// band of required speeds the movement files it under (walk above 1, jog
// above 3, run above 5, sprint above 7 units a tick), at either end of the
// speed ratings' stride scale, so that a player asked to hurry covers what
// he is asked to and a keeper running out is not left behind by a
// dribbler.
TEST_F(Movement, EachForwardCycleMovesInsideItsSpeedBand) {
    const struct {
        const char *cycle;
        double low, high;  // units a tick
    } cases[] = {{"M_WALK", 1, 3}, {"M_JOG", 3, 5}, {"M_RUN", 5, 7}, {"M_SPRINT", 7, 11}, {"G_JOG", 3, 5}, {"G_RUN", 5, 7}};
    PLAYER *p = player(0, 5);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cycle);
        const ANIMSEQUENCE *s = demoSequence(c.cycle);
        ASSERT_NE(s, nullptr);
        for (uint8_t rating : {0, 6}) {
            ratings[0][5][6] = rating;
            const double speed = ComputeAverageSpeed(s, PLAYER_determineTranslationScale(p, s->type, s->flags)) / 65536.0;
            EXPECT_GT(speed, c.low) << int(rating);
            EXPECT_LE(speed, c.high) << int(rating);
        }
    }
}

TEST_F(Movement, MoveStatsFollowTheRatingAndTheEnergy) {
    const ANIMSEQUENCE *normal = ANIMSEQUENCE_getSequenceFromName("C_NLDRIBBLE2");
    const ANIMSEQUENCE *sprint = ANIMSEQUENCE_getSequenceFromName("C_DRIBBLESPRINT2");
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(sprint, nullptr);
    PLAYER *p = player(0, 5);
    for (uint8_t rating : {0, 6}) {
        ratings[0][5][6] = rating;
        const int32_t scale = rating ? 72089 : 0x10000;  // 1.1 truncated for rating 6
        p->energy = 100.0f;
        PLAYER_updateMoveStats(p);
        EXPECT_EQ(p->actor->accel, 0x4000);
        EXPECT_EQ(p->actor->maxNormSpeed, ComputeAverageSpeed(normal, scale)) << int(rating);
        EXPECT_EQ(p->actor->reqSpeed, p->actor->maxNormSpeed);
        EXPECT_EQ(p->actor->maxSpeed, fixmul(ComputeAverageSpeed(sprint, scale), 0x12666)) << int(rating);
        EXPECT_GT(p->actor->maxSpeed, p->actor->maxNormSpeed);
    }
    EXPECT_EQ(PLAYER_runFatigue(p), 0);
    p->energy = 0.0f;
    EXPECT_EQ(PLAYER_runFatigue(p), 15);
    p->energy = 50.0f;
    EXPECT_EQ(PLAYER_runFatigue(p), 7);
}

}  // namespace
