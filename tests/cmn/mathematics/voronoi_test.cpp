#include "cmn/src/mathematics/voronoi.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "cmn/src/mathematics/voronoipriv.h"
#include "core/intmath.h"
#include "core/mem.h"
#include "tests/support/ramclass.h"

namespace {

constexpr int32_t ONE = 0x10000;
constexpr int32_t WIDTH = 3600, LENGTH = 5520;
constexpr uint8_t NONE = VORONOI_NONE;

// A diagram over plain arrays, each followed by a tail of canary bytes that
// must survive everything the builder does.
class Diagram {
public:
    Diagram(int32_t vertices, int32_t edges, int32_t sites)
        : vbuf(vertices * sizeof(VORONOIVERTEX) + TAIL, CANARY),
          ebuf(edges * sizeof(VORONOIEDGE) + TAIL, CANARY),
          sbuf(sites * sizeof(VORONOISITE) + TAIL, CANARY) {
        v.vertices = reinterpret_cast<VORONOIVERTEX *>(vbuf.data());
        v.edges = reinterpret_cast<VORONOIEDGE *>(ebuf.data());
        v.sites = reinterpret_cast<VORONOISITE *>(sbuf.data());
        v.vertexCapacity = static_cast<uint8_t>(vertices);
        v.edgeCapacity = static_cast<uint8_t>(edges);
        v.siteCapacity = static_cast<uint8_t>(sites);
        v.state = VORONOI_INVALID;
    }
    explicit Diagram(int32_t index)
        : Diagram(VORONOI_diagramSize[index].vertices, VORONOI_diagramSize[index].edges,
                  VORONOI_diagramSize[index].sites) {}
    bool tailsIntact() const { return intact(vbuf) && intact(ebuf) && intact(sbuf); }
    VORONOI v{};

private:
    static constexpr size_t TAIL = 64;
    static constexpr unsigned char CANARY = 0xA5;
    static bool intact(const std::vector<unsigned char> &b) {
        for (size_t i = b.size() - TAIL; i < b.size(); ++i)
            if (b[i] != CANARY) return false;
        return true;
    }
    std::vector<unsigned char> vbuf, ebuf, sbuf;
};

// Distinct owner pointers that name the site's order of adding.
PLAYER *owner(int32_t i) { return reinterpret_cast<PLAYER *>(0x1000 + 16 * i); }

struct SITE {
    int32_t x, z;
};

// Seeded sites inside the pitch box.
std::vector<SITE> randomSites(uint32_t seed, int32_t count) {
    uint32_t s = seed * 2654435761u + 12345;
    auto next = [&s](int32_t range) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(range));
    };
    std::vector<SITE> out;
    for (int32_t i = 0; i < count; ++i) out.push_back({next(WIDTH + 1) - WIDTH / 2, next(LENGTH + 1) - LENGTH / 2});
    return out;
}

double px(const VORONOI &v, uint8_t i) { return v.vertices[i].x / 65536.0; }
double pz(const VORONOI &v, uint8_t i) { return v.vertices[i].z / 65536.0; }

// The ring of a site's cell, or an empty list when it has none; fails when
// the ring does not close or leaves the cell.
testing::AssertionResult ring(const VORONOI &v, uint8_t site, std::vector<uint8_t> *out) {
    out->clear();
    uint8_t first = v.sites[site].firstEdge, e = first;
    if (first == NONE) return testing::AssertionSuccess();
    do {
        if (e >= v.edgeCount || out->size() > v.edgeCount)
            return testing::AssertionFailure() << "site " << +site << ": ring leaves the edges at " << +e;
        const VORONOIEDGE &edge = v.edges[e];
        if (edge.face != site) return testing::AssertionFailure() << "edge " << +e << " of site " << +site << " has face " << +edge.face;
        if (edge.next >= v.edgeCount || v.edges[edge.next].prev != e)
            return testing::AssertionFailure() << "edge " << +e << ": prev is not the inverse of next";
        out->push_back(e);
        e = edge.next;
    } while (e != first);
    return testing::AssertionSuccess();
}

bool samePoint(const VORONOI &v, uint8_t p, uint8_t q) {
    return v.vertices[p].x == v.vertices[q].x && v.vertices[p].z == v.vertices[q].z;
}

