#include "cmn/src/mathematics/voronoi.h"

#include <cstddef>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "cmn/src/mathematics/voronoipriv.h"
#include "core/intmath.h"

namespace {

constexpr int32_t ONE = 0x10000;
// Half the side of the square about a vertex within which a line counts as
// passing through it (0.1 units).
constexpr int32_t TOLERANCE = 0x1999;
constexpr int32_t CELLSCAN = 200;     // edges scanned per cell
constexpr int32_t MAXSTEPS = 2000;    // edges walked around one new cell
constexpr int32_t MAXDELETIONS = 300;  // edges deleted by one insertion
// The far sites: 16.16 factors of the larger pitch side.
constexpr int32_t FARTOP = 0x21F0E;   // 2.121307
constexpr int32_t FARSIDE = 0x1D645;  // 1.836990
constexpr int32_t FARLOW = 0x10F87;   // 1.060654
// The largest pitch side whose far-site rays (five times it) fit 16.16.
constexpr int32_t MAXPITCH = 6553;

struct LINE {
    int32_t a, b, c;
};

int32_t abs32(int32_t x) { return x < 0 ? -x : x; }

#if defined(__i386__)
// n / d for a quotient known to fit 32 bits: one 64-by-32 division.
inline int32_t divide32(int64_t n, int32_t d) {
    int32_t q, r;
    __asm__("idivl %4"
            : "=a"(q), "=d"(r)
            : "a"(static_cast<uint32_t>(n)), "d"(static_cast<uint32_t>(static_cast<uint64_t>(n) >> 32)), "rm"(d)
            : "cc");
    return q;
}
#endif

// n / d truncated, as the 64-bit division gives it.  When d fits 32 bits and
// the quotient is known to as well, one 64-by-32 division does it instead of
// the library's 64-by-64 routine.
int64_t divide(int64_t n, int64_t d) {
#if defined(__i386__)
    const uint64_t an = n < 0 ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
    const uint64_t ad = d < 0 ? 0 - static_cast<uint64_t>(d) : static_cast<uint64_t>(d);
    if (ad != 0 && ad < 0x80000000u && an < (ad << 31)) return divide32(n, static_cast<int32_t>(d));
#endif
    return n / d;
}

// 16.16 a / b, as fixeddiv gives it.
int32_t quotient(int32_t a, int32_t b) { return static_cast<int32_t>(divide(static_cast<int64_t>(a) * ONE, b)); }

// fixmul's rounded product, from one 32-by-32 multiplication: the compiler
// otherwise forms a full 64-bit product for a factor that came out of a
// division.  The rounding and the shift are made on the register pair too:
// bits 16 to 47 of the product plus one half are the low word fixmul keeps.
inline int32_t roundedProduct(int32_t a, int32_t b) {
#if defined(__i386__)
    int32_t r;
    uint32_t hi;
    __asm__(
        "imull %3\n\t"
        "addl $0x8000, %0\n\t"
        "adcl $0, %1\n\t"
        "shrdl $16, %1, %0"
        : "=a"(r), "=&d"(hi)
        : "0"(a), "rm"(b)
        : "cc");
    return r;
#else
    return fixmul(a, b);
#endif
}

// A bisector and the side of it on which its first site lies (see
// cellBisector).
struct BISECTOR {
    LINE l;
    int32_t side;
    int32_t span;  // |a| + |b|
};

// Perpendicular bisector of two distinct sites, the larger of |a| and |b|
// exactly 1.0 (the other is a quotient of a smaller magnitude by a larger
// one, truncated, so at most 1.0 too).  The 16.16 differences are whole
// units: while they fit 15 bits the slope is their 32-bit quotient, the one
// the 16.16 division gives.
BISECTOR wideBisector(int32_t px, int32_t pz, int32_t qx, int32_t qz) {
    const int32_t ax = px * ONE, az = pz * ONE;
    const int32_t dx = qx * ONE - ax, dz = qz * ONE - az;
    const int32_t ux = qx - px, uz = qz - pz;
    const bool small = abs32(ux) < 0x8000 && abs32(uz) < 0x8000;
    const int32_t mx = ax + (dx >> 1), mz = az + (dz >> 1);
    if (abs32(dz) < abs32(dx)) {
        const int32_t b = small ? uz * ONE / ux : quotient(dz, dx);
        return {{ONE, b, mx + roundedProduct(b, mz)}, dx < 0 ? 1 : -1, ONE + abs32(b)};
    }
    const int32_t a = small && uz != 0 ? ux * ONE / uz : quotient(dx, dz);
    return {{a, ONE, roundedProduct(a, mx) + mz}, dz < 0 ? 1 : -1, abs32(a) + ONE};
}

// The same for the offsets that fit 15 bits, as every site pair in the box
// or with a far site has: then the 16.16 differences are the offsets times
// 1.0 exactly (no wrap), so their halves, signs and the larger of their
// magnitudes are read off the offsets.  Inlined: the insertion forms one for
// every cell it cuts, and the call and the record returned through memory
// cost more than the registers it takes.
[[gnu::always_inline]] inline BISECTOR perpBisector(int32_t px, int32_t pz, int32_t qx, int32_t qz) {
    const int32_t ux = qx - px, uz = qz - pz;
    const int32_t absX = abs32(ux), absZ = abs32(uz);
    if (absX >= 0x8000 || absZ >= 0x8000) return wideBisector(px, pz, qx, qz);
    const int32_t mx = px * ONE + ux * (ONE / 2), mz = pz * ONE + uz * (ONE / 2);
    if (absZ < absX) {
        const int32_t b = uz * ONE / ux;
        return {{ONE, b, mx + roundedProduct(b, mz)}, ux < 0 ? 1 : -1, ONE + abs32(b)};
    }
    // Both offsets 0 (one place) divides by 0, as the 16.16 division would.
    const int32_t a = uz != 0 ? ux * ONE / uz : quotient(0, 0);
    return {{a, ONE, roundedProduct(a, mx) + mz}, uz < 0 ? 1 : -1, abs32(a) + ONE};
}

LINE siteBisector(const VORONOI *v, uint8_t s, uint8_t t) {
    const VORONOISITE &p = v->sites[s], &q = v->sites[t];
    return perpBisector(p.x, p.z, q.x, q.z).l;
}

// A line and what the side test of every vertex against it shares: the
// walks test many vertices against one line.
// The test at the vertex is made in double precision, where it is exact:
// with |a| and |b| at most 2^16 and the coordinates 32-bit, each product
// a x is a whole number below 2^47 in magnitude and their sum below 2^48,
// as are the bounds (c below 2^31 times 2^16, the reach below 2^30), all
// within the 53 bits of a double; so every value and comparison is the
// 64-bit integer one, in fewer instructions than the 64-bit products and
// compares take on this processor.
struct SIDETEST {
    LINE l;
    int32_t sideS;  // +1 or -1: the side of the line that counts as +1
    // l.a and l.b times sideS, and c at 32.32 plus and minus the square's
    // reach (with a unit for the rounding), both times sideS: sideS (a x +
    // b z) beyond them clears the square.  Negating is exact, so each
    // comparison is the one on the line itself with the sides swapped.
#if defined(__SSE2__)
    __m128d ab;  // a, b: both products formed at once
#else
    double a, b;
#endif
    double above, below;
};

// The bounds are formed in double precision too (exactly, while the test
// applies; a 64-bit integer takes many instructions to convert here).  It
// applies to every bisector: neither coefficient exceeds 1.0.
[[gnu::always_inline]] inline SIDETEST sideTest(const BISECTOR &r) {
    const LINE &l = r.l;
    const double reach = static_cast<double>(r.span) * TOLERANCE + (ONE + 1);
    const double c = static_cast<double>(l.c) * ONE;
#if defined(__SSE2__)
    auto pair = [](double a, double b) { return _mm_set_pd(b, a); };
#else
    auto pair = [](double a, double b) { return std::pair{a, b}; };
#endif
    const auto ab = r.side > 0 ? pair(l.a, l.b) : pair(-static_cast<double>(l.a), -static_cast<double>(l.b));
    SIDETEST t;
    t.l = l;
    t.sideS = r.side > 0 ? 1 : -1;
#if defined(__SSE2__)
    t.ab = ab;
#else
    t.a = ab.first, t.b = ab.second;
#endif
    t.above = r.side > 0 ? c + reach : reach - c;
    t.below = r.side > 0 ? c - reach : -(c + reach);
    return t;
}

// a x + b z at the vertex, times the side: exact, so the two products may
// be formed side by side from the vertex's x and z (adjacent words).
static_assert(offsetof(VORONOIVERTEX, z) == offsetof(VORONOIVERTEX, x) + 4);
[[gnu::always_inline]] inline double sideValue(const VORONOIVERTEX &p, const SIDETEST &t) {
#if defined(__SSE2__)
    const __m128d xz = _mm_cvtepi32_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(&p.x)));
    const __m128d products = _mm_mul_pd(xz, t.ab);
    return _mm_cvtsd_f64(_mm_add_sd(products, _mm_unpackhi_pd(products, products)));
