/*
 * Checks the fixed-point math functions in layers: first the literal tables against formulas
 * recomputed in double precision, then the functions that return sines, angles, lengths and roots.
 * Expected values come from fixed rows at the edges, from identities between functions, and from
 * error bounds against the standard library. For the arc tangent and the length, referenceAtan and
 * referenceHypot give a second, longer form that must match bit for bit. Angles come in two
 * scales, 1024 or 65536 to the turn, and 65536 stands for 1.0. The tests share no mutable state,
 * so their order does not matter.
 */
#include "core/intmath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstdint>

namespace {

constexpr double PI = 3.14159265358979323846;

// The literal tables against their rules, recomputed in double precision.
TEST(IntMathTables, MatchTheirDefiningRules) {
    // Index 256 is included, so the sine table reaches a full quarter turn and the arc tangent
    // tables reach the ratio 1.0. Sines are truncated while arc tangents are rounded: entry 1 of
    // sintbl is 402.1 cut to 402.
    for (int i = 0; i < 257; ++i) {
        EXPECT_EQ(sintbl[i], static_cast<int32_t>(std::sin(i * 2 * PI / 1024) * 65536))
            << "sintbl " << i;
        EXPECT_EQ(atantbl[i], static_cast<int>(std::floor(std::atan(i / 256.0) * 1024 / (2 * PI) + 0.5)))
            << "atantbl " << i;
        EXPECT_EQ(fatantbl[i], static_cast<int>(std::floor(std::atan(i / 256.0) * 65536 / (2 * PI) + 0.5)))
            << "fatantbl " << i;
    }
    // One entry past the ratio 1.0 repeats the 45-degree value, 65536 / 8.
    EXPECT_EQ(fatantbl[257], 8192);
    for (int i = 0; i < 512; ++i)
        EXPECT_EQ(asintbl[i], static_cast<int>(std::floor(std::asin(i / 512.0) * 1024 / (2 * PI) + 0.5)))
            << "asintbl " << i;
    // The entries after the last ratio are zero, not 256, so a plain lookup at 1.0 cannot supply
    // the 256 that ArcSineValues expects for 65536.
    EXPECT_EQ(asintbl[512], 0);
    EXPECT_EQ(asintbl[513], 0);
    for (int n = 0; n < 33; ++n) {
        // The rise of 256 * sqrt(x) across the octave from 2^n to 2^(n+1). Divided by the octave's
        // width it is the slope of a straight line, kept with 16 fraction bits: for n = 0 the rise
        // is 106.0387 and the entry 6949350.
        double chord = 256 * std::sqrt(std::ldexp(1.0, n + 1)) - 256 * std::sqrt(std::ldexp(1.0, n));
        EXPECT_EQ(sqrttablea[n], static_cast<int32_t>(std::floor(65536 * chord / std::ldexp(1.0, n) + 0.5)))
            << "sqrttablea " << n;
    }
    // Entries that lie within a hair of a rounding boundary.
    EXPECT_EQ(atantbl[70], 44);   // 43.50005
    EXPECT_EQ(asintbl[345], 120);  // 120.49981
    EXPECT_EQ(sintbl[256], 65536);
    EXPECT_EQ(sintbl[255], 65534);
    for (int i = 1; i < 257; ++i) EXPECT_LT(sintbl[i - 1], sintbl[i]);
}

TEST(IntMath, FixedDivTruncatesTowardZeroAndKeepsLow32Bits) {
    // q is a * 65536 / b, formed in 64 bits before the low 32 are kept. In the last row 196608 /
    // -2 gives -98304, which is -1.5.
    struct { int32_t a, b, q; } table[] = {
        {65536, 131072, 32768},           // 1 / 2
        {1, 3, 21845},                    // 65536 / 3
        {-1, 2, -32768},
        {-65536, 196608, -21845},         // -1/3 toward zero
        {-1, 196608, 0},                  // -0.33 units truncates to 0, not -1
        {0x7FFFFFFF, 65536, 0x7FFFFFFF},  // x / 1.0
        {INT_MIN, 65536, INT_MIN},
        {65536 * 256, 1, 0},              // 2^40: low 32 bits
        {INT_MIN, -1, 0},                 // 2^47 fits the 64-bit quotient
        {3, -2, -98304},
    };
    for (auto &c : table) EXPECT_EQ(fixeddiv(c.a, c.b), c.q) << c.a << " / " << c.b;
}

TEST(IntMath, FixMulRoundsHalfUp) {
    EXPECT_EQ(fixmul(98304, 1), 2);  // 1.5 units
    // Half a unit is added before rounding down, so ties move toward positive infinity: -1.5
    // becomes -1, and below -0.5 becomes 0, while anything past the half, as with 32769, goes to
    // -1.
    EXPECT_EQ(fixmul(-98304, 1), -1);
    EXPECT_EQ(fixmul(65536, 65536), 65536);
    EXPECT_EQ(fixmul(-1, 32768), 0);
    EXPECT_EQ(fixmul(-1, 32769), -1);
    EXPECT_EQ(fixmul(INT_MIN, INT_MIN), 0);  // 2^46, low 32 bits
}

TEST(IntMath, IntSinAtQuadrantBoundaries) {
    // An angle counts by its low 10 bits, negative ones included: INT_MIN ends in ten zero bits
    // and acts as 0, INT_MAX ends in ten ones and acts as 1023.
    struct { int32_t angle, s; } table[] = {
        {0, 0},        {1, 402},        {255, 65534},   {256, 65536},   {257, 65534},
        {511, 402},    {512, 0},        {513, -402},    {767, -65534},  {768, -65536},
        {769, -65534}, {1023, -402},    {-1, -402},     {1024, 0},      {-256, -65536},
        {INT_MIN, 0},  {INT_MAX, -402},
    };
    for (auto &c : table) {
        EXPECT_EQ(intsin(c.angle), c.s) << c.angle;
        int32_t s = 0, k = 0;
        intsincos(c.angle, &s, &k);
        EXPECT_EQ(s, c.s) << c.angle;
    }
    EXPECT_EQ(intcos(0), 65536);
    EXPECT_EQ(intcos(INT_MAX), 65534);  // INT_MAX + 256 wraps; the angle stays 1023
}

TEST(IntMath, IntSinIsAnOddQuarterWave) {
    // Four whole turns, two on either side of zero. The symmetries must hold exactly, with no
    // tolerance, so a change to the rounding of one quadrant alone breaks them.
    for (int32_t a = -2048; a < 2048; ++a) {
        int32_t s = intsin(a), c = intcos(a);
        ASSERT_EQ(intsin(-a), -s) << a;
        ASSERT_EQ(intcos(-a), c) << a;
        ASSERT_EQ(intsin(512 - a), s) << a;
        ASSERT_EQ(intsin(a + 1024), s) << a;
        int32_t ss, cc;
        intsincos(a, &ss, &cc);
        ASSERT_EQ(ss, s) << a;
        ASSERT_EQ(cc, c) << a;
        // Truncated table: s^2 + c^2 just below 1.0^2.
        int64_t sum = int64_t(s) * s + int64_t(c) * c;
        ASSERT_LE(sum, int64_t(1) << 32) << a;
        // Truncation takes less than 1 from each of s and c, so the sum of squares loses less than
        // 2 * (s + c), at most about 185364. The bound of 200000 leaves a little room above that.
        ASSERT_GT(sum, (int64_t(1) << 32) - 200000) << a;
        // The larger of the two is never below the 45-degree entry: callers
        // bound a rotated length from below by it.
        ASSERT_GE(std::max(std::abs(s), std::abs(c)), sintbl[128]) << a;
    }
    EXPECT_EQ(sintbl[128], 46340);
}

TEST(IntMath, FixedSinCosValues) {
    // There are 64 of these angle units to one step of the integer table. Angle 63 gets 63/64 of
    // the first step of 402, 395.7 cut to 395; angle -1 is -6.3 rounded down to -7, not toward
    // zero.
    struct { int32_t angle, s; } sines[] = {
        {0, 0}, {1, 6}, {63, 395}, {64, 402}, {16384, 65536}, {-1, -7}, {65536, 0},
        {32768, 0}, {49152, -65536}, {INT_MAX, -7}, {INT_MIN, 0},
    };
    for (auto &c : sines) EXPECT_EQ(fixedsin(c.angle), c.s) << c.angle;
    struct { int32_t angle, c; } cosines[] = {
        {0, 65536}, {64, 65534}, {65, 65533}, {16384, 0}, {32768, -65536}, {-1, 65536},
    };
    for (auto &c : cosines) EXPECT_EQ(fixedcos(c.angle), c.c) << c.angle;
    // The cosine from fixedsincos is not always that of fixedcos: angle 65 gives 65534 here
    // against 65533 above, and -1 gives 65537 against 65536. Swapping one call for the other can
    // therefore change results.
    struct { int32_t angle, s, c; } both[] = {
        {65, 408, 65534}, {-1, -7, 65537}, {0, 0, 65536}, {16384, 65536, 0}, {INT_MAX, -7, 65537},
    };
    for (auto &c : both) {
        int32_t s, k;
        fixedsincos(c.angle, &s, &k);
        EXPECT_EQ(s, c.s) << c.angle;
        EXPECT_EQ(k, c.c) << c.angle;
    }
}

TEST(IntMath, FixedSinCosOverTheWholeTurn) {
    int32_t smin = 0, smax = 0, cmin = 0, cmax = 0, scmax = 0;
    for (int32_t a = 0; a < 65536; ++a) {
        int32_t s = fixedsin(a), c = fixedcos(a), ss, sc;
        fixedsincos(a, &ss, &sc);
        ASSERT_EQ(ss, s) << a;
        // The shifted-then-negated sine rounds the other way.
        ASSERT_GE(sc - c, 0) << a;
        ASSERT_LE(sc - c, 2) << a;
        ASSERT_EQ(fixedsin(a + 65536), s);
        ASSERT_EQ(fixedsin(a - 65536), s);
        ASSERT_LE(std::fabs(s - std::sin(a * 2 * PI / 65536) * 65536), 2.5) << a;
        ASSERT_LE(std::fabs(c - std::cos(a * 2 * PI / 65536) * 65536), 2.5) << a;
        // Every 64th angle is the integer table exactly.
        if ((a & 63) == 0) {
            ASSERT_EQ(s, intsin(a >> 6));
            ASSERT_EQ(c, intcos(a >> 6));
        }
        smin = std::min(smin, s), smax = std::max(smax, s);
        cmin = std::min(cmin, c), cmax = std::max(cmax, c);
        scmax = std::max(scmax, sc);
    }
    // Interpolation can overshoot 1.0 by one unit, so code that uses these values must not assume
    // a magnitude of at most 65536.
    EXPECT_EQ(smin, -65537);
    EXPECT_EQ(smax, 65536);
    EXPECT_EQ(cmin, -65537);
    EXPECT_EQ(cmax, 65536);
    EXPECT_EQ(scmax, 65537);
}

TEST(IntMath, IntAtanValues) {
    // The angle runs from the positive y axis toward positive x, so (0, 5) is 0 and (5, 0) is 256.
    // For (3, -4) the ratio 3/4 gives 105, and 512 - 105 = 407. Straight back is 512, but a
    // slightly negative x makes it -512. Equal sides take 128, the origin included.
    struct { int32_t x, y, a; } table[] = {
        {0, 0, 128},      {0, 5, 0},       {5, 0, 256},     {0, -5, 512},    {-1, -1000, -512},
        {-5, 0, -256},    {5, 5, 128},     {3, -4, 407},    {-3, -4, -407},  {-5, -5, -384},
        {1, 1000, 0},     {1000, -1, 256}, {3, 7, 66},
        {1 << 23, 1 << 24, 76},              // first magnitude on the 64-bit path
        {3 << 23, 7 << 23, 66},              // its rounding bit agrees with the 32-bit path
        {INT_MIN, INT_MIN, -384},            // magnitude 2^31 on both axes
        {INT_MAX, 1, 256},
    };
    for (auto &c : table) EXPECT_EQ(intatan(c.x, c.y), c.a) << c.x << ", " << c.y;
}

TEST(IntMath, FixedAtanValues) {
    // Same axes and signs as intatan, with 65536 to the turn: (3, 4) gives 6712, and (-3, -4)
    // gives -(32768 - 6712) = -26056.
    struct { int32_t x, y, a; } table[] = {
        {0, 0, 8192},        {5, 5, 8192},     {0, 5, 0},        {0, -5, 32768},
        {-1, -100000, -32768}, {-5, 0, -16384}, {1, 1000, 10},    {-3, -4, -26056},
        {3, 4, 6712},        {7, 3, 12161},    {3, 7, 4223},     {3 << 23, 7 << 23, 4223},
        {INT_MIN, 1, -16384}, {1, INT_MIN, 32768}, {INT_MAX, -INT_MAX, 24576},
    };
    for (auto &c : table) EXPECT_EQ(fixedatan(c.x, c.y), c.a) << c.x << ", " << c.y;
}

// Both arc tangents agree with the exact angle to within their table
// rounding, in every octant and on both sides of the 2^23 switch.
TEST(IntMath, AtanAgreesWithExactAngleOnAGrid) {
    const int32_t values[] = {0,     1,     2,      3,       7,       100,      255,       256,
                              1000,  4095,  65535,  65536,   1 << 22, 8388607,  8388608,   8388609,
                              1 << 24, 123456789, 1 << 30, INT_MAX};
    for (int32_t ax : values)
        for (int32_t ay : values)
            for (int sx = -1; sx <= 1; sx += 2)
                for (int sy = -1; sy <= 1; sy += 2) {
                    int32_t x = sx * ax, y = sy * ay;
                    // The origin has no direction: the library answers with the diagonal there,
                    // while atan2 returns 0.
                    if (x == 0 && y == 0) continue;
                    // x goes first, the reverse of the usual atan2 order, because the angle is
                    // measured from the y axis.
                    double exact = std::atan2(double(x), double(y)) / (2 * PI);
                    int32_t i = intatan(x, y), f = fixedatan(x, y);
                    double ei = exact * 1024, ef = exact * 65536;
                    // Rounding the ratio to 1/256 costs at most 0.32 of a unit and rounding the
                    // table entry at most 0.5, which together stay below 1.
                    ASSERT_LT(std::fabs(i - ei), 1.0) << x << ", " << y;
                    ASSERT_LT(std::fabs(f - ef), 2.0) << x << ", " << y;
                    ASSERT_GE(i, -512);
                    ASSERT_LE(i, 512);
                    ASSERT_GE(f, -32768);
                    ASSERT_LE(f, 32768);
                }
}

TEST(IntMath, IntHypotUsesTheTableMethod) {
    // The error of the table is part of the expected result. For 30000 and 40000 the angle is 151,
    // whose halved sine is 26199, and 40000 * 32768 / 26199 gives 50029 instead of 50000.
    struct { int32_t a, b, len; } table[] = {
        {3, 4, 5},          {4, 3, 5},         {0, 0, 0},        {-300, 400, 500},
        {1000, 1000, 1414}, {30000, 40000, 50029}, {5, 12, 13},  {1, 1, 1},
        {65535, 0, 65535},  {0, -65535, 65535}, {-65535, -1, 65535}, {65535, 65535, 92682},
    };
    for (auto &c : table) EXPECT_EQ(inthypot(c.a, c.b), c.len) << c.a << ", " << c.b;
}

// The angle and length as first written: the length takes the angle from
// intatan, folds it into 0 .. 256 and divides by its cosine or sine.  The
// library's shorter forms must give the same value for every input.
uint32_t referenceMagnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// Folds the point into the octave where 0 <= ux <= uy, looks up that angle, then unfolds it. base
// is the axis the angle is counted from, and neg tells whether the looked-up angle is subtracted
// from it. Magnitudes are unsigned so that INT_MIN becomes 2^31.
int32_t referenceAtan(int32_t x, int32_t y) {
    bool neg = false;
    int32_t base = 0;
    uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    if (y < 0) uy = referenceMagnitude(y), neg = true, base = 512;
    if (x < 0) ux = referenceMagnitude(x), neg = !neg, base = -base;
    if (uy < ux) {
        std::swap(ux, uy);
        base += neg ? -256 : 256;
        neg = !neg;
    }
    // Equal sides skip the division, which also covers 0 / 0. Otherwise uy is the larger side and
    // so cannot be zero.
    int32_t v = 128;
    if (ux != uy) {
        uint32_t index;
        // Below 2^23, ux * 256 stays under 2^31 and the added half of uy is at most 2^30, so the
        // sum fits 32 bits.
        if (ux < (1u << 23)) {
            index = (ux * 256 + (uy >> 1)) / uy;
        } else {
            // ux < uy keeps the quotient below 2^32. Its top 8 bits are the index and the next bit
            // rounds it: 3/7 is 109.7 / 256, so 109 plus 1 gives 110, as on the shorter path.
            uint32_t q = static_cast<uint32_t>((static_cast<uint64_t>(ux) << 32) / uy);
            index = (q >> 24) + ((q >> 23) & 1);
        }
        v = atantbl[index];
    }
    return neg ? base - v : base + v;
}

// The arguments are swapped so that the angle is counted from the a axis and its cosine belongs to
// a. Folding then picks the larger side, whose cosine or sine is at least 46340, so the halved
// divisor never drops below 23170. The shift by 15 keeps the low 32 bits once a side reaches
// 131072.
int32_t referenceHypot(int32_t a, int32_t b) {
    int32_t angle = referenceAtan(b, a);
    if (angle < 0) angle = -angle;
    if (angle >= 257) angle = 512 - angle;
    if (angle <= 128)
        return static_cast<int32_t>((referenceMagnitude(a) << 15) / static_cast<uint32_t>(intcos(angle) >> 1));
    return static_cast<int32_t>((referenceMagnitude(b) << 15) / static_cast<uint32_t>(intsin(angle) >> 1));
}

TEST(IntMath, AtanAndHypotMatchTheirFirstFormOnEveryKindOfInput) {
    // A failed ASSERT leaves the lambda but not the loops around it, so the remaining pairs are
    // still checked.
    auto check = [](int32_t a, int32_t b) {
        ASSERT_EQ(intatan(a, b), referenceAtan(a, b)) << a << ", " << b;
        ASSERT_EQ(inthypot(a, b), referenceHypot(a, b)) << a << ", " << b;
    };
    // Every pair near the origin, where the ratio takes every table index.
    for (int32_t a = -700; a <= 700; ++a)
        for (int32_t b = -700; b <= 700; ++b) check(a, b);
    // Near the diagonal, where the folded angle is 128 from either side, at
    // every scale up to the wide-ratio path and the ends of the range.
    const int32_t scales[] = {1000, 4095, 65535, 65536, 1 << 22, (1 << 23) - 1, 1 << 23, 1 << 24, INT32_MAX};
    for (int32_t s : scales)
        for (int32_t d = -600; d <= 600; ++d)
            for (int32_t sign = 0; sign < 4; ++sign) {
                // The step away from the diagonal grows with the scale: 1 at 1000, 65 at 2^22 and
                // 32768 at INT32_MAX.
                const int64_t m = static_cast<int64_t>(s) - (d < 0 ? -d : d) * (s / 65536 + 1);
                const int32_t lo = static_cast<int32_t>(m < 0 ? 0 : m);
                const int32_t a = sign & 1 ? -s : s, b = sign & 2 ? -lo : lo;
                check(a, b);
                check(b, a);
            }
    // The length's quotient by multiplication holds below 2^31 (the larger
    // side below 65536) and divides from there: every angle at both sides of
    // that edge.
    for (int32_t b = 0; b <= 65536; ++b)
        for (int32_t a : {65535, 65536, -65535}) {
            check(a, b);
            check(b, a);
        }
    check(INT32_MIN, INT32_MIN);
    check(INT32_MIN, 0);
    check(0, INT32_MIN);
    check(INT32_MIN, INT32_MAX);
    check(INT32_MAX, INT32_MIN);
    check(INT32_MIN, -1);
    // Spread over the lengths the game uses and over the whole range.
    uint32_t state = 1;
    // The fixed seed and unsigned wraparound repeat the same sequence on each run, so a failing
    // pair can be reproduced.
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int32_t n = 0; n < 3000000; ++n) {
        const uint32_t r = next(), q = next();
        // Zero stands for the whole 32-bit range. For 65536 the remainder runs from 0 to 131071,
        // and subtracting the range gives -65536 to 65535.
        const int32_t range = n % 3 == 0 ? 65536 : n % 3 == 1 ? (1 << 24) : 0;
        if (range) {
            check(static_cast<int32_t>(r % (2u * range)) - range, static_cast<int32_t>(q % (2u * range)) - range);
        } else {
            check(static_cast<int32_t>(r), static_cast<int32_t>(q));
        }
    }
}