// Everything the spatial queries rely on.  Open diagrams are checked whole,
// far cells included; closed ones on their inserted cells, which are clipped.
testing::AssertionResult invariants(const VORONOI &v) {
    bool closed = v.state == VORONOI_CLOSED;
    std::vector<uint8_t> cells;
    for (uint8_t i = 0; i < v.siteCount; ++i) {
        if (v.sites[i].kind != VORONOI_INSERTED || v.sites[i].owner != owner(i))
            return testing::AssertionFailure() << "site " << +i << " is not the inserted site";
        cells.push_back(i);
    }
    if (!closed)
        for (int32_t i = v.siteCapacity - 3; i < v.siteCapacity; ++i) cells.push_back(static_cast<uint8_t>(i));
    std::set<uint8_t> inRings;
    for (uint8_t site : cells) {
        std::vector<uint8_t> edges;
        if (auto r = ring(v, site, &edges); !r) return r;
        bool far = site >= v.siteCount;
        double sx = v.sites[site].x, sz = v.sites[site].z, area = 0;
        for (uint8_t e : edges) {
            const VORONOIEDGE &edge = v.edges[e];
            inRings.insert(e);
            double ax = px(v, edge.start), az = pz(v, edge.start), bx = px(v, edge.end), bz = pz(v, edge.end);
            area += ax * bz - az * bx;
            // The cell lies on the left of every edge; a site on the box
            // lies on its box edge.
            double left = (bx - ax) * (sz - az) - (bz - az) * (sx - ax);
            if (left < 0 || (left == 0 && edge.twin != NONE))
                return testing::AssertionFailure() << "site " << +site << " is not left of edge " << +e;
            for (uint8_t p : {edge.start, edge.end}) {
                uint8_t last = v.vertices[p].edge;
                if (last >= v.edgeCount || (v.edges[last].start != p && v.edges[last].end != p))
                    return testing::AssertionFailure() << "vertex " << +p << ": its last edge does not touch it";
            }
            if (!far && v.edges[e].next != NONE && v.edges[edge.next].start != edge.end)
                return testing::AssertionFailure() << "site " << +site << ": ring is broken after edge " << +e;
            if (edge.twin == NONE) {
                if (!closed) return testing::AssertionFailure() << "edge " << +e << " has no twin before closing";
                bool onX = edge.a == ONE && edge.b == 0 && v.vertices[edge.start].x == edge.c && v.vertices[edge.end].x == edge.c;
                bool onZ = edge.a == 0 && edge.b == ONE && v.vertices[edge.start].z == edge.c && v.vertices[edge.end].z == edge.c;
                bool side = edge.c == v.minX || edge.c == v.maxX || edge.c == v.minZ || edge.c == v.maxZ;
                if (!(onX || onZ) || !side) return testing::AssertionFailure() << "box edge " << +e << " is not on the box";
                continue;
            }
            const VORONOIEDGE &twin = v.edges[edge.twin];
            if (edge.twin >= v.edgeCount || twin.twin != e || twin.face == site || twin.face == NONE ||
                (closed && twin.face >= v.siteCount))
                return testing::AssertionFailure() << "edge " << +e << " and " << +edge.twin << " are not twins";
            bool ends = closed ? samePoint(v, edge.start, twin.end) && samePoint(v, edge.end, twin.start)
                               : edge.start == twin.end && edge.end == twin.start;
            if (!ends) return testing::AssertionFailure() << "twins " << +e << ", " << +edge.twin << " do not swap ends";
            // The pair's line: the normalised perpendicular bisector of its sites.
            int32_t big = std::max(std::abs(edge.a), std::abs(edge.b));
            if (big != ONE || twin.a != edge.a || twin.b != edge.b || twin.c != edge.c)
                return testing::AssertionFailure() << "edge " << +e << ": line not normalised or not shared";
            auto f = [&](double x, double z) { return (edge.a * x + edge.b * z) / 65536.0 - edge.c / 65536.0; };
            const VORONOISITE &o = v.sites[twin.face];
            double fs = f(sx, sz), fo = f(o.x, o.z);
            if (std::abs(fs + fo) > 0.01 || std::abs(fs) < 0.5)
                return testing::AssertionFailure() << "edge " << +e << ": line is not the bisector of its sites";
        }
        if (!far && !edges.empty() && area <= 0) return testing::AssertionFailure() << "site " << +site << " runs clockwise";
    }
    // The free list: doubly linked, face 255, and before closing it holds
    // exactly the edges no ring uses.
    int32_t freeCount = 0;
    const VORONOIEDGE *prev = nullptr;
    for (const VORONOIEDGE *e = v.freeHead; e; e = e->nextLink) {
        if (e < v.edges || e >= v.edges + v.edgeCapacity || ++freeCount > v.edgeCapacity)
            return testing::AssertionFailure() << "free list leaves the edges";
        if (e->face != NONE || e->prevLink != prev || inRings.count(static_cast<uint8_t>(e - v.edges)))
            return testing::AssertionFailure() << "free edge " << (e - v.edges) << " is in use or badly linked";
        prev = e;
    }
    if (v.freeTail != prev) return testing::AssertionFailure() << "free tail is not the list's end";
    if (!closed && freeCount + static_cast<int32_t>(inRings.size()) != v.edgeCapacity)
        return testing::AssertionFailure() << "edges lost: " << freeCount << " free, " << inRings.size() << " in rings";
    return testing::AssertionSuccess();
}

// Crossing-number test on the exact vertex positions.
bool inCell(const VORONOI &v, uint8_t site, double x, double z) {
    std::vector<uint8_t> edges;
    if (!ring(v, site, &edges)) return false;
    bool in = false;
    for (uint8_t e : edges) {
        double ax = px(v, v.edges[e].start), az = pz(v, v.edges[e].start);
        double bx = px(v, v.edges[e].end), bz = pz(v, v.edges[e].end);
        if ((az <= z) != (bz <= z) && x < ax + (z - az) * (bx - ax) / (bz - az)) in = !in;
    }
    return in;
}

// Every sample point of the box lies in the cell of its nearest site, and in
// no other, except within one unit of a bisector or of the box.
testing::AssertionResult nearestOwnsPoints(const VORONOI &v) {
    std::vector<uint8_t> cells;
    for (uint8_t i = 0; i < v.siteCount; ++i)
        if (v.sites[i].firstEdge != NONE) cells.push_back(i);
    double hx = v.maxX / 65536.0, hz = v.maxZ / 65536.0;
    for (int32_t gx = 0; gx <= 36; ++gx) {
        for (int32_t gz = 0; gz <= 46; ++gz) {
            double x = -hx + 1.5 + (2 * hx - 3) * gx / 36.0 + 0.25, z = -hz + 1.5 + (2 * hz - 3) * gz / 46.0 + 0.25;
            x = std::min(x, hx - 1.5);
            z = std::min(z, hz - 1.5);
            uint8_t best = NONE;
            double d1 = 1e30;
            for (uint8_t c : cells) {
                double dx = x - v.sites[c].x, dz = z - v.sites[c].z, d = dx * dx + dz * dz;
                if (d < d1) d1 = d, best = c;
            }
            bool nearBisector = false;
            for (uint8_t c : cells) {
                if (c == best) continue;
                double dx = x - v.sites[c].x, dz = z - v.sites[c].z;
                double sep = std::hypot(v.sites[c].x - v.sites[best].x, v.sites[c].z - v.sites[best].z);
                if ((dx * dx + dz * dz - d1) / (2 * sep) <= 1.0) nearBisector = true;
            }
            if (nearBisector) continue;
            for (uint8_t c : cells) {
                if (inCell(v, c, x, z) != (c == best))
                    return testing::AssertionFailure() << "point (" << x << ", " << z << "): cell of site " << +c
                                                       << (c == best ? " misses it" : " holds it, nearest is ") << +best;
            }
        }
    }
    return testing::AssertionSuccess();
}

