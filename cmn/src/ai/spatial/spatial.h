// The Voronoi diagrams of player positions that the team AI queries.
//
// PLACEHOLDER: stands in for the Voronoi module until it is built: each
// diagram only counts its sites (a site's index is its order of adding) and
// its builds; the calls are counted, not logged.
#pragma once
#include <cstdint>

enum { VORONOI_COUNT = 7, VORONOI_SITES = 32 };

struct VORONOI {
    int32_t sites;   // sites added since the last init
    int32_t closed;  // 1 once closed
};

extern VORONOI gVoronoi[VORONOI_COUNT];
// Set when the diagrams are allocated or must all be rebuilt.
extern int32_t SPATIAL_firstBuild;

void SPATIAL_allocVoronoiMemory();
void SPATIAL_purgeVoronoiMemory();
void voronoi_init(int32_t diagram, int32_t width, int32_t length);
// The new site's index (-1 when the diagram is full).
int32_t voronoi_add(int32_t diagram, int32_t x, int32_t z);
void voronoi_copy(int32_t from, int32_t to);
void voronoi_close(int32_t diagram);
