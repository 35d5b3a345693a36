// The goal frame and nets as the forecast meets them: geometry, the swept
// tests' extents, first hits along trajectories, responses and goal marking.
#include "cmn/src/ai/ball/ballcoll.h"

#include <cmath>
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/ball/ballsweep.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ai/rules/field.h"
#include "tests/cmn/ai/ball/goalenv.h"
#include "tests/cmn/calllogview.h"

namespace {

constexpr uint32_t NET_KINDS = BALLREC_CONTACT_MASK | BALLREC_IN_NET;
constexpr uint32_t HIT_FLAGS = NET_KINDS | BALLREC_POST | BALLREC_CROSSBAR | BALLREC_GOAL;

using GoalTest = StraightBallTest;

TEST_F(GoalTest, GeometryOfTheDefaultGoal) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    const int32_t L = Field.halfLength;
    EXPECT_EQ(g.Wp, 195 * FX);
    EXPECT_EQ(g.Wi, 188 * FX);
    EXPECT_EQ(g.Wo, 202 * FX);
    EXPECT_EQ(g.Hb, 131 * FX);
    EXPECT_EQ(g.Hi, 117 * FX);
    EXPECT_EQ(g.Zp, (L - 3) * FX);
    // A vertical back wall: every depth is r from it.
    EXPECT_EQ(net_insidetopdepth, (L + 121) * FX);
    EXPECT_EQ(net_insidebottomdepth, (L + 121) * FX);
    EXPECT_EQ(net_outsidetopdepth, (L + 135) * FX);
    EXPECT_EQ(net_outsidebottomdepth, (L + 135) * FX);
}

TEST_F(GoalTest, SlopedBackNetTouchesTheWallAlongItsHalfAngle) {
    Field.netDepth = 200;
    BALL_precalcCollisionValues();
    const double L = Field.halfLength, theta = std::atan2(131.0, 200.0 - 128.0);
    const double a = 7.0 * std::tan(theta / 2), b = 7.0 / std::tan(theta / 2);
    EXPECT_NEAR(net_insidetopdepth / 65536.0, L + 128 - a, 0.02);
    EXPECT_NEAR(net_outsidetopdepth / 65536.0, L + 128 + a, 0.02);
    EXPECT_NEAR(net_insidebottomdepth / 65536.0, L + 200 - b, 0.02);
    EXPECT_NEAR(net_outsidebottomdepth / 65536.0, L + 200 + a, 0.02);
    Field.netDepth = 128;
    BALL_precalcCollisionValues();
}

TEST_F(GoalTest, PrimitivesRefuseDegenerateMotions) {
    int32_t out = 12345;
    EXPECT_EQ(BALL_intersection1DPlaneLine(0, FX, out), 0);
    // 40000 / 1.0 does not fit 16.16; 1.0 / 0.5 does.
    EXPECT_EQ(BALL_intersection1DPlaneLine(FX / 2, 20000 * FX, out), 0);
    ASSERT_EQ(BALL_intersection1DPlaneLine(FX / 2, FX, out), 1);
    EXPECT_EQ(out, 2 * FX);
    // A motion parallel to the line, a line that misses the circle, no motion.
    EXPECT_EQ(BALL_intersection2DPlaneLine(117 * FX, 0, 117 * FX, 0, 0, FX, out), 0);
    EXPECT_EQ(BALL_intersectionCircleLine(20 * FX, 11 * FX, 0, 8 * FX, 100, out), 0);
    EXPECT_EQ(BALL_intersectionCircleLine(0, 20 * FX, 0, 0, 100, out), 0);
    // Entering a circle of radius 10 whose midpoint lies 20 ahead: at 10.
    ASSERT_EQ(BALL_intersectionCircleLine(0, 20 * FX, 0, 40 * FX, 100, out), 1);
    EXPECT_EQ(out, FX / 4);
}