#else
    return t.a * static_cast<double>(p.x) + t.b * static_cast<double>(p.z);
#endif
}

// +1 or -1 when the whole tolerance square about the vertex lies on that side
// of the line (times the test's sideS), 0 when the line passes through it.
// The corners share their two x and two z terms: the smallest and largest of
// the four sums are the smaller and larger terms added.
// Each rounded product is within half a unit of the exact one, so when the
// exact value at the vertex clears the square's reach by more than a unit
// the rounded corners all lie on its side and need not be formed.  The test
// at the vertex is inlined (the insertion walks make it for nearly every
// vertex they pass), the corners, formed for about one vertex in 700, are
// not: so the walks keep their registers and read the vertex straight into
// the conversions.
[[gnu::noinline]] int32_t cornerSide(const VORONOIVERTEX &p, const SIDETEST &t);
[[gnu::always_inline]] inline int32_t vertexSide(const VORONOIVERTEX &p, const SIDETEST &t) {
    const double centre = sideValue(p, t);
    if (centre > t.above) return 1;
    if (centre < t.below) return -1;
    return cornerSide(p, t);
}

int32_t cornerSide(const VORONOIVERTEX &p, const SIDETEST &t) {
    const LINE &l = t.l;
    const int64_t ax0 = fixmul(l.a, p.x - TOLERANCE), ax1 = fixmul(l.a, p.x + TOLERANCE);
    const int64_t bz0 = fixmul(l.b, p.z - TOLERANCE), bz1 = fixmul(l.b, p.z + TOLERANCE);
    const bool ax = ax0 < ax1, bz = bz0 < bz1;
    if ((ax ? ax0 : ax1) + (bz ? bz0 : bz1) - l.c > 0) return t.sideS;
    if ((ax ? ax1 : ax0) + (bz ? bz1 : bz0) - l.c < 0) return -t.sideS;
    return 0;
}

