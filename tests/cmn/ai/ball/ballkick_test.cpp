// The kicks through the real forecast: targets reached at the promised tick,
// the solvers' result bits and limits, the touches and rebounds, the cone's
// draws, the curled free kick's search and the goalkeeper adjustment.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptask/attack/recvplan.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"
#include "tests/cmn/ai/ball/ballenv.h"
#include "tests/support/curlphases.h"

namespace {

PLAYER *kicker() { return &MEM_Players[3]; }

double length3(const int32_t *v) {
    double s = 0;
    for (int32_t i = 0; i < 3; ++i) s += (v[i] / 65536.0) * (v[i] / 65536.0);
    return std::sqrt(s);
}

}  // namespace

TEST_F(BallTest, KicksReachTheirTargetAtThePromisedTick) {
    const struct {
        const char *what;
        int32_t target[3];
        int32_t t;
        std::function<void(const int32_t *, int32_t)> kick;
    } cases[] = {
        {"target time", {300, 0, 800}, 60, [](const int32_t *p, int32_t t) { BALL_initiateMotionTargetTime(kicker(), p, t, 0, 2, 0, 0.0f); }},
        {"target time, curled", {-200, 30, 700}, 50, [](const int32_t *p, int32_t t) { BALL_initiateMotionTargetTime(kicker(), p, t, 6000, 2, 0, 0.0f); }},
        // The bounced solver's own horizontal drag, and no loss at the bounce.
        {"target time, bounced", {100, 0, 900}, 70, [](const int32_t *p, int32_t t) {
             Ball.airResXZFixed = 723, Ball.bounceXZ = FX;
             BALL_initiateMotionTargetTime(kicker(), p, t, 0, 2, 1, 0.0f);
         }},
        {"rolling", {0, 0, 400}, 80, [](const int32_t *p, int32_t t) { BALL_initiateMotionRolling(nullptr, p, t, 2); }},
        {"pretty pass", {50, 0, 900}, 60, [](const int32_t *p, int32_t t) { BALL_initiateMotionTargetPrettyPass(kicker(), p, t, 0, 2); }},
        {"pretty pass, short: rolls", {0, 0, 300}, 40, [](const int32_t *p, int32_t t) { BALL_initiateMotionTargetPrettyPass(kicker(), p, t, 0, 2); }},
        {"lob", {200, 0, 1200}, 70, [](const int32_t *p, int32_t t) { BALL_initiateMotionTargetLob(kicker(), p, t, 0, 0, 2); }},
        {"lob, full curl", {-150, 0, 1100}, 65, [](const int32_t *p, int32_t t) { BALL_initiateMotionTargetLob(kicker(), p, t, 0, 9000, 2); }},
    };
    const int32_t airRes = Ball.airResXZFixed, bounceXZ = Ball.bounceXZ;
    for (const auto &c : cases) {
        Ball.airResXZFixed = airRes, Ball.bounceXZ = bounceXZ;
        place(10, 0, -20);
        c.kick(c.target, c.t);
        int32_t at[3];
        ASSERT_EQ(BALL_forecastPosition(c.t, 1, at), 2) << c.what;
        EXPECT_EQ(at[0], c.target[0]) << c.what;
        EXPECT_EQ(at[2], c.target[2]) << c.what;
        EXPECT_NEAR(at[1], c.target[1], 1) << c.what;
    }
    Ball.airResXZFixed = airRes, Ball.bounceXZ = bounceXZ;
    // A target-speed kick arrives at the tick the tables give for its speed.
    place(0, 0, 0);
    const int32_t target[3] = {0, 0, 1000};
    const uint32_t shots = AIstats.team[0].shots;
    BALL_initiateMotionTargetSpeed(kicker(), target, 20 * FX, 0, 4);
    const int32_t t = BALL_calcTargetTime(1000 * FX, 20 * FX);
    int32_t at[3];
    ASSERT_EQ(BALL_forecastPosition(t, 1, at), 2);
    EXPECT_EQ(at[2], 1000);
    EXPECT_EQ(AIstats.team[0].shots, shots + 1);  // a shot kick counts for the kicker's side
}

