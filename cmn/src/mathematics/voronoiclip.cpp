// Closing a diagram against its box, copying one diagram into another, and
// the diagrams' storage.
#include <cstddef>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cmn/src/mathematics/voronoi.h"
#include "cmn/src/mathematics/voronoipriv.h"
#include "core/intmath.h"
#include "core/mem.h"

namespace {

constexpr int32_t ONE = 0x10000;
constexpr int32_t MAXCLIPEDGES = 5000;  // edges one closing visits
static_assert(4 * 255 < MAXCLIPEDGES);

// One side of the box: x >= minX, x <= maxX, z >= minZ, z <= maxZ.  The
// side is a template argument so that the walk's test is one comparison.
template <bool ALONGZ, bool BELOW>  // a line of constant z; inside is at or below the bound
bool inside(const VORONOIVERTEX &p, int32_t bound) {
    const int32_t c = ALONGZ ? p.z : p.x;
    return BELOW ? c <= bound : c >= bound;
}

// A vertex where the edge's line meets the side; 255 when the array is full.
// Nearly every edge's coefficient on the solved axis is 1.0 (all of a
// bisector's but those nearer the other axis, and the box edges'): that
// case is solved here as the out-of-line routine solves it.
[[gnu::always_inline]] inline uint8_t clipEdge(VORONOI *v, bool alongZ, int32_t bound, const VORONOIEDGE &e) {
    if (alongZ) return _voronoi_addVertex(v, e.a == ONE ? e.c - fixmul(e.b, bound) : _voronoi_evalLineX(&e, bound), bound);
    return _voronoi_addVertex(v, bound, e.b == ONE ? e.c - fixmul(e.a, bound) : _voronoi_evalLineY(&e, bound));
}

// A cell's ring length and the extent of its vertices, from one walk round
// it; kept up to date, the extent conservatively, as the cell is clipped.
// Unknown when the ring leaves the edges, is longer than the edge array or
// does not run end to start: the clipping walks then decide.
struct EXTENT {
    bool known;
    int32_t length;
    int32_t minX, maxX, minZ, maxZ;
};

void extend(EXTENT *x, const VORONOIVERTEX &p) {
    x->minX = p.x < x->minX ? p.x : x->minX;
    x->maxX = p.x > x->maxX ? p.x : x->maxX;
    x->minZ = p.z < x->minZ ? p.z : x->minZ;
    x->maxZ = p.z > x->maxZ ? p.z : x->maxZ;
}

EXTENT survey(const VORONOI *v, uint8_t site) {
    EXTENT r{false, 0, INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN};
    const VORONOIEDGE *edges = v->edges;
    const VORONOIVERTEX *vertices = v->vertices;
    const int32_t capacity = v->edgeCapacity;
    const uint8_t first = v->sites[site].firstEdge;
    if (first >= capacity) return r;
    const uint8_t start = edges[first].start;
    uint8_t e = first, at = start;
    int32_t n = 0;
    do {
        if (e >= capacity || ++n > capacity) return r;
        const VORONOIEDGE &edge = edges[e];
        if (edge.start != at) return r;
        at = edge.end;
        extend(&r, vertices[at]);
        e = edge.next;
    } while (e != first);
    if (at != start) return r;
    r.known = true;
    r.length = n;
    return r;
}

enum { CLIP_DONE, CLIP_BUDGET, CLIP_FAILED };

// Cuts a cell's ring where it leaves the box through the exit edge and
// comes back through the entry edge, and joins the two cut ends with a box
// edge (the cell's first edge now), ending the exit edge at the ring's
// last vertex but one and starting the entry edge at its last; false when
// the vertex or edge array is full.
[[gnu::always_inline]] inline bool cutRing(VORONOI *v, uint8_t site, bool alongZ, int32_t bound, uint8_t exit, uint8_t entry) {
    uint8_t p = clipEdge(v, alongZ, bound, v->edges[exit]);
    if (p == VORONOI_NONE) return false;
    v->edges[exit].end = p;
    uint8_t q = clipEdge(v, alongZ, bound, v->edges[entry]);
    if (q == VORONOI_NONE) return false;
    v->edges[entry].start = q;
    const VORONOIVERTEX &a = v->vertices[p], &b = v->vertices[q];
    uint8_t box = a.x == b.x ? _voronoi_addEdge(v, site, p, q, ONE, 0, a.x) : _voronoi_addEdge(v, site, p, q, 0, ONE, a.z);
    if (box == VORONOI_NONE) return false;
    VORONOIEDGE &edge = v->edges[box];
    edge.prev = exit;
    edge.next = entry;
    v->edges[exit].next = box;
    v->edges[entry].prev = box;
    return true;
}

// Clips one cell to one side: the edges wholly outside leave the ring, the
// crossing edges are shortened, and a box edge without twin joins them.  A
// known extent takes in the two new vertices and the ring's new length.
template <bool ALONGZ, bool BELOW>
int32_t clipCell(VORONOI *v, uint8_t site, int32_t bound, int32_t *budget, EXTENT *extent) {
    uint8_t first = v->sites[site].firstEdge, e = first;
    uint8_t exit = VORONOI_NONE, entry = VORONOI_NONE;
    // The walk reads the diagram through locals: the budget is written
    // through a pointer, which would otherwise reload them at every edge.
    const VORONOIEDGE *edges = v->edges;
    const VORONOIVERTEX *vertices = v->vertices;
    const int32_t capacity = v->edgeCapacity;
    int32_t left = *budget, walked = 0, exitAt = 0, entryAt = 0;
    do {
        if (--left < 0 || e >= capacity || ++walked > capacity) {
            *budget = left;
            return left < 0 ? CLIP_BUDGET : CLIP_FAILED;
        }
        const VORONOIEDGE &edge = edges[e];
        bool in0 = inside<ALONGZ, BELOW>(vertices[edge.start], bound);
        bool in1 = inside<ALONGZ, BELOW>(vertices[edge.end], bound);
        if (in0 && !in1) exit = e, exitAt = walked;
        if (!in0 && in1) entry = e, entryAt = walked;
        e = edge.next;
    } while (e != first);
    *budget = left;
    if (exit == VORONOI_NONE && entry == VORONOI_NONE) return CLIP_DONE;  // wholly inside
    if (exit == VORONOI_NONE || entry == VORONOI_NONE || !cutRing(v, site, ALONGZ, bound, exit, entry)) return CLIP_FAILED;
    // The ring now runs from the entry edge to the exit edge, then the box edge.
    extend(extent, v->vertices[v->vertexCount - 2]);
    extend(extent, v->vertices[v->vertexCount - 1]);
    const int32_t kept = exitAt - entryAt;
    extent->length = (kept < 0 ? kept + walked : kept) + 2;
    return CLIP_DONE;
}

// Clips every cell to one side.  A cell whose vertices all lie inside it has
// nothing to clip: its walk is skipped, its length still counted against the
// budget.
template <bool ALONGZ, bool BELOW>
int32_t clipSide(VORONOI *v, int32_t bound, EXTENT *extent, int32_t *budget) {
    for (uint8_t i = 0; i < v->siteCount; ++i) {
        if (v->sites[i].firstEdge == VORONOI_NONE) continue;
        const EXTENT &x = extent[i];
        const bool clear = ALONGZ ? (BELOW ? x.maxZ <= bound : x.minZ >= bound)
                                  : (BELOW ? x.maxX <= bound : x.minX >= bound);
        if (x.known && clear) {
            *budget -= x.length;
            if (*budget < 0) return CLIP_BUDGET;
            continue;
        }
        int32_t r = clipCell<ALONGZ, BELOW>(v, i, bound, budget, &extent[i]);
        if (r != CLIP_DONE) return r;
    }
    return CLIP_DONE;
}

// The closing of diagrams whose rings are sound, as every build leaves
// them: each inserted cell's ring runs end to start through edges of that
// cell alone.  A clip then changes only its own cell's ring (and takes an
// edge off the free list, in no ring), so the walks need not check the
// ring, and the budget cannot run out: each side's pass charges it the
// rings' lengths, and rings apart hold 255 edges at most.  The extent of
// each cell is kept as the sides of the box that one of its vertices (those
// surveyed and those the clips made) lies outside: the cells walked are the
// ones the extents choose.

// The sides of the box a vertex lies outside, one bit each: x below and z
// below its low bound, then x and z above the high.
template <bool ALONGZ, bool BELOW>
constexpr uint8_t sideBit() {
    return static_cast<uint8_t>(1u << ((ALONGZ ? 1 : 0) + (BELOW ? 2 : 0)));
}

#if defined(__SSE2__)
struct BOX {
    __m128i low, high;  // minX, minZ and maxX, maxZ in the low lanes
};
inline BOX box(const VORONOI *v) { return {_mm_setr_epi32(v->minX, v->minZ, 0, 0), _mm_setr_epi32(v->maxX, v->maxZ, 0, 0)}; }
static_assert(offsetof(VORONOIVERTEX, z) == offsetof(VORONOIVERTEX, x) + 4);
inline uint8_t outside(const VORONOIVERTEX &p, const BOX &b) {
    const __m128i at = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(&p.x));
    const __m128i sides = _mm_unpacklo_epi64(_mm_cmpgt_epi32(b.low, at), _mm_cmpgt_epi32(at, b.high));
    return static_cast<uint8_t>(_mm_movemask_ps(_mm_castsi128_ps(sides)));
}
#else
struct BOX {
    int32_t minX, minZ, maxX, maxZ;
};
inline BOX box(const VORONOI *v) { return {v->minX, v->minZ, v->maxX, v->maxZ}; }
inline uint8_t outside(const VORONOIVERTEX &p, const BOX &b) {
    return static_cast<uint8_t>((p.x < b.minX) | (p.z < b.minZ) << 1 | (p.x > b.maxX) << 2 | (p.z > b.maxZ) << 3);
}
#endif

