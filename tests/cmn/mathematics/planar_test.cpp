/*
 * Checks distances, angles, polar offsets and tangent points in the x-z plane, where height plays
 * no part, and a midpoint taken over all three components. The integer routines count 1024 angle
 * steps to a turn, with 0 along +z and 256 along +x, so x follows the sine and z the cosine. Many
 * outputs are filled with marker values before a call, which shows the fields a routine leaves
 * alone as well as those it writes.
 */
#include "cmn/src/mathematics/planar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/intmath.h"

namespace {

// Each expected value is |a| + |b| less half the smaller, with that half cut to a whole number: 3
// and 4 give 3 + 4 - 1 = 6, where the true length is 5.
TEST(Planar, RoughHypot) {
    struct {
        int32_t a, b, want;
    } table[] = {
        {3, 4, 6}, {-5, 0, 5}, {10, 10, 15}, {0, 0, 0}, {1, 1, 2},  // the halving truncates
        {-7, -3, 9}, {3, -7, 9}, {0, -48, 48},
    };
    for (auto &c : table) EXPECT_EQ(roughhypot(c.a, c.b), c.want) << c.a << ", " << c.b;
}

// The length and angle found together are the separate routines' own,
// over every octant, the axes, the diagonals and lengths past 2^16.
TEST(Planar, DistanceWithAngleIsTheSeparateRoutines) {
    uint32_t seed = 12345;
    const auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    const int32_t from[3] = {0, 0, 0};
    for (int32_t i = 0; i < 200000; ++i) {
        const int32_t range = i % 3 == 0 ? 4096 : i % 3 == 1 ? 65535 : 200000;
        int32_t x = static_cast<int32_t>(next() % (2 * range + 1)) - range;
        int32_t z = static_cast<int32_t>(next() % (2 * range + 1)) - range;
        // Every 7th point goes on a diagonal, then every 11th on the z axis. Where both apply the
        // later line wins: at i = 77 z becomes -x, then x is cleared, leaving a point on the axis.
        if (i % 7 == 0) z = (i % 14 == 0) ? x : -x;
        if (i % 11 == 0) x = 0;
        const int32_t to[3] = {x, 0, z};
        DISTANGLE both = {-1, -1, -1, -1}, apart = {-1, -1, -1, -1};
        ASSERT_EQ(get_distance_angle(from, to, &both), get_distance(from, to, &apart)) << x << ", " << z;
        ASSERT_EQ(both.dist, apart.dist) << x << ", " << z;
        ASSERT_EQ(both.dx, x);
        ASSERT_EQ(both.dz, z);
        // The reference is intatan because get_distance does not fill in apart.angle.
        ASSERT_EQ(both.angle, intatan(x, z)) << x << ", " << z;
    }
}

TEST(Planar, DistancesAndAngles) {
    const int32_t from[3] = {10, 99, 20};
    DISTANGLE rec = {-1, -1, -1, -1};
    const int32_t ahead[3] = {10, -5, 320};
    EXPECT_EQ(get_distance(from, ahead, &rec), 300);
    EXPECT_EQ(rec.dist, 300);
    EXPECT_EQ(rec.dx, 0);
    EXPECT_EQ(rec.dz, 300);
    EXPECT_EQ(rec.angle, -1) << "get_distance leaves the angle";

    const int32_t diagonal[3] = {-20, 0, 60};  // dx -30, dz 40
    rec = {-1, -1, -1, -1};
    getroughdist(from, diagonal, &rec);
    EXPECT_EQ(rec.dist, 55);
    EXPECT_EQ(rec.dx, -30);
    EXPECT_EQ(rec.dz, 40);
    EXPECT_EQ(rec.angle, -1);

    const int32_t side[3] = {110, 0, 20};
    rec = {-1, -1, -1, -1};
    EXPECT_EQ(GetRoughDistAngle(from, side, &rec), 256);
    EXPECT_EQ(rec.dist, 100);
    EXPECT_EQ(rec.angle, 256);

    int32_t dist = 0, angle = 0;
    const int32_t left[3] = {-60, 7, 20};
    // Angles come back signed: dx = -70 with dz = 0 is -256, not 768.
    EXPECT_EQ(xztopolar(from, left, &dist, &angle), 70);
    EXPECT_EQ(dist, 70);
    EXPECT_EQ(angle, -256);

    // Equal x and z: false, and the angle of the zero vector is written.
    const int32_t above[3] = {10, 500, 20};
    rec = {-1, -1, -1, -1};
    // A real 45 degree direction is also 128, so the angle alone cannot show that the points
    // coincide; the return value does.
    EXPECT_EQ(AIMATH_getXZAngle(from, above, &rec), 0);
    EXPECT_EQ(rec.angle, 128);
    EXPECT_EQ(rec.dx, 0);
    EXPECT_EQ(rec.dz, 0);
    EXPECT_EQ(rec.dist, -1) << "no distance is written";
    EXPECT_EQ(AIMATH_getXZAngle(from, side, &rec), 1);
    EXPECT_EQ(rec.angle, 256);
}

// The truncation applies to half the difference, which is then added to the first point. From 10
// to 3 that is 10 + (-7 / 2) = 10 - 3 = 7, whereas halving the sum 13 would give 6. An odd
// difference therefore leans toward the first argument, and swapping the arguments can change the
// result.
TEST(Planar, MidpointTruncatesTowardZero) {
    struct {
        int32_t a[3], b[3], want[3];
    } table[] = {
        {{0, 0, 0}, {-7, 5, 3}, {-3, 2, 1}},  // an arithmetic shift would give -4
        {{10, -10, 1}, {3, -3, -2}, {7, -7, 0}},
        {{-1, 1, 0}, {-2, 2, 0}, {-1, 1, 0}},
    };
    for (auto &c : table) {
        int32_t out[3] = {};
        EXPECT_EQ(MATH_midpoint(out, c.a, c.b), out);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], c.want[i]) << "component " << i;
    }
}

