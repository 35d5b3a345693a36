// Lines and circles in the pitch plane, and the boundary searches over a
// face.
#include <gtest/gtest.h>

#include <array>

#include "cmn/src/ai/spatial/spatial.h"
#include "tests/cmn/ai/spatial/dcelfixture.h"

namespace {

using P = std::array<int32_t, 3>;

// The height is always 0, so comparing a whole point also checks that a search wrote 0 there.
P pt(int32_t x, int32_t z) { return {x, 0, z}; }

TEST(SpatialLines, CrossingsFeetAndTheParallelMark) {
    P out{};
    const P a = pt(0, 0), b = pt(100, 100), c = pt(0, 100), d = pt(100, 0);
    SPATIAL_lineIntersect(out.data(), a.data(), b.data(), c.data(), d.data());
    EXPECT_EQ(out, pt(50, 50));
    // Parallel lines, and a "line" through one point twice.
    const P e = pt(0, 10), g = pt(100, 110);
    // Both lines rise at slope 1, ten units apart. A real crossing here has height 0, so 666 in
    // the height slot cannot be mistaken for one.
    SPATIAL_lineIntersect(out.data(), a.data(), b.data(), e.data(), g.data());
    EXPECT_EQ(out, (P{0, 666, 0}));
    SPATIAL_lineIntersect(out.data(), a.data(), a.data(), c.data(), d.data());
    EXPECT_EQ(out, (P{0, 666, 0}));

    // The foot is not held to the segment.
    const P h = pt(100, 0), p = pt(150, 40), q = P{7, 3, 9};
    // The point at x 150 drops straight down to z 0, 50 units past the segment's end at x 100.
    SPATIAL_nearestPointOnLine(out.data(), a.data(), h.data(), p.data());
    EXPECT_EQ(out, pt(150, 0));
    // With both ends equal there is no direction to project along; the end itself comes back, its
    // height of 3 included.
    SPATIAL_nearestPointOnLine(out.data(), q.data(), q.data(), p.data());
    EXPECT_EQ(out, q);
}

TEST(SpatialLines, ASegmentCrossesACircleNoneOnceOrTwice) {
    const P centre = pt(0, 0);
    const struct {
        P a, b;
        int32_t count;
        // The crossing nearer b comes first: going from x -100 to x 100 gives 50 before -50. A
        // point at (9, 9) is an output the call must leave as it was.
        P first, second;
    } cases[] = {
        {pt(-100, 0), pt(100, 0), 2, pt(50, 0), pt(-50, 0)},
        {pt(0, 0), pt(100, 0), 1, pt(50, 0), pt(9, 9)},       // starts inside
        {pt(-100, 50), pt(100, 50), 1, pt(0, 50), pt(9, 9)},  // tangent
        {pt(-100, 60), pt(100, 60), 0, pt(9, 9), pt(9, 9)},   // passes by
        {pt(60, 0), pt(100, 0), 0, pt(9, 9), pt(9, 9)},       // stops short
        {pt(20, 0), pt(20, 0), 0, pt(9, 9), pt(9, 9)},        // no length
    };
    for (const auto &k : cases) {
        P out1 = pt(9, 9), out2 = pt(9, 9);
        EXPECT_EQ(SPATIAL_intersectLineCircle(k.a.data(), k.b.data(), centre.data(), 50, out1.data(), out2.data()),
                  k.count)
            << &k - cases;
        EXPECT_EQ(out1, k.first) << &k - cases;
        EXPECT_EQ(out2, k.second) << &k - cases;
    }
}

TEST(SpatialLines, TwoCircles) {
    const P c1 = pt(0, 0);
    const struct {
        P c2;
        int32_t r2, count;
        // Equal circles 80 apart meet halfway, at x 40, and half the chord is the root of 50 * 50
        // - 40 * 40, which is 30.
        int32_t x1, z1, x2, z2;
    } cases[] = {
        {pt(80, 0), 50, 2, 40, 30, 40, -30},
        {pt(100, 0), 50, 1, 50, 0, 9, 9},
        {pt(101, 0), 50, 0, 9, 9, 9, 9},  // apart
        {pt(10, 0), 10, 0, 9, 9, 9, 9},   // inside
        {pt(0, 0), 50, 0, 9, 9, 9, 9},    // concentric
    };
    for (const auto &k : cases) {
        int32_t out1[3] = {9, 5, 9}, out2[3] = {9, 5, 9};
        EXPECT_EQ(SPATIAL_circleIntersect(c1.data(), 50, k.c2.data(), k.r2, out1, out2), k.count) << &k - cases;
        EXPECT_EQ(out1[0], k.x1);
        EXPECT_EQ(out1[2], k.z1);
        EXPECT_EQ(out2[0], k.x2);
        EXPECT_EQ(out2[2], k.z2);
        EXPECT_EQ(out1[1], 5);  // heights untouched
    }
    const float l1[3] = {1.0f, 0.0f, -2.0f}, l2[3] = {0.0f, 1.0f, -3.0f};
    float x[3];
    // Each triple holds a, b, c of ax + by + c = 0, so the lines are x = 2 and y = 3. Their cross
    // product (2, 3, 1) is the meeting point with its divisor last.
    perpInter(l1, l2, x);
    EXPECT_EQ(x[0], 2.0f);
    EXPECT_EQ(x[1], 3.0f);
    EXPECT_EQ(x[2], 1.0f);
}

TEST(SpatialLines, AnArcPastASegmentGivesItsNearerEnd) {
    const P c = pt(0, 0), a = pt(100, 0), b = pt(200, 0);
    // The flag starts at 1 so that the call is seen to clear it when it gives an end.
    int32_t flag = 1, distance = 0;
    P out{};
    SPATIAL_intersectLineArc(a.data(), b.data(), c.data(), 50, 0, 0, &flag, out.data(), &distance);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(out, a);
    // Measured from the centre, not from the rim, which would give 50.
    EXPECT_EQ(distance, 100);
    // The middle projects onto the segment, or an end lies inside: nothing.
    for (auto [from, to] : {std::pair{pt(-100, 100), pt(100, 100)}, std::pair{pt(20, 0), pt(200, 0)}}) {
        // Raised again because the first call cleared it; a call that finds nothing must leave it
        // up.
        flag = 1;
        SPATIAL_intersectLineArc(from.data(), to.data(), c.data(), 50, 0, 0, &flag, out.data(), &distance);
        EXPECT_EQ(flag, 1);
    }
}

TEST(SpatialFaces, NearestAndFarthestBoundaryPointsAndArcCrossings) {
    // One square face, where edge i starts at vertex i: bottom, right, top, left.
    DcelFixture f({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {{{0, 1, 2, 3}}});
    int32_t x = 0, z = 0;
    // The bottom side is 20 away, against 30 for the left, 70 for the right and 80 for the top.
    EXPECT_EQ(SPATIAL_nearestEdgePoint(&f.dcel, 30, 20, &x, &z), 0);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(z, 0);
    EXPECT_EQ(SPATIAL_nearestEdgePoint(&f.dcel, 130, 20, &x, &z), VORONOI_NONE);  // in no face
    // The corner (100, 100) is farthest, at 70 across and 80 up. It is vertex 2, and edge 2 starts
    // there.
    EXPECT_EQ(SPATIAL_farthestEdgePoint(&f.dcel, 30, 20, &x, &z), 2);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(z, 100);

    // The circle about a corner cuts the bottom and the left side.
    const P c = pt(0, 0);
    P out1 = pt(9, 9), out2 = pt(9, 9);
    // The right and top sides are 100 away, out of reach of radius 50. The two zeros after the
    // radius exclude neither crossing, though they lie a quarter turn apart.
    EXPECT_EQ(SPATIAL_intersectArcDcel(&f.dcel, 0, c.data(), 50, 0, 0, out1.data(), out2.data()), 2);
    EXPECT_EQ(out1, pt(50, 0));
    EXPECT_EQ(out2, pt(0, 50));
    // A circle inside the face cuts nothing.
    const P middle = pt(50, 50);
    EXPECT_EQ(SPATIAL_intersectArcDcel(&f.dcel, 0, middle.data(), 10, 0, 0, out1.data(), out2.data()), 0);
}

}  // namespace