TEST(IntMath, ArcSineValues) {
    // 64000 falls exactly on table entry 500, since 64000 / 128 = 500. Inputs outside -65536 ..
    // 65536 are held at a quarter turn.
    struct { int32_t s, a; } table[] = {
        {0, 0},      {63, 0},     {32768, 85},   {-32768, -85}, {64000, 221}, {64001, 221},
        {64064, 221}, {65535, 255}, {65536, 256}, {INT_MAX, 256}, {INT_MIN, -256},
    };
    for (auto &c : table) {
        EXPECT_EQ(intarcsin(c.s), c.a) << c.s;
        EXPECT_EQ(intarccos(c.s), 256 - c.a) << c.s;
    }
    int32_t last = -1;
    for (int32_t s = 0; s <= 70000; ++s) {
        int32_t a = intarcsin(s);
        ASSERT_GE(a, last) << s;  // monotonic through the interpolated stretch
        ASSERT_EQ(intarcsin(-s), -a);
        last = a;
    }
    // At a ratio of one or more, or with a zero divisor, the sign of the result is that of the
    // first argument: 5 / -3 gives 256, not -256.
    struct { int32_t a, b, r; } ratios[] = {
        {1, 2, 85}, {2, 2, 256}, {-2, 2, -256}, {3, 0, 256}, {-3, 0, -256},
        {-1, 2, -85}, {1, 3, 55}, {131071, 131072, 255}, {5, -3, 256}, {-5, -3, -256},
    };
    for (auto &c : ratios) EXPECT_EQ(intasin(c.a, c.b), c.r) << c.a << " / " << c.b;
}

TEST(IntMath, FixedSqrtFollowsItsOctaveLines) {
    // The lines do not pass through the exact roots: 65536, which is 1.0, gives 66080, 0.83 per
    // cent high.
    struct { int32_t x, r; } table[] = {
        {0, 0}, {1, 258}, {65536, 66080}, {4 * 65536, 132160}, {INT_MAX, 11930374},
    };
    for (auto &c : table) EXPECT_EQ(fixedsqrt(c.x), c.r) << c.x;
    // Within 0.86 per cent of the true root, rising, across the range.
    int32_t last = 0;
    // Steps by 1 up to 4096, then by about 1/4096 of x, so all octaves are sampled in reasonable
    // time. The 64-bit counter can pass INT_MAX and end the loop.
    for (int64_t x = 1; x <= INT_MAX; x += 1 + x / 4096) {
        int32_t r = fixedsqrt(int32_t(x));
        double exact = std::sqrt(double(x) / 65536) * 65536;
        ASSERT_LT(std::fabs(r / exact - 1), 0.0086) << x;
        ASSERT_GE(r, last) << x;
        last = r;
    }
}

}  // namespace