// Each inserted cell's extent, and in order the cells with one beyond the
// box (no clip reaches the others); false when some ring is not sound.
struct SOUND {
    uint8_t extent[256];
    uint8_t beyond[256];
    int32_t beyondCount;
};

bool surveySound(const VORONOI *v, SOUND *sound) {
    const VORONOIEDGE *const edges = v->edges;
    const VORONOIVERTEX *const vertices = v->vertices;
    const VORONOISITE *const sites = v->sites;
    const int32_t capacity = v->edgeCapacity, count = v->siteCount;
    const BOX b = box(v);
    int32_t beyond = 0;
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t first = sites[i].firstEdge;
        if (first == VORONOI_NONE) continue;
        if (first >= capacity) return false;
        const uint8_t start = edges[first].start;
        uint8_t e = first, at = start, out = 0;
        int32_t n = 0;
        do {
            if (e >= capacity || ++n > capacity) return false;
            const VORONOIEDGE &edge = edges[e];
            if (edge.start != at || edge.face != i) return false;
            at = edge.end;
            out |= outside(vertices[at], b);
            e = edge.next;
        } while (e != first);
        if (at != start) return false;
        sound->extent[i] = out;
        if (out) sound->beyond[beyond++] = static_cast<uint8_t>(i);
    }
    sound->beyondCount = beyond;
    return true;
}

