// The ball held by a net: the bag of the side, back and inner roof, the
// stretched outer roof, the release and the guard against neighbouring
// parts.
#include "cmn/src/ai/ball/ballnet.h"

#include <cmath>
#include <cstdlib>

#include "cmn/src/ai/ball/ballgoal.h"
#include "cmn/src/ai/rules/field.h"
#include "tests/cmn/ai/ball/ballenv.h"

namespace {

// Puts the ball's forecast straight into the grip of one net part and checks the velocity and
// state that the net code leaves behind. held() writes the position, velocity and anchor into the
// shared Ball.forecast, then a test calls the interaction step or the neighbour guard directly, or
// lets BALL_advanceForecast produce whole records. Expected values are doubles in units, converted
// from 16.16 fixed point. Since there is just one forecast, a later held() overwrites the ball an
// earlier one set up.
class NetTest : public BallTest {
protected:
    // The ball held by part at pos moving at v (units, doubles), with its
    // anchor.
    static BALLFORECAST &held(int32_t part, const double *pos, const double *v, const double *anchor = nullptr) {
        BALLFORECAST &fc = Ball.forecast;
        fc.netState = 2;
        fc.netSide = part;
        for (int32_t i = 0; i < 3; ++i) {
            fc.wPos[i] = static_cast<int32_t>(pos[i] * 65536.0);
            fc.wVel[i] = static_cast<int32_t>(v[i] * 65536.0);
            // The previous position is one tick of velocity back, so position, speed and path
            // agree with each other.
            fc.wPrevPos[i] = fc.netPrevPos[i] = fc.wPos[i] - fc.wVel[i];
            // Without an anchor the contact point is the origin, so a case that passes none must
            // not rest on the pull toward it.
            fc.netContact[i] = anchor ? static_cast<int32_t>(anchor[i] * 65536.0) : 0;
        }
        // The absolute copies have to follow wPos and wPrevPos. Changing x or z after this call
        // would leave them stale.
        fc.absX = std::abs(fc.wPos[0]), fc.absZ = std::abs(fc.wPos[2]);
        fc.absPrevX = std::abs(fc.wPrevPos[0]), fc.absPrevZ = std::abs(fc.wPrevPos[2]);
        return fc;
    }
    // The positive half length, so the cases built on it lie at the +z goal.
    static double L() { return Field.halfLength; }
    static double units(int32_t fixed) { return fixed / 65536.0; }
};

// The expected speeds are three quarters of the old ones plus the pull, which grows by 0.16 a unit
// up to 0.8 at 5 units. In the limited case 21.6 damps to 16.2 and the pull would make it 17.0, so
// 16 is kept; in the last, -24 damps to -18 and the opposing pull gives -17.2, which stays
// although it is above 16 in size.
TEST_F(NetTest, TheBagDampsAndPullsTowardTheAnchor) {
    const double back = units(net_insidebottomdepth);
    const struct {
        const char *what;
        double pos[3], v[3], anchor[3];
        double expected[3];
    } cases[] = {
        // 28 units away: a pull of 0.8 along (-20, -20, -5) / 28.
        {"far from the anchor", {40, 20, back + 5}, {1, 0.5, -1}, {20, 0, back},
         {0.75 - 20 * 0.8 / 28, 0.375 - 20 * 0.8 / 28, -0.75 - 5 * 0.8 / 28}},
        {"nearer than 5 units: proportionally less", {23, 0, back + 2}, {0, 0, 0}, {20, 0, back + 2},
         {-3 * 0.16, 0, 0}},
        {"a pull that speeds it up is limited to 16", {0, 0, back + 5}, {21.6, 0, 0}, {40, 0, back + 5},
         {16.0, 0, 0}},
        {"a pull that slows it down is not", {40, 0, back + 5}, {-24, 0, 0}, {80, 0, back + 5}, {-17.2, 0, 0}},
    };
    for (const auto &c : cases) {
        // The fixture is set up again for each row, so nothing the previous row left in the ball
        // or its forecast reaches this one.
        SetUp();
        SCOPED_TRACE(c.what);
        BALLFORECAST &fc = held(4, c.pos, c.v, c.anchor);
        BALL_processBallNetInteraction(&Ball, &fc);
        EXPECT_EQ(fc.netState, 2);
        for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(units(fc.wVel[i]), c.expected[i], 0.01) << i;
    }
}

TEST_F(NetTest, TheRoofFromOutsideBouncesRestsOrThrowsBack) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    const double hb = units(g.Hb), wo = units(g.Wo);
    // Halfway between the goal line and the roof's rear depth, so that a row meets an edge only
    // where it asks for one.
    const double middle = (L() + units(net_outsidetopdepth)) / 2;
    // The row at rest expects exactly the opposite of one tick's gravity, so that the next tick's
    // fall adds up to zero.
    const double gravity = units(Ball.gravityFixed);
    const struct {
        const char *what;
        double pos[3], v[3];
        double expected[3];
        int32_t state;
    } cases[] = {
        {"fast: off upward at a fifth of its speed, at least 3.0", {0, hb - 1, middle}, {9, -3, 0}, {1.8, 3.0, 0},
         2},
        {"fast and steep: at most 5.0", {0, hb - 1, middle}, {0, -20, 9}, {0, 5.0, 1.8}, 2},
        {"still on the stretched roof: gravity cancelled", {0, hb - 40, middle}, {0, 0.001, 0},
         {0, -gravity, 0}, 2},
        {"sagging slowly: thrown back at 0.98", {0, hb - 40, middle}, {0, -1, 0}, {0, 0.98, 0}, 2},
        {"falling fast into it: thrown back at 0.3", {0, hb - 40, middle}, {0, -4, 0}, {0, 1.2, 0}, 2},
        {"rising fast: left alone", {0, hb - 40, middle}, {0, 3, 0}, {0, 3, 0}, 2},
        {"beyond the side: vx turns back", {wo + 1, hb - 1, middle}, {1, 0, 0}, {-1, 0, 0}, 2},
        {"above the roof's plane: released", {0, hb + 2, middle}, {1, 0.5, 0}, {1, 0.5, 0}, 1},
    };
    for (const auto &c : cases) {
        SetUp();
        SCOPED_TRACE(c.what);
        BALLFORECAST &fc = held(5, c.pos, c.v);
        BALL_processBallNetInteraction(&Ball, &fc);
        for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(units(fc.wVel[i]), c.expected[i], 0.02) << i;
        EXPECT_EQ(fc.netState, c.state);
        if (c.state == 1) {
            EXPECT_EQ(fc.netTimer, 60);
        }
    }
}