// Crossing of two lines; 0 when they are parallel or cross beyond the range
// of the coordinates.
// The determinant and both numerators are differences of two 32-bit
// values, so their magnitudes fit 32 bits unsigned (the low word of the
// 64-bit magnitude).  While |det| is below 2^31 and each |n| below
// |det| 2^15, (n 2^16) / det fits 32 bits: the divisions are the ones
// divide makes, and the limits are tested on 32-bit quotients.
// Nearly every line has a coefficient of exactly 1.0 (a bisector's larger
// one, a box edge's), and fixmul by 1.0 gives the other factor itself: for
// such pairs the products by it are left out.
struct CROSSTERMS {
    int64_t det, nx, nz;
};
[[gnu::always_inline]] inline CROSSTERMS crossTerms(const LINE &p, const LINE &q) {
    using W = int64_t;
    if (p.a == ONE) {
        if (q.a == ONE) return {W(q.b) - p.b, W(fixmul(p.c, q.b)) - fixmul(q.c, p.b), W(q.c) - p.c};
        if (q.b == ONE) return {W(ONE) - fixmul(q.a, p.b), W(p.c) - fixmul(q.c, p.b), W(q.c) - fixmul(q.a, p.c)};
    } else if (p.b == ONE) {
        if (q.b == ONE) return {W(p.a) - q.a, W(p.c) - q.c, W(fixmul(p.a, q.c)) - fixmul(q.a, p.c)};
        if (q.a == ONE) return {W(fixmul(p.a, q.b)) - ONE, W(fixmul(p.c, q.b)) - q.c, W(fixmul(p.a, q.c)) - p.c};
    }
    return {W(fixmul(p.a, q.b)) - fixmul(q.a, p.b), W(fixmul(p.c, q.b)) - fixmul(q.c, p.b),
            W(fixmul(p.a, q.c)) - fixmul(q.a, p.c)};
}

// The crossing from its determinant and numerators by 64-bit divisions; 0
// beyond the range of the coordinates.  Out of line: the walks' crossings
// nearly always fit the 32-bit divisions.
[[gnu::noinline]] int32_t wideCrossing(int64_t det, int64_t nx, int64_t nz, int32_t *x, int32_t *z) {
    constexpr int64_t LIMIT = 0x7FFF0000;
    int64_t qx = divide(nx * ONE, det), qz = divide(nz * ONE, det);
    if (qx > LIMIT || qx < -LIMIT || qz > LIMIT || qz < -LIMIT) return 0;
    *x = static_cast<int32_t>(qx);
    *z = static_cast<int32_t>(qz);
    return 1;
}

[[gnu::always_inline]] inline int32_t intersect(const LINE &p, const LINE &q, int32_t *x, int32_t *z) {
    const CROSSTERMS t = crossTerms(p, q);
    const int64_t det = t.det, nx = t.nx, nz = t.nz;
    if (det == 0) return 0;
    constexpr int64_t LIMIT = 0x7FFF0000;
#if defined(__i386__)
    auto low = [](int64_t v) {
        const uint32_t w = static_cast<uint32_t>(v);
        return v < 0 ? 0u - w : w;
    };
    const uint32_t ad = low(det);
    auto fits = [ad](uint32_t an) { return ad >= (1u << 17) || an < (ad << 15); };
    if (ad < 0x80000000u && fits(low(nx)) && fits(low(nz))) {
        const int32_t d = static_cast<int32_t>(det);
        const int32_t qx = divide32(nx * ONE, d), qz = divide32(nz * ONE, d);
        constexpr int32_t LIMIT32 = static_cast<int32_t>(LIMIT);
        if (qx > LIMIT32 || qx < -LIMIT32 || qz > LIMIT32 || qz < -LIMIT32) return 0;
        *x = qx;
        *z = qz;
        return 1;
    }
#endif
    return wideCrossing(det, nx, nz, x, z);
}

LINE edgeLine(const VORONOIEDGE &e) { return {e.a, e.b, e.c}; }

int32_t siteDist(const VORONOI *v, uint8_t s, uint8_t t) {
    int32_t dx = v->sites[s].x - v->sites[t].x, dz = v->sites[s].z - v->sites[t].z;
    return dx * dx + dz * dz;
}

void writeSite(VORONOI *v, uint8_t slot, int32_t x, int32_t z, uint8_t kind, PLAYER *owner) {
    VORONOISITE &s = v->sites[slot];
    s.firstEdge = VORONOI_NONE;
    s.x = static_cast<int16_t>(x);
    s.z = static_cast<int16_t>(z);
    s.kind = kind;
    s.owner = owner;
    s.nearest = VORONOI_NONE;
    s.mark = VORONOI_NONE;
}

void deleteEdge(VORONOI *v, uint8_t i) {
    VORONOIEDGE *e = &v->edges[i];
    e->face = VORONOI_NONE;
    e->prevLink = nullptr;
    e->nextLink = v->freeHead;
    if (v->freeHead) {
        v->freeHead->prevLink = e;
    } else {
        v->freeTail = e;
    }
    v->freeHead = e;
}

// A site's place as one word, z in the high half: x and z lie side by side.
static_assert(offsetof(VORONOISITE, z) == offsetof(VORONOISITE, x) + 2);
inline int32_t placeWord(const VORONOISITE &site) {
    int32_t w;
    std::memcpy(&w, &site.x, sizeof w);
    return w;
}