TEST_F(BallTest, SolverResultBitsAndLimits) {
    const int32_t start[3] = {0, 0, 0};
    int32_t vel[3];
    const int32_t near[3] = {0, 0, 1000 * FX}, high[3] = {0, 2000 * FX, 1000 * FX}, close[3] = {0, 0, 100 * FX};
    const struct {
        const int32_t *target;
        int32_t speed, limitY, bits;
    } cases[] = {{near, 20 * FX, 20 * FX, 0}, {close, 200 * FX, 20 * FX, 2}, {high, 20 * FX, 5 * FX, 1},
                 {close, 200 * FX, 1, 3}};
    for (const auto &c : cases) {
        EXPECT_EQ(BALL_findStartVelocityB(start, c.target, 0, c.speed, c.limitY, vel), c.bits) << c.bits;
        if (c.bits & 1) { EXPECT_EQ(std::abs(vel[1]), c.limitY); }
    }
    // A rolling kick needing more than its cap leaves at 35.0.
    EXPECT_EQ(BALL_findStartVelocityE(start, near, 10, 20 * FX, vel), 1);
    EXPECT_NEAR(length3(vel), 35.0, 0.01);
    EXPECT_EQ(BALL_findStartVelocityE(start, near, 200, 40 * FX, vel), 0);
    // Peaked kicks: the limit of both speeds together.
    EXPECT_EQ(BALL_findStartVelocityC(start, near, 0, 300 * FX, 0, 10 * FX, 10 * FX, vel), 1);
    EXPECT_LE(length3(vel), std::sqrt(200.0) * 1.01);
    // No flight in the tables (480 ticks or more, or a height never reached): zero velocity.
    for (int32_t t : {480, 600, -3}) {
        vel[0] = vel[1] = vel[2] = 7;
        EXPECT_EQ(BALL_findStartVelocityA(start, near, 0, t, vel), 1) << t;
        EXPECT_EQ(vel[0] | vel[1] | vel[2], 0) << t;
    }
    vel[0] = 7;
    EXPECT_EQ(BALL_findStartVelocityC(start, high, 0, 10 * FX, 0, 30 * FX, 30 * FX, vel), 1);
    EXPECT_EQ(vel[0], 0);
    EXPECT_GE(BALL_getTimeFromTargetPeak((const int32_t[3]){0, 0, 0}, (const int32_t[3]){0, 2000, 1000}, 10), 480);

    place(0, 0, 0);
    BALL_initiateMotionTargetTime(kicker(), (const int32_t[3]){0, 0, 900}, 480, 0, 2, 0, 0.0f);
    EXPECT_EQ(Ball.vel[0] | Ball.vel[1] | Ball.vel[2], 0);
    EXPECT_TRUE(Ball.forecast.forecastFlags & BALLFORECAST_AT_REST);
}

TEST_F(BallTest, KickerAndStop) {
    PLAYER *taker = &MEM_Players[5], *other = kicker();
    Game.restartTaker = taker;
    place(0, 0, 0);
    const int32_t v[3] = {FX, 0, 2 * FX};
    BALL_initiateMotionDirect(taker, v, 0, 7, 2);
    EXPECT_EQ(Game.restartTaker, taker);
    EXPECT_EQ(Ball.lastKicker, taker);
    EXPECT_EQ(Ball.teamKicker[0], taker);
    EXPECT_EQ(Ball.deflectionMarker, 7);
    EXPECT_TRUE(Ball.flags & BALLFLAG_LANDING_FIXED);
    BALL_initiateMotionDirect(other, v, 0, 0, 4);
    EXPECT_EQ(Game.restartTaker, nullptr);
    EXPECT_EQ(Ball.kickKind, 4u);
    EXPECT_FALSE(Ball.flags & BALLFLAG_LANDING_FIXED);
    BALL_stop();
    EXPECT_EQ(Ball.lastKicker, nullptr);
    EXPECT_EQ(Ball.vel[0] | Ball.vel[1] | Ball.vel[2], 0);
    EXPECT_TRUE(Ball.forecast.forecastFlags & BALLFORECAST_AT_REST);
}

