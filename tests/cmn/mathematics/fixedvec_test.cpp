#include "cmn/src/mathematics/fixedvec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "core/intmath.h"

namespace {

constexpr int32_t ONE = 0x10000;

double real(int32_t v) { return v / 65536.0; }

double length(const int32_t *v) { return std::sqrt(real(v[0]) * real(v[0]) + real(v[1]) * real(v[1]) + real(v[2]) * real(v[2])); }

// The core square root is a straight line per octave, within 0.85 per cent;
// the rounded squares add a few units in the last place.
void expectLength(const int32_t *v, const char *what) {
    double want = length(v);
    EXPECT_NEAR(real(AIMATH_fixedVectorLen(v)), want, 0.0086 * want + 0.001)
        << what << ": " << real(v[0]) << ", " << real(v[1]) << ", " << real(v[2]);
}

TEST(FixedVec, ProductsRound) {
    // Each product rounds: 1/65536 x 0.5 is 1/65536, not 0.
    const int32_t tiny[3] = {1, 1, 1}, half[3] = {ONE / 2, ONE / 2, ONE / 2};
    EXPECT_EQ(AIMATH_fixedDotProduct(tiny, half), 3);
    const int32_t a[3] = {3 * ONE / 2, 2 * ONE, -ONE}, b[3] = {2 * ONE, ONE / 2, 4 * ONE};
    EXPECT_EQ(AIMATH_fixedDotProduct(a, b), 0);  // 3 + 1 - 4

    const int32_t x[3] = {ONE, 0, 0}, y[3] = {0, ONE, 0};
    int32_t out[3];
    AIMATH_fixedCrossProduct(x, y, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], ONE);
    int32_t c[3] = {2 * ONE, 0, 0};
    AIMATH_fixedCrossProduct(c, b, c);  // in place: (2, 0, 0) x (2, 0.5, 4) = (0, -8, 1)
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], -8 * ONE);
    EXPECT_EQ(c[2], ONE);
}

TEST(FixedVec, LengthAgainstReference) {
    std::mt19937 gen(1234);
    std::uniform_int_distribution<int32_t> big(-32000 * ONE, 32000 * ONE), small(-3 * ONE, 3 * ONE);
    for (int i = 0; i < 20000; ++i) {
        auto &range = i % 4 == 0 ? small : big;
        int32_t v[3] = {range(gen), range(gen), range(gen)};
        // The result must fit 16.16 even when the root comes out high.
        if (length(v) >= 32000.0 || length(v) < 0.5) continue;
        expectLength(v, "random");
    }
    // Around the pre-scaling bound of 104.0: three squares of 106.0 would
    // leave 16.16, so lengths there must still come out right.
    const int32_t edges[][3] = {
        {0x680000, 0, 0},        {0x680000, 0x680000, 0x680000}, {0x680001, 0x680000, -0x680000},
        {0x6A0000, 0x6A0000, 0x6A0000}, {0, -0x7D000000, 0},
    };
    for (auto &v : edges) expectLength(v, "near the bound");
}

TEST(FixedVec, UnitVectors) {
    struct {
        const char *what;
        int32_t v[3];
    } table[] = {
        // Components of a few units in the last place: without the doubling
        // their squares round to nothing.
        {"short", {3, -4, 0}},
        {"short, all below 1.0", {0x8000, 0x4000, -0xFFFF}},
        {"long", {30000 * ONE, -1000 * ONE, 5 * ONE}},
        {"axis", {0, 0, -7 * ONE}},
    };
    for (auto &c : table) {
        int32_t out[3];
        AIMATH_fixedUnitVector(c.v, out);
        double len = length(c.v);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(real(out[i]), real(c.v[i]) / len, 0.01) << c.what << " " << i;
        int32_t same[3] = {c.v[0], c.v[1], c.v[2]};
        AIMATH_fixedUnitVector(same, same);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(same[i], out[i]) << c.what << ": in place";
    }
    int32_t zero[3] = {0, 0, 0}, out[3] = {5, 5, 5};
    AIMATH_fixedUnitVector(zero, out);
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 0);
}