TEST_F(NetTest, ABallRestingOnTheRoofStaysPut) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    const double pos[3] = {0, units(g.Hb) - 40, (L() + units(net_outsidetopdepth)) / 2}, v[3] = {0, 0, 0};
    BALLFORECAST &fc = held(5, pos, v);
    // Advancing writes its records after the newest one, so the 20 new ones start here.
    const int32_t first = fc.newest + 1;
    BALL_advanceForecast(&Ball, &fc, 20);
    // Only the air resistance of the cancelled fall is left: a drift far
    // below a unit.
    for (int32_t i = first; i < first + 20; ++i) {
        EXPECT_NEAR(units(fc.ring[i].y), pos[1], 0.01) << i;
        EXPECT_NEAR(units(fc.ring[i].z), pos[2], 0.001) << i;
        EXPECT_NE(fc.ring[i].flags & BALLREC_IN_NET, 0u) << i;
    }
    EXPECT_EQ(fc.netState, 2);
}

TEST_F(NetTest, AReleasedBallIsFreeAfterSixtyRecords) {
    // In front of the back net: no longer beyond its plane.
    const double pos[3] = {0, 20, units(net_insidetopdepth) - 4}, v[3] = {0, 0, -0.5};
    BALLFORECAST &fc = held(4, pos, v);
    // The first record only releases the ball and starts the count at 60. The next 59 leave it
    // released with its part still remembered, and the one after them clears both state and part.
    BALL_advanceForecast(&Ball, &fc, 1);
    EXPECT_EQ(fc.netState, 1);
    EXPECT_EQ(fc.netTimer, 60);
    BALL_advanceForecast(&Ball, &fc, 59);
    EXPECT_EQ(fc.netState, 1);
    EXPECT_EQ(fc.netSide, 4);
    BALL_advanceForecast(&Ball, &fc, 1);
    EXPECT_EQ(fc.netState, 0);
    EXPECT_EQ(fc.netSide, 0);
    // Far behind the back net no release test runs.
    const double deep[3] = {0, 20, units(net_insidebottomdepth) + 20};
    // This is the same forecast object as fc, put back to held by part 4. The ball again moves
    // toward the field, yet its depth alone keeps it held.
    BALLFORECAST &kept = held(4, deep, v);
    BALL_processBallNetInteraction(&Ball, &kept);
    EXPECT_EQ(kept.netState, 2);
}

// A speed component that would carry the ball on into the next part comes back at a quarter of its
// size, so 2 becomes -0.5, and the other components stay. The row at negative x shows the same
// rule mirrored, -2 becoming 0.5.
TEST_F(NetTest, HeldFromInsideTheBallDoesNotLeaveThroughANeighbouringPart) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    const double wi = units(g.Wi), hi = units(g.Hi), top = units(net_insidetopdepth);
    const struct {
        const char *what;
        int32_t part;
        double pos[3], v[3];
        double expected[3];
    } cases[] = {
        {"roof: at the side, moving out", 1, {wi + 1, hi, L() + 40}, {2, 0, 1}, {-0.5, 0, 1}},
        {"roof: at the back, moving out", 1, {0, hi, top + 1}, {0, 0, 2}, {0, 0, -0.5}},
        {"roof: moving back in", 1, {wi + 1, hi, L() + 40}, {-2, 0, 0}, {-2, 0, 0}},
        {"side: risen to the roof, still moving up", 2, {wi, hi + 2, L() + 40}, {0, 2, 0}, {0, -0.5, 0}},
        {"side: at the back, moving out", 3, {wi, 20, top + 1}, {0, 0, 2}, {0, 0, -0.5}},
        {"back: at the side, moving out", 4, {-wi - 1, 20, top}, {-2, 0, 0}, {0.5, 0, 0}},
        {"outside parts are not guarded", 6, {wi + 20, 20, top + 1}, {2, 2, 2}, {2, 2, 2}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        BALLFORECAST &fc = held(c.part, c.pos, c.v);
        // held() put the previous height one tick back. Here it equals the current one, so the row
        // risen to the roof starts from a ball already 2 units above that height and not from one
        // just crossing it.
        fc.wPrevPos[1] = fc.wPos[1];
        BALL_makeSureWeDoNotMoveIntoOtherNetSegment(&fc);
        for (int32_t i = 0; i < 3; ++i) EXPECT_NEAR(units(fc.wVel[i]), c.expected[i], 0.001) << i;
    }
}

}  // namespace
