// The region diagrams' storage: sizes, the state a system start leaves
// and the purge.
#include "cmn/src/ai/spatial/spatial.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "cmn/src/ai/rules/field.h"
#include "core/kova.h"
#include "core/mem.h"
#include "tests/support/abortlog.h"
#include "tests/support/ramclass.h"

namespace {

TEST(SpatialStorage, EveryDiagramIsSizedInitialisedToThePitchAndInvalidUntilBuilt) {
    TESTRAM_init();
    Field = FIELD{};
    Field.width = 3552;
    Field.length = 5521;  // odd: the box halves it arithmetically
    const int32_t freeBefore = MEM_totalunused(0);
    SPATIAL_firstBuild = 0;
    SPATIAL_allocVoronoiMemory();
    EXPECT_EQ(SPATIAL_firstBuild, 1);

    const struct {
        const DCEL *d;
        int32_t vertices, edges, sites;
    } sizes[] = {
        {&gVoronoi[0], 110, 125, 14}, {&gVoronoi[1], 110, 125, 14}, {&gVoronoi[2], 110, 125, 14},
        {&gVoronoi[3], 110, 125, 14}, {&gVoronoi[4], 200, 250, 25}, {&gVoronoi[5], 200, 250, 25},
        {&gVoronoi[6], 110, 125, 14}, {&gPassTri, 3, 3, 1},         {&gDrawTri, 3, 3, 1},
        {&gSideTackleTri, 8, 8, 1},
    };
    for (const auto &s : sizes) {
        SCOPED_TRACE(&s - sizes);
        EXPECT_EQ(s.d->vertexCapacity, s.vertices);
        EXPECT_EQ(s.d->edgeCapacity, s.edges);
        EXPECT_EQ(s.d->siteCapacity, s.sites);
        ASSERT_NE(s.d->vertices, nullptr);
        EXPECT_GE(MEM_size(s.d->vertices), s.vertices * static_cast<int32_t>(sizeof(DCELVERTEX)));
        ASSERT_NE(s.d->edges, nullptr);
        EXPECT_GE(MEM_size(s.d->edges), s.edges * static_cast<int32_t>(sizeof(DCELEDGE)));
        ASSERT_NE(s.d->sites, nullptr);
        EXPECT_GE(MEM_size(s.d->sites), s.sites * static_cast<int32_t>(sizeof(DCELFACE)));
    }
    // Taken in one sweep up the class: the large diagrams, then 0, its
    // copies 2 and 6, the away side's, then the small shapes.
    const DCEL *order[] = {&gVoronoi[4], &gVoronoi[5], &gVoronoi[0], &gVoronoi[2], &gVoronoi[6],
                           &gVoronoi[1], &gVoronoi[3], &gPassTri,    &gDrawTri,    &gSideTackleTri};
    for (size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(reinterpret_cast<uintptr_t>(order[i - 1]->sites), reinterpret_cast<uintptr_t>(order[i]->vertices))
            << i;
    // The seven diagrams hold the far-site diagram around the pitch's box but
    // answer nothing before their first build.
    for (const VORONOI &v : gVoronoi) {
        SCOPED_TRACE(&v - gVoronoi);
        EXPECT_EQ(v.state, VORONOI_INVALID);
        EXPECT_EQ(v.siteCount, 0);
        EXPECT_EQ(v.vertexCount, 4);
        EXPECT_EQ(v.edgeCount, 6);
        EXPECT_EQ(v.firstFarSite, v.siteCapacity - 1);
        EXPECT_EQ(v.maxX, 1776 << 16);
        EXPECT_EQ(v.minX, -(1776 << 16));
        EXPECT_EQ(v.maxZ, (5521 << 16) >> 1);
        EXPECT_EQ(v.minZ, -((5521 << 16) >> 1));
    }

    SPATIAL_purgeVoronoiMemory();
    EXPECT_EQ(MEM_totalunused(0), freeBefore);
    for (const auto &s : sizes) EXPECT_EQ(s.d->vertices, nullptr) << &s - sizes;
}

TEST(SpatialStorage, RunningOutOfMemoryAtStartUpStopsTheProgram) {
    TESTRAM_init();
    Field = FIELD{};
    Field.width = 3552;
    Field.length = 5520;
    // Room for the first large diagram only.
    void *hog = MEM_alloc("hog", MEM_totalunused(0) - 16000, 0);
    ASSERT_NE(hog, nullptr);
    ABORTLOG_text.clear();
    KOVAabortmessage = ABORTLOG_record;
    SPATIAL_allocVoronoiMemory();
    KOVAabortmessage = SYSTEM_abortmessage;
    EXPECT_NE(ABORTLOG_text.find("Could not allocate a region diagram"), std::string::npos) << ABORTLOG_text;
    // Had the stop returned, what was not allocated answers nothing.
    const COORD3 middle{0.0f, 0.0f, 0.0f};
    for (const VORONOI &v : gVoronoi) EXPECT_EQ(SPATIAL_inWhichPoly(&middle, &v), VORONOI_NONE);
    EXPECT_EQ(gVoronoi[3].vertices, nullptr);
    SPATIAL_purgeVoronoiMemory();
    MEM_free(hog);
}

}  // namespace