TEST(Planar, PolarOffsets) {
    // Products round: 1 x sin 45 degrees (46340 / 65536) is 1, -1 x it is -1.
    struct {
        int32_t dist, angle, x, z;
    } table[] = {
        {1000, 0, 0, 1000}, {1000, 256, 1000, 0}, {1000, 512, 0, -1000}, {1000, 768, -1000, 0},
        {1000, 1024 + 256, 1000, 0}, {1, 128, 1, 1}, {-1, 128, -1, -1},
    };
    for (auto &c : table) {
        int32_t out[3] = {0, 777, 0};
        polarcoordxz(c.dist, c.angle, out);
        EXPECT_EQ(out[0], c.x) << c.dist << " at " << c.angle;
        EXPECT_EQ(out[1], 777) << "y is untouched";
        EXPECT_EQ(out[2], c.z) << c.dist << " at " << c.angle;

        const int32_t pos[3] = {100, 5, -200};
        // The marker 555 differs from pos's own height of 5, so a copied y would be noticed too.
        int32_t moved[3] = {0, 555, 0};
        addpolarcoordxz(pos, c.dist, c.angle, moved);
        EXPECT_EQ(moved[0], 100 + c.x);
        EXPECT_EQ(moved[1], 555);
        EXPECT_EQ(moved[2], -200 + c.z);

        DISTANGLE rec;
        polarcoordxz_dist(c.dist, c.angle, &rec);
        EXPECT_EQ(rec.dist, c.dist);
        EXPECT_EQ(rec.dx, c.x);
        EXPECT_EQ(rec.dz, c.z);
        // The angle is stored as given, not reduced to one turn: 1024 + 256 stays 1280.
        EXPECT_EQ(rec.angle, c.angle);
    }
    // 16.16: half a unit along +z from (1.0, 0, 2.0).
    int32_t fixed[3] = {0x10000, 0, 0x20000};
    // Source and destination are the same array, so the update has to work in place.
    MATH_addFixedPolarCoord(fixed, 0x8000, 0, fixed);
    EXPECT_EQ(fixed[0], 0x10000);
    EXPECT_EQ(fixed[2], 0x28000);

    const COORD3 pos = {1.0f, 2.0f, 3.0f};
    COORD3 out = {0.0f, 9.0f, 0.0f};
    // The float version takes its angle in whole turns, not in 1024ths or radians.
    addpolarcoord3xz(&pos, &out, 2.0f, 0.25f);  // a quarter turn: along +x
    EXPECT_NEAR(out.x, 3.0f, 1e-5f);
    EXPECT_EQ(out.y, 9.0f);
    EXPECT_NEAR(out.z, 3.0f, 1e-5f);
}

TEST(Planar, TangentialPoints) {
    // From (200, 0) to the circle of radius 100 about the origin the tangents
    // touch at 60 degrees either side: (50, -86.6) and (50, 86.6).
    const int32_t mid[3] = {0, 40, 0};
    const int32_t point[3] = {200, 40, 0};
    int32_t t1[3] = {0, 9, 0}, t2[3] = {0, 9, 0};
    AIMATH_getTangentialPoints(mid, 100, point, t1, t2);
    EXPECT_NEAR(t1[0], 50, 2);
    EXPECT_NEAR(t1[2], -87, 2);
    EXPECT_NEAR(t2[0], 50, 2);
    EXPECT_NEAR(t2[2], 87, 2);
    // Unlike the polar routines, this one writes y: the result is 0, neither the marker 9 nor the
    // circle's height of 40.
    EXPECT_EQ(t1[1], 0);
    EXPECT_EQ(t2[1], 0);

    // From inside: the point of the circle toward it, twice.
    const int32_t inside[3] = {30, 0, 40};
    // (30, 40) lies 50 from the centre, so reaching radius 100 doubles it to (60, 80).
    AIMATH_getTangentialPoints(mid, 100, inside, t1, t2);
    EXPECT_NEAR(t1[0], 60, 1);
    EXPECT_NEAR(t1[2], 80, 1);
    EXPECT_EQ(t1[0], t2[0]);
    EXPECT_EQ(t1[2], t2[2]);
}

}  // namespace