TEST(FixedVec, Matrix3Invert) {
    // Twice the quarter turn about y: the inverse is its transpose over 4.
    int32_t m[9] = {0, 0, -2 * ONE, 0, 2 * ONE, 0, 2 * ONE, 0, 0};
    const int32_t want[9] = {0, 0, ONE / 2, 0, ONE / 2, 0, -ONE / 2, 0, 0};
    int32_t out[9];
    fixedMatrix3Invert(m, out);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(out[i], want[i]) << i;
    fixedMatrix3Invert(m, m);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(m[i], want[i]) << i << ": in place";
}

// A vertical post of radius 2.0 about the y axis through the origin.
const int32_t BASE[3] = {0, 0, 0}, AXIS[3] = {0, ONE, 0};
constexpr int32_t RADIUS = 2 * ONE;

TEST(FixedVec, CylinderParallelRay) {
    const int32_t up[3] = {0, ONE, 0};
    struct {
        int32_t p[3];
        int32_t hit;
    } table[] = {
        {{ONE, 0, 0}, 1},
        // Integer parts compare: 2.5 from the axis counts as within 2.0.
        {{0, 5 * ONE, 5 * ONE / 2}, 1},
        {{4 * ONE, 0, 0}, 0},
    };
    for (auto &c : table) {
        int32_t tIn = 0, tOut = 0, n[3] = {9, 9, 9};
        EXPECT_EQ(AIMATH_cylRayIntersect(c.p, up, BASE, AXIS, RADIUS, &tIn, &tOut, n), c.hit) << real(c.p[0]);
        // Written on a miss too.
        EXPECT_EQ(tIn, static_cast<int32_t>(0x80290000u));
        EXPECT_EQ(tOut, 0x7FD70000);
        EXPECT_EQ(n[0], 0);
        EXPECT_EQ(n[1], -ONE);
        EXPECT_EQ(n[2], 0);
    }
}

TEST(FixedVec, CylinderCrossingRay) {
    const int32_t along[3] = {0, 0, ONE};
    // Passing 5.0 from the axis: a miss writes nothing.
    const int32_t wide[3] = {5 * ONE, 0, -10 * ONE};
    int32_t tIn = 7, tOut = 7, n[3] = {9, 9, 9};
    EXPECT_EQ(AIMATH_cylRayIntersect(wide, along, BASE, AXIS, RADIUS, &tIn, &tOut, n), 0);
    EXPECT_EQ(tIn, 7);
    EXPECT_EQ(tOut, 7);
    EXPECT_EQ(n[0], 9);

    // Along z at x = 1.0 from z = -10.0, 3.0 a step: it enters at z = -sqrt 3
    // (t = (10 - 1.732) / 3) and leaves at z = sqrt 3; the normal there is
    // (0.5, 0, -0.866), square to the axis.  The core square root (within
    // 0.85 per cent) bounds how close the results come.
    const int32_t from[3] = {ONE, ONE / 2, -10 * ONE}, step[3] = {0, 0, 3 * ONE};
    EXPECT_EQ(AIMATH_cylRayIntersect(from, step, BASE, AXIS, RADIUS, &tIn, &tOut, n), 1);
    EXPECT_NEAR(real(tIn), (10.0 - std::sqrt(3.0)) / 3, 0.01);
    EXPECT_NEAR(real(tOut), (10.0 + std::sqrt(3.0)) / 3, 0.01);
    EXPECT_NEAR(real(n[0]), 0.5, 0.01);
    EXPECT_NEAR(real(n[1]), 0.0, 0.01);
    EXPECT_NEAR(real(n[2]), -std::sqrt(3.0) / 2, 0.01);
}

TEST(FixedVec, CylinderNormal) {
    int32_t n[3];
    // Inside the radius the axial distance is taken as 0, in both branches:
    // the normal points from the base to the point.
    struct {
        int32_t q[3], r;
    } inside[] = {
        // Beyond 181.0 the difference of the integer squares is negative:
        // read unsigned it would put the foot thousands of units up the axis.
        {{182 * ONE, 0, 0}, 32000 * ONE},
        {{ONE, 0, 0}, 3 * ONE},
    };
    for (auto &c : inside) {
        CalcNormal(BASE, AXIS, c.r, c.q, n);
        EXPECT_NEAR(real(n[0]), 1.0, 0.01) << real(c.q[0]);
        EXPECT_NEAR(real(n[1]), 0.0, 0.01) << real(c.q[0]);
        EXPECT_NEAR(real(n[2]), 0.0, 0.01) << real(c.q[0]);
    }
}

}  // namespace
