// The spatial queries over the match's diagrams of 22 players: the owner
// of a point's cell, a player's nearest neighbour and the ray to his cell's
// side, each per call beside a linear scan for the nearest player.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/versus.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/mathematics/planar.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"

namespace {

constexpr int32_t PLAYERS = 22, QUERIES = 64;

// One fixed match position shared by all three benchmarks. The diagrams are given pointers to the
// players and the players point to their actors, so a World must not be copied or moved once
// built.
struct World {
    PLAYER players[PLAYERS]{};
    ACTOR actors[PLAYERS]{};
    std::vector<int32_t> points;  // x, z pairs on the pitch
    World() {
        // Sets up the memory heap only if nothing has done so yet, and before the diagrams' memory
        // is allocated.
        if (!memclass[0])
            MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
        Field.width = 3552;
        Field.length = 5520;
        SPATIAL_allocVoronoiMemory();
        uint32_t s = 2026;
        // Drops the 8 weakest low bits and takes the remainder as unsigned, so the result is 0 to
        // range - 1 and never negative. The fixed seed gives the same layout on every run.
        auto next = [&s](int32_t range) {
            s = s * 1664525u + 1013904223u;
            return static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(range));
        };
        for (int32_t i = 0; i < PLAYERS; ++i) {
            // Players 0 to 10 are team 0 and 11 to 21 team 1, which is why a count of 11 restricts
            // a loop to the home side.
            players[i].team = i / 11;
            players[i].actor = &actors[i];
            // x lies in -1700 to 1699 and z in -2700 to 2699, inside half the field's width (1776)
            // and half its length (2760).
            actors[i].pos[0] = next(3400) - 1700;
            actors[i].pos[2] = next(5400) - 2700;
        }
        // Diagram 2 holds the home side, diagram 5 everyone.
        for (int32_t d : {2, 5}) {
            // Each diagram is opened, given its players and then closed. What voronoi_add returns
            // is kept per diagram in the player; away players get no entry in diagram 2.
            voronoi_init(&gVoronoi[d], Field.width, Field.length);
            for (int32_t i = 0; i < (d == 2 ? 11 : PLAYERS); ++i)
                players[i].voronoi[d] = voronoi_add(&gVoronoi[d], actors[i].pos[0], actors[i].pos[2], &players[i]);
            voronoi_close(&gVoronoi[d]);
        }
        for (int32_t i = 0; i < QUERIES; ++i) {
            points.push_back(next(3400) - 1700);
            points.push_back(next(5400) - 2700);
        }
    }
    // The peer: the nearest of the players by rough distance.
    PLAYER *scan(int32_t x, int32_t z, int32_t count) {
        PLAYER *best = nullptr;
        int32_t bestDist = 0;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t d = roughhypot(actors[i].pos[0] - x, actors[i].pos[2] - z);
            // On a tie the lower index stays. The result is null only for a count of 0.
            if (!best || d < bestDist) best = &players[i], bestDist = d;
        }
        return best;
    }
};

World &world() {
    // Built at first use rather than at program start, and its address stays fixed for the
    // pointers held into it.
    static World w;
    return w;
}

void BM_SpatialCoordOwnerVsScan(benchmark::State &state) {
    World &w = world();
    BENCH_versus(
        state,
        [&] {
            // One iteration asks for all 64 points, so a single query costs a 64th of it. Asking
            // for team 0 matches the peer's scan of the first 11 players.
            for (int32_t i = 0; i < QUERIES; ++i) {
                const int32_t p[3] = {w.points[2 * i], 0, w.points[2 * i + 1]};
                benchmark::DoNotOptimize(SPATIAL_coordOwnerByTeam(p, 0));
            }
        },
        [&] {
            for (int32_t i = 0; i < QUERIES; ++i) benchmark::DoNotOptimize(w.scan(w.points[2 * i], w.points[2 * i + 1], 11));
        });
}

void BM_SpatialNearestPlayerVsScan(benchmark::State &state) {
    World &w = world();
    BENCH_versus(
        state,
        [&] {
            for (PLAYER &p : w.players) benchmark::DoNotOptimize(SPATIAL_nearestPlayer(&p));
        },
        [&] {
            // The scan does not leave out the player himself, so it stands for the cost of 22
            // distances and not for the same answer.
            for (int32_t i = 0; i < PLAYERS; ++i)
                benchmark::DoNotOptimize(w.scan(w.actors[i].pos[0] + 1, w.actors[i].pos[2], PLAYERS));
        });
}

void BM_SpatialIntersectCellVsScan(benchmark::State &state) {
    World &w = world();
    BENCH_versus(
        state,
        [&] {
            for (int32_t i = 0; i < PLAYERS; ++i) {
                // Only the first 22 of the 64 points serve as targets, one for each player.
                const COORD3 target{static_cast<float>(w.points[2 * i]), 0.0f, static_cast<float>(w.points[2 * i + 1])};
                int32_t out[3];
                uint8_t edge;
                SPATIAL_intersectDcelPoly(out, &w.players[i], &target, &edge, nullptr, 0, nullptr, VORONOI_NONE);
                // Uses both the point and the edge, so neither result can be optimised away.
                benchmark::DoNotOptimize(out[0] + edge);
            }
        },
        [&] {
            for (int32_t i = 0; i < PLAYERS; ++i) benchmark::DoNotOptimize(w.scan(w.points[2 * i], w.points[2 * i + 1], PLAYERS));
        });
}

}  // namespace

BENCHMARK(BM_SpatialCoordOwnerVsScan)->UseManualTime();
BENCHMARK(BM_SpatialNearestPlayerVsScan)->UseManualTime();
BENCHMARK(BM_SpatialIntersectCellVsScan)->UseManualTime();
