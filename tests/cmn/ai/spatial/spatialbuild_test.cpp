// The fixed-shape subdivisions: the pass-lane triangle by spread and by
// travel time, and the side-tackle region from the configuration.
#include <gtest/gtest.h>

#include "tests/cmn/ai/spatial/spatialfixture.h"

namespace {

using SpatialBuild = SpatialFixture;

void expectVertex(const DCEL &d, int32_t i, int32_t x, int32_t z) {
    EXPECT_EQ(d.vertices[i].xi, x) << "vertex " << i;
    EXPECT_EQ(d.vertices[i].zi, z) << "vertex " << i;
}

TEST_F(SpatialBuild, APassTriangleWidensByLengthOverSpread) {
    const int32_t from[3] = {10, 0, -20}, to[3] = {10, 0, 280};
    SPATIAL_buildPassDcel(&gPassTri, from, to, 30 << 16);
    ASSERT_EQ(gPassTri.state, VORONOI_CLOSED);
    EXPECT_EQ(gPassTri.vertexCount, 3);
    EXPECT_EQ(gPassTri.edgeCount, 3);
    EXPECT_EQ(gPassTri.siteCount, 1);
    // 300 units at spread 30: a far half-width of 80, the quarter turn of
    // +z being +x.
    expectVertex(gPassTri, 0, 10, -20);
    expectVertex(gPassTri, 1, 90, 280);
    expectVertex(gPassTri, 2, -70, 280);
    for (int32_t i = 0; i < 3; ++i) {
        const DCELEDGE &e = gPassTri.edges[i];
        EXPECT_EQ(e.start, i);
        EXPECT_EQ(e.end, (i + 1) % 3);
        EXPECT_EQ(e.next, (i + 1) % 3);
        EXPECT_EQ(e.prev, (i + 2) % 3);
        EXPECT_EQ(e.twin, VORONOI_NONE);
        EXPECT_EQ(e.face, 0);
    }
    EXPECT_EQ(gPassTri.vertices[0].edge, 0);
    EXPECT_EQ(gPassTri.vertices[1].edge, 1);
    EXPECT_EQ(gPassTri.vertices[2].edge, 1);
    EXPECT_GT(SPATIAL_areaOfPoly(&gPassTri, 0), 0.0f);
    const COORD3 inLane{10.0f, 0.0f, 200.0f}, beside{80.0f, 0.0f, 100.0f};
    EXPECT_EQ(SPATIAL_pointInPoly(&inLane, &gPassTri, 0), 1);
    EXPECT_EQ(SPATIAL_pointInPoly(&beside, &gPassTri, 0), 0);

    // By travel time: 8 units of half-width a tick.
    SPATIAL_buildPassDcelTime(&gDrawTri, from, to, 5 << 16);
    expectVertex(gDrawTri, 1, 50, 280);
    expectVertex(gDrawTri, 2, -30, 280);
}

TEST_F(SpatialBuild, NoSpreadNoTimeOrNoLengthLeavesNoFace) {
    const int32_t from[3] = {10, 0, -20}, to[3] = {10, 0, 280};
    const COORD3 inLane{10.0f, 0.0f, 200.0f}, atPasser{10.0f, 0.0f, -20.0f};
    const struct {
        const int32_t *to;
        int32_t spread;
        bool timed;
    } cases[] = {{to, 0, false}, {from, 30 << 16, false}, {to, 0, true}, {from, 5 << 16, true}};
    for (const auto &c : cases) {
        SPATIAL_buildPassDcel(&gPassTri, from, to, 30 << 16);
        if (c.timed)
            SPATIAL_buildPassDcelTime(&gPassTri, from, c.to, c.spread);
        else
            SPATIAL_buildPassDcel(&gPassTri, from, c.to, c.spread);
        EXPECT_EQ(gPassTri.siteCount, 0) << &c - cases;
        EXPECT_EQ(gPassTri.state, VORONOI_INVALID) << &c - cases;
        EXPECT_EQ(SPATIAL_pointInPoly(&inLane, &gPassTri, 0), 0);
        EXPECT_EQ(SPATIAL_pointInPoly(&atPasser, &gPassTri, 0), 0);
    }
}

TEST_F(SpatialBuild, TheSideTackleRegionFollowsTheKeysOnEveryCall) {
    // Feet and degrees: 2, 4, 5, 6 feet; 70, 45, 20 degrees (199, 128, 57 units).
    for (auto [key, value] : {std::pair{"TACKLE_LENGTH_1", 2}, {"TACKLE_LENGTH_2", 4}, {"TACKLE_LENGTH_3", 5},
                              {"TACKLE_LENGTH_4", 6}, {"TACKLE_ANGLE_1", 70}, {"TACKLE_ANGLE_2", 45},
                              {"TACKLE_ANGLE_3", 20}})
        ASSERT_EQ(VAR_setInt(key, value), 1);
    PLAYER *tackler = player(0, 5), *other = player(1, 9);
    place(tackler, 100, 200, 0);  // facing +z
    place(other, 100, 290);
    EXPECT_EQ(SPATIAL_inSideTackleRegion(other, tackler), 1);
    ASSERT_EQ(gSideTackleTri.state, VORONOI_CLOSED);
    EXPECT_EQ(gSideTackleTri.vertexCount, 8);
    EXPECT_EQ(gSideTackleTri.edgeCount, 8);
    EXPECT_EQ(gSideTackleTri.siteCount, 1);
    expectVertex(gSideTackleTri, 0, 100, 200);
    expectVertex(gSideTackleTri, 4, 100, 296);
    // Vertices 1 and 7 lie 32 units out at -199 and +199 units of turn:
    // left and right of the tackler, slightly ahead.
    EXPECT_LT(gSideTackleTri.vertices[1].xi, 100);
    EXPECT_GT(gSideTackleTri.vertices[7].xi, 100);
    EXPECT_EQ(gSideTackleTri.vertices[1].zi, gSideTackleTri.vertices[7].zi);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(gSideTackleTri.edges[i].next, (i + 1) % 8);
        EXPECT_EQ(gSideTackleTri.edges[i].prev, (i + 7) % 8);
    }

    place(other, 100, 310);  // beyond the front
    EXPECT_EQ(SPATIAL_inSideTackleRegion(other, tackler), 0);
    place(other, 100, 150);  // behind
    EXPECT_EQ(SPATIAL_inSideTackleRegion(other, tackler), 0);
    // A longer front is read on the next call.
    ASSERT_EQ(VAR_setInt("TACKLE_LENGTH_4", 8), 1);
    place(other, 100, 310);
    EXPECT_EQ(SPATIAL_inSideTackleRegion(other, tackler), 1);
    // Turned to face -z, the region is behind him as before.
    tackler->actor->facing = 512;
    EXPECT_EQ(SPATIAL_inSideTackleRegion(other, tackler), 0);
}

}  // namespace