TEST_F(BallTest, DribbleTouchKeepsOrDropsTheVerticalSpeed) {
    const struct {
        int32_t height, vy;
        bool rolling;
        int32_t expectVy, expectHeight;
    } cases[] = {{4, 3 * FX, false, 0, 0}, {20, 9 * FX, false, 6 * FX, 20}, {20, -2 * FX, false, -2 * FX, 20},
                 {20, -8 * FX, false, -6 * FX, 20}, {20, 3 * FX, true, 0, 0}};
    for (const auto &c : cases) {
        place(0, c.height, 0);
        Ball.vel[1] = c.vy;
        Ball.curFlags = c.rolling ? BALLREC_ROLLING : 0;
        BALL_initiateMotionDribble(kicker(), 256, 4 * FX);
        EXPECT_EQ(Ball.vel[1], c.expectVy) << c.height << " " << c.vy;
        EXPECT_EQ(Ball.pos[1], c.expectHeight) << c.height << " " << c.vy;
        EXPECT_NEAR(Ball.vel[0], 4 * FX, 2);
        EXPECT_EQ(Ball.kickKind, KICKFLAG_PASS);
    }
}

TEST_F(BallTest, NormalReboundReflectsOffTheSurface) {
    place(0, 50, 0);
    Ball.vel[0] = 0, Ball.vel[1] = -4 * FX, Ball.vel[2] = 3 * FX;
    const int32_t up[3] = {0, FX, 0};
    BALL_initiateMotionNormalRebound(nullptr, up, FX / 2, 3);
    EXPECT_NEAR(Ball.vel[1] / 65536.0, 2.0, 0.01);
    EXPECT_NEAR(Ball.vel[2] / 65536.0, 1.5, 0.01);
    EXPECT_EQ(Ball.vel[0], 0);
    EXPECT_EQ(Ball.spin, 0);
    EXPECT_EQ(Ball.lastKicker, nullptr);
    // A ball at rest stays at rest.
    place(0, 0, 0);
    BALL_initiateMotionNormalRebound(kicker(), up, FX, 0);
    EXPECT_EQ(Ball.vel[0] | Ball.vel[1] | Ball.vel[2], 0);
}

TEST_F(BallTest, ConeDrawsTwoNumbersAndScattersByItsSpread) {
    Game.state = GAMESTATE_STOPPED;  // no orchestration after the deflection
    kicker()->actor->facing = 100;  // standing: the sequence has not turned him
    for (int16_t spread : {0, 1, 40}) {
        seedsimrand(99);
        place(0, 0, -2000);
        const BALLCONE cone = {spread, 0, 0};
        BALL_initiateMotionCone(kicker(), &cone, 10 * FX, 0, 0, 0, 0);
        uint32_t after[6];
        simrand_getState(after);
        seedsimrand(99);
        simrand();
        simrand();
        uint32_t expected[6];
        simrand_getState(expected);
        EXPECT_EQ(std::memcmp(after, expected, sizeof after), 0) << spread;
        EXPECT_EQ(Ball.deflectionMarker, 1);
        const int32_t yaw = intatan(Ball.vel[0], Ball.vel[2]);
        if (spread == 0) { EXPECT_NEAR(yaw, 100, 1); }
        else EXPECT_LE(std::abs(yaw - 100), spread);
    }
}

TEST_F(BallTest, CurledFreeKickSearchesItsAim) {
    place(0, 0, 1000);
    const int32_t target[3] = {100, 40, 2400};
    // Phases that change nothing: the first trial's aim is good.
    setCurlPhases(0.1f, 0.5f, 10, 10, 1.0f, 1.0f);
    CALLLOG_clear();
    BALL_initiateMotionTargetSpeedLaminar(kicker(), target, 25 * FX, 3000, 4);
    EXPECT_EQ(Ball.kickKind, 4u);
    EXPECT_EQ(Ball.pos[2], 1000);
    {  // the search stopped on an aim that misses by less than 6
        const int32_t t = BALL_calcTargetTime(inthypot(100, 1400) * FX, 25 * FX);
        int32_t at[3];
        ASSERT_EQ(BALL_forecastPosition(t, 1, at), 2);
        const int32_t miss[3] = {at[0] - target[0], at[1] - target[1], at[2] - target[2]};
        EXPECT_LT(isqrt(static_cast<uint32_t>(miss[0] * miss[0] + miss[1] * miss[1] + miss[2] * miss[2])), 6);
    }
    // A curl far stronger than the aim can follow: 25 trials, then a plain kick.
    place(0, 0, 1000);
    setCurlPhases(0.0f, 0.9f, 400, 400, 40.0f, -3.0f);
    CALLLOG_clear();
    BALL_initiateMotionTargetSpeedLaminar(kicker(), target, 25 * FX, 9000, 4);
    const int32_t t = BALL_calcTargetTime(inthypot(100, 1400) * FX, 25 * FX);
    int32_t plain[3];
    ASSERT_EQ(BALL_forecastPosition(t, 1, plain), 2);
    place(0, 0, 1000);
    BALL_initiateMotionTargetSpeed(kicker(), target, 25 * FX, 9000, 4);
    int32_t again[3];
    BALL_forecastPosition(t, 1, again);
    EXPECT_EQ(plain[0], again[0]);
    EXPECT_EQ(plain[2], again[2]);
}

