// The flight equations: the table-driven exponential, logarithm and Lambert
// W, the closed forms against a per-tick stepper, and the bounced kick.
#include <cmath>
#include <cstdlib>

#include "cmn/src/ai/ball/ballflight.h"
#include "core/intmath.h"
#include "tests/cmn/ai/ball/ballenv.h"

namespace {

double toDouble(int32_t v) { return v / 65536.0; }

// The vertical and ground motion one tick at a time, as the forecast steps it.
struct STEPPED {
    int32_t h, v;
};
STEPPED stepAir(int32_t h0, int32_t v0, int32_t aFixed, int32_t gFixed, int32_t ticks) {
    STEPPED s{h0, v0};
    for (int32_t i = 0; i < ticks; ++i) {
        s.h += s.v;
        s.v -= fixmul(s.v, aFixed);
        s.v += gFixed;
    }
    return s;
}

}  // namespace

TEST(BallFlightMaths, ExponentialBoundsAndSaturation) {
    const struct {
        int32_t x, e;
    } cases[] = {{0, 65536}, {-681392, 0}, {-681391, 2}, {681392, INT32_MAX}, {INT32_MAX, INT32_MAX},
                 {65536, 178145}, {-65536, 24109}};
    for (const auto &c : cases) EXPECT_EQ(BALL_fixedexp(c.x), c.e) << c.x;
    // The largest argument still fits, just under 2^31.
    EXPECT_GT(BALL_fixedexp(681391), 2147000000);
}

TEST(BallFlightMaths, LogarithmInvertsTheExponential) {
    EXPECT_EQ(BALL_fixedln(65536), 0);
    int32_t worst = 0;
    for (int32_t x = 0; x <= 10 * 65536; x += 331) worst = std::max(worst, std::abs(BALL_fixedln(BALL_fixedexp(x)) - x));
    EXPECT_LE(worst, 3);
    // Below 1.0 through the reciprocal; arguments too small for it count as 3/65536.
    EXPECT_NEAR(toDouble(BALL_fixedln(32768)), std::log(0.5), 1e-4);
    for (int32_t tiny : {-5, 0, 1, 2}) EXPECT_EQ(BALL_fixedln(tiny), BALL_fixedln(3)) << tiny;
    EXPECT_NEAR(toDouble(BALL_fixedln(3)), std::log(3 / 65536.0), 1e-3);
}

TEST(BallFlightMaths, LambertWSolvesWTimesExpWOnBothBranches) {
    double worst = 0;
    int32_t inRange = 0;
    for (int32_t z = -24109; z <= -12082; z += 7) {
        int32_t w0 = 0, w1 = 0;
        if (!LambertW(z, &w0, &w1)) continue;
        ++inRange;
        for (int32_t w : {w0, w1}) worst = std::max(worst, std::fabs(toDouble(w) * std::exp(toDouble(w)) - z / 65536.0));
        EXPECT_GE(w0, w1);
    }
    EXPECT_GT(inRange, 1700);
    EXPECT_LT(worst, 2e-4);  // a table step is 1/(1024 e), about 3.6e-4 in z

    int32_t w0 = 7, w1 = 7;
    EXPECT_EQ(LambertW(-24119, &w0, &w1), 1);  // just past -1/e: the branch point
    EXPECT_EQ(w0, -65536);
    EXPECT_EQ(w1, -65536);
    EXPECT_EQ(LambertW(-6554, &w0, &w1), 0);  // nearer zero than the table: entry 0's values
    EXPECT_NEAR(toDouble(w0), -0.2325, 1e-3);
    EXPECT_NEAR(toDouble(w1), -2.675, 2e-3);
    w0 = w1 = 7;
    EXPECT_EQ(LambertW(6554, &w0, &w1), 0);
    EXPECT_EQ(w0, 7);
    EXPECT_EQ(w1, 7);
    EXPECT_EQ(LambertW_neg1(-6554), 0);
    EXPECT_EQ(LambertW_neg1(-24119), 0);
    EXPECT_NEAR(toDouble(LambertW_neg1(-18000)), -1.9705, 2e-3);
}