#if defined(__SSE2__)
using PLACE = __m128i;
inline PLACE place(const VORONOISITE &site) { return _mm_cvtsi32_si128(placeWord(site)); }
// The squared distance of two places.
// The offset is taken from q, so that p's register is only read.
inline int32_t squaredDistance(PLACE p, const VORONOISITE &q) {
    const __m128i offset = _mm_sub_epi16(place(q), p);
    return _mm_cvtsi128_si32(_mm_madd_epi16(offset, offset));
}
#else
using PLACE = const VORONOISITE *;
inline PLACE place(const VORONOISITE &site) { return &site; }
inline int32_t squaredDistance(PLACE p, const VORONOISITE &q) {
    const int32_t dx = p->x - q.x, dz = p->z - q.z;
    return dx * dx + dz * dz;
}
#endif

// The greedy walk from the first far site to the site nearest to s; 255 when
// a cell's ring is longer than the scan allows.
// The squared distances are formed both halves at once, in 16 bits: every
// site with a cell lies within 2^14 units of the middle (in the box, or a far
// site) and s in the box, so each difference fits 16 bits signed and the sum
// of the squares 31 bits, as in the 32-bit arithmetic it replaces.  Out of
// line: inlined into the insertion's entry its walk spilled more of what it
// keeps.
[[gnu::noinline]] uint8_t nearestFace(const VORONOI *v, uint8_t s) {
    const VORONOIEDGE *const edges = v->edges;
    const VORONOISITE *const sites = v->sites;
    const uint32_t edgeCapacity = v->edgeCapacity, siteCapacity = v->siteCapacity;
    const PLACE at = place(sites[s]);
    uint8_t cur = v->firstFarSite;
    int32_t best = siteDist(v, s, cur);
    for (;;) {
        uint8_t candidate = VORONOI_NONE;
        const uint32_t first = sites[cur].firstEdge;
        uint32_t e = first;
        int32_t left = CELLSCAN;
        do {
            if (e >= edgeCapacity || --left < 0) return VORONOI_NONE;
            const VORONOIEDGE &edge = edges[e];
            const uint32_t t = edge.twin;
            if (t < edgeCapacity) {
                const uint32_t nb = edges[t].face;
                // The cell the walk came from is farther than this one, so
                // it is never taken again and needs no test of its own.
                if (nb < siteCapacity) {
                    // best is never 0 (a site at distance 0 ends the walk),
                    // so a site at distance 0 is always below it.
                    const int32_t d = squaredDistance(at, sites[nb]);
                    if (d < best) {
                        if (d == 0) return static_cast<uint8_t>(nb);
                        best = d, candidate = static_cast<uint8_t>(nb);
                    }
                }
            }
            e = edge.next;
        } while (e != first);
        if (candidate == VORONOI_NONE) return cur;
        cur = candidate;
    }
}

// A point where the new cell's boundary passes from one neighbouring cell to
// the next (going counter-clockwise around the new site).  `before` is the
// last edge kept in the cell before it, which ends there; `after` the first
// edge kept in the cell after it, which starts there.  At a crossing inside
// an edge pair both are cut there; at an existing vertex they already end and
// start there.
struct CROSSING {
    uint8_t vertex;
    uint8_t before, after;
    uint8_t cellBefore, cellAfter;
    bool cut;
};

// The state of one insertion.
struct INSERTION {
    VORONOI *v;
    uint8_t site;
    uint8_t last;           // the cell across the new cell's first crossing
    // What the cuts change in v's header and the new site, kept here and
    // written back once when the insertion ends, however it ends (nothing
    // reads them before): the free list's head (each head taken but the last
    // has its link back cleared as the edge it becomes, so only the last
    // needs it), the edge count and the new cell's latest edge.
    VORONOIEDGE *freeHead;
    uint8_t edgeCount;
    uint8_t newEdge = VORONOI_NONE;
    uint8_t newEdges[256];  // the new cell's ring in order
    int32_t newCount = 0;
    uint8_t aside[MAXDELETIONS];  // edges to delete at the end
    int32_t asideCount = 0;
    int32_t steps = 0;
};

// Crossing inside edge e, whose cell lies before it: e and its twin are cut.
[[gnu::always_inline]] inline int32_t crossingThrough(const VORONOI *v, uint8_t e, int32_t x, int32_t z, CROSSING *out) {
    uint8_t t = v->edges[e].twin;
    if (t >= v->edgeCapacity) return 0;
    uint8_t p = _voronoi_addVertex(const_cast<VORONOI *>(v), x, z);
    if (p == VORONOI_NONE) return 0;
    *out = {p, e, t, v->edges[e].face, v->edges[t].face, true};
    return 1;
}

// Crossing at the start vertex of e, the first edge of its cell that the new
// cell takes.
int32_t crossingAtVertex(const VORONOI *v, uint8_t e, CROSSING *out) {
    const VORONOIEDGE &edge = v->edges[e];
    uint8_t t = edge.twin;
    if (t >= v->edgeCapacity || edge.prev >= v->edgeCapacity || v->edges[edge.prev].end != edge.start) return 0;
    uint8_t after = v->edges[t].next;
    if (after >= v->edgeCapacity || v->edges[after].start != edge.start) return 0;
    *out = {edge.start, edge.prev, after, edge.face, v->edges[t].face, false};
    return 1;
}