// Adds the sites in order, checking after every add; returns false when an
// add failed (the diagram must then be invalid and empty).
testing::AssertionResult build(VORONOI &v, const std::vector<SITE> &sites, int32_t firstOwner = 0) {
    for (size_t i = 0; i < sites.size(); ++i) {
        uint8_t expect = v.siteCount;
        uint8_t r = voronoi_add(&v, sites[i].x, sites[i].z, owner(firstOwner + static_cast<int32_t>(i)));
        if (r == NONE) {
            if (v.state != VORONOI_INVALID || v.siteCount != 0)
                return testing::AssertionFailure() << "failed add " << i << " left state " << +v.state;
            return testing::AssertionFailure() << "add " << i << " failed";
        }
        if (r != expect) return testing::AssertionFailure() << "add " << i << " returned " << +r;
        if (auto ok = invariants(v); !ok) return ok << " (after add " << i << ")";
    }
    return testing::AssertionSuccess();
}

TEST(Voronoi, RandomSetsAgainstNearestSite) {
    // Then full sets of 22 whose bisectors pass within the tolerance of a
    // vertex: through the corner where the entry edge began (110, 566), and
    // next to a cell already cut (330, 438).
    std::vector<std::pair<uint32_t, int32_t>> sets;
    for (uint32_t seed = 1; seed <= 120; ++seed) sets.push_back({seed, 1 + static_cast<int32_t>(seed % 22)});
    for (uint32_t seed : {110u, 566u, 330u, 438u}) sets.push_back({seed, 22});
    for (auto [seed, count] : sets) {
        std::vector<SITE> sites = randomSites(seed, count);
        for (int32_t index : {4, 0}) {
            if (index == 0 && count > 11) continue;
            Diagram d(index);
            ASSERT_EQ(voronoi_init(&d.v, WIDTH, LENGTH), 1);
            ASSERT_TRUE(build(d.v, sites)) << "seed " << seed << ", diagram " << index;
            ASSERT_EQ(voronoi_close(&d.v), 1) << "seed " << seed;
            ASSERT_TRUE(invariants(d.v)) << "seed " << seed << ", diagram " << index << " closed";
            ASSERT_TRUE(nearestOwnsPoints(d.v)) << "seed " << seed << ", diagram " << index;
            ASSERT_TRUE(d.tailsIntact());
        }
    }
}

TEST(Voronoi, InitBuildsTheFarSiteDiagram) {
    Diagram d(4);
    ASSERT_EQ(voronoi_init(&d.v, WIDTH, LENGTH), 1);
    const VORONOI &v = d.v;
    EXPECT_EQ(v.state, VORONOI_INITIALISED);
    EXPECT_EQ(v.maxX, 1800 * ONE);
    EXPECT_EQ(v.minX, -1800 * ONE);
    EXPECT_EQ(v.maxZ, 2760 * ONE);
    EXPECT_EQ(v.minZ, -2760 * ONE);
    EXPECT_EQ(v.siteCount, 0);
    EXPECT_EQ(v.firstFarSite, 24);
    // M = 5520: 5520 x 0x21F0E / 65536 = 11709.57, 5520 x 0x1D645 / 65536 =
    // 10140.18 and 5520 x 0x10F87 / 65536 = 5854.79; the shift takes the
    // negative ones to -10141 and -5855.
    const int32_t farSites[3][3] = {{24, 0, 11709}, {23, -10141, -5855}, {22, 10140, -5855}};
    for (auto &f : farSites) {
        EXPECT_EQ(v.sites[f[0]].x, f[1]);
        EXPECT_EQ(v.sites[f[0]].z, f[2]);
        EXPECT_EQ(v.sites[f[0]].kind, VORONOI_FARSITE);
    }
    // Bisector of far sites 1 and 2: dx = -10141, dz = -17564, so b = 1.0,
    // a = 10141 / 17564 = 37838 (truncated), midpoint (-5070.5, 2927) and
    // c = rmul(37838, -5070.5) + 2927.0 = -33707.  At x = -5M = -27600,
    // z = c - rmul(a, x) = 1044295093.  Far sites 2 and 3 differ in x only:
    // a = 1.0, b = 0, c = the midpoint's x, -0.5 (whole units -1), reached at
    // z = -27600.  Far sites 3 and 1: a = -10140 / 17564 = -37835, c = 422.
    const int32_t vertex[4][4] = {
        {0, 0, 0, 0},
        {-27600 * ONE, 1044295093, -27600, 15934},
        {-32768, -27600 * ONE, -1, -27600},
        {27600 * ONE, 1044246422, 27600, 15933},
    };
    EXPECT_EQ(v.vertexCount, 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(v.vertices[i].x, vertex[i][0]) << i;
        EXPECT_EQ(v.vertices[i].z, vertex[i][1]) << i;
        EXPECT_EQ(v.vertices[i].xi, vertex[i][2]) << i;
        EXPECT_EQ(v.vertices[i].zi, vertex[i][3]) << i;
    }
    const struct {
        uint8_t start, end, face, next, twin;
        int32_t a, b, c;
    } edges[6] = {
        {0, 1, 23, 3, 1, 37838, ONE, -33707}, {1, 0, 24, 4, 0, 37838, ONE, -33707},
        {0, 2, 22, 5, 3, ONE, 0, -32768},     {2, 0, 23, 0, 2, ONE, 0, -32768},
        {0, 3, 24, 1, 5, -37835, ONE, 422},   {3, 0, 22, 2, 4, -37835, ONE, 422},
    };
    EXPECT_EQ(v.edgeCount, 6);
    for (int32_t i = 0; i < 6; ++i) {
        const VORONOIEDGE &e = v.edges[i];
        auto &x = edges[i];
        EXPECT_EQ(e.start, x.start) << i;
        EXPECT_EQ(e.end, x.end) << i;
        EXPECT_EQ(e.face, x.face) << i;
        EXPECT_EQ(e.next, x.next) << i;
        EXPECT_EQ(e.prev, x.next) << i;
        EXPECT_EQ(e.twin, x.twin) << i;
        EXPECT_EQ(e.a, x.a) << i;
        EXPECT_EQ(e.b, x.b) << i;
        EXPECT_EQ(e.c, x.c) << i;
    }
    EXPECT_EQ(v.freeHead, &v.edges[6]);
    EXPECT_EQ(v.freeTail, &v.edges[249]);
    EXPECT_TRUE(invariants(v));
}