TEST_F(GoalTest, GoalLineCountsInsideThePostsAndBelowTheRoof) {
    const int32_t z0 = (Field.halfLength + 5) * FX, z1 = (Field.halfLength + 9) * FX;
    const struct {
        int32_t x, y;
        bool hit;
    } cases[] = {{188, 50, true}, {-188, 50, true}, {189, 50, false}, {0, 117, true}, {0, 118, false}};
    for (const auto &c : cases) {
        const int32_t a[3] = {c.x * FX, c.y * FX, z0}, b[3] = {c.x * FX, c.y * FX, z1};
        int32_t best = FX + 1;
        EXPECT_EQ(BALL_checkGoalLineCollision(a, b, best), c.hit ? 1 : 0) << c.x << "," << c.y;
        EXPECT_EQ(best, c.hit ? FX / 2 : FX + 1);
    }
    // Extent 0 asks only for the crossing of the plane and keeps best.
    const int32_t a[3] = {0, 20 * FX, z0}, b[3] = {0, 20 * FX, (Field.halfLength + 200) * FX};
    int32_t best = FX;
    EXPECT_EQ(BALL_checkBackNetCollision(a, b, best, 0), 1);
    EXPECT_EQ(best, FX);
}

struct FLIGHT {
    const char *what;
    int32_t at[3];  // whole units, z from the goal line
    int32_t v[3];   // 16.16 per tick
    int32_t state;  // game state while forecasting
    int32_t hitOffset;  // -1: not checked
    uint32_t hitFlags;  // the record's contact flags there
    int32_t goalOffset;
    int32_t netSide;  // after the forecast's first records
};

const FLIGHT FLIGHTS[] = {
    {"inside the post at x 188 scores", {188, 50, 5}, {0, 0, 4 * FX}, 9, 0, BALLREC_GOAL, 0, -1},
    {"x 189 does not", {189, 50, 5}, {0, 0, 4 * FX}, 9, -1, 0, -1, -1},
    {"roof from inside scores by the response", {0, 100, 30}, {0, 4 * FX, 2 * FX}, 9, 4,
     0x10000 | BALLREC_IN_NET | BALLREC_GOAL, 4, 1},
    {"over the line, then into the back net", {0, 20, -20}, {0, 0, 8 * FX}, 9, 17, 0x80000 | BALLREC_IN_NET, 3, 4},
    {"back net from inside once the goal is given", {0, 20, 90}, {0, 0, 8 * FX}, 13, 3,
     0x80000 | BALLREC_IN_NET | BALLREC_GOAL, 3, 4},
    {"side net from inside in front of the back net", {170, 20, 20}, {4 * FX, 0, 0}, 9, 4,
     0x40000 | BALLREC_IN_NET | BALLREC_GOAL, 4, 3},
    {"side net from inside at the back net: no goal", {182, 20, 113}, {4 * FX, 0, 4 * FX}, 9, 1,
     0x40000 | BALLREC_IN_NET, -1, 3},
    {"roof from outside", {0, 140, 60}, {0, -4 * FX, 0}, 9, 2, 0x100000 | BALLREC_IN_NET, -1, 5},
    {"side net from outside, hit at the end point", {210, 20, 40}, {-4 * FX, 0, 0}, 9, 1,
     0x400000 | BALLREC_IN_NET, -1, 7},
    {"side net from outside, x and z of other signs", {210, 20, -40 - 2 * 2760}, {-4 * FX, 0, 0}, 9, 1,
     0x200000 | BALLREC_IN_NET, -1, 6},
    {"back net from outside", {0, 20, 150}, {0, 0, -4 * FX}, 9, 7, 0x800000 | BALLREC_IN_NET, -1, 8},
    {"side and roof at the same fraction: the side tested first", {184, 113, 30}, {4 * FX, 4 * FX, 0}, 9, 0,
     0x40000 | BALLREC_IN_NET | BALLREC_GOAL, 0, 3},
};

