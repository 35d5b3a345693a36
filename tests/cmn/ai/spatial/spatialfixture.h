// Test support: the match fixture with the region diagrams allocated; a
// test may build the real diagrams over placed players or lend a diagram
// slot a hand-built subdivision for the test's length.
#pragma once
#include <utility>

#include "cmn/src/ai/spatial/spatial.h"
#include "tests/cmn/ai/matchfixture.h"
#include "tests/cmn/ai/spatial/dcelfixture.h"

class SpatialFixture : public MatchFixture {
protected:
    VORONOI saved[VORONOI_DIAGRAMS]{};

    void SetUp() override {
        MatchFixture::SetUp();
        SPATIAL_allocVoronoiMemory();
        for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) saved[d] = gVoronoi[d];
    }

    void TearDown() override {
        for (int32_t d = 0; d < VORONOI_DIAGRAMS; ++d) gVoronoi[d] = saved[d];
        SPATIAL_purgeVoronoiMemory();
        MatchFixture::TearDown();
    }

    // Diagram d reads the hand-built subdivision until the test ends; each
    // (player, face) pair gives a player his face in it.
    static void lend(int32_t d, DcelFixture &f, std::initializer_list<std::pair<PLAYER *, int32_t>> cells) {
        gVoronoi[d] = f.dcel;
        for (auto [p, face] : cells) {
            p->voronoi[d] = face;
            f.faces[face].owner = p;
        }
    }
};