TEST(Voronoi, OneSiteOwnsTheBoxAndTwoShareABisector) {
    Diagram one(0);
    voronoi_init(&one.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(one.v, {{100, -200}}));
    ASSERT_EQ(voronoi_close(&one.v), 1);
    ASSERT_TRUE(invariants(one.v));
    std::vector<uint8_t> edges;
    ASSERT_TRUE(ring(one.v, 0, &edges));
    ASSERT_EQ(edges.size(), 4u);
    std::set<std::pair<int32_t, int32_t>> corners;
    for (uint8_t e : edges) {
        EXPECT_EQ(one.v.edges[e].twin, NONE);
        corners.insert({one.v.vertices[one.v.edges[e].start].x, one.v.vertices[one.v.edges[e].start].z});
    }
    std::set<std::pair<int32_t, int32_t>> box = {
        {-1800 * ONE, -2760 * ONE}, {1800 * ONE, -2760 * ONE}, {1800 * ONE, 2760 * ONE}, {-1800 * ONE, 2760 * ONE}};
    EXPECT_EQ(corners, box);

    Diagram two(0);
    voronoi_init(&two.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(two.v, {{-300, 40}, {300, 40}}));
    ASSERT_EQ(voronoi_close(&two.v), 1);
    ASSERT_TRUE(invariants(two.v));
    ASSERT_TRUE(nearestOwnsPoints(two.v));
    int32_t shared = 0;
    for (uint8_t s : {0, 1}) {
        ASSERT_TRUE(ring(two.v, s, &edges));
        EXPECT_EQ(edges.size(), 4u) << +s;
        for (uint8_t e : edges) {
            const VORONOIEDGE &edge = two.v.edges[e];
            if (edge.twin == NONE) continue;
            ++shared;
            // x = 0 from z = -2760 to 2760: upwards in the left cell.
            EXPECT_EQ(edge.a, ONE);
            EXPECT_EQ(edge.b, 0);
            EXPECT_EQ(edge.c, 0);
            EXPECT_EQ(two.v.edges[edge.twin].face, 1 - s);
            EXPECT_EQ(two.v.vertices[edge.start].z, s == 0 ? -2760 * ONE : 2760 * ONE);
            EXPECT_EQ(two.v.vertices[edge.end].z, s == 0 ? 2760 * ONE : -2760 * ONE);
        }
    }
    EXPECT_EQ(shared, 2);
}

// Sets that meet the tolerances, the limits and the box.
TEST(Voronoi, DegenerateSetsBuildOrFailCleanly) {
    auto circle = [](int32_t n, double radius, SITE centre) {
        std::vector<SITE> s;
        for (int32_t i = 0; i < n; ++i)
            s.push_back({centre.x + static_cast<int32_t>(std::lround(radius * std::cos(6.283185307179586 * i / n))),
                         centre.z + static_cast<int32_t>(std::lround(radius * std::sin(6.283185307179586 * i / n)))});
        return s;
    };
    auto line = [](int32_t n, SITE from, SITE step) {
        std::vector<SITE> s;
        for (int32_t i = 0; i < n; ++i) s.push_back({from.x + i * step.x, from.z + i * step.z});
        return s;
    };
    auto grid = [](int32_t n, int32_t spacing) {
        std::vector<SITE> s;
        for (int32_t i = 0; i < n * n; ++i) s.push_back({(i % n - n / 2) * spacing, (i / n - n / 2) * spacing});
        return s;
    };
    std::vector<SITE> small = circle(21, 25, {0, 0});
    small.push_back({0, 0});
    const struct {
        const char *what;
        std::vector<SITE> sites;
        std::vector<int32_t> without;  // sites that keep their slot but get no cell
    } table[] = {
        {"collinear along z", line(22, {0, -2500}, {0, 230}), {}},
        {"collinear along a diagonal", line(22, {-1600, -2400}, {150, 220}), {}},
        {"collinear across the box", line(22, {-1785, 7}, {170, 0}), {}},
        {"duplicates within 2 units", {{0, 0}, {1, 2}, {-2, -2}, {500, 500}, {502, 498}, {503, 500}}, {1, 2, 4}},
        {"on the box and outside",
         {{1800, 0}, {-1800, 2760}, {1801, 0}, {0, -2761}, {40000, 0}, {0, -2760}, {1800, -2760}},
         {2, 3, 4}},
        {"equidistant on a lattice", grid(4, 400), {}},
        {"a large regular polygon", circle(20, 1500, {0, 0}), {}},
        {"many sites on a small circle", small, {}},
        {"two tight clusters", [] {
             std::vector<SITE> s = std::vector<SITE>{{0, 0}};
             for (auto c : {SITE{-900, -900}, SITE{900, 900}})
                 for (int32_t i = 0; i < 10; ++i) s.push_back({c.x + (i % 4) * 3, c.z + (i / 4) * 3});
             return s;
         }(), {}},
    };
    for (auto &row : table) {
        Diagram d(4);
        voronoi_init(&d.v, WIDTH, LENGTH);
        auto built = build(d.v, row.sites);
        if (built) {
            for (int32_t i : row.without) EXPECT_EQ(d.v.sites[i].firstEdge, NONE) << row.what << ": site " << i;
            ASSERT_EQ(voronoi_close(&d.v), d.v.siteCount && d.v.state == VORONOI_OPEN ? 1 : 0) << row.what;
            if (d.v.state == VORONOI_CLOSED) {
                EXPECT_TRUE(invariants(d.v)) << row.what;
                EXPECT_TRUE(nearestOwnsPoints(d.v)) << row.what;
            }
        } else {
            EXPECT_EQ(d.v.state, VORONOI_INVALID) << row.what << ": " << built.message();
            EXPECT_EQ(d.v.siteCount, 0) << row.what;
        }
        EXPECT_TRUE(d.tailsIntact()) << row.what;
    }
}

