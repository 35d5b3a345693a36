#include "core/sort.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Straightforward restatement of the sort used as the reference: Knuth's gaps
// (h = 3h + 1) below the count, largest first, insertion on a strictly smaller
// key only.
void referencesort(std::vector<int32_t> &keys, std::vector<int32_t> &values) {
    const int64_t n = static_cast<int64_t>(keys.size());
    std::vector<int64_t> gaps;
    for (int64_t h = 1; gaps.size() < 13; h = 3 * h + 1) gaps.push_back(h);
    int64_t start = 0;
    while (start + 1 < static_cast<int64_t>(gaps.size()) && gaps[start + 1] < n) start++;
    for (int64_t g = start; g >= 0; g--) {
        const int64_t h = gaps[g];
        if (h >= n) continue;
        for (int64_t i = h; i < n; i++)
            for (int64_t j = i - h; j >= 0 && keys[j] < keys[j + h]; j -= h) {
                std::swap(keys[j], keys[j + h]);
                std::swap(values[j], values[j + h]);
            }
    }
}

struct Case {
    std::vector<int32_t> keys;
    std::vector<int32_t> sortedkeys;
    std::vector<int32_t> sortedvalues;  // values start as the indices 0..n-1
};

TEST(SortShell, KnownOrders) {
    const Case cases[] = {
        {{3, 9, 1, 9, 4}, {9, 9, 4, 3, 1}, {1, 3, 4, 0, 2}},
        // The gap-4 pass carries the 2 over the first 1: equal keys end up
        // 1, 2, 3, 0 (a stable sort would keep 0, 1, 2, 3).
        {{1, 1, 1, 1, 2}, {2, 1, 1, 1, 1}, {4, 1, 2, 3, 0}},
        {{5, 5, 5}, {5, 5, 5}, {0, 1, 2}},
        {{INT32_MIN, INT32_MAX, 0, -1}, {INT32_MAX, 0, -1, INT32_MIN}, {1, 2, 3, 0}},
        {{7}, {7}, {0}},
        {{}, {}, {}},
    };
    for (const Case &c : cases) {
        std::vector<int32_t> keys = c.keys, values(c.keys.size());
        for (size_t i = 0; i < values.size(); i++) values[i] = static_cast<int32_t>(i);
        SORT_shell(static_cast<int32_t>(keys.size()), keys.data(), values.data());
        EXPECT_EQ(keys, c.sortedkeys);
        EXPECT_EQ(values, c.sortedvalues);
    }
}

TEST(SortShell, MatchesReferenceOnRandomArrays) {
    std::mt19937 rng(1234);
    // Sizes around the gap boundaries; narrow key ranges give many ties.
    const int32_t sizes[] = {2, 3, 4, 5, 12, 13, 14, 40, 41, 100, 121, 122, 1000, 3281};
    const int32_t ranges[] = {2, 10, 1 << 30};
    for (int32_t n : sizes)
        for (int32_t r : ranges) {
            std::uniform_int_distribution<int32_t> dist(-r, r);
            std::vector<int32_t> keys(n), values(n);
            for (int32_t i = 0; i < n; i++) {
                keys[i] = dist(rng);
                values[i] = i;
            }
            std::vector<int32_t> refkeys = keys, refvalues = values;
            referencesort(refkeys, refvalues);
            SORT_shell(n, keys.data(), values.data());
            SCOPED_TRACE(testing::Message() << "n=" << n << " range=" << r);
            EXPECT_EQ(keys, refkeys);
            EXPECT_EQ(values, refvalues);
        }
}

TEST(SortShell, CountBelowTwoLeavesArraysAlone) {
    int32_t keys[] = {1, 2}, values[] = {10, 20};
    SORT_shell(1, keys, values);
    SORT_shell(0, keys, values);
    SORT_shell(-3, keys, values);
    EXPECT_EQ(keys[1], 2);
    EXPECT_EQ(values[1], 20);
}

}  // namespace
