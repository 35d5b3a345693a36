// Pieces of the Voronoi builder shared by its insertion, closing and copying.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/voronoi.h"

// Appends a vertex at 16.16 (x, z); 255 when the vertex array is full.
uint8_t _voronoi_addVertex(VORONOI *v, int32_t x, int32_t z);
// Takes the first free edge for face from start to end on the line
// a x + b z = c, with no neighbours and no twin yet; it becomes the face's
// first edge and both vertices' last edge.  255 when no edge is free.
uint8_t _voronoi_addEdge(VORONOI *v, uint8_t face, uint8_t start, uint8_t end, int32_t a, int32_t b, int32_t c);
// Solve an edge's line for x given z, or for z given x; 0 when the needed
// coefficient is 0.
int32_t _voronoi_evalLineX(const VORONOIEDGE *e, int32_t z);
int32_t _voronoi_evalLineY(const VORONOIEDGE *e, int32_t x);
// Makes edges from .. capacity - 1 free, linked in order; the first has no
// previous link.
void _voronoi_freeFrom(VORONOIEDGE *edges, int32_t from, int32_t capacity);
// A failed build: no sites, state 3.
void _voronoi_invalidate(VORONOI *v);