TEST(Voronoi, StateRules) {
    using OPS = std::function<int32_t(VORONOI &)>;
    auto add = [](int32_t x, int32_t z) { return [=](VORONOI &v) { return int32_t{voronoi_add(&v, x, z, owner(v.siteCount))}; }; };
    OPS close = [](VORONOI &v) { return voronoi_close(&v); };
    OPS invalidate = [](VORONOI &v) { return int32_t{v.state = VORONOI_INVALID}; };
    const struct {
        const char *what;
        std::vector<OPS> before;
        OPS op;
        int32_t result;
        uint8_t state;
    } table[] = {
        {"add after close", {add(0, 0), close}, add(10, 10), NONE, VORONOI_INVALID},
        {"add when invalid", {invalidate}, add(10, 10), NONE, VORONOI_INVALID},
        {"close when initialised", {}, close, 0, VORONOI_INVALID},
        {"close when invalid", {add(0, 0), invalidate}, close, 0, VORONOI_INVALID},
        {"close once", {add(0, 0)}, close, 1, VORONOI_CLOSED},
        {"close twice", {add(0, 0), close}, close, 0, VORONOI_CLOSED},
        {"outside site, initialised", {}, add(0, 3000), 0, VORONOI_INITIALISED},
        {"outside site, open", {add(0, 0)}, add(-1801, 0), 1, VORONOI_OPEN},
        {"duplicate site keeps the state", {add(-1800, -2760), add(-1801, 0)}, add(-1798, -2758), 2, VORONOI_OPEN},
        {"site slots full", {add(0, 0), add(10, 10), add(20, 0), add(30, 30)}, add(40, 0), NONE, VORONOI_INVALID},
    };
    for (auto &row : table) {
        Diagram d(7 * 8, 7 * 8, 7);  // room for four inserted sites
        voronoi_init(&d.v, WIDTH, LENGTH);
        for (auto &op : row.before) op(d.v);
        EXPECT_EQ(row.op(d.v), row.result) << row.what;
        EXPECT_EQ(d.v.state, row.state) << row.what;
        EXPECT_TRUE(d.tailsIntact()) << row.what;
    }
}

// Two diagrams are equal when every record is, the free lists by index.
testing::AssertionResult sameDiagram(const VORONOI &a, const VORONOI &b) {
    if (a.vertexCount != b.vertexCount || a.edgeCount != b.edgeCount || a.siteCount != b.siteCount ||
        a.state != b.state || a.firstFarSite != b.firstFarSite || a.siteCapacity != b.siteCapacity)
        return testing::AssertionFailure() << "headers differ";
    for (int32_t i = 0; i < a.vertexCount; ++i) {
        const VORONOIVERTEX &x = a.vertices[i], &y = b.vertices[i];
        if (x.x != y.x || x.z != y.z || x.xi != y.xi || x.zi != y.zi || x.edge != y.edge || x.index != y.index)
            return testing::AssertionFailure() << "vertex " << i << " differs";
    }
    auto index = [](const VORONOI &v, const VORONOIEDGE *e) { return e ? e - v.edges : -1; };
    if (index(a, a.freeHead) != index(b, b.freeHead)) return testing::AssertionFailure() << "free heads differ";
    for (int32_t i = 0; i < a.edgeCapacity; ++i) {
        const VORONOIEDGE &x = a.edges[i], &y = b.edges[i];
        bool same = x.face == y.face && x.index == y.index && index(a, x.nextLink) == index(b, y.nextLink);
        if (x.face != NONE)
            same = same && x.start == y.start && x.end == y.end && x.next == y.next && x.prev == y.prev &&
                   x.twin == y.twin && x.a == y.a && x.b == y.b && x.c == y.c;
        if (!same)
            return testing::AssertionFailure() << "edge " << i << " differs";
    }
    for (int32_t i = 0; i < a.siteCapacity; ++i) {
        const VORONOISITE &x = a.sites[i], &y = b.sites[i];
        if (i >= a.siteCount && i < a.siteCapacity - 3) continue;
        if (x.firstEdge != y.firstEdge || x.x != y.x || x.z != y.z || x.kind != y.kind || x.owner != y.owner ||
            x.nearest != y.nearest || x.mark != y.mark)
            return testing::AssertionFailure() << "site " << i << " differs";
    }
    return testing::AssertionSuccess();
}

TEST(Voronoi, CopySeedsALargerDiagram) {
    std::vector<SITE> home = randomSites(7, 10), away = randomSites(8, 10);
    Diagram d0(0), d6(6), d4(4), direct(4);
    voronoi_init(&d0.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(d0.v, home));
    ASSERT_EQ(voronoi_copy(&d0.v, &d6.v), 1);
    ASSERT_TRUE(sameDiagram(d0.v, d6.v));
    voronoi_init(&d4.v, WIDTH, LENGTH);
    ASSERT_EQ(voronoi_copy(&d6.v, &d4.v), 1);

    // Far sites in slots 22 to 24, far faces and the first far site moved up
    // by 11, and the free list run on into the edges diagram 6 lacks.
    EXPECT_EQ(d4.v.firstFarSite, 24);
    for (int32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(d4.v.sites[22 + i].x, d6.v.sites[11 + i].x);
        EXPECT_EQ(d4.v.sites[22 + i].z, d6.v.sites[11 + i].z);
        EXPECT_EQ(d4.v.sites[22 + i].firstEdge, d6.v.sites[11 + i].firstEdge);
    }
    for (int32_t i = 0; i < d6.v.edgeCapacity; ++i) {
        uint8_t f = d6.v.edges[i].face;
        EXPECT_EQ(d4.v.edges[i].face, f == NONE ? NONE : f >= 11 ? f + 11 : f) << i;
    }
    int32_t free6 = 0, free4 = 0;
    for (auto *e = d6.v.freeHead; e; e = e->nextLink) ++free6;
    for (auto *e = d4.v.freeHead; e; e = e->nextLink) ++free4;
    EXPECT_EQ(free4, free6 + 125);
    EXPECT_EQ(d4.v.freeTail, &d4.v.edges[249]);
    EXPECT_EQ(d4.v.edges[249].nextLink, nullptr);
    ASSERT_TRUE(invariants(d4.v));

    // Adding the away sites to the copy gives what a direct build gives.
    ASSERT_TRUE(build(d4.v, away, 10));
    voronoi_init(&direct.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(direct.v, home));
    ASSERT_TRUE(build(direct.v, away, 10));
    EXPECT_TRUE(sameDiagram(d4.v, direct.v));
    ASSERT_EQ(voronoi_close(&d4.v), 1);
    ASSERT_EQ(voronoi_close(&direct.v), 1);
    EXPECT_TRUE(sameDiagram(d4.v, direct.v));
    EXPECT_TRUE(d4.tailsIntact() && d6.tailsIntact() && d0.tailsIntact());
}

