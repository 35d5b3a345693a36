// The Voronoi builder: the match's rebuild of its seven diagrams for 22
// players, one diagram of the 22 sites, and the costliest of the degenerate
// sets (22 sites on one line), each beside Boost.Polygon's Voronoi builder on
// the same sites when its header is there.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "bench/versus.h"
#include "cmn/src/mathematics/voronoi.h"

#ifdef QURO_BENCH_BOOST_POLYGON
#include <boost/polygon/voronoi.hpp>
#endif

namespace {

// Each benchmark makes its sites once, builds them once untimed to check that voronoi_close
// succeeds, and then hands the same build to versusBoost as a callback. Storage is allocated when
// a DIAGRAM is constructed and reused by every build, so our side is timed without those
// allocations. The build macro selects both the body of versusBoost and the way the benchmarks are
// registered, and the two must agree, because only the paired body sets manual times.
constexpr int32_t WIDTH = 3600, LENGTH = 5520;

struct SITE {
    int32_t x, z;
};

// Ten outfield players and a goalkeeper per side: sites 0-9 home outfield,
// 10 home goalkeeper, 11-20 away outfield, 21 away goalkeeper.
std::vector<SITE> players() {
    // The fixed seed gives the same sites in every run, which keeps results comparable.
    uint32_t s = 2024;
    auto next = [&s](int32_t range) {
        s = s * 1664525u + 1013904223u;
        // The low eight bits are dropped because they repeat with short periods in a generator of
        // this kind; the result is 0 to range - 1.
        return static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(range));
    };
    std::vector<SITE> out;
    // With the offsets, x runs from -1800 to 1800 and z from -2760 to 2760. Braces evaluate left
    // to right, so x is always drawn before z.
    for (int32_t i = 0; i < 22; ++i) out.push_back({next(WIDTH + 1) - WIDTH / 2, next(LENGTH + 1) - LENGTH / 2});
    return out;
}

std::vector<SITE> collinear() {
    std::vector<SITE> out;
    // The sites are evenly spaced from z = -2500 to -2500 + 230 * 21 = 2330.
    for (int32_t i = 0; i < 22; ++i) out.push_back({0, -2500 + 230 * i});
    return out;
}

// One diagram's arrays, sized as the match sizes them.
struct DIAGRAM {
    explicit DIAGRAM(int32_t index)
        : vertices(VORONOI_diagramSize[index].vertices), edges(VORONOI_diagramSize[index].edges),
          sites(VORONOI_diagramSize[index].sites) {
        v.vertices = vertices.data();
        v.edges = edges.data();
        v.sites = sites.data();
        v.vertexCapacity = VORONOI_diagramSize[index].vertices;
        v.edgeCapacity = VORONOI_diagramSize[index].edges;
        v.siteCapacity = VORONOI_diagramSize[index].sites;
    }
    // Holds raw pointers into the vectors below. Moving a DIAGRAM keeps them good, since a moved
    // vector hands over its buffer; a copy would still point at the source's arrays.
    VORONOI v{};
    std::vector<VORONOIVERTEX> vertices;
    std::vector<VORONOIEDGE> edges;
    std::vector<VORONOISITE> sites;
};

void addRange(VORONOI *v, const std::vector<SITE> &s, int32_t from, int32_t to) {
    for (int32_t i = from; i < to; ++i) voronoi_add(v, s[i].x, s[i].z, nullptr);
}