// Crossing at the end vertex of e, passing into the cell across e.
int32_t crossingAtCorner(const VORONOI *v, uint8_t e, CROSSING *out) {
    const VORONOIEDGE &edge = v->edges[e];
    uint8_t t = edge.twin;
    if (t >= v->edgeCapacity) return 0;
    *out = {edge.end, e, t, edge.face, v->edges[t].face, false};
    return 1;
}

// The crossing where the bisector l enters (exit false) or leaves a cell
// through edge e of its ring, at a vertex or inside the edge.  Inlined for
// each, so that each is formed knowing which it is.
[[gnu::always_inline]] inline int32_t ringCrossing(const VORONOI *v, const LINE &l, uint8_t e, bool atVertex, bool exit,
                                                   CROSSING *dst) {
    const VORONOIEDGE &edge = v->edges[e];
    if (atVertex) {
        // An exit at the start of the edge, or an entry at its end: the
        // crossing belongs to the cell across the edge.
        uint8_t first = exit ? e : edge.twin;
        return first < v->edgeCapacity && crossingAtVertex(v, first, dst);
    }
    int32_t x, z;
    if (!intersect(edgeLine(edge), l, &x, &z)) return 0;
    uint8_t before = exit ? e : edge.twin;
    return before < v->edgeCapacity && crossingThrough(v, before, x, z, dst);
}

// Finds where the bisector l of the new site and the cell's site enters and
// leaves the cell (the new site lies on its side r.side).
int32_t faceIntersect(INSERTION &ins, uint8_t cell, const BISECTOR &r, CROSSING *in, CROSSING *out) {
    const LINE &l = r.l;
    VORONOI *v = ins.v;
    // The arrays and capacity in locals: the crossings stored below could
    // otherwise be the header and force them to be read again.
    const VORONOIEDGE *const edges = v->edges;
    const VORONOIVERTEX *const vertices = v->vertices;
    const int32_t edgeCapacity = v->edgeCapacity;
    const SIDETEST test = sideTest(r);
    uint8_t first = v->sites[cell].firstEdge, e = first;
    int32_t scanned = 0;
    // The edge the ring enters through and the one it leaves through, each
    // with whether it does so at a vertex; a third crossing fails.
    int32_t crossings = 0, exits = 0;
    uint8_t entryEdge = VORONOI_NONE, exitEdge = VORONOI_NONE;
    bool entryAtVertex = false, exitAtVertex = false;
    // An edge usually starts where the one before it ended: that side is
    // known already.
    uint8_t lastEnd = VORONOI_NONE;
    int32_t lastSide = 0;
    do {
        if (e >= edgeCapacity || ++scanned > CELLSCAN) return 0;
        const VORONOIEDGE &edge = edges[e];
        int32_t cs = edge.start == lastEnd ? lastSide : vertexSide(vertices[edge.start], test);
        int32_t ce = vertexSide(vertices[edge.end], test);
        lastEnd = edge.end;
        lastSide = ce;
        if ((cs > 0) != (ce > 0)) {
            if (++crossings > 2) return 0;
            if (ce > 0) {
                ++exits, exitEdge = e, exitAtVertex = cs == 0;
            } else {
                entryEdge = e, entryAtVertex = ce == 0;
            }
        }
        e = edge.next;
    } while (e != first);
    // One exit and one entry.
    if (crossings != 2 || exits != 1) return 0;
    // The entry first, so that its vertex is V1.
    return ringCrossing(v, l, entryEdge, entryAtVertex, false, in) && ringCrossing(v, l, exitEdge, exitAtVertex, true, out);
}

// Finds where the bisector leaves the cell, walking its ring from the edge
// at which the new cell's boundary entered it.
// The walk stores nothing until it leaves: the arrays, the capacity and the
// step count are kept in locals, and the steps taken written back on leaving
// (a failed walk fails the whole insertion, so only a found one counts).
int32_t faceIntersect2(INSERTION &ins, const CROSSING &in, const BISECTOR &r, CROSSING *out) {
    const LINE &l = r.l;
    VORONOI *v = ins.v;
    const VORONOIEDGE *const edges = v->edges;
    const VORONOIVERTEX *const vertices = v->vertices;
    const int32_t edgeCapacity = v->edgeCapacity;
    const int32_t stepsBefore = ins.steps, budget = MAXSTEPS - stepsBefore;
    // Both the ring's scan and the insertion's step budget end the walk.
    const int32_t limit = budget < CELLSCAN ? budget : CELLSCAN;
    const SIDETEST test = sideTest(r);
    const uint32_t entry = in.after;
    // Every later edge is a next link already checked.
    if (entry >= static_cast<uint32_t>(edgeCapacity)) return 0;
    // The side of the edge's start: past the first edge it was tested as the
    // end of the edge before or as the point the ring resumes at.  The walk
    // itself keeps only the edge, that side and the count: what leaving
    // needs is read again once it leaves.
    uint32_t e = entry;
    int32_t startSide = 0, scanned = 0;
    for (;;) {
        if (scanned >= limit) return 0;
        const VORONOIEDGE &edge = edges[e];
        const int32_t endSide = vertexSide(vertices[edge.end], test);
        if (endSide > 0) break;
        const uint32_t n = edge.next;
        if (n >= static_cast<uint32_t>(edgeCapacity)) return 0;
        ++scanned;
        // Round the whole ring: the bisector runs within the tolerance of the
        // corner where the entry edge began, and leaves through that corner.
        if (n == entry) {
            ins.steps = stepsBefore + scanned;
            return in.cut && edge.end == edges[n].start && endSide == 0 && crossingAtCorner(v, static_cast<uint8_t>(e), out);
        }
        // The open side of a far cell: the bisector must not leave through it.
        const uint8_t resume = edges[n].start;
        startSide = endSide;
        if (resume != edge.end) {
            startSide = vertexSide(vertices[resume], test);
            if (startSide > 0) return 0;
        }
        e = n;
    }
    ins.steps = stepsBefore + scanned + 1;
    if (e == entry) return 0;  // the cells touch only at a point
    const VORONOIEDGE &edge = edges[e];
    if (startSide == 0) {
        // Through the vertex into the cell across e, unless that cell was
        // cut already: then the vertex lies within the tolerance of a
        // crossing still to come, reached across e's predecessor.
        uint8_t t = edge.twin, p = edge.prev;
        uint8_t across = t < v->edgeCapacity ? v->edges[t].face : uint8_t{VORONOI_NONE};
        if (across != ins.last && across < v->siteCapacity && v->sites[across].mark == ins.site)
            return p < v->edgeCapacity && v->edges[p].end == edge.start && crossingAtCorner(v, p, out);
        return crossingAtVertex(v, static_cast<uint8_t>(e), out);
    }
    int32_t x, z;
    return intersect(edgeLine(edge), l, &x, &z) && crossingThrough(v, static_cast<uint8_t>(e), x, z, out);
}