TEST_F(GoalTest, FirstHitAlongEachFlight) {
    for (const FLIGHT &f : FLIGHTS) {
        SetUp();
        SCOPED_TRACE(f.what);
        Game.state = f.state;
        // z counts from the +z goal line; a start beyond -L lies at the -z goal.
        int32_t at[3] = {f.at[0], f.at[1], L() + f.at[2]};
        int32_t v[3] = {f.v[0], f.v[1], f.v[2]};
        if (f.at[2] < -L()) {
            at[2] = -(L() + (-f.at[2] - 2 * L()));
            v[2] = -v[2];
        }
        launch(at, v);
        const BALLFORECAST &fc = Ball.forecast;
        EXPECT_EQ(fc.goalOffset, f.goalOffset);
        if (f.hitOffset >= 0) {
            for (int32_t i = 0; i < f.hitOffset; ++i)
                EXPECT_EQ(fc.ring[i].flags & (HIT_FLAGS & ~BALLREC_GOAL), 0u) << i;
            const uint32_t goal = f.goalOffset == f.hitOffset ? 0 : BALLREC_GOAL;
            EXPECT_EQ(fc.ring[f.hitOffset].flags & HIT_FLAGS & ~goal, f.hitFlags);
        }
        if (f.goalOffset >= 0) {
            EXPECT_NE(fc.ring[f.goalOffset].flags & BALLREC_OUT, 0u);
        }
        for (int32_t i = 0; i < fc.count; ++i) {
            if (i == f.goalOffset) continue;
            EXPECT_EQ(fc.ring[i].flags & BALLREC_GOAL, 0u) << "goal marked twice at " << i;
        }
        if (f.netSide >= 0) {
            // The part held stays on the following records while held.
            EXPECT_EQ(fc.ring[f.hitOffset + 1].flags & BALLREC_CONTACT_MASK, 0x10000u << (f.netSide - 1));
        }
    }
}

TEST_F(GoalTest, PostHitMirrorsAboutTheContactLineAtHalfSpeed) {
    // The post's axis at (195, L - 3), radius 10: met 5 units off its axis.
    const int32_t at[3] = {200, 50, L() - 58}, v[3] = {0, 0, 8 * FX};
    launch(at, v);
    const BALLFORECAST &fc = Ball.forecast;
    ASSERT_NE(fc.ring[5].flags & BALLREC_POST, 0u);
    EXPECT_EQ(fc.firstFrameHitOffset, 5);
    // The circle's square root is taken in whole units.
    EXPECT_NEAR(fc.ring[5].z / 65536.0, L() - 3 - std::sqrt(75.0), 0.1);
    int32_t after[3];
    velocityAfter(5, after);
    // The direction (0, 1) reflected off the normal (0.5, -0.866) in x-z.
    EXPECT_NEAR(after[0] / 65536.0, 4 * 0.8660, 0.06);
    EXPECT_EQ(after[1], 0);
    EXPECT_NEAR(after[2] / 65536.0, -4 * 0.5, 0.06);

    // Taking the record: a post event and the pads' level by the speed the
    // orchestration leaves (here, without gravity, a long re-aimed flight
    // above 15.0 a tick).
    // One human pad on player 0, facing along +z.
    static std::vector<std::string> rumbles;
    AIPAD_setVibrationCallback([](int32_t id, int32_t strength, int32_t angle, int32_t time) {
        rumbles.push_back(std::to_string(id) + "," + std::to_string(strength) + "," + std::to_string(angle) + "," +
                          std::to_string(time));
    });
    static ACTOR body{};
    PLAYER &human = MEM_Players[0];
    AIPAD_init();
    human.actor = &body;
    human.pad = AIPAD_getPad(0);
    AIPAD_setPlayer(human.pad, &human);
    CALLLOG_clear();
    for (int32_t t = 0; t < 6; ++t) BALL_move();
    EXPECT_EQ(rumbles, std::vector<std::string>{"0,4,256,15"});
    human.actor = nullptr;
    human.pad = nullptr;
    AIPAD_init();
}