// Clips to one side the cells whose extent lies outside it.  Round a sound
// ring each edge starts where the one before it ended.
template <bool ALONGZ, bool BELOW>
bool clipSoundSide(VORONOI *v, int32_t bound, SOUND *sound) {
    constexpr uint8_t SIDE = sideBit<ALONGZ, BELOW>();
    const BOX b = box(v);  // no clip moves the box
    for (int32_t k = 0; k < sound->beyondCount; ++k) {
        const uint8_t i = sound->beyond[k];
        uint8_t &extent = sound->extent[i];
        if (!(extent & SIDE)) continue;
        const VORONOIEDGE *const edges = v->edges;
        const VORONOIVERTEX *const vertices = v->vertices;
        const uint8_t first = v->sites[i].firstEdge;
        uint8_t e = first, exit = VORONOI_NONE, entry = VORONOI_NONE;
        bool in0 = inside<ALONGZ, BELOW>(vertices[edges[first].start], bound);
        do {
            const VORONOIEDGE &edge = edges[e];
            const bool in1 = inside<ALONGZ, BELOW>(vertices[edge.end], bound);
            if (in0 != in1) (in0 ? exit : entry) = e;
            in0 = in1;
            e = edge.next;
        } while (e != first);
        if (exit == VORONOI_NONE && entry == VORONOI_NONE) continue;  // wholly inside
        if (exit == VORONOI_NONE || entry == VORONOI_NONE || !cutRing(v, i, ALONGZ, bound, exit, entry))
            return false;
        extent |= outside(v->vertices[v->vertexCount - 2], b) | outside(v->vertices[v->vertexCount - 1], b);
    }
    return true;
}