TEST(Voronoi, CopyOfAFullDiagramRunsItsFreeListOn) {
    // A diagram whose edges are all taken, some of them freed again: its copy
    // into larger arrays must link the freed edges on into the ones it lacks.
    std::vector<SITE> home = randomSites(11, 10), away = randomSites(12, 10);
    Diagram probe(4);
    voronoi_init(&probe.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(probe.v, home));
    ASSERT_NE(probe.v.freeHead, &probe.v.edges[probe.v.edgeCount]) << "no edge was freed";
    Diagram full(110, probe.v.edgeCount, 14), copy(4), direct(4);
    voronoi_init(&full.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(full.v, home));
    ASSERT_EQ(full.v.edgeCount, full.v.edgeCapacity);
    ASSERT_EQ(voronoi_copy(&full.v, &copy.v), 1);
    ASSERT_TRUE(invariants(copy.v));
    EXPECT_EQ(copy.v.freeTail, &copy.v.edges[249]);

    // It then grows as a diagram built in the larger arrays from the start.
    ASSERT_TRUE(build(copy.v, away, 10));
    voronoi_init(&direct.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(direct.v, home));
    ASSERT_TRUE(build(direct.v, away, 10));
    EXPECT_TRUE(sameDiagram(copy.v, direct.v));
    EXPECT_TRUE(full.tailsIntact() && copy.tailsIntact());
}

TEST(Voronoi, CapacityLimitsFailWithoutOverrun) {
    // A copy into smaller arrays is refused.
    Diagram big(4), small(0);
    voronoi_init(&big.v, WIDTH, LENGTH);
    voronoi_init(&small.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(big.v, randomSites(3, 5)));
    EXPECT_EQ(voronoi_copy(&big.v, &small.v), 0);
    EXPECT_EQ(small.v.state, VORONOI_INVALID);
    EXPECT_TRUE(small.tailsIntact());
    // So is a copy of a diagram whose storage was never allocated.
    VORONOI unallocated{}, into{};
    EXPECT_EQ(voronoi_copy(&unallocated, &into), 0);
    EXPECT_EQ(into.state, VORONOI_INVALID);

    // Site slots: the twelfth site of a 14-slot diagram would overwrite a
    // far site.
    Diagram full(0);
    voronoi_init(&full.v, WIDTH, LENGTH);
    std::vector<SITE> twelve = randomSites(5, 12);
    ASSERT_TRUE(build(full.v, {twelve.begin(), twelve.begin() + 11}));
    VORONOISITE far[3];
    std::memcpy(far, &full.v.sites[11], sizeof far);
    EXPECT_EQ(voronoi_add(&full.v, twelve[11].x, twelve[11].z, owner(11)), NONE);
    EXPECT_EQ(full.v.state, VORONOI_INVALID);
    EXPECT_EQ(std::memcmp(far, &full.v.sites[11], sizeof far), 0);

    // Vertices and edges: small arrays run out part-way through a build.
    for (auto caps : {std::pair{20, 125}, std::pair{110, 24}}) {
        Diagram d(caps.first, caps.second, 25);
        voronoi_init(&d.v, WIDTH, LENGTH);
        auto built = build(d.v, randomSites(11, 22));
        EXPECT_FALSE(built) << caps.first << " vertices, " << caps.second << " edges";
        EXPECT_EQ(d.v.state, VORONOI_INVALID);
        EXPECT_EQ(d.v.siteCount, 0);
        EXPECT_LE(d.v.vertexCount, caps.first);
        EXPECT_TRUE(d.tailsIntact());
    }
    // Closing needs vertices too: running out there invalidates the diagram.
    Diagram tight(12, 125, 14);
    voronoi_init(&tight.v, WIDTH, LENGTH);
    ASSERT_TRUE(build(tight.v, {{0, 0}, {400, 0}}));
    EXPECT_EQ(voronoi_close(&tight.v), 0);
    EXPECT_EQ(tight.v.state, VORONOI_INVALID);
    EXPECT_TRUE(tight.tailsIntact());
}

TEST(Voronoi, StorageIsTaggedAndChecked) {
    TESTRAM_init();
    VORONOI v;
    ASSERT_EQ(voronoi_alloc(&v, 110, 125, 14), 1);
    EXPECT_EQ(MEM_type(v.vertices) & MEMF_CLASSMASK, 0u);
    EXPECT_EQ(MEM_size(v.vertices), 110 * static_cast<int32_t>(sizeof(VORONOIVERTEX)));
    EXPECT_EQ(MEM_size(v.edges), 125 * static_cast<int32_t>(sizeof(VORONOIEDGE)));
    EXPECT_EQ(v.state, VORONOI_INVALID);
    EXPECT_EQ(voronoi_init(&v, WIDTH, LENGTH), 1);
    voronoi_free(&v);
    EXPECT_EQ(v.edges, nullptr);
    for (auto caps : {std::tuple{0, 10, 10}, std::tuple{10, 256, 10}, std::tuple{10, 10, -1}}) {
        EXPECT_EQ(voronoi_alloc(&v, std::get<0>(caps), std::get<1>(caps), std::get<2>(caps)), 0);
        EXPECT_EQ(v.vertices, nullptr);
    }
    Diagram tiny(3, 3, 1);  // a triangle's arrays cannot hold the far sites
    EXPECT_EQ(voronoi_init(&tiny.v, WIDTH, LENGTH), 0);
    EXPECT_EQ(tiny.v.state, VORONOI_INVALID);
    EXPECT_TRUE(tiny.tailsIntact());
    // A pitch without size would put the far sites on one point, and one
    // whose far rays leave the 16.16 range would wrap them.
    Diagram d(0);
    for (auto size : {std::pair{0, LENGTH}, std::pair{WIDTH, -5}, std::pair{6554, LENGTH}}) {
        d.v.state = VORONOI_INITIALISED;
        EXPECT_EQ(voronoi_init(&d.v, size.first, size.second), 0) << size.first << " x " << size.second;
        EXPECT_EQ(d.v.state, VORONOI_INVALID);
    }
    // The largest pitch still builds, with sites in its corners.
    ASSERT_EQ(voronoi_init(&d.v, 6553, 6553), 1);
    EXPECT_TRUE(build(d.v, {{-3276, -3276}, {3276, 3276}, {3276, -3276}, {-3276, 3276}, {0, 0}, {1000, -5}}));
    ASSERT_EQ(voronoi_close(&d.v), 1);
    EXPECT_TRUE(invariants(d.v));
    EXPECT_TRUE(nearestOwnsPoints(d.v));
}

