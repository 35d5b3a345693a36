// The storage of the region diagrams the team AI queries: the match's seven
// Voronoi diagrams of player positions and the three small fixed-shape
// subdivisions (the pass-lane and draw triangles and the side-tackle region).
//
// PLACEHOLDER: stands in for the spatial module until it is built: it owns
// the storage and the first-build flag; the queries and the builders of the
// small subdivisions are still to come.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/voronoi.h"

// Indexed as VORONOI_diagramSize: 0 home outfield, 1 away outfield, 2 and 3
// each side with its goalkeeper, 4 both outfields, 5 everyone, 6 the open
// copy of 0 that seeds 4.
extern VORONOI gVoronoi[VORONOI_DIAGRAMS];
extern DCEL gPassTri, gDrawTri, gSideTackleTri;
// Set when the diagrams are allocated or must all be rebuilt.
extern int32_t SPATIAL_firstBuild;

// Once per run of the match system, after the pitch is known: allocates every
// subdivision ("AI:voronoi"), initialises the seven diagrams to the pitch and
// leaves them invalid (state 3) until their first build; sets the
// first-build flag.  A second call without a purge starts afresh and leaves
// the earlier arrays to their memory class.
void SPATIAL_allocVoronoiMemory();
// Frees what SPATIAL_allocVoronoiMemory allocated.
void SPATIAL_purgeVoronoiMemory();