// The rebuild of the seven diagrams in the match's order.
struct MATCH {
    MATCH() {
        for (int32_t i = 0; i < VORONOI_DIAGRAMS; ++i) d.emplace_back(i);
    }
    // Returns how many of the first six diagrams closed, so 6 means success. Diagram 6 only keeps
    // the home outfield as a starting point for diagram 4 and is not closed.
    int32_t rebuild(const std::vector<SITE> &s) {
        VORONOI *g[VORONOI_DIAGRAMS];
        for (int32_t i = 0; i < VORONOI_DIAGRAMS; ++i) g[i] = &d[i].v;
        voronoi_init(g[0], WIDTH, LENGTH);
        addRange(g[0], s, 0, 10);
        // The source comes first and the target second. Both copies are taken while diagram 0
        // holds just the ten home outfield sites.
        voronoi_copy(g[0], g[6]);
        voronoi_copy(g[0], g[2]);
        addRange(g[2], s, 10, 11);
        voronoi_init(g[1], WIDTH, LENGTH);
        addRange(g[1], s, 11, 21);
        voronoi_copy(g[1], g[3]);
        addRange(g[3], s, 21, 22);
        voronoi_init(g[4], WIDTH, LENGTH);
        voronoi_copy(g[6], g[4]);
        addRange(g[4], s, 11, 21);
        voronoi_copy(g[4], g[5]);
        // The goalkeepers are not adjacent in the list, so they go in as two ranges of one,
        // bringing diagram 5 to all 22 sites.
        addRange(g[5], s, 10, 11);
        addRange(g[5], s, 21, 22);
        int32_t closed = 0;
        // Closing waits until here because the diagrams above are copied and extended while still
        // open.
        for (int32_t i : {0, 1, 2, 3, 4, 5}) closed += voronoi_close(g[i]);
        return closed;
    }
    std::vector<DIAGRAM> d;
};

int32_t oneDiagram(DIAGRAM &d, const std::vector<SITE> &s) {
    voronoi_init(&d.v, WIDTH, LENGTH);
    addRange(&d.v, s, 0, static_cast<int32_t>(s.size()));
    return voronoi_close(&d.v);
}

#ifdef QURO_BENCH_BOOST_POLYGON
size_t boostDiagram(const std::vector<SITE> &s) {
    std::vector<boost::polygon::point_data<int32_t>> points;
    // Converting the sites happens inside the timed call, so it counts towards Boost's time.
    for (const SITE &p : s) points.emplace_back(p.x, p.z);
    boost::polygon::voronoi_diagram<double> vd;
    boost::polygon::construct_voronoi(points.begin(), points.end(), &vd);
    return vd.num_edges();
}

void versusBoost(benchmark::State &state, const std::vector<SITE> &s, const std::function<int32_t()> &ours) {
    BENCH_versus(state, [&] { benchmark::DoNotOptimize(ours()); }, [&] { benchmark::DoNotOptimize(boostDiagram(s)); });
}
#else
void versusBoost(benchmark::State &state, const std::vector<SITE> &, const std::function<int32_t()> &ours) {
    for (auto _ : state) benchmark::DoNotOptimize(ours());
}
#endif

void BM_VoronoiSevenDiagramsVsBoost(benchmark::State &state) {
    const std::vector<SITE> s = players();
    MATCH m;
    // Skipping does not return, but the timing loop that follows then runs no iterations.
    if (m.rebuild(s) != 6) state.SkipWithError("a diagram failed to build");
    versusBoost(state, s, [&] { return m.rebuild(s); });
}

void BM_VoronoiOneDiagramVsBoost(benchmark::State &state) {
    const std::vector<SITE> s = players();
    DIAGRAM d(4);
    if (oneDiagram(d, s) != 1) state.SkipWithError("the diagram failed to build");
    versusBoost(state, s, [&] { return oneDiagram(d, s); });
}

void BM_VoronoiCollinearVsBoost(benchmark::State &state) {
    const std::vector<SITE> s = collinear();
    DIAGRAM d(4);
    if (oneDiagram(d, s) != 1) state.SkipWithError("the diagram failed to build");
    versusBoost(state, s, [&] { return oneDiagram(d, s); });
}

#ifdef QURO_BENCH_BOOST_POLYGON
// BENCH_versus reports only our share through SetIterationTime; without manual timing the peer's
// work would be counted as well.
BENCHMARK(BM_VoronoiSevenDiagramsVsBoost)->UseManualTime();
BENCHMARK(BM_VoronoiOneDiagramVsBoost)->UseManualTime();
BENCHMARK(BM_VoronoiCollinearVsBoost)->UseManualTime();
#else
BENCHMARK(BM_VoronoiSevenDiagramsVsBoost);
BENCHMARK(BM_VoronoiOneDiagramVsBoost);
BENCHMARK(BM_VoronoiCollinearVsBoost);
#endif

}  // namespace
