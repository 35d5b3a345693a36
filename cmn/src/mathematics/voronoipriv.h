// Pieces of the Voronoi builder shared by its insertion, closing and copying.
#pragma once
#include <cstdint>

#include "cmn/src/mathematics/voronoi.h"

// Solve an edge's line for x given z, or for z given x; 0 when the needed
// coefficient is 0.
int32_t _voronoi_evalLineX(const VORONOIEDGE *e, int32_t z);
int32_t _voronoi_evalLineY(const VORONOIEDGE *e, int32_t x);
// Makes edges from .. capacity - 1 free, linked in order; the first has no
// previous link.
void _voronoi_freeFrom(VORONOIEDGE *edges, int32_t from, int32_t capacity);
// The same for v's edges, writing only those that may differ from that: with
// v's tail tidy, the edges past edgeCount are laid out so already.
void _voronoi_freeTail(VORONOI *v, int32_t from);
// A failed build: no sites, state 3.
void _voronoi_invalidate(VORONOI *v);

// Both below are inline: the insertion and the clipping call them for every
// vertex and edge they make.

// Appends a vertex at 16.16 (x, z); 255 when the vertex array is full.  A
// vertex takes its own index here: the slots past the count are never read.
inline uint8_t _voronoi_addVertex(VORONOI *v, int32_t x, int32_t z) {
    if (v->vertexCount >= v->vertexCapacity || v->vertexCount == VORONOI_NONE) return VORONOI_NONE;
    uint8_t i = v->vertexCount++;
    VORONOIVERTEX &p = v->vertices[i];
    p.x = x;
    p.z = z;
    p.xi = static_cast<int16_t>(x >> 16);
    p.zi = static_cast<int16_t>(z >> 16);
    p.edge = VORONOI_NONE;
    p.index = i;
    return i;
}

// Makes e an edge of face from start to end on the line a x + b z = c,
// off the free list, with the neighbours and twin given.
[[gnu::always_inline]] inline void _voronoi_setEdge(VORONOIEDGE *e, uint8_t face, uint8_t start, uint8_t end,
                                                    uint8_t next, uint8_t prev, uint8_t twin, int32_t a, int32_t b,
                                                    int32_t c) {
    e->nextLink = e->prevLink = nullptr;
    e->start = start;
    e->end = end;
    e->face = face;
    e->next = next;
    e->prev = prev;
    e->twin = twin;
    e->flag = 0;
    e->a = a;
    e->b = b;
    e->c = c;
    e->spare = 0;
}

// The same with no neighbours and no twin.
inline void _voronoi_makeEdge(VORONOIEDGE *e, uint8_t face, uint8_t start, uint8_t end, int32_t a, int32_t b,
                              int32_t c) {
    _voronoi_setEdge(e, face, start, end, VORONOI_NONE, VORONOI_NONE, VORONOI_NONE, a, b, c);
}

// Takes the first free edge for face from start to end on the line
// a x + b z = c, with no neighbours and no twin yet; it becomes the face's
// first edge and both vertices' last edge.  255 when no edge is free.
inline uint8_t _voronoi_addEdge(VORONOI *v, uint8_t face, uint8_t start, uint8_t end, int32_t a, int32_t b, int32_t c) {
    VORONOIEDGE *e = v->freeHead;
    if (!e) return VORONOI_NONE;
    v->freeHead = e->nextLink;
    if (v->freeHead) {
        v->freeHead->prevLink = nullptr;
    } else {
        v->freeTail = nullptr;
    }
    uint8_t i = static_cast<uint8_t>(e - v->edges);
    _voronoi_makeEdge(e, face, start, end, a, b, c);
    v->sites[face].firstEdge = i;
    v->vertices[start].edge = i;
    v->vertices[end].edge = i;
    if (i >= v->edgeCount) v->edgeCount = static_cast<uint8_t>(i + 1);
    return i;
}