// Copies n records whose size is a whole number of 16-byte blocks, through
// SSE2 registers four blocks a step: a few hundred bytes to a few
// kilobytes, which the inlined string move would copy four bytes a step.
template <typename T>
void copyRecords(T *dst, const T *src, int32_t n) {
    static_assert(sizeof(T) % 16 == 0);
#if defined(__SSE2__)
    auto *d = reinterpret_cast<__m128i *>(dst);
    auto *s = reinterpret_cast<const __m128i *>(src);
    const int32_t blocks = n * static_cast<int32_t>(sizeof(T) / 16);
    int32_t i = 0;
    for (; i + 4 <= blocks; i += 4) {
        const __m128i b0 = _mm_loadu_si128(s + i), b1 = _mm_loadu_si128(s + i + 1);
        const __m128i b2 = _mm_loadu_si128(s + i + 2), b3 = _mm_loadu_si128(s + i + 3);
        _mm_storeu_si128(d + i, b0);
        _mm_storeu_si128(d + i + 1, b1);
        _mm_storeu_si128(d + i + 2, b2);
        _mm_storeu_si128(d + i + 3, b3);
    }
    for (; i < blocks; ++i) _mm_storeu_si128(d + i, _mm_loadu_si128(s + i));
#else
    std::memcpy(dst, src, sizeof(T) * n);
#endif
}

VORONOIEDGE *rebase(VORONOIEDGE *link, const VORONOI *src, VORONOI *dst) {
    return link ? &dst->edges[link - src->edges] : nullptr;
}

}  // namespace

const VORONOISIZE VORONOI_diagramSize[VORONOI_DIAGRAMS] = {
    {110, 125, 14}, {110, 125, 14}, {110, 125, 14}, {110, 125, 14}, {200, 250, 25}, {200, 250, 25}, {110, 125, 14},
};

int32_t voronoi_close(VORONOI *v) {
    if (v->state == VORONOI_CLOSED) return 0;
    if (v->state != VORONOI_OPEN) {
        v->state = VORONOI_INVALID;
        return 0;
    }
    // Side by side, each cell in turn; running out of budget leaves the rest
    // as they are.
    int32_t r;
    SOUND sound;
    if (surveySound(v, &sound)) {
        const bool done = clipSoundSide<false, false>(v, v->minX, &sound) && clipSoundSide<false, true>(v, v->maxX, &sound) &&
                          clipSoundSide<true, false>(v, v->minZ, &sound) && clipSoundSide<true, true>(v, v->maxZ, &sound);
        r = done ? CLIP_DONE : CLIP_FAILED;
    } else {
        int32_t budget = MAXCLIPEDGES;
        EXTENT extent[256];
        for (uint8_t i = 0; i < v->siteCount; ++i)
            if (v->sites[i].firstEdge != VORONOI_NONE) extent[i] = survey(v, i);
        r = clipSide<false, false>(v, v->minX, extent, &budget);
        if (r == CLIP_DONE) r = clipSide<false, true>(v, v->maxX, extent, &budget);
        if (r == CLIP_DONE) r = clipSide<true, false>(v, v->minZ, extent, &budget);
        if (r == CLIP_DONE) r = clipSide<true, true>(v, v->maxZ, extent, &budget);
    }
    if (r == CLIP_FAILED) {
        _voronoi_invalidate(v);
        return 0;
    }
    v->state = VORONOI_CLOSED;
    return 1;
}

