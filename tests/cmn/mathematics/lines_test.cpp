#include "cmn/src/mathematics/lines.h"

#include <gtest/gtest.h>

namespace {

TEST(Lines, Interception) {
    struct {
        const char *what;
        int32_t p[3], q[3], ux, uz, vx, vz;
        int32_t result, x, z;
    } table[] = {
        // den = ux vz - uz vx = -1: the exact crossing stays exact.
        {"axis lines", {10, 0, 0}, {0, 0, 7}, 0, 1, 1, 0, 1, 10, 7},
        {"axis lines, den 1", {10, 0, 0}, {0, 0, 7}, 0, -1, 1, 0, 1, 10, 7},
        // Along z = 0 and through (0, -7) along (1, 4): crossing at 1.75.
        {"fraction above one half", {0, 0, 0}, {0, 0, -7}, 1, 0, 1, 4, 1, 2, 0},
        {"fraction above one half, den -4", {0, 0, 0}, {0, 0, -7}, -1, 0, 1, 4, 1, 2, 0},
        // Crossing at 1.5: an exact half does not round up.
        {"one half", {0, 0, 0}, {0, 0, -2}, 1, 0, 3, 4, 1, 1, 0},
        // Crossing at -1.75: a negative fraction is dropped (toward zero).
        {"negative", {0, 0, 0}, {0, 0, 7}, 1, 0, 1, 4, 1, -1, 0},
        {"negative, den -4", {0, 0, 0}, {0, 0, 7}, -1, 0, 1, 4, 1, -1, 0},
        // The products wrap in 32 bits: 70000 x 70000 does not fit, and the
        // crossing comes out as the wrapped sums give it (worked in Python).
        {"wrapping products", {100000, 0, 0}, {0, 0, 50000}, 0, 70000, 70000, 0, 1, 0, -3},
        {"parallel", {0, 0, 0}, {5, 0, 5}, 2, 4, 1, 2, 0, 111, 222},
    };
    for (auto &c : table) {
        int32_t out[3] = {111, 333, 222};
        EXPECT_EQ(MATH_getLineInterception(c.p, c.q, c.ux, c.uz, c.vx, c.vz, out), c.result) << c.what;
        EXPECT_EQ(out[0], c.x) << c.what;
        EXPECT_EQ(out[1], 333) << c.what << ": y untouched";
        EXPECT_EQ(out[2], c.z) << c.what;
    }
}

TEST(Lines, PointSegmentDistance) {
    struct {
        const char *what;
        COORD3 a, b, p;
        float t, x, z, dist;
    } table[] = {
        {"beside, +x side", {0, 0, 0}, {0, 0, 10}, {3, 0, 5}, 0.5f, 0, 5, 3},
        {"beside, -x side", {0, 0, 0}, {0, 0, 10}, {-3, 0, 5}, 0.5f, 0, 5, -3},
        {"beyond b", {0, 0, 0}, {0, 0, 10}, {3, 0, 14}, 1.4f, 0, 10, 5},
        {"before a", {0, 0, 0}, {0, 0, 10}, {-4, 0, -3}, -0.3f, 0, 0, -5},
        {"on the line", {0, 0, 0}, {0, 0, 10}, {0, 0, 2}, 0.2f, 0, 2, 0},
        {"no length", {2, 0, 2}, {2, 0, 2}, {5, 0, 6}, 0.0f, 2, 2, 5},
    };
    for (auto &c : table) {
        float t = -99.0f;
        COORD3 closest = {-1, 9, -1};
        float d = GEOM_pointLinesegDistanceXZ(&c.a, &c.b, &c.p, &t, &closest);
        EXPECT_NEAR(d, c.dist, 1e-5f) << c.what;
        EXPECT_NEAR(t, c.t, 1e-6f) << c.what;
        EXPECT_NEAR(closest.x, c.x, 1e-5f) << c.what;
        EXPECT_EQ(closest.y, 9.0f) << c.what;
        EXPECT_NEAR(closest.z, c.z, 1e-5f) << c.what;
    }
}

}  // namespace
