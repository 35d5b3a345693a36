// Walking a face's ring, and the point, area and centroid rules on
// hand-built faces.
#include <gtest/gtest.h>

#include "cmn/src/ai/spatial/spatial.h"
#include "tests/cmn/ai/spatial/dcelfixture.h"

namespace {

// Face 0 the rectangle x 100..300, z -50..150 counter-clockwise; face 1 the
// triangle (0, 0), (200, 0), (0, 100).
DcelFixture shapes() {
    return DcelFixture({{100, -50}, {300, -50}, {300, 150}, {100, 150}, {0, 0}, {200, 0}, {0, 100}},
                       {{{0, 1, 2, 3}}, {{4, 5, 6}}});
}

COORD3 at(float x, float z) { return {x, 0.0f, z}; }

TEST(PointInFace, LowerSidesAreInsideHigherSidesOutside) {
    DcelFixture f = shapes();
    const struct {
        int32_t face;
        float x, z;
        int32_t inside;
    } cases[] = {
        // Rectangle: its corners, the middle of each side, in and just out.
        {0, 100, -50, 1}, {0, 300, -50, 0}, {0, 300, 150, 0}, {0, 100, 150, 0},
        {0, 200, -50, 1}, {0, 300, 50, 0},  {0, 200, 150, 0}, {0, 100, 50, 1},
        {0, 200, 50, 1},  {0, 99, 50, 0},   {0, 200, -51, 0}, {0, 299, 149, 1},
        // Truncated toward zero first.
        {0, 100.7f, 50, 1}, {0, 99.5f, 50, 0},
        // Far off the pitch: 32-bit products would wrap and call it inside.
        {0, 10737600.0f, 50, 0},
        // Triangle: corners, the two legs, the slanted side, in and out.
        {1, 0, 0, 1}, {1, 200, 0, 0}, {1, 0, 100, 0}, {1, 100, 0, 1}, {1, 0, 50, 1},
        {1, 100, 50, 0}, {1, 99, 50, 1}, {1, 50, 25, 1}, {1, -1, 10, 0},
    };
    for (const auto &c : cases) {
        const COORD3 p = at(c.x, c.z);
        EXPECT_EQ(SPATIAL_pointInPoly(&p, &f.dcel, c.face), c.inside) << c.face << " at " << c.x << ", " << c.z;
    }
    const COORD3 inTriangle = at(50, 25), inRectangle = at(200, 50), nowhere = at(-500, 0);
    EXPECT_EQ(SPATIAL_inWhichPoly(&inTriangle, &f.dcel), 1);
    EXPECT_EQ(SPATIAL_inWhichPoly(&inRectangle, &f.dcel), 0);
    EXPECT_EQ(SPATIAL_inWhichPoly(&nowhere, &f.dcel), VORONOI_NONE);
    EXPECT_EQ(SPATIAL_pointInPoly(&inRectangle, &f.dcel, VORONOI_NONE), 0);
}

TEST(FaceWalk, RefusesWhatItCannotStartAndEndsBadRings) {
    DcelFixture f = shapes();
    DCELITER it;
    // A full ring, then the end.
    std::vector<int32_t> seen;
    for (uint8_t e = DCEL_edgeIterInit(&it, &f.dcel, 1); e != VORONOI_NONE; e = DCEL_edgeIterNext(&it)) seen.push_back(e);
    EXPECT_EQ(seen, (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(it.error, 0);

    // No start: a face beyond the count, a subdivision that is not closed, a
    // face without edges.
    EXPECT_EQ(DCEL_edgeIterInit(&it, &f.dcel, 2), VORONOI_NONE);
    EXPECT_EQ(it.error, 1);
    f.dcel.state = VORONOI_OPEN;
    EXPECT_EQ(DCEL_edgeIterInit(&it, &f.dcel, 0), VORONOI_NONE);
    EXPECT_EQ(it.error, 1);
    f.dcel.state = VORONOI_CLOSED;
    f.faces[0].firstEdge = VORONOI_NONE;
    EXPECT_EQ(DCEL_edgeIterInit(&it, &f.dcel, 0), VORONOI_NONE);
    EXPECT_EQ(it.error, 1);
    f.faces[0].firstEdge = 0;

    // A ring that never comes back to its first edge runs out of steps
    // without the error flag.
    f.edges[6].next = 5;
    int32_t steps = 0;
    for (uint8_t e = DCEL_edgeIterInit(&it, &f.dcel, 1); e != VORONOI_NONE; e = DCEL_edgeIterNext(&it)) ++steps;
    EXPECT_EQ(steps, f.dcel.edgeCount + 1);
    EXPECT_EQ(it.error, 0);
    // The point rule walks those same eight edges (4, 5, 6, 5, 6, 5, 6, 5):
    // left of both legs the point crosses seven of them, one edge more or
    // fewer would make it even; right of the upright leg it crosses four.
    const COORD3 left = at(-1, 10), within = at(10, 10);
    EXPECT_EQ(SPATIAL_pointInPoly(&left, &f.dcel, 1), 1);
    EXPECT_EQ(SPATIAL_pointInPoly(&within, &f.dcel, 1), 0);

    // A broken link ends the walk with the flag, and no point is inside.
    f.edges[5].next = VORONOI_NONE;
    for (uint8_t e = DCEL_edgeIterInit(&it, &f.dcel, 1); e != VORONOI_NONE; e = DCEL_edgeIterNext(&it)) {
    }
    EXPECT_EQ(it.error, 1);
    const COORD3 p = at(10, 10);
    EXPECT_EQ(SPATIAL_pointInPoly(&p, &f.dcel, 1), 0);
}

TEST(FaceArea, SignFollowsTheRingAndTheTotalIsKeptInSinglePrecision) {
    // Products past 2^24 lose their low bits in the running total: the exact
    // area would be 551058000.
    DcelFixture big({{1001, 1003}, {30001, 1003}, {30001, 20005}, {1001, 20005}}, {{{0, 1, 2, 3}}, {{3, 2, 1, 0}}});
    EXPECT_EQ(SPATIAL_areaOfPoly(&big.dcel, 0), 551058048.0f);
    EXPECT_EQ(SPATIAL_areaOfPoly(&big.dcel, 1), -551057984.0f);

    DcelFixture f = shapes();
    EXPECT_EQ(SPATIAL_areaOfPoly(&f.dcel, 0), 40000.0f);
    EXPECT_EQ(SPATIAL_areaOfPoly(&f.dcel, 1), 10000.0f);
    EXPECT_EQ(SPATIAL_areaOfPoly(&f.dcel, VORONOI_NONE), -1.0f);
    EXPECT_EQ(SPATIAL_areaOfPoly(&f.dcel, 2), 0.0f);  // no walk
}

TEST(FaceCentre, CounterClockwiseRingsOnly) {
    DcelFixture f({{100, -50}, {300, -50}, {300, 150}, {100, 150}, {0, 0}, {300, 0}, {0, 90}},
                  {{{0, 1, 2, 3}}, {{3, 2, 1, 0}}, {{4, 5, 6}}});
    int32_t out[3] = {7, 7, 7};
    EXPECT_EQ(SPATIAL_centerOfPoly(&f.dcel, 0, out), 1);
    EXPECT_EQ(out[0], 200);
    EXPECT_EQ(out[1], 0);
    EXPECT_EQ(out[2], 50);
    EXPECT_EQ(SPATIAL_centerOfPoly(&f.dcel, 2, out), 1);
    EXPECT_EQ(out[0], 100);
    EXPECT_EQ(out[2], 30);

    int32_t untouched[3] = {7, 7, 7};
    EXPECT_EQ(SPATIAL_centerOfPoly(&f.dcel, 1, untouched), 0);  // clockwise
    EXPECT_EQ(SPATIAL_centerOfPoly(&f.dcel, VORONOI_NONE, untouched), 0);
    EXPECT_EQ(SPATIAL_centerOfPoly(&f.dcel, 3, untouched), 0);  // no such face
    EXPECT_EQ(untouched[0], 7);
    EXPECT_EQ(untouched[1], 7);
    EXPECT_EQ(untouched[2], 7);
}

}  // namespace