// No edge is set aside twice: only the one cut of its own cell sets it
// aside (an edge has one face, and each cell is cut once), and a walk round
// that cell's ring which came back to an edge would go round the same edges
// again without reaching the kept one, so the scan's limit fails it first,
// as would any other check (the walk writes nothing to the diagram).
int32_t setAside(INSERTION &ins, uint8_t e) {
    if (ins.asideCount == MAXDELETIONS) return 0;
    ins.aside[ins.asideCount++] = e;
    return 1;
}

// Gives the new cell the part of `cell` between the crossings in and out: the
// edges beyond them are set aside, the crossed edges cut, and an edge pair on
// the bisector l joins the two crossings.
// The diagram's arrays, the crossings and the line are read into locals
// first: every byte stored could otherwise be v's header and force them to be
// read again.
[[gnu::always_inline]] inline int32_t cutCell(INSERTION &ins, uint8_t cell, const CROSSING &in, const CROSSING &out, const LINE &l) {
    VORONOI *const v = ins.v;
    VORONOIEDGE *const edges = v->edges;
    VORONOIVERTEX *const vertices = v->vertices;
    VORONOISITE *const sites = v->sites;
    const int32_t edgeCapacity = v->edgeCapacity;
    const uint8_t site = ins.site;
    const uint8_t firstKept = in.after, lastKept = out.before, from = in.vertex, to = out.vertex;
    const bool cutIn = in.cut;
    const LINE line = l;
    VORONOIEDGE &first = edges[firstKept], &last = edges[lastKept];
    if (firstKept == lastKept || first.face != cell || last.face != cell) return 0;
    uint8_t e = last.next;
    for (int32_t n = 0; e != firstKept; ++n) {
        if (n == CELLSCAN || e >= edgeCapacity || edges[e].face != cell || !setAside(ins, e)) return 0;
        e = edges[e].next;
    }
    // An uncut crossing's edge before it ends there already.
    if (cutIn) first.start = from;
    last.end = to;
    // The pair are the free list's first two edges, taken as two calls of
    // _voronoi_addEdge would take them, the header read and written once: a
    // list of one edge gives it to the new cell, and the cut fails.
    VORONOIEDGE *const ne = ins.freeHead;
    if (!ne) return 0;
    VORONOIEDGE *const nt = ne->nextLink;
    const uint8_t ni = static_cast<uint8_t>(ne - edges);
    uint8_t count = ins.edgeCount;
    if (ni >= count) count = static_cast<uint8_t>(ni + 1);
    ins.newEdge = ni;
    if (!nt) {
        _voronoi_makeEdge(ne, site, from, to, line.a, line.b, line.c);
        ins.freeHead = nullptr;
        vertices[from].edge = vertices[to].edge = ni;
        ins.edgeCount = count;
        return 0;
    }
    const uint8_t ti = static_cast<uint8_t>(nt - edges);
    if (ti >= count) count = static_cast<uint8_t>(ti + 1);
    ins.freeHead = nt->nextLink;
    // Each of the pair written once with its final neighbours and twin (the
    // new cell's ring is closed at the end).
    _voronoi_setEdge(ne, site, from, to, VORONOI_NONE, VORONOI_NONE, ti, line.a, line.b, line.c);
    _voronoi_setEdge(nt, cell, to, from, firstKept, lastKept, ni, line.a, line.b, line.c);
    sites[cell].firstEdge = ti;
    vertices[from].edge = vertices[to].edge = ti;
    ins.edgeCount = count;
    last.next = ti;
    first.prev = ti;
    sites[cell].mark = site;
    ins.newEdges[ins.newCount++] = ni;
    return 1;
}