// Solving an edge's line divides as fixeddiv does, whatever the signs, and
// also where the quotient leaves 32 bits and wraps.
TEST(Voronoi, EdgeLineSolvesAsFixeddiv) {
    const struct {
        int32_t a, b, c, at;
    } cases[] = {
        {ONE, 0x8000, 300 * ONE, 7 * ONE},        {-0x5432, ONE, -1234567, 0x7FFF0000},
        {0x3333, -ONE, 0x7FFF0000, -0x7FFF0000},  {1, ONE, 0x40000000, 0},
        {-1, -1, -0x7FFFFFFF, 5},                 {0x10001, 0x7FFF, 1, -1},
    };
    for (const auto &c : cases) {
        VORONOIEDGE e = {};
        e.a = c.a, e.b = c.b, e.c = c.c;
        EXPECT_EQ(_voronoi_evalLineX(&e, c.at), fixeddiv(c.c - fixmul(c.b, c.at), c.a)) << c.a << " " << c.b;
        EXPECT_EQ(_voronoi_evalLineY(&e, c.at), fixeddiv(c.c - fixmul(c.a, c.at), c.b)) << c.a << " " << c.b;
    }
}

}  // namespace

namespace {

// FNV-1a over what a diagram answers: its state and counts, then each site
// with its cell's ring from its first edge (vertices and lines).
struct Fnv64 {
    uint64_t h = 1469598103934665603ull;
    void word(int64_t w) {
        for (int32_t i = 0; i < 8; ++i) h = (h ^ ((static_cast<uint64_t>(w) >> (8 * i)) & 0xFF)) * 1099511628211ull;
    }
};

void addDiagram(Fnv64 &f, const VORONOI &v) {
    f.word(v.state);
    f.word(v.siteCount);
    if (v.state == VORONOI_INVALID) return;
    for (int32_t i = 0; i < v.siteCapacity; ++i) {
        if (i >= v.siteCount && i < v.siteCapacity - 3) continue;
        const VORONOISITE &s = v.sites[i];
        f.word(s.x), f.word(s.z), f.word(s.nearest);
        uint8_t e = s.firstEdge;
        for (int32_t n = 0; e != NONE && n < v.edgeCapacity; ++n) {
            const VORONOIEDGE &edge = v.edges[e];
            f.word(v.vertices[edge.start].x), f.word(v.vertices[edge.start].z);
            f.word(edge.a), f.word(edge.b), f.word(edge.c);
            e = edge.next;
            if (e == s.firstEdge) break;
        }
    }
}

// The whole record as a reader or the next build meets it: the header's
// counts and state, the vertices in use, every edge ever taken (links as
// indices), the sites and the free list in order.
void addLayout(Fnv64 &f, const VORONOI &v) {
    f.word(v.vertexCount), f.word(v.edgeCount), f.word(v.siteCount), f.word(v.state), f.word(v.tidyTail);
    for (int32_t i = 0; i < v.vertexCount; ++i) {
        const VORONOIVERTEX &p = v.vertices[i];
        f.word(p.x), f.word(p.z), f.word(p.edge);
    }
    auto index = [&v](const VORONOIEDGE *e) { return e ? e - v.edges : -1; };
    for (int32_t i = 0; i < v.edgeCount; ++i) {
        const VORONOIEDGE &e = v.edges[i];
        f.word(e.start), f.word(e.end), f.word(e.face), f.word(e.next), f.word(e.prev), f.word(e.twin);
        f.word(e.a), f.word(e.b), f.word(e.c), f.word(index(e.nextLink)), f.word(index(e.prevLink));
    }
    for (int32_t i = 0; i < v.siteCapacity; ++i) {
        const VORONOISITE &s = v.sites[i];
        f.word(s.firstEdge), f.word(s.x), f.word(s.z), f.word(s.nearest), f.word(s.mark);
    }
    int32_t n = 0;
    for (const VORONOIEDGE *e = v.freeHead; e && n <= v.edgeCapacity; e = e->nextLink, ++n) f.word(index(e));
    f.word(index(v.freeTail));
}

}  // namespace

// Every step of a build rounds, so a rewrite of the builder must reproduce
// each vertex bit for bit: seeded sets (scattered, clustered, on lines and
// near the box) on every pitch size, built, copied into a larger diagram
// that takes more sites, and closed, give the diagrams they always gave.
TEST(Voronoi, SeededBuildsGiveTheDiagramsTheyAlwaysGave) {
    Fnv64 f;
    const SITE pitches[] = {{WIDTH, LENGTH}, {6553, 6553}, {6553, 40}, {90, 120}};
    for (const SITE pitch : pitches)
        for (uint32_t seed = 1; seed <= 150; ++seed) {
            uint32_t s = seed * 2246822519u + pitch.x;
            auto next = [&s](int32_t range) {
                s = s * 1664525u + 1013904223u;
                return static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(range));
            };
            const int32_t hw = pitch.x / 2, hl = pitch.z / 2;
            std::vector<SITE> sites;
            const int32_t kind = static_cast<int32_t>(seed % 4);
            for (int32_t i = 0; i < 22; ++i) {
                if (kind == 0) sites.push_back({next(pitch.x + 1) - hw, next(pitch.z + 1) - hl});
                else if (kind == 1) sites.push_back({next(pitch.x / 8 + 1), next(pitch.z / 8 + 1)});
                else if (kind == 2) sites.push_back({-hw + i * pitch.x / 21, next(5) - 2 + (i % 3) * (pitch.z / 7)});
                else sites.push_back({i % 2 ? hw - next(3) : next(pitch.x + 1) - hw, i % 3 ? -hl + next(3) : next(pitch.z + 1) - hl});
            }
            Diagram first(0), larger(4);
            voronoi_init(&first.v, pitch.x, pitch.z);
            for (int32_t i = 0; i < 10; ++i) voronoi_add(&first.v, sites[i].x, sites[i].z, owner(i));
            voronoi_copy(&first.v, &larger.v);
            for (int32_t i = 10; i < 22; ++i) voronoi_add(&larger.v, sites[i].x, sites[i].z, owner(i));
            voronoi_close(&first.v);
            voronoi_close(&larger.v);
            addDiagram(f, first.v);
            addDiagram(f, larger.v);
            ASSERT_TRUE(first.tailsIntact() && larger.tailsIntact());
        }
    EXPECT_EQ(f.h, 8779854746612470239ull);
}