TEST_F(GoalTest, CrossbarHitKeepsThreeQuartersOfVxAndHalfTheYzSpeed) {
    // The bar's axis at (y 124, z L - 3): met 4 units above it.
    const int32_t at[3] = {0, 128, L() - 58}, v[3] = {FX, 0, 8 * FX};
    launch(at, v);
    const BALLFORECAST &fc = Ball.forecast;
    ASSERT_NE(fc.ring[5].flags & BALLREC_CROSSBAR, 0u);
    int32_t after[3];
    velocityAfter(5, after);
    EXPECT_EQ(after[0], 3 * FX / 4);
    // (0, 1) in y-z reflected off (0.4, -0.9165).
    EXPECT_NEAR(after[1] / 65536.0, 4 * 0.7332, 0.06);
    EXPECT_NEAR(after[2] / 65536.0, 4 * -0.68, 0.06);
}

TEST_F(GoalTest, NetResponsesDampTheBallAndAnchorIt) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    const struct {
        int32_t kind;
        int32_t c[3];  // contact, 16.16
        int32_t v[3];
        int32_t vAfter[3];
        int32_t posAfter[3];
        int32_t anchor[3];
    } cases[] = {
        // Back net from inside: 0.15 kept, z reversed, one unit back toward the line.
        {7, {10 * FX, 20 * FX, net_insidetopdepth}, {2 * FX, FX, 8 * FX}, {19660, 9830, -78640},
         {10 * FX, 20 * FX, net_insidetopdepth - FX}, {20 * FX, 0, net_insidetopdepth}},
        // Its anchor kept 16 inside the post when the ball runs along the net.
        {7, {180 * FX, 20 * FX, net_insidetopdepth}, {4 * FX, 0, 8 * FX}, {39320, 0, -78640},
         {180 * FX, 20 * FX, net_insidetopdepth - FX}, {g.Wi - 16 * FX, 0, net_insidetopdepth}},
        // Roof from inside: vy 0, x and z halved, one unit below the roof.
        {5, {0, g.Hi, (L() + 40) * FX}, {3 * FX, FX, 2 * FX}, {3 * FX / 2, 0, FX},
         {0, g.Hi - FX, (L() + 40) * FX}, {0, 0, (L() + 40) * FX}},
        // Side net from outside: pushed one unit outward; anchor 7.5 vz ahead.
        {9, {g.Wo, 20 * FX, (L() + 40) * FX}, {-4 * FX, 0, 2 * FX}, {39320, 0, 19660},
         {g.Wo + FX, 20 * FX, (L() + 40) * FX}, {g.Wo, 0, (L() + 55) * FX}},
        // Back net from outside: the anchor on the outside bottom.
        {10, {0, 20 * FX, net_insidebottomdepth}, {0, 0, -4 * FX}, {0, 0, 39320},
         {0, 20 * FX, net_insidebottomdepth + FX}, {0, 0, net_outsidebottomdepth}},
    };
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.kind);
        static BALLFORECAST fc;
        fc = Ball.forecast;
        for (int32_t i = 0; i < 3; ++i) {
            fc.wVel[i] = c.v[i];
            fc.wPos[i] = c.c[i] + c.v[i] / 2;
            fc.wPrevPos[i] = c.c[i] - c.v[i] / 2;
        }
        fc.absX = std::abs(fc.wPos[0]), fc.absZ = std::abs(fc.wPos[2]);
        fc.absPrevX = std::abs(fc.wPrevPos[0]), fc.absPrevZ = std::abs(fc.wPrevPos[2]);
        BALLFORECAST_RECORD rec{};
        BALL_doBallNetCollision(&Ball, &fc, &rec, c.kind, c.c);
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(fc.wVel[i], c.vAfter[i]) << "v " << i;
            EXPECT_EQ(fc.wPos[i], c.posAfter[i]) << "pos " << i;
            EXPECT_EQ(fc.netContact[i], c.anchor[i]) << "anchor " << i;
            EXPECT_EQ(Ball.landingPos[i], c.anchor[i] >> 16) << "landing " << i;
            EXPECT_EQ(fc.netPrevPos[i], fc.wPrevPos[i]);
        }
        EXPECT_EQ(fc.netState, 2);
        EXPECT_NE(rec.flags & BALLREC_IN_NET, 0u);
    }
}