// Bisector of the new site and a cell's site, and the side of it on which
// the new site lies: the sign of a x + b z - c there, read off the offset
// (dx, dz) to the cell's site along the axis whose coefficient is 1.0.  With
// a = 1.0 the value is -dx/2 + (fixmul(b, z) - fixmul(b, mid z)): the two
// roundings keep the bracket within one 16.16 unit of -b dz/2, which never
// has the sign of dx (b is dz/dx truncated, or 0), while |dx/2| is at least
// half a whole unit; so the value is non-zero with the sign of -dx.  With
// b = 1.0 likewise the sign of -dz.  (c itself cannot wrap: every site lies
// under 2^14 units from the middle, the far sites included.)
[[gnu::always_inline]] inline BISECTOR cellBisector(const VORONOI *v, uint8_t site, uint8_t cell) {
    const VORONOISITE &p = v->sites[site], &q = v->sites[cell];
    return perpBisector(p.x, p.z, q.x, q.z);
}

// Cuts the new site's cell out of its neighbours (steps around the cell from
// the nearest one); 0 on failure.
[[gnu::always_inline]] inline int32_t cutCells(INSERTION &ins, uint8_t nearest) {
    VORONOI *const v = ins.v;
    const uint8_t site = ins.site;
    BISECTOR r = cellBisector(v, site, nearest);
    CROSSING first, cur;
    if (!faceIntersect(ins, nearest, r, &first, &cur) || !cutCell(ins, nearest, first, cur, r.l)) return 0;
    uint8_t last = ins.last = first.cellBefore;
    if (last == nearest) return 0;
    for (;;) {
        uint8_t cell = cur.cellAfter;
        if (cell >= v->siteCapacity || cell == site) return 0;
        r = cellBisector(v, site, cell);
        if (cell == last) return cutCell(ins, cell, cur, first, r.l);
        if (v->sites[cell].mark == site) return 0;  // met again before closing
        CROSSING out;
        if (!faceIntersect2(ins, cur, r, &out) || !cutCell(ins, cell, cur, out, r.l)) return 0;
        cur = out;
    }
}

// Cuts the new site's cell out of its neighbours and deletes what it
// covered; 0 on failure.
int32_t insertCell(VORONOI *v, uint8_t site, uint8_t nearest) {
    INSERTION ins;
    ins.v = v;
    ins.site = site;
    VORONOIEDGE *const head = ins.freeHead = v->freeHead;
    ins.edgeCount = v->edgeCount;
    const int32_t cut = cutCells(ins, nearest);
    // The header as the cuts would have left it taking their edges from it.
    v->edgeCount = ins.edgeCount;
    if (ins.freeHead != head) {
        v->freeHead = ins.freeHead;
        if (ins.freeHead) {
            ins.freeHead->prevLink = nullptr;
        } else {
            v->freeTail = nullptr;
        }
    }
    if (ins.newEdge != VORONOI_NONE) v->sites[site].firstEdge = ins.newEdge;
    if (!cut) return 0;
    // Close the new ring: each edge between its neighbours in the list, the
    // last and the first joined.
    VORONOIEDGE *const edges = v->edges;
    const int32_t count = ins.newCount;
    for (int32_t i = 0, prev = count - 1; i < count; prev = i++) {
        const uint8_t cur = ins.newEdges[i], before = ins.newEdges[prev];
        edges[cur].prev = before;
        edges[before].next = cur;
    }
    for (int32_t i = 0; i < ins.asideCount; ++i) deleteEdge(v, ins.aside[i]);
    return 1;
}

}  // namespace

namespace {
// Edges from..to-1 made free and linked in order, the first one's link back
// cleared and each one's link on to the next; returns the last (nullptr
// when there are none).
VORONOIEDGE *linkFree(VORONOIEDGE *edges, int32_t from, int32_t to) {
    VORONOIEDGE *prev = nullptr;
    for (int32_t i = from; i < to; ++i) {
        VORONOIEDGE &e = edges[i];
        e.face = VORONOI_NONE;
        e.index = static_cast<uint8_t>(i);
        e.spare = 0;
        e.prevLink = prev;
        e.nextLink = &e + 1;
        prev = &e;
    }
    return prev;
}
}  // namespace

void _voronoi_freeFrom(VORONOIEDGE *edges, int32_t from, int32_t capacity) {
    if (VORONOIEDGE *last = linkFree(edges, from, capacity)) last->nextLink = nullptr;
}

void _voronoi_freeTail(VORONOI *v, int32_t from) {
    const int32_t capacity = v->edgeCapacity;
    if (from >= capacity) return;
    // Past edgeCount every edge already is as _voronoi_freeFrom makes it,
    // the one just past it included but for its link back; so writing up to
    // edgeCount (and the first edge, whose link back is cleared) suffices.
    int32_t to = capacity;
    if (v->tidyTail) {
        to = v->edgeCount + 1 > from + 1 ? v->edgeCount + 1 : from + 1;
        if (to > capacity) to = capacity;
    }
    VORONOIEDGE *const last = linkFree(v->edges, from, to);
    if (to == capacity) last->nextLink = nullptr;
}

// Dividing by 1.0, the larger coefficient of every bisector, is exact.
int32_t _voronoi_evalLineX(const VORONOIEDGE *e, int32_t z) {
    if (e->a == ONE) return e->c - fixmul(e->b, z);
    return e->a == 0 ? 0 : quotient(e->c - fixmul(e->b, z), e->a);
}

int32_t _voronoi_evalLineY(const VORONOIEDGE *e, int32_t x) {
    if (e->b == ONE) return e->c - fixmul(e->a, x);
    return e->b == 0 ? 0 : quotient(e->c - fixmul(e->a, x), e->b);
}

