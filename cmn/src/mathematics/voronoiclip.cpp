// Closing a diagram against its box, copying one diagram into another, and
// the diagrams' storage.
#include <cstdint>
#include <cstring>

#include "cmn/src/mathematics/voronoi.h"
#include "cmn/src/mathematics/voronoipriv.h"
#include "core/mem.h"

namespace {

constexpr int32_t ONE = 0x10000;
constexpr int32_t MAXCLIPEDGES = 5000;  // edges one closing visits

// One side of the box: x >= minX, x <= maxX, z >= minZ, z <= maxZ.  The
// side is a template argument so that the walk's test is one comparison.
template <bool ALONGZ, bool BELOW>  // a line of constant z; inside is at or below the bound
bool inside(const VORONOIVERTEX &p, int32_t bound) {
    const int32_t c = ALONGZ ? p.z : p.x;
    return BELOW ? c <= bound : c >= bound;
}

// A vertex where the edge's line meets the side; 255 when the array is full.
[[gnu::always_inline]] inline uint8_t clipEdge(VORONOI *v, bool alongZ, int32_t bound, const VORONOIEDGE &e) {
    if (alongZ) return _voronoi_addVertex(v, _voronoi_evalLineX(&e, bound), bound);
    return _voronoi_addVertex(v, bound, _voronoi_evalLineY(&e, bound));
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
    if (exit == VORONOI_NONE || entry == VORONOI_NONE) return CLIP_FAILED;
    uint8_t p = clipEdge(v, ALONGZ, bound, v->edges[exit]);
    if (p == VORONOI_NONE) return CLIP_FAILED;
    v->edges[exit].end = p;
    uint8_t q = clipEdge(v, ALONGZ, bound, v->edges[entry]);
    if (q == VORONOI_NONE) return CLIP_FAILED;
    v->edges[entry].start = q;
    const VORONOIVERTEX &a = v->vertices[p], &b = v->vertices[q];
    uint8_t box = a.x == b.x ? _voronoi_addEdge(v, site, p, q, ONE, 0, a.x) : _voronoi_addEdge(v, site, p, q, 0, ONE, a.z);
    if (box == VORONOI_NONE) return CLIP_FAILED;
    VORONOIEDGE &edge = v->edges[box];
    edge.prev = exit;
    edge.next = entry;
    v->edges[exit].next = box;
    v->edges[entry].prev = box;
    // The ring now runs from the entry edge to the exit edge, then the box edge.
    extend(extent, v->vertices[p]);
    extend(extent, v->vertices[q]);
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
    EXTENT extent[256];
    for (uint8_t i = 0; i < v->siteCount; ++i)
        if (v->sites[i].firstEdge != VORONOI_NONE) extent[i] = survey(v, i);
    int32_t budget = MAXCLIPEDGES;
    // Side by side, each cell in turn; running out of budget leaves the rest
    // as they are.
    int32_t r = clipSide<false, false>(v, v->minX, extent, &budget);
    if (r == CLIP_DONE) r = clipSide<false, true>(v, v->maxX, extent, &budget);
    if (r == CLIP_DONE) r = clipSide<true, false>(v, v->minZ, extent, &budget);
    if (r == CLIP_DONE) r = clipSide<true, true>(v, v->maxZ, extent, &budget);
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
    std::memcpy(dst->sites, src->sites, sizeof(VORONOISITE) * src->siteCapacity);
    // Vertices are only appended, so the ones in use are all there is.
    std::memcpy(dst->vertices, src->vertices, sizeof(VORONOIVERTEX) * src->vertexCount);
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
    std::memcpy(edges, from, sizeof(VORONOIEDGE) * used);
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