TEST(BallFlightMaths, ClosedFormsMatchThePerTickModelAtWholeTicks) {
    const float a = 0.0035858f, g = -0.1849976f, b = 0.98f;
    BALL_calcPhysicalConstants(a, g, b);
    const int32_t aFixed = static_cast<int32_t>(a * 65536.0f), gFixed = static_cast<int32_t>(g * 65536.0f);
    const int32_t bFixed = static_cast<int32_t>(b * 65536.0f);
    for (int32_t v0 : {0, 3 * 65536, 9 * 65536, -2 * 65536}) {
        for (int32_t t : {1, 10, 40, 90}) {
            const STEPPED s = stepAir(5 * 65536, v0, aFixed, gFixed, t);
            // r^t has 16 fraction bits, and the height multiplies 1 - r^t by
            // g / a^2 (about 14,000 here): a third of a unit is its rounding.
            EXPECT_NEAR(toDouble(heightFrom_h0_v0_t(5 * 65536, v0, t * 65536)), toDouble(s.h), 0.35 + std::fabs(toDouble(s.h)) / 2000)
                << v0 << " " << t;
            EXPECT_NEAR(toDouble(velocityFrom_v0_t(v0, t * 65536)), toDouble(s.v), 0.012) << v0 << " " << t;
        }
        if (v0 > 0) {
            // The apex: the speed the peak time needs, and the height there.
            const int32_t tp = peakTimeFrom_v0(v0);
            EXPECT_NEAR(toDouble(initVelocityFrom_peakTime(tp)), toDouble(v0), 0.005);
            EXPECT_NEAR(toDouble(velocityFrom_v0_t(v0, tp)), 0.0, 0.005);
            const double highest = toDouble(heightFrom_h0_v0_t(0, v0, tp));
            EXPECT_NEAR(toDouble(peakHeightFrom_h0_peakTime(0, tp)), highest, 0.6);
            // The apex is flat: its time is far less certain than its height.
            EXPECT_NEAR(toDouble(peakTimeFrom_h0_h(0, peakHeightFrom_h0_peakTime(0, tp))), toDouble(tp), 1.0);
        }
    }
    int32_t d = 0, v = 7 * 65536;
    for (int32_t t = 1; t <= 60; ++t) {
        d += v;
        v = fixmul(v, bFixed);
        if (t == 1 || t == 25 || t == 60) {
            EXPECT_NEAR(toDouble(distanceFrom_v0_t(7 * 65536, t * 65536)), toDouble(d), 0.01 * t) << t;
            EXPECT_NEAR(toDouble(hVelocityFrom_v0_t(7 * 65536, t * 65536)), toDouble(v), 0.002) << t;
            EXPECT_NEAR(toDouble(initVelocityFrom_d_t(d, t * 65536)), 7.0, 0.01) << t;
            EXPECT_NEAR(toDouble(distanceFrom_v_t(v, t * 65536)), toDouble(d), 0.01 * t) << t;
            EXPECT_NEAR(toDouble(timeFrom_d_v(d, v)), t, 0.02) << t;
            EXPECT_NEAR(toDouble(timeFrom_v0_v(7 * 65536, v)), t, 0.02) << t;
        }
    }
    EXPECT_NEAR(toDouble(distanceFrom_v0_t(7 * 65536, 65536)), 7.0, 0.01);
    EXPECT_EQ(timeFrom_v0_v(0x1998, 0x1000), 65536);
    // Under half a tick the launch-speed relations answer 15.0; from half a tick they compute.
    EXPECT_EQ(initVelocityFrom_d_t(1000 * 65536, 0x7fff), 15 * 65536);
    EXPECT_EQ(initVelocityFrom_h0_h_t(0, 1000 * 65536, 0x7fff), 15 * 65536);
    EXPECT_GT(initVelocityFrom_d_t(1000 * 65536, 0x8000), 100 * 65536);
    EXPECT_GT(initVelocityFrom_h0_h_t(0, 100 * 65536, 0x8000), 100 * 65536);
}

// Without air drag (the key absent) the launch speed for a height after t
// ticks is the plain one, not a division by nothing.
TEST(BallFlightMaths, LaunchSpeedForAHeightWithoutAirDrag) {
    const float g = -0.2f;
    BALL_calcPhysicalConstants(0.0f, g, 0.98f);
    const int32_t gFixed = static_cast<int32_t>(g * 65536.0f);
    for (int32_t h : {0, 40, 300})
        for (int32_t t : {20, 45}) {
            const int32_t v0 = initVelocityFrom_h0_h_t(8 * 65536, h * 65536, t * 65536);
            EXPECT_NEAR(toDouble(stepAir(8 * 65536, v0, 0, gFixed, t).h), h, 0.05 * t) << h << " " << t;
        }
    BALL_calcPhysicalConstants(0.0035858f, -0.1849976f, 0.98f);
}

