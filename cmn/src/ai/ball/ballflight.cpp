// The ball's flight equations: constants, the table-driven exponential,
// logarithm and Lambert W, and the closed-form relations (see ballflight.h).
#include "cmn/src/ai/ball/ballflight.h"

#include <cmath>

#include "cmn/src/ai/ball/ball.h"
#include "core/intmath.h"

namespace {

// Answers in closed form where the ball is and how fast it moves after a fractional number of
// ticks, and which speed or time leads to a wanted state. The relations read the shared
// BallFlight, so BALL_calcPhysicalConstants has to run again when a, g or b changes; a static
// object sets defaults and builds the Lambert W tables at program start. Powers of r and b go
// through BALL_fixedexp. Times come from undoing such a power with BALL_fixedln, or with Lambert W
// where the time stands both inside and outside the power.
constexpr int32_t ONE = 0x10000;

// A single-precision value to 32 bits, truncated; out of range saturates and
// NaN gives 0 (a constant of a degenerate weather stays defined).
int32_t truncFloat(float f) {
    if (!(f == f)) return 0;
    // The bound is 2^31 because a float cannot hold INT32_MAX, and casting anything from 2^31 up
    // would be undefined.
    if (f >= 2147483648.0f) return INT32_MAX;
    if (f <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(f);
}

int32_t scaled(float value, float scale) { return truncFloat(value * scale * 65536.0f + 0.5f); }

// r^t and b^t from the scaled log constants.
int32_t rPow(int32_t t) { return BALL_fixedexp(fixmul(BallFlight.C0_10, t) >> 10); }
// The log of b is small (about -0.0202 for 0.98), so it is kept with 9 more bits and shifted back
// after the product. A negative t is allowed and gives a factor above 1, as distanceFrom_v_t
// needs.
int32_t bPow(int32_t t) { return BALL_fixedexp(fixmul(BallFlight.C12_9, t) >> 9); }

// The digit must be 1 or more: a 0 stands for the factor 1 and has no entry, and would hit the
// group before.
int32_t expEntry(int32_t group, int32_t digit) { return tunds_expdata[group * 31 + digit - 1]; }

// The entries' bases of the lower branch: -2.7 below 256, -1.98 from it.
constexpr int32_t NEG1_BASE_LOW = -176947, NEG1_BASE_HIGH = -129761;

int32_t w0Value(int32_t k) { return static_cast<int32_t>(LambertWData_0[k]) - ONE; }
// W-1 runs from about -2.67 to -1 over the table, more than 16 unsigned bits of fraction can span,
// hence the two bases.
int32_t wNeg1Value(int32_t k) {
    return static_cast<int32_t>(LambertWData_neg1[k]) + (k < 256 ? NEG1_BASE_LOW : NEG1_BASE_HIGH);
}

// W(z) by Halley's iteration from the branch-point series.
double lambertW(double z, bool lower) {
    // p is 0 at the branch point -1/e; its sign in the series picks the branch the iteration then
    // stays on.
    const double p = std::sqrt(2.0 * (1.0 + M_E * z));
    double w = lower ? -1.0 - p - p * p / 3.0 - 11.0 / 72.0 * p * p * p : -1.0 + p - p * p / 3.0 + 11.0 / 72.0 * p * p * p;
    // At w = -1 the divisors of the Halley step are 0, so the branch point has to leave before the
    // loop.
    if (p == 0.0) return -1.0;
    for (int32_t i = 0; i < 20; ++i) {
        const double e = std::exp(w), f = w * e - z;
        const double step = f / (e * (w + 1.0) - (w + 2.0) * f / (2.0 * w + 2.0));
        w -= step;
        if (std::fabs(step) < 1e-15) break;
    }
    return w;
}

// The Lambert W tables hold W rounded to the nearest 1/65536 (so that an
// entry plus its base is the nearest 16.16 value of W); entry 511 is the
// branch point, exactly -1.0 on both branches.
void buildLambertTables() {
    for (int32_t k = 0; k < 512; ++k) {
        // LambertW undoes this spacing: -z times 1024 e is k + 513, so k = 0 belongs to 513 and k
        // = 511 to 1024, the branch point.
        const double z = -(k + 513) / (1024.0 * M_E);
        const int32_t w0 = k == 511 ? -ONE : static_cast<int32_t>(std::lround(lambertW(z, false) * 65536.0));
        const int32_t w1 = k == 511 ? -ONE : static_cast<int32_t>(std::lround(lambertW(z, true) * 65536.0));
        LambertWData_0[k] = static_cast<uint16_t>(w0 + ONE);
        LambertWData_neg1[k] = static_cast<uint16_t>(w1 - (k < 256 ? NEG1_BASE_LOW : NEG1_BASE_HIGH));
    }
}

struct STARTUP {
    STARTUP() {
        buildLambertTables();
        BALL_calcPhysicalConstants(0.0035858f, -0.1849976f, 0.98f);
        // This has to follow the call, which fills both fields; the next
        // BALL_calcPhysicalConstants gives them 1/g again.
        BallFlight.C10_0 = BallFlight.C10_6 = 0;
    }
} startup;

}  // namespace

// Must stay without a run-time initializer: startup stands earlier in the file and has already
// written here, and a later initialization would wipe its constants and tables.
BALLFLIGHTCONSTANTS BallFlight;
uint16_t LambertWData_0[512];
uint16_t LambertWData_neg1[512];
int32_t bounce_ta, bounce_tbu, bounce_tbd;

const int32_t tunds_expdata[113] = {
    65537, 65538, 65539, 65540, 65541, 65542, 65543, 65544,
    65545, 65546, 65547, 65548, 65549, 65550, 65551, 65552,
    65553, 65554, 65555, 65556, 65557, 65558, 65559, 65560,
    65561, 65562, 65563, 65564, 65565, 65566, 65567, 65568,
    65600, 65632, 65664, 65696, 65728, 65760, 65792, 65824,
    65856, 65888, 65921, 65953, 65985, 66017, 66050, 66082,
    66114, 66146, 66179, 66211, 66243, 66276, 66308, 66340,
    66373, 66405, 66438, 66470, 66503, 66535, 66568, 67616,
    68681, 69762, 70861, 71977, 73110, 74262, 75431, 76619,
    77825, 79051, 80296, 81560, 82845, 84149, 85475, 86821,
    88188, 89577, 90987, 92420, 93875, 95354, 96855, 98381,
    99930, 101504, 103102, 104726, 106375, 108050, 178145, 293711,
    484249, 798391, 1316325, 2170254, 3578144, 5899362, 9726404, 16036130,
    26439109, 43590722, 71868950, 118491867, 195360062, 322094290, 531043708, 875543057,
    1443526462,
};

// The number after the underscore is the power of two in the scale, so a relation must shift by
// just that much. With a = 0 the log is 0 and C0_10 too, so r^t is exactly 1 and
// initVelocityFrom_h0_h_t takes its branch without drag; the quotients by a saturate or become 0
// in truncFloat.
void BALL_calcPhysicalConstants(float a, float g, float b) {
    BALLFLIGHTCONSTANTS &c = BallFlight;
    const float L = std::log(1.0f - a), Lb = std::log(b);
    const float eLa = std::exp(L / a);
    c.C_e_10 = 182420800;
    c.C_one = ONE;
    c.C0_10 = scaled(L, 1024.0f);
    c.C1_0 = scaled(g / a, 1.0f);
    c.C2_0 = scaled(1.0f / a, 1.0f);
    c.C3_0 = scaled(g / (a * a), 1.0f);
    c.C4_15 = scaled(a / g, 32768.0f);
    c.C4_6 = scaled(a / g, 64.0f);
    c.C4_0 = scaled(a / g, 1.0f);
    c.C5_0 = scaled(1.0f / L, 1.0f);
    c.C6_12 = scaled(a, 4096.0f);
    c.C6_8 = scaled(a, 256.0f);
    c.C7_8 = scaled(g, 256.0f);
    c.C8_14 = scaled(L * eLa / a, 16384.0f);
    c.C9_14 = scaled(-L * eLa / g, 16384.0f);
    c.C10_0 = scaled(1.0f / g, 1.0f);
    c.C10_6 = scaled(1.0f / g, 64.0f);
    c.C11_15 = scaled(-L * a / g, 32768.0f);
    c.C12_9 = scaled(Lb, 512.0f);
    c.C13_0 = scaled(1.0f / (1.0f - b), 1.0f);
    c.C14_2 = scaled(1.0f - b, 4.0f);
    c.C15_0 = scaled(1.0f / Lb, 1.0f);
}

// Cuts |x| into three 5-bit digits and a rest and multiplies their table entries; a negative x
// takes the reciprocal at the end. For x = 1.0 the rest is 65536 >> 15 = 2, whose entry is 178145,
// or e; for -1.0 the result is 2^32 / 178145 = 24109, about 0.3679.
int32_t BALL_fixedexp(int32_t x) {
    if (x == 0) return ONE;
    if (x < -681391) return 0;
    // Past 10.3972 the result no longer fits 16.16 (and the top digit group
    // ends at 20): the largest value stands for it.
    if (x > 681391) return INT32_MAX;
    const bool negated = x < 0;
    uint32_t m = static_cast<uint32_t>(negated ? -x : x);
    int32_t result = 0;
    bool first = true;
    for (int32_t group = 0; m != 0; ++group) {
        const int32_t digit = group < 3 ? static_cast<int32_t>(m & 31) : static_cast<int32_t>(m);
        m = group < 3 ? m >> 5 : 0;
        if (digit == 0) continue;
        const int32_t e = expEntry(group, digit);
        result = first ? e : fixmul(result, e);
        first = false;
    }
    if (negated) return static_cast<int32_t>((int64_t{1} << 32) / result);
    return result;
}

// Works BALL_fixedexp backwards: from the top group down it takes the largest digit whose entry
// still fits in the value, divides that entry out and appends the digit. For 2.0 the top digit is
// 1 (e^0.5), leaving about 1.213, and the next is 12. Below 1 it takes the log of the reciprocal
// and flips the sign.
int32_t BALL_fixedln(int32_t x) {
    // The reciprocal of anything below 3/65536 would not fit 16.16.
    if (x < 3) x = 3;
    const bool inverted = x < ONE;
    int32_t value = inverted ? static_cast<int32_t>((int64_t{1} << 32) / x) : x;
    int32_t result = 0;
    for (int32_t group = 3; group >= 0; --group) {
        int32_t low = 0, high = group == 3 ? 20 : 31;
        while (low != high) {
            int32_t mid = (low + high) / 2;
            // Rounding mid up makes the search end when low and high are neighbours, and keeps it
            // from looking up digit 0.
            if (mid == low) ++mid;
            if (value < expEntry(group, mid)) high = mid - 1;
            else low = mid;
        }
        result = (result << 5) + low;
        if (low != 0) value = fixeddiv(value, expEntry(group, low));
    }
    return inverted ? -result : result;
}

int32_t LambertW(int32_t z, int32_t *w0, int32_t *w1) {
    if (z > 0) return 0;
    const int32_t y = fixmul(-z, BallFlight.C_e_10);
    const int32_t n = y >> 16, f = y & 0xFFFF;
    // Interpolates between the entries on both sides of y: a whole part of 600 uses 87 and 88. At
    // 512 and 1024 one neighbour lies outside the table and is clamped to the end entry.
    int32_t lo = n - 513, hi = n - 512;
    if (lo < 0) lo = 0;
    if (hi > 511) hi = 511;
    if (n < 512) lo = hi = 0;
    if (n > 1024) lo = hi = 511;
    *w0 = fixmul(w0Value(lo), ONE - f) + fixmul(w0Value(hi), f);
    *w1 = fixmul(wNeg1Value(lo), ONE - f) + fixmul(wNeg1Value(hi), f);
    return n >= 512 && n <= 1024 ? 1 : 0;
}

int32_t LambertW_neg1(int32_t z) {
    if (z > 0) return 0;
    const int32_t y = fixmul(-z, BallFlight.C_e_10);
    const int32_t n = y >> 16, f = y & 0xFFFF;
    // Strictly inside the table, so both neighbours exist without clamping. The 0 cannot be
    // mistaken for a result, as this branch is at most -1.
    if (n < 513 || n > 1023) return 0;
    return fixmul(wNeg1Value(n - 513), ONE - f) + fixmul(wNeg1Value(n - 512), f);
}

// C1_0 = g / a is the speed at which drag and gravity balance; the last term is what the launch
// adds before drag has used it up.
int32_t heightFrom_h0_v0_t(int32_t h0, int32_t v0, int32_t t) {
    const BALLFLIGHTCONSTANTS &c = BallFlight;
    return h0 + fixmul(c.C1_0, t) + fixmul(ONE - rPow(t), fixmul(v0, c.C2_0) - c.C3_0);
}

int32_t velocityFrom_v0_t(int32_t v0, int32_t t) {
    const int32_t rt = rPow(t);
    return fixmul(v0, rt) + fixmul(BallFlight.C1_0, ONE - rt);
}

int32_t initVelocityFrom_h0_h_t(int32_t h0, int32_t h, int32_t t) {
    if (t <= 0x7fff) return 15 * ONE;
    const BALLFLIGHTCONSTANTS &c = BallFlight;
    const int32_t lost = ONE - rPow(t);
    // No air drag (its key absent): the height grows by v0 a tick less the
    // gravity gathered, h = h0 + v0 t + g t (t - 1) / 2.
    if (lost == 0) return fixeddiv(h - h0, t) - fixmul(c.C7_8 >> 8, t - ONE) / 2;
    // Solves the height relation for v0: g/a + (a (h - h0) - g t) / (1 - r^t). Both products carry
    // 8 extra bits until their shift because a and g are small.
    const int32_t num = (fixmul(c.C6_8, h - h0) >> 8) - (fixmul(c.C7_8, t) >> 8);
    return c.C1_0 + fixeddiv(num, lost);
}

// Sets the speed relation to 0, which gives r^t = 1 / q. With the default constants a launch at
// 10.0 has q of about 1.194 and peaks after about 49.3 ticks.
int32_t peakTimeFrom_v0(int32_t v0) {
    const int32_t q = ONE - (fixmul(BallFlight.C4_15, v0) >> 15);
    // 1 - a v0 / g at or below 0: a downward speed no flight reaches.
    if (q <= 0) return 0;
    // A q of 1 or 2 raw units has a reciprocal of 2^31 or more, hence the 64 bits and the clamp.
    const int64_t reciprocal = (int64_t{1} << 32) / q;
    return fixmul(BALL_fixedln(reciprocal > INT32_MAX ? INT32_MAX : static_cast<int32_t>(reciprocal)),
                  BallFlight.C5_0);
}

int32_t initVelocityFrom_peakTime(int32_t tp) { return fixmul(BallFlight.C1_0, ONE - rPow(-tp)); }

// The height relation with the launch speed of initVelocityFrom_peakTime put in, so no speed is
// needed.
int32_t peakHeightFrom_h0_peakTime(int32_t h0, int32_t tp) {
    const BALLFLIGHTCONSTANTS &c = BallFlight;
    return h0 + fixmul(c.C1_0, tp + fixmul(ONE - rPow(-tp), c.C2_0));
}

int32_t timeFrom_h0_h_v0(int32_t h0, int32_t h, int32_t v0, int32_t *later, int32_t *earlier) {
    const BALLFLIGHTCONSTANTS &c = BallFlight;
    const int32_t ct = (fixmul(c.C4_6, h - h0) - fixmul(v0, c.C10_6)) >> 6;
    // The height relation rearranged to w e^w = z, where w = L (base - t) and L = ln r. A height
    // above the peak puts z below -1/e and fails; so does a z nearer 0 than the table reaches.
    const int32_t z = fixmul(c.C8_14 + fixmul(v0, c.C9_14), rPow(ct)) >> 14;
    int32_t w0, w1;
    if (!LambertW(z, &w0, &w1)) return 0;
    // C5_0 is negative, so the lower branch w1 gives the smaller time. That may be negative, a
    // crossing before the launch.
    const int32_t base = c.C2_0 + ct;
    *later = base - fixmul(w0, c.C5_0);
    *earlier = base - fixmul(w1, c.C5_0);
    return 1;
}

int32_t peakTimeFrom_h0_h(int32_t h0, int32_t h) {
    const BALLFLIGHTCONSTANTS &c = BallFlight;
    // Uses the lower branch because the other root of this equation is a time before the launch.
    const int32_t z = fixmul(c.C8_14, BALL_fixedexp(fixmul(c.C11_15, h - h0) >> 15)) >> 14;
    const int32_t w = LambertW_neg1(z);
    if (w == 0) return -1;
    return fixmul(w, c.C5_0) + fixmul(h - h0, c.C4_0) - c.C2_0;
}

int32_t BALL_getTargetTimePeakHeight(int32_t h0, int32_t h, int32_t t) {
    const int32_t v0 = initVelocityFrom_h0_h_t(h0 * ONE, h * ONE, t * ONE);
    return peakHeightFrom_h0_peakTime(h0 * ONE, peakTimeFrom_v0(v0)) >> 16;
}

int32_t hVelocityFrom_v0_t(int32_t v0, int32_t t) { return fixmul(v0, bPow(t)); }

// The sum of t speeds that shrink by b: v0 (1 - b^t) / (1 - b). With b = 0.98 the last factor is
// about 50, so a ball rolled at 10.0 covers at most about 500 units.
int32_t distanceFrom_v0_t(int32_t v0, int32_t t) {
    return fixmul(fixmul(ONE - bPow(t), v0), BallFlight.C13_0);
}

int32_t distanceFrom_v_t(int32_t v, int32_t t) { return fixmul(fixmul(bPow(-t) - ONE, v), BallFlight.C13_0); }

int32_t initVelocityFrom_d_t(int32_t d, int32_t t) {
    if (t <= 0x7fff) return 15 * ONE;
    const int32_t lost = ONE - bPow(t);
    if (lost == 0) return fixeddiv(d, t);  // no drag: an even speed
    return fixeddiv(fixmul(BallFlight.C14_2, d) >> 2, lost);
}

// Here v is the speed at the end of the distance, not at its start. For b = 0.98, d = 500 and v =
// 10, x is 2.0 and the time about 34.3 ticks.
int32_t timeFrom_d_v(int32_t d, int32_t v) {
    // A ball that is to end at rest never gets there.
    if (v <= 0) return BALLFLIGHT_NO_TIME;
    const int32_t x = ONE + fixeddiv(fixmul(BallFlight.C14_2, d) >> 2, v);
    return -fixmul(BALL_fixedln(x), BallFlight.C15_0);
}

// A v of 0 is not refused: BALL_fixedln counts the ratio as 3/65536, which for b = 0.98 gives
// about 495 ticks, beyond BALLFLIGHT_NO_TIME.
int32_t timeFrom_v0_v(int32_t v0, int32_t v) {
    if (v0 < 0x1999) return ONE;
    return fixmul(BALL_fixedln(fixeddiv(v, v0)), BallFlight.C15_0);
}

int32_t timeFrom_d_v_air(int32_t d, int32_t v) {
    const float a = static_cast<float>(BallFlight.C6_12) / (4096.0f * 65536.0f);
    const float df = static_cast<float>(d) / 65536.0f, vf = static_cast<float>(v) / 65536.0f;
    const float left = 1.0f - a * df / vf;
    // The drag stops the ball short of d (or there is no speed): no time.
    if (!(vf > 0.0f) || !(left > 0.0f)) return BALLFLIGHT_NO_TIME;
    // C5_0 read as a float is 65536 / L, so the quotient comes out as 16.16 without a further
    // scale.
    const float t = std::log(left) * static_cast<float>(BallFlight.C5_0);
    if (!(t < static_cast<float>(BALLFLIGHT_NO_TIME))) return BALLFLIGHT_NO_TIME;
    return truncFloat(t);
}

// Reads Ball instead of BallFlight, so it does not depend on BALL_calcPhysicalConstants. A drag of
// 0 yields NaN and with it a height of 0.
int32_t flt_heightFrom_h0_v0_t(int32_t h0, int32_t v0, int32_t t) {
    const float a = Ball.airResY, g = Ball.gravity;
    const float tf = static_cast<float>(t) / 65536.0f, v = static_cast<float>(v0) / 65536.0f;
    const float h = static_cast<float>(h0) / 65536.0f + g / a * tf +
                    (v - g / a) * (1.0f - std::pow(1.0f - a, tf)) / a;
    return truncFloat(h * 65536.0f);
}