void _voronoi_invalidate(VORONOI *v) {
    v->siteCount = 0;
    v->state = VORONOI_INVALID;
}

int32_t voronoi_init(VORONOI *v, int32_t width, int32_t length) {
    auto side = [](int32_t n) { return n >= 1 && n <= MAXPITCH; };
    if (v->vertexCapacity < 4 || v->edgeCapacity < 6 || v->siteCapacity < 4 || !side(width) || !side(length)) {
        _voronoi_invalidate(v);
        return 0;
    }
    v->maxX = (width * ONE) >> 1;
    v->minX = -v->maxX;
    v->maxZ = (length * ONE) >> 1;
    v->minZ = -v->maxZ;
    // Every edge free (the old count says which may need it written).
    _voronoi_freeTail(v, 0);
    v->tidyTail = 1;
    v->vertexCount = v->edgeCount = v->siteCount = 0;
    // The array and capacity in locals: each byte stored below could
    // otherwise be the header and force them to be read again.
    VORONOISITE *const sites = v->sites;
    const int32_t siteCapacity = v->siteCapacity;
    for (int32_t i = 0; i < siteCapacity; ++i)
        sites[i] = {VORONOI_NONE, 0, 0, VORONOI_FARSITE, nullptr, VORONOI_NONE, VORONOI_NONE};
    v->freeHead = &v->edges[0];
    v->freeTail = &v->edges[v->edgeCapacity - 1];

    // Three far sites in an equilateral triangle about the middle of the
    // pitch; whole units by an arithmetic shift, so toward minus infinity.
    int32_t m = (width > length ? width : length) * ONE;
    auto far = [m](int32_t factor) { return fixmul(m, factor) >> 16; };
    uint8_t f1 = static_cast<uint8_t>(v->siteCapacity - 1), f2 = f1 - 1, f3 = f1 - 2;
    writeSite(v, f1, 0, far(FARTOP), VORONOI_FARSITE, nullptr);
    writeSite(v, f2, far(-FARSIDE), far(-FARLOW), VORONOI_FARSITE, nullptr);
    writeSite(v, f3, far(FARSIDE), far(-FARLOW), VORONOI_FARSITE, nullptr);
    v->firstFarSite = f1;

    // Their diagram: three rays from the origin to five times the larger side.
    LINE l12 = siteBisector(v, f1, f2), l23 = siteBisector(v, f2, f3), l31 = siteBisector(v, f3, f1);
    int32_t reach = 5 * m;
    VORONOIEDGE ray = {};
    _voronoi_addVertex(v, 0, 0);
    ray.a = l12.a, ray.b = l12.b, ray.c = l12.c;
    _voronoi_addVertex(v, -reach, _voronoi_evalLineY(&ray, -reach));
    ray.a = l23.a, ray.b = l23.b, ray.c = l23.c;
    _voronoi_addVertex(v, _voronoi_evalLineX(&ray, -reach), -reach);
    ray.a = l31.a, ray.b = l31.b, ray.c = l31.c;
    _voronoi_addVertex(v, reach, _voronoi_evalLineY(&ray, reach));
    const struct {
        uint8_t start, end, face;
        LINE line;
    } rays[6] = {
        {0, 1, f2, l12}, {1, 0, f1, l12}, {0, 2, f3, l23}, {2, 0, f2, l23}, {0, 3, f1, l31}, {3, 0, f3, l31},
    };
    for (auto &r : rays) _voronoi_addEdge(v, r.face, r.start, r.end, r.line.a, r.line.b, r.line.c);
    // Each far cell is the two-edge cycle of its rays; twins pair 0-1, 2-3, 4-5.
    static const uint8_t next[6] = {3, 4, 5, 0, 1, 2};
    for (uint8_t i = 0; i < 6; ++i) {
        v->edges[i].next = v->edges[i].prev = next[i];
        v->edges[i].twin = i ^ 1;
    }
    v->state = VORONOI_INITIALISED;
    return 1;
}

uint8_t voronoi_add(VORONOI *v, int32_t x, int32_t z, PLAYER *owner) {
    if (v->state == VORONOI_CLOSED || v->state == VORONOI_INVALID || v->siteCount + 3 >= v->siteCapacity) {
        v->state = VORONOI_INVALID;
        return VORONOI_NONE;
    }
    uint8_t s = v->siteCount++;
    writeSite(v, s, x, z, VORONOI_INSERTED, owner);
    // Outside the box in whole units: x 2^16 lies below a bound exactly when
    // x lies below the bound's ceiling in whole units, above it when above
    // its floor.
    auto below = [](int32_t x, int32_t bound) { return x < (bound >> 16) + ((bound & 0xFFFF) != 0); };
    auto above = [](int32_t x, int32_t bound) { return x > bound >> 16; };
    if (below(x, v->minX) || above(x, v->maxX) || below(z, v->minZ) || above(z, v->maxZ)) return s;
    uint8_t nearest = nearestFace(v, s);
    if (nearest == VORONOI_NONE) {
        v->state = VORONOI_INVALID;
        return VORONOI_NONE;
    }
    v->sites[s].nearest = nearest;
    if (abs32(x - v->sites[nearest].x) <= 2 && abs32(z - v->sites[nearest].z) <= 2) return s;
    if (!insertCell(v, s, nearest)) {
        _voronoi_invalidate(v);
        return VORONOI_NONE;
    }
    v->state = VORONOI_OPEN;
    return s;
}