// A build that runs out of vertices or edges part-way leaves its record as
// it always did, and the next build on it (whose reset writes only the edges
// the count says were taken) gives the diagram it always gave.
TEST(Voronoi, BuildsThatRunOutLeaveTheRecordTheyAlwaysLeft) {
    Fnv64 f;
    for (auto caps : {std::pair{20, 125}, std::pair{110, 24}, std::pair{110, 41}, std::pair{45, 70}})
        for (uint32_t seed = 1; seed <= 12; ++seed) {
            Diagram d(caps.first, caps.second, 25);
            voronoi_init(&d.v, WIDTH, LENGTH);
            const std::vector<SITE> sites = randomSites(seed + 100, 22);
            for (int32_t i = 0; i < 22; ++i) {
                f.word(voronoi_add(&d.v, sites[i].x, sites[i].z, owner(i)));
                addLayout(f, d.v);
            }
            voronoi_init(&d.v, WIDTH, LENGTH);
            for (int32_t i = 0; i < 6; ++i) voronoi_add(&d.v, sites[i].x, sites[i].z, owner(i));
            f.word(voronoi_close(&d.v));
            addLayout(f, d.v);
            ASSERT_TRUE(d.tailsIntact());
        }
    EXPECT_EQ(f.h, 11633677567005560626ull);
}

// Closing takes a ring as it finds it: one broken by hand (shared with
// another cell, with an edge starting far from where the one before it
// ended, leaving the edge array, holding another cell's edge, or running
// into a neighbour's ring) is walked as it always was, and leaves the record
// it always left.
TEST(Voronoi, ClosingBrokenRingsLeavesTheRecordItAlwaysLeft) {
    using BREAK = void (*)(VORONOI &);
    const BREAK breaks[] = {
        [](VORONOI &v) { v.sites[1].firstEdge = v.sites[0].firstEdge; },
        [](VORONOI &v) {
            for (uint8_t i = 0; i < v.siteCount; ++i)
                if (v.sites[i].firstEdge != NONE) v.edges[v.edges[v.sites[i].firstEdge].next].start = 1;  // a far ray's end
        },
        [](VORONOI &v) { v.edges[v.sites[3].firstEdge].next = 254; },
        [](VORONOI &v) { v.edges[v.sites[4].firstEdge].face = 5; },
        [](VORONOI &v) {
            VORONOIEDGE &e = v.edges[v.sites[5].firstEdge];
            if (e.twin != NONE) e.next = e.twin;
        },
    };
    Fnv64 f;
    for (const BREAK broken : breaks)
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            Diagram d(0);
            voronoi_init(&d.v, WIDTH, LENGTH);
            const std::vector<SITE> sites = randomSites(seed + 300, 10);
            for (int32_t i = 0; i < 10; ++i) voronoi_add(&d.v, sites[i].x, sites[i].z, owner(i));
            broken(d.v);
            f.word(voronoi_close(&d.v));
            addLayout(f, d.v);
            ASSERT_TRUE(d.tailsIntact());
        }
    EXPECT_EQ(f.h, 9804737459999071191ull);
}

// An insertion takes the rings it cuts as it finds them too: rings broken by
// hand (an edge linked to itself, a loop that never comes back to where the
// walk started, an edge of another cell, a missing twin, a link out of the
// edge array) fail the insertion that meets them, or not, as they always
// did, and leave the record they always left.
TEST(Voronoi, InsertingIntoBrokenRingsLeavesTheRecordItAlwaysLeft) {
    using BREAK = void (*)(VORONOI &, uint8_t);
    const BREAK breaks[] = {
        [](VORONOI &v, uint8_t e) { v.edges[e].next = e; },
        [](VORONOI &v, uint8_t e) {
            const uint8_t n = v.edges[e].next;
            if (n != NONE) v.edges[v.edges[n].next].next = n;
        },
        [](VORONOI &v, uint8_t e) {
            if (v.edges[e].twin != NONE) v.edges[e].face = v.edges[v.edges[e].twin].face;
        },
        [](VORONOI &v, uint8_t e) { v.edges[e].twin = NONE; },
        [](VORONOI &v, uint8_t e) { v.edges[e].next = 254; },
    };
    Fnv64 f;
    for (const BREAK broken : breaks)
        for (uint32_t seed = 1; seed <= 8; ++seed) {
            Diagram d(4);
            voronoi_init(&d.v, WIDTH, LENGTH);
            const std::vector<SITE> sites = randomSites(seed + 500, 18);
            for (int32_t i = 0; i < 10; ++i) voronoi_add(&d.v, sites[i].x, sites[i].z, owner(i));
            // One ring, from its first edge.
            const uint8_t first = d.v.sites[seed % 10].firstEdge;
            if (first != NONE) broken(d.v, first);
            for (int32_t i = 10; i < 18; ++i) {
                f.word(voronoi_add(&d.v, sites[i].x, sites[i].z, owner(i)));
                addLayout(f, d.v);
            }
            ASSERT_TRUE(d.tailsIntact());
        }
    EXPECT_EQ(f.h, 7458196169562852429ull);
}