TEST_F(BallTest, GoalkeeperAdjustmentReAimsAShotAtTheSave) {
    PLAYER *keeper = TEAM_findgoalie(1);
    ASSERT_NE(keeper, nullptr);
    keeper->pos[2] = Field.halfLength - 20;
    if (keeper->actor) keeper->actor->pos[2] = keeper->pos[2];
    const int32_t goal[3] = {60, 60, Field.halfLength + 60};
    for (int32_t spin : {0, 5000}) {
        place(0, 0, Field.halfLength - 1100);
        BALL_initiateMotionTargetTime(kicker(), goal, 50, 0, 4, 0, 0.0f);
        // One miss 40 ticks out, 30 to the side of where the shot passes.
        int32_t through[3];
        ASSERT_EQ(BALL_forecastPosition(40, 1, through), 2);
        const int32_t *k = PLAYER_position(keeper);
        GOALIE_init();
        GOALIEDATA_SetFakeFacing(keeper, GOALIEMATH_getAngle(k, through));
        const GOALIESAVE miss = {0, inthypot(through[0] - k[0], through[2] - k[2]) + 30, 0, 1, through[1], "MISS",
                                 nullptr, -1, GOALIESAVE_MISS, 0, 0, "STANDING"};
        GOALIESAVETABLE table{};
        table.lists[40] = &miss;
        table.counts[40] = 1;
        GGETSAVE_setTables(&table);
        GOALIEDATA_SetAllowNextGoal(keeper, 1);  // the goal is to go in: a miss
        SAVELOGGER_SetInitialMiss(-1);
        BALL_initiateMotionGoalieAdjustment(kicker(), spin);
        GGETSAVE_setTables(nullptr);
        EXPECT_EQ(SAVELOGGER_GetInitialMiss(), 1) << spin;
        ASSERT_STREQ(GOALIEDATA_GetSaveSequence(keeper), "MISS") << spin;
        const int32_t *save = GOALIEDATA_GetSaveLocation(keeper);
        int32_t at[3];
        ASSERT_EQ(BALL_forecastPosition(40, 1, at), 2);
        EXPECT_LT(std::abs(at[0] - save[0]) + std::abs(at[2] - save[2]), 3) << spin;
        EXPECT_EQ(Ball.kickKind, KICKFLAG_ADJUSTED);
        EXPECT_EQ(GoalieData[1].ballTrajectoryId, Ball.motionCount);
    }
    // A ball that is no shot is left alone.
    place(0, 0, 0);
    BALL_initiateMotionTargetTime(kicker(), (const int32_t[3]){300, 0, 500}, 50, 0, 2, 0, 0.0f);
    CALLLOG_clear();
    const int32_t count = Ball.motionCount;
    SAVELOGGER_SetInitialMiss(-1);
    BALL_initiateMotionGoalieAdjustment(kicker(), 0);
    EXPECT_EQ(SAVELOGGER_GetInitialMiss(), -1);
    EXPECT_EQ(Ball.motionCount, count);
}

