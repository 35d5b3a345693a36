// The Hungarian assignment solve on 6 x 6 matrices (random, and tie-heavy
// with entries from a small range), each beside a brute-force search over
// all 720 permutations and beside a textbook O(n^3) assignment solver
// (shortest augmenting paths with row and column potentials).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "bench/bruteassign.h"
#include "bench/versus.h"
#include "cmn/src/ai/tact/assign.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"

namespace {

constexpr int32_t N = 6, MATRICES = 64;

// The seed is fixed, so every benchmark with the same range solves the same matrices. Entries run
// from 0 to range - 1, and range must be positive.
std::vector<std::vector<int32_t>> matrices(int32_t range) {
    uint32_t s = 6;
    std::vector<std::vector<int32_t>> out(MATRICES, std::vector<int32_t>(N * N));
    for (auto &m : out)
        for (int32_t &v : m) {
            // The low bits of such a generator repeat with short periods, hence the shift by 8
            // before the remainder.
            s = s * 1664525u + 1013904223u;
            v = static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(range));
        }
    return out;
}

int64_t bruteForce(const std::vector<int32_t> &m) {
    int32_t assignment[N];
    return BENCH_bruteForceAssign(m.data(), N, assignment);
}

// Shortest augmenting paths over the potentials u (rows) and v (columns).
int64_t textbook(const std::vector<int32_t> &m) {
    // A quarter of the maximum leaves room to add or subtract potentials without overflow.
    const int64_t INF = INT64_MAX / 4;
    int64_t u[N + 1] = {}, v[N + 1] = {};
    // Rows and columns count from 1. p[j] is the row matched to column j, with 0 for a free
    // column; way[j] is the column before j on the path. Column 0 is a dummy that holds the row
    // being placed.
    int32_t p[N + 1] = {}, way[N + 1] = {};
    for (int32_t i = 1; i <= N; ++i) {
        p[0] = i;
        int32_t j0 = 0;
        int64_t minv[N + 1];
        bool used[N + 1] = {};
        std::fill(minv, minv + N + 1, INF);
        do {
            used[j0] = true;
            const int32_t i0 = p[j0];
            int64_t delta = INF;
            int32_t j1 = 0;
            for (int32_t j = 1; j <= N; ++j) {
                if (used[j]) continue;
                // The cost left after both potentials; it never drops below zero, which is what
                // lets the nearest column be settled for good.
                const int64_t cur = m[(i0 - 1) * N + (j - 1)] - u[i0] - v[j];
                if (cur < minv[j]) minv[j] = cur, way[j] = j0;
                if (minv[j] < delta) delta = minv[j], j1 = j;
            }
            // Shifting by delta keeps matched pairs at zero reduced cost and brings column j1 to
            // zero, so the path can go on through it.
            for (int32_t j = 0; j <= N; ++j) {
                if (used[j]) {
                    u[p[j]] += delta;
                    v[j] -= delta;
                } else {
                    minv[j] -= delta;
                }
            }
            j0 = j1;
        } while (p[j0] != 0);
        // Walks back from the free column to the dummy, handing each column the row of its
        // predecessor. Earlier rows stay matched, though perhaps to other columns.
        do {
            const int32_t j1 = way[j0];
            p[j0] = p[j1];
            j0 = j1;
        } while (j0);
    }
    // v[0] has lost every delta, and their sum is the minimum cost. For a single entry of 5, delta
    // is 5, v[0] becomes -5 and the result is 5.
    return -v[0];
}

// Leaves the console memory alone when an earlier benchmark has already set it up.
void ensureRam() {
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
}

int64_t solveAll(const std::vector<std::vector<int32_t>> &ms) {
    int64_t sum = 0;
    int32_t a[N];
    for (const auto &m : ms) {
        // Resets the assignment so that no solve starts from the previous matrix's result.
        std::fill(a, a + N, -1);
        sum += ASSIGNMENT_solveHungarian(m.data(), N, a);
    }
    return sum;
}

template <typename F>
int64_t each(const std::vector<std::vector<int32_t>> &ms, F fn) {
    int64_t sum = 0;
    for (const auto &m : ms) sum += fn(m);
    return sum;
}

// The matrices are built before the timing. One pass of either side solves all 64, which for brute
// force means 46,080 permutations.
void hungarianVersus(benchmark::State &state, int32_t range, bool againstBruteForce) {
    ensureRam();
    const auto ms = matrices(range);
    BENCH_versus(
        state, [&] { benchmark::DoNotOptimize(solveAll(ms)); },
        [&] { benchmark::DoNotOptimize(againstBruteForce ? each(ms, bruteForce) : each(ms, textbook)); });
}

void BM_AssignHungarianRandomVsBruteForce(benchmark::State &state) { hungarianVersus(state, 1000, true); }
void BM_AssignHungarianRandomVsTextbook(benchmark::State &state) { hungarianVersus(state, 1000, false); }
// With entries of 0 to 3 a total lies between 0 and 18, so the 720 permutations share at most 19
// totals and ties are certain.
void BM_AssignHungarianTiesVsBruteForce(benchmark::State &state) { hungarianVersus(state, 4, true); }
void BM_AssignHungarianTiesVsTextbook(benchmark::State &state) { hungarianVersus(state, 4, false); }

}  // namespace

BENCHMARK(BM_AssignHungarianRandomVsBruteForce)->UseManualTime();
BENCHMARK(BM_AssignHungarianRandomVsTextbook)->UseManualTime();
BENCHMARK(BM_AssignHungarianTiesVsBruteForce)->UseManualTime();
BENCHMARK(BM_AssignHungarianTiesVsTextbook)->UseManualTime();