int32_t voronoi_copy(const VORONOI *src, VORONOI *dst) {
    // Capacities are set only with the arrays, so a dst at least as large as
    // an allocated src has its own.
    if (!src->vertices || !src->edges || !src->sites || dst->siteCapacity < src->siteCapacity ||
        dst->edgeCapacity < src->edgeCapacity || dst->vertexCapacity < src->vertexCapacity) {
        dst->state = VORONOI_INVALID;
        return 0;
    }
    copyRecords(dst->sites, src->sites, src->siteCapacity);
    // Vertices are only appended, so the ones in use are all there is.
    copyRecords(dst->vertices, src->vertices, src->vertexCount);
    // The far sites to dst's last slots, the slots between them empty.
    int32_t shift = dst->siteCapacity - src->siteCapacity;
    int32_t farFrom = src->siteCapacity - 3;
    std::memmove(&dst->sites[farFrom + shift], &src->sites[farFrom], sizeof(VORONOISITE) * 3);
    for (int32_t i = farFrom; i < farFrom + shift; ++i) {
        dst->sites[i] = {};
        dst->sites[i].firstEdge = dst->sites[i].nearest = dst->sites[i].mark = VORONOI_NONE;
    }
    // The tail's layout is judged on dst's own edge count: that goes last.
    dst->vertexCount = src->vertexCount;
    dst->siteCount = src->siteCount;
    dst->state = src->state;
    dst->firstFarSite = src->firstFarSite;
    dst->maxX = src->maxX;
    dst->minX = src->minX;
    dst->maxZ = src->maxZ;
    dst->minZ = src->minZ;
    auto moveFar = [&](uint8_t &site) {
        if (site != VORONOI_NONE && site >= farFrom) site = static_cast<uint8_t>(site + shift);
    };
    // The edges ever taken are copied; the rest are the free list's tail,
    // edgeCount onward in order, which only needs its own indices and links.
    // The arrays in locals: each byte stored below could otherwise be a
    // header and force them to be read again.
    VORONOIEDGE *const edges = dst->edges;
    const VORONOIEDGE *const from = src->edges;
    const int32_t used = src->edgeCount, edgeCapacity = dst->edgeCapacity;
    copyRecords(edges, from, used);
    if (shift) {
        moveFar(dst->firstFarSite);
        for (int32_t i = 0; i < used; ++i) moveFar(edges[i].face);
        VORONOISITE *const sites = dst->sites;
        for (int32_t i = 0, n = dst->siteCapacity - 3; i < n; ++i) moveFar(sites[i].nearest);
    }
    // A link into src's edges moves by the distance between the two arrays.
    const uintptr_t apart = reinterpret_cast<uintptr_t>(edges) - reinterpret_cast<uintptr_t>(from);
    auto moved = [apart](VORONOIEDGE *link) {
        return link ? reinterpret_cast<VORONOIEDGE *>(reinterpret_cast<uintptr_t>(link) + apart) : nullptr;
    };
    // Of the edges copied only the free ones have links (a build takes an
    // edge with none), and those are the free list's head: every edge freed
    // goes in front, ahead of the tail.
    const VORONOIEDGE *e = src->freeHead;
    for (int32_t n = 0; e && n < used; ++n) {
        const int32_t i = static_cast<int32_t>(e - from);
        if (i < 0 || i >= used) break;
        edges[i].nextLink = moved(e->nextLink);
        edges[i].prevLink = moved(e->prevLink);
        e = e->nextLink;
    }
    dst->freeHead = rebase(src->freeHead, src, dst);
    dst->freeTail = rebase(src->freeTail, src, dst);
    if (used < edgeCapacity) {
        _voronoi_freeTail(dst, used);
        // The tail's first edge follows the last edge freed, or heads the list.
        VORONOIEDGE *const tail = edges + used;
        VORONOIEDGE *const before = used < src->edgeCapacity ? rebase(from[used].prevLink, src, dst) : dst->freeTail;
        tail->prevLink = before;
        if (before) {
            before->nextLink = tail;
        } else {
            dst->freeHead = tail;
        }
        dst->freeTail = &edges[edgeCapacity - 1];
    }
    dst->edgeCount = static_cast<uint8_t>(used);
    dst->tidyTail = 1;
    return 1;
}

int32_t voronoi_alloc(VORONOI *v, int32_t vertexCapacity, int32_t edgeCapacity, int32_t siteCapacity) {
    *v = {};
    auto inRange = [](int32_t n) { return n >= 1 && n <= 255; };
    if (!inRange(vertexCapacity) || !inRange(edgeCapacity) || !inRange(siteCapacity)) return 0;
    v->vertices = static_cast<VORONOIVERTEX *>(MEM_alloc("AI:voronoi", vertexCapacity * sizeof(VORONOIVERTEX), 0));
    v->edges = static_cast<VORONOIEDGE *>(MEM_alloc("AI:voronoi", edgeCapacity * sizeof(VORONOIEDGE), 0));
    v->sites = static_cast<VORONOISITE *>(MEM_alloc("AI:voronoi", siteCapacity * sizeof(VORONOISITE), 0));
    if (!v->vertices || !v->edges || !v->sites) {
        voronoi_free(v);
        return 0;
    }
    v->vertexCapacity = static_cast<uint8_t>(vertexCapacity);
    v->edgeCapacity = static_cast<uint8_t>(edgeCapacity);
    v->siteCapacity = static_cast<uint8_t>(siteCapacity);
    v->state = VORONOI_INVALID;
    return 1;
}

void voronoi_free(VORONOI *v) {
    MEM_free(v->vertices);
    MEM_free(v->edges);
    MEM_free(v->sites);
    *v = {};
}