TEST_F(BallTest, OrchestrationBringsALooseBallDownToItsReceiver) {
    place(0, 0, -600);
    kick(FX / 2, 6 * FX, 5 * FX);  // a high ball staying on the pitch
    // Player 5 waits where the ball first comes down from tick 45 on; the
    // others stand far away.
    int32_t landing0[3] = {0, 0, 0};
    for (int32_t n = 45; BALL_forecastPosition(n, 1, landing0) == 2 && landing0[1] > 0;) ++n;
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
        const int32_t far[3] = {-1500 + 60 * i, 0, 2400};
        const int32_t *at = i == 5 ? landing0 : far;
        _ACTOR_hardBlip__X(MEM_Players[i].actor, at);
        std::memcpy(MEM_Players[i].pos, at, sizeof MEM_Players[i].pos);
    }
    const int32_t count = Ball.motionCount;
    BALL_orchestrate(kicker(), 0, 2, 9, 0, 0);
    ASSERT_GT(Ball.motionCount, count);
    EXPECT_EQ(CALLLOG_countOf("PLAYER_notifyReceiver(5)"), 1);
    EXPECT_EQ(GOALIEDATA_GetPredictedBallReceivePlayer(), &MEM_Players[5]);
    const int32_t landing = GOALIEDATA_GetPredictedBallReceiveTime() - GAMETIME_getTimer();
    ASSERT_GE(landing, 45);  // the first ground touch from 45 on
    // The receiver set up to take the high ball: his air reception runs and
    // the ball is his to collect.
    EXPECT_EQ(MEM_Players[5].task, TASK_PLANB);
    EXPECT_EQ(Ball.nextPossessor, &MEM_Players[5]);
    // The new kick is at the landing point at the landing tick.
    int32_t at[3];
    ASSERT_EQ(BALL_forecastPosition(landing, 1, at), 2);
    EXPECT_LE(at[1], 1);

    // Nothing in a shoot-out, or for a ball leaving play within 60 ticks.
    GameTime.periodType = PERIOD_SHOOTOUT;
    const int32_t before = Ball.motionCount;
    BALL_orchestrate(kicker(), 0, 2, 9, 0, 0);
    EXPECT_EQ(Ball.motionCount, before);
    GameTime.periodType = PERIOD_FIRST;
    place(Field.halfWidth - 50, 0, 0);
    kick(5 * FX, 2 * FX, 0);
    const int32_t leaving = Ball.motionCount;
    BALL_orchestrate(kicker(), 0, 2, 9, 0, 0);
    EXPECT_EQ(Ball.motionCount, leaving);
}

TEST_F(BallTest, TableKicksAndTheAimingArrowStayInsideTheirTables) {
    // A lob whose only table entry flew less than 16 units leaves at 10.0
    // across, straight at the target.
    const int32_t t = 70;
    for (int32_t n = 1; n <= 4; ++n) BallTables.pass[n][t].key = -1;
    BallTables.pass[0][t] = {t, 3 * FX, 12, 12, 0};
    place(0, 0, 0);
    BALL_initiateMotionTargetLob(kicker(), (const int32_t[3]){0, 0, 900}, t, 0, 0, 2);
    EXPECT_NEAR(Ball.vel[2], 10 * FX, 2);
    EXPECT_EQ(Ball.vel[1], 3 * FX);
    // The arrow of a kick whose flight outlasts the tables reads their last entry.
    DISTANGLE landing;
    int32_t peak = 0, vel[3];
    BALL_getKickSetupInfo(0, 10 * FX, 60 * FX, 9000, &landing, &peak, vel);
    EXPECT_GT(peak, 1000);
    EXPECT_EQ(landing.dist, fixeddiv(10 * FX, BallTables.distance[479]) >> 16);
    // An ordinary arrow: the landing distance of its flight time.
    BALL_getKickSetupInfo(256, 10 * FX, 4 * FX, 0, &landing, &peak, nullptr);
    EXPECT_GT(landing.dx, 200);
    EXPECT_EQ(landing.dz, 0);
}

TEST_F(BallTest, ConeAimedAtTheGoalIsTurnedPastAPost) {
    Game.state = GAMESTATE_STOPPED;
    kicker()->actor->facing = 0;
    const BALLCONE cone = {100, 0, 0};
    // In front of the +z goal, facing it: the first post lies inside the cone.
    place(0, 0, Field.halfLength - 400);
    BALL_initiateMotionCone(kicker(), &cone, 10 * FX, 0, 0, 0, 0);
    EXPECT_NEAR(intatan(Ball.vel[0], Ball.vel[2]), 100, 1);
    // Above the bar and rising: no turn, the scattered yaw stays.
    place(0, Field.goalHeight + 20, Field.halfLength - 400);
    const BALLCONE up = {100, 0, 120};
    BALL_initiateMotionCone(kicker(), &up, 10 * FX, 0, 0, 0, 0);
    EXPECT_LT(std::abs(intatan(Ball.vel[0], Ball.vel[2])), 51);
}