TEST_F(GoalTest, StadiumReboundMirrorsTheVelocityAtTheRestitution) {
    const struct {
        int32_t v[3], n[3], e;
        double expected[3];
    } cases[] = {
        {{0, 0, 5 * FX}, {0, 0, -FX}, 39321, {0, 0, -3.0}},
        {{3 * FX, 0, 4 * FX}, {0, 0, -FX}, 39321, {1.8, 0, -2.4}},
        {{FX, -2 * FX, 0}, {0, FX, 0}, FX, {1.0, 2.0, 0}},
        {{0, 0, 0}, {0, FX, 0}, FX, {0, 0, 0}},
    };
    for (const auto &c : cases) {
        BALLFORECAST &fc = Ball.forecast;
        std::memcpy(fc.wVel, c.v, sizeof c.v);
        BALL_calcCollisionRebound(&fc, c.n, c.e);
        for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(fc.wVel[i] / 65536.0, c.expected[i], 0.002) << i;
    }
}

TEST_F(GoalTest, AGoalIsMarkedOnceAndNotAfterTheBallWentOut) {
    const struct {
        const char *what;
        int16_t goal, out, stadium;
        bool marked;
    } cases[] = {
        {"a clean crossing", -1, -1, -1, true},
        {"already marked", 3, -1, -1, false},
        {"out 9 records before", -1, 11, -1, true},
        {"out 10 records before", -1, 10, -1, false},
        {"a stadium hit on this record", -1, -1, 20, false},
        {"a stadium hit after it", -1, -1, 21, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        BALLFORECAST &fc = Ball.forecast;
        fc.nextOffset = 20;
        fc.goalOffset = c.goal, fc.firstOutOffset = c.out, fc.firstStadiumHitOffset = c.stadium;
        BALLFORECAST_RECORD rec{};
        BALL_markForecastGoal(&fc, &rec);
        EXPECT_EQ(rec.flags, c.marked ? BALLREC_OUT | BALLREC_GOAL : 0u);
        EXPECT_EQ(fc.goalOffset, c.marked ? 20 : c.goal);
    }
}

TEST_F(GoalTest, GoalEndFollowsTheKickersTeam) {
    for (int32_t end : {0, 1}) {
        SetUp();
        Team[0].end = end;
        place(0, 20, L() - 20);
        Ball.lastKicker = Team[0].roster[0];
        ASSERT_NE(Ball.lastKicker, nullptr);
        kick(0, 0, 8 * FX);
        ASSERT_EQ(Ball.forecast.goalOffset, 3);
        // Scored at +z: the flag tells a goal at an end other than the kicker's own.
        EXPECT_EQ((Ball.flags & BALLFLAG_GOAL_END) != 0, end != 1) << end;
    }
}

TEST_F(GoalTest, AHeldBallMeetsNeitherFrameNorNets) {
    BALLFORECAST &fc = Ball.forecast;
    fc.netState = 2;
    fc.netSide = 8;
    fc.goalOffset = -1;
    const int32_t a[3] = {0, 20 * FX, (L() + 5) * FX}, b[3] = {0, 20 * FX, (L() + 9) * FX};
    std::memcpy(fc.wPrevPos, a, sizeof a);
    std::memcpy(fc.wPos, b, sizeof b);
    fc.absX = fc.absPrevX = 0, fc.absZ = b[2], fc.absPrevZ = a[2];
    BALLFORECAST_RECORD rec{};
    EXPECT_EQ(BALL_goalFrameAndNetChecks(&Ball, &fc, &rec), 0);
    EXPECT_EQ(rec.flags, 0u);
    EXPECT_EQ(fc.goalOffset, -1);
}

}  // namespace