TEST(BallFlightMaths, CrossingTimesOfTheDevelopersFlight) {
    BALL_calcPhysicalConstants(0.009812f, -0.217f, 0.98f);
    int32_t later = 0, earlier = 0;
    ASSERT_EQ(timeFrom_h0_h_v0(0, 0, 5 * 65536, &later, &earlier), 1);
    EXPECT_NEAR(toDouble(later), 43.9, 0.1);
    EXPECT_NEAR(toDouble(earlier), 0.0, 0.05);
    EXPECT_NEAR(toDouble(heightFrom_h0_v0_t(0, 5 * 65536, later)), 0.0, 0.15);
    ASSERT_EQ(timeFrom_h0_h_v0(0, 20 * 65536, 5 * 65536, &later, &earlier), 1);
    EXPECT_NEAR(toDouble(earlier), 4.4, 0.1);
    EXPECT_NEAR(toDouble(later), 38.9, 0.1);
    // Out of reach: no solution, outputs untouched.
    later = earlier = 99;
    EXPECT_EQ(timeFrom_h0_h_v0(0, 500 * 65536, 5 * 65536, &later, &earlier), 0);
    EXPECT_EQ(later, 99);
    EXPECT_EQ(peakTimeFrom_h0_h(100 * 65536, 0), -1);  // an apex below the start
    // 2 units through the air at 1 unit a tick with this drag is about 2 ticks;
    // a distance the drag never lets it reach has no time.
    EXPECT_NEAR(toDouble(timeFrom_d_v_air(2 * 65536, 65536)), 2.0, 0.05);
    for (int32_t v : {65536, 0, -65536}) EXPECT_GE(timeFrom_d_v_air(200 * 65536, v), 480 * 65536) << v;
}

// The bounced kick: the searches in their order, and the stepped forecast
// coming down where it was sent.
TEST_F(BallTest, BouncedKickTakesTheFirstSearchThatSucceeds) {
    const struct {
        int32_t h0, h, t;
    } cases[] = {{0, 0, 60}, {0, 0, 25}, {40, 0, 30}, {0, 30, 70}, {90, 10, 20}, {0, 60, 30}};
    int32_t solved = 0;
    for (const auto &c : cases) {
        const int32_t h0 = c.h0 * FX, h = c.h * FX, t = c.t * FX;
        int32_t expected = 0;
        const bool any = vel0From_h0_h_t_ud(h0, h, t, &expected) || vel0From_h0_h_t_dd(h0, h, t, &expected) ||
                         vel0From_h0_h_t_uu(h0, h, t, &expected) || vel0From_h0_h_t_du(h0, h, t, &expected);
        const int32_t from[3] = {0, h0, 0}, to[3] = {300 * FX, h, 400 * FX};
        int32_t vel[3] = {1, 2, 3};
        ASSERT_EQ(BALL_findStartVelocityBounced(from, to, c.t, vel), any ? 1 : 0) << c.h0 << " " << c.h << " " << c.t;
        if (!any) {
            EXPECT_EQ(vel[1], 2);
            continue;
        }
        ++solved;
        EXPECT_EQ(vel[1], expected);
    }
    EXPECT_GE(solved, 4);
}

TEST_F(BallTest, BouncedKickComesDownOnItsTargetThroughTheForecast) {
    place(0, 0, 0);
    // The kick's own horizontal drag, and no loss along the ground at the bounce.
    Ball.airResXZFixed = 723;
    Ball.bounceXZ = FX;
    const int32_t from[3] = {0, 0, 0}, to[3] = {200 * FX, 0, 500 * FX};
    int32_t vel[3];
    ASSERT_EQ(BALL_findStartVelocityBounced(from, to, 60, vel), 1);
    ASSERT_GT(vel[1], 0);
    kick(vel[0], vel[1], vel[2]);
    EXPECT_GE(Ball.forecast.bounceCount, 1);
    EXPECT_LT(Ball.forecast.firstBounceOffset, 59);
    int32_t at[3];
    ASSERT_EQ(BALL_forecastPosition(60, 0, at), 2);
    EXPECT_EQ(at[0], 200);
    EXPECT_EQ(at[2], 500);
    EXPECT_LE(at[1], 1);
}
