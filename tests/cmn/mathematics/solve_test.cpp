/*
 * Checks the 16.16 and float quadratic solvers and the integer linear interpolation against worked
 * tables. Both solvers return the number of distinct roots, but they differ in which outputs they
 * write and in the order of two roots, so callers cannot swap one for the other unchanged.
 */
#include "cmn/src/mathematics/solve.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t ONE = 0x10000;
constexpr int32_t UNTOUCHED = 0x12345678;

// With two roots the larger comes first, as in 2 then 1 for t^2 - 3t + 2. With a single root r2
// keeps its old value, so the count must be checked before r2 is read.
TEST(Solve, FixedQuadratic) {
    struct {
        const char *what;
        int32_t a, b, c;
        int32_t count, r1, r2;
    } table[] = {
        {"no equation", 0, 0, ONE, 0, UNTOUCHED, UNTOUCHED},
        {"linear: only r1", 0, 2 * ONE, -4 * ONE, 1, 2 * ONE, UNTOUCHED},
        {"no real root", ONE, 0, ONE, 0, UNTOUCHED, UNTOUCHED},
        {"double root: only r1", ONE, -2 * ONE, ONE, 1, ONE, UNTOUCHED},
        {"two roots", ONE, -3 * ONE, 2 * ONE, 2, 2 * ONE, ONE},
        {"two roots about 0", 2 * ONE, 0, -ONE / 2, 2, ONE / 2, -ONE / 2},
    };
    for (auto &c : table) {
        int32_t r1 = UNTOUCHED, r2 = UNTOUCHED;
        EXPECT_EQ(AIMATH_solveQuadraticEquation(c.a, c.b, c.c, &r1, &r2), c.count) << c.what;
        EXPECT_EQ(r1, c.r1) << c.what;
        EXPECT_EQ(r2, c.r2) << c.what;
    }
}

// A single root is written to both outputs here. With two, r1 has the larger magnitude: 2 before
// 1, but -2 before -1.
TEST(Solve, FloatQuadratic) {
    struct {
        const char *what;
        float a, b, c;
        int32_t count;
        float r1, r2;
    } table[] = {
        {"no equation", 0, 0, 1, 0, -9, -9},
        {"linear: both roots", 0, 2, -4, 1, 2, 2},
        {"no real root", 1, 0, 1, 0, -9, -9},
        {"double root", 1, -2, 1, 1, 1, 1},
        // With b < 0 the signs turn first, which decides the roots' order.
        {"b negative", 1, -3, 2, 2, 2, 1},
        {"b positive", 1, 3, 2, 2, -2, -1},
    };
    for (auto &c : table) {
        float r1 = -9, r2 = -9;
        EXPECT_EQ(solveQuadraticEquation(&r1, &r2, c.a, c.b, c.c), c.count) << c.what;
        EXPECT_FLOAT_EQ(r1, c.r1) << c.what;
        EXPECT_FLOAT_EQ(r2, c.r2) << c.what;
    }
    // The small root of t^2 + 10^4 t + 1 comes out whole (-1.00000001e-4),
    // which the textbook formula loses to cancellation in single precision.
    float r1, r2;
    // In single precision 10^8 - 4 rounds back to 10^8, where neighbouring values are 8 apart, so
    // -b plus the square root would give 0 instead of about -1e-4.
    ASSERT_EQ(solveQuadraticEquation(&r1, &r2, 1.0f, 1e4f, 1.0f), 2);
    EXPECT_NEAR(r2, -1.00000001e-4, 1e-10);
    EXPECT_NEAR(r1, -1e4, 1e-2);
}

// The x range may run downwards: from 10 to 0 with y from 100 to 0 the slope is 10, and x = 5
// gives 100 - 50 = 50.
TEST(Solve, LinearInterpolate) {
    struct {
        int32_t x0, x1, y0, y1, x, want;
    } table[] = {
        {0, 10, 0, 100, 5, 50},
        {0, 10, 0, 100, 20, 200},    // not clamped
        {0, 10, 0, 100, -10, -100},  // nor below
        {10, 0, 100, 0, 5, 50},
        {0, ONE, 0, 3 * ONE, ONE / 2, 3 * ONE / 2},
        // The slope 1/3 times 1 rounds to 0, times 2 to 1.
        {0, 3, 0, 1, 1, 0},
        {0, 3, 0, 1, 2, 1},
        {7, 7, 42, 99, 100, 42},  // no width: y0
    };
    for (auto &c : table)
        EXPECT_EQ(AIMATH_linearInterpolate(c.x0, c.x1, c.y0, c.y1, c.x), c.want)
            << c.x0 << ".." << c.x1 << " at " << c.x;
}

}  // namespace
