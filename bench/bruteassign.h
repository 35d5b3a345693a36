// A brute-force assignment for the benchmarks: every permutation of the
// n columns (720 for n = 6) tried for the least total cost.
#pragma once
#include <algorithm>
#include <cstdint>
#include <numeric>

// The least total of matrix (n x n, row by row); the first permutation in
// lexicographic order reaching it goes to assignment (row -> column).
inline int64_t BENCH_bruteForceAssign(const int32_t *matrix, int32_t n, int32_t *assignment) {
    int32_t p[20];
    std::iota(p, p + n, 0);
    int64_t best = INT64_MAX;
    do {
        int64_t total = 0;
        for (int32_t r = 0; r < n; ++r) total += matrix[r * n + p[r]];
        if (total < best) {
            best = total;
            std::copy(p, p + n, assignment);
        }
    } while (std::next_permutation(p, p + n));
    return best;
}
