// The assignment solvers against brute force over seeded matrices, the cover
// strategies, the rooks search, the greedy tie rules, the padded maximiser
// and the heap.
#include "cmn/src/ai/tact/assign.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "core/mem.h"
#include "tests/support/printlines.h"
#include "tests/support/ramclass.h"

namespace {

using Matrix = std::vector<int32_t>;

// A small seeded generator: entries in [0, range).
struct Gen {
    uint32_t s;
    int32_t next(int32_t range) {
        s = s * 1664525u + 1013904223u;
        return static_cast<int32_t>((s >> 8) % static_cast<uint32_t>(range));
    }
    Matrix matrix(int32_t n, int32_t range) {
        Matrix m(n * n);
        for (int32_t &v : m) v = next(range);
        return m;
    }
};

int64_t bruteForce(const Matrix &m, int32_t n) {
    std::vector<int32_t> p(n);
    std::iota(p.begin(), p.end(), 0);
    int64_t best = INT64_MAX;
    do {
        int64_t total = 0;
        for (int32_t r = 0; r < n; ++r) total += m[r * n + p[r]];
        best = std::min(best, total);
    } while (std::next_permutation(p.begin(), p.end()));
    return best;
}

bool isPermutation(const std::vector<int32_t> &a, int32_t n) {
    std::vector<int32_t> seen(n, 0);
    for (int32_t c : a) {
        if (c < 0 || c >= n || seen[c]) return false;
        seen[c] = 1;
    }
    return true;
}

class Assignment : public ::testing::Test {
protected:
    void SetUp() override { TESTRAM_init(); }
};

// The method leaves the cells under two lines as they are when it shifts
// the uncovered ones, and it gives up to the greedy pass when its covers
// fail; so it is not always exact, but on these seeded matrices it reaches
// the optimum in 374 of 400 (the greedy pass alone in far fewer).
TEST_F(Assignment, TheHungarianSolveIsNearlyAlwaysOptimalAndLeavesMatrixAndMemoryAsTheyWere) {
    Gen g{20261227};
    int32_t optimal = 0, greedyOptimal = 0;
    const int32_t trials = 400;
    for (int32_t trial = 0; trial < trials; ++trial) {
        const int32_t n = trial < 300 ? 6 : 1 + trial % 7;
        // Every other matrix is tie-heavy: entries from a small range.
        const int32_t range = trial % 2 ? 4 : 1000;
        const Matrix m = g.matrix(n, range);
        const Matrix copy = m;
        std::vector<int32_t> a(n, -1);
        const int32_t freeBefore = MEM_totalunused(0);
        const int32_t total = ASSIGNMENT_solveHungarian(m.data(), n, a.data());
        EXPECT_EQ(MEM_totalunused(0), freeBefore);
        ASSERT_TRUE(isPermutation(a, n)) << trial;
        int32_t sum = 0;
        for (int32_t r = 0; r < n; ++r) sum += m[r * n + a[r]];
        EXPECT_EQ(total, sum) << trial;
        EXPECT_EQ(m, copy);
        const int64_t best = bruteForce(m, n);
        EXPECT_GE(total, best) << trial;
        optimal += total == best;
        std::vector<int32_t> greedy(n, -1);
        greedyOptimal += ASSIGNMENT_solveUsingNaive(m.data(), n, greedy.data()) == best;
    }
    EXPECT_EQ(optimal, 374);
    EXPECT_LT(greedyOptimal, trials * 3 / 4);
}

TEST_F(Assignment, ForcedMovesAndTheFullBlock) {
    // One zero per row and column after reduction: the column of each row
    // is forced.
    const int32_t n = 6, perm[n] = {3, 0, 5, 1, 4, 2};
    Matrix m(n * n);
    for (int32_t r = 0; r < n; ++r)
        for (int32_t c = 0; c < n; ++c) m[r * n + c] = (c == perm[r] ? 10 : 20) + r;
    std::vector<int32_t> a(n, 4);  // a previous answer is overwritten
    EXPECT_EQ(ASSIGNMENT_solveHungarian(m.data(), n, a.data()), 60 + 15);
    EXPECT_EQ(a, std::vector<int32_t>(perm, perm + n));

    // All equal: every cell a zero, and row r gets column r.
    const Matrix flat(n * n, 7);
    a.assign(n, -1);
    EXPECT_EQ(ASSIGNMENT_solveHungarian(flat.data(), n, a.data()), 7 * n);
    EXPECT_EQ(a, (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Assignment, NOutsideItsRangeWritesNothing) {
    const Matrix m(21 * 21, 1);
    std::vector<int32_t> a(21, 9);
    for (int32_t n : {0, -1, 21}) {
        EXPECT_EQ(ASSIGNMENT_solveHungarian(m.data(), n, a.data()), 0);
        EXPECT_EQ(ASSIGNMENT_HungarianSolveNaive(m.data(), n, a.data()), 0);
        EXPECT_EQ(ASSIGNMENT_solveUsingNaive(m.data(), n, a.data()), 0);
        EXPECT_EQ(ASSIGNMENT_solveOld(m.data(), n, 3, a.data()), 0);
    }
    EXPECT_EQ(a, std::vector<int32_t>(21, 9));
}

// A cover state over a 0/1 pattern (1 marks a zero cell).
struct Cover {
    int32_t n;
    std::vector<int32_t> matrix, rowCovered, colCovered, rowZeros, colZeros;
    ASSIGNCOVER c{};
    explicit Cover(std::vector<std::vector<int32_t>> zeros)
        : n(static_cast<int32_t>(zeros.size())), rowCovered(n), colCovered(n), rowZeros(n), colZeros(n) {
        for (const auto &row : zeros)
            for (int32_t z : row) matrix.push_back(z ? 0 : 1);
        c = {rowCovered.data(), colCovered.data(), rowZeros.data(), colZeros.data(), matrix.data(), 0, 0};
    }
};

TEST_F(Assignment, CoverZerosKeepsTheBestStrategysCover) {
    typedef int32_t (*STRATEGY)(ASSIGNCOVER *, int32_t);
    const struct {
        std::vector<std::vector<int32_t>> zeros;
        int32_t result, lines;
        STRATEGY winner;
    } cases[] = {
        {{{0, 0, 0}, {1, 1, 1}, {0, 0, 0}}, 1, 1, RowFirstGreedySolve},  // fewer than n lines at once
        {{{1, 0, 1, 0}, {1, 0, 1, 1}, {1, 1, 1, 0}, {0, 1, 1, 1}}, 2, 4, LeastCoverageColumnFirst},
        {{{0, 1, 1, 1}, {1, 1, 0, 1}, {0, 1, 0, 1}, {1, 0, 1, 1}}, 0, 4, LeastCoverageRowFirst},
        {{{1, 1, 1, 1}, {1, 0, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}}, 0, 4, RowFirstGreedySolve},
    };
    for (const auto &k : cases) {
        Cover best(k.zeros), direct(k.zeros);
        EXPECT_EQ(coverZeros(&best.c, best.n), k.result) << &k - cases;
        EXPECT_EQ(best.c.lines, k.lines) << &k - cases;
        EXPECT_EQ(best.c.uncovered, 0);
        k.winner(&direct.c, direct.n);
        EXPECT_EQ(best.rowCovered, direct.rowCovered) << &k - cases;
        EXPECT_EQ(best.colCovered, direct.colCovered) << &k - cases;
    }
    // The cheap cover is the column-first greedy one: on equal counts it
    // covers the column where the row-first one covers the row.
    Cover cheap({{1, 1}, {1, 0}}), rowFirst({{1, 1}, {1, 0}});
    coverZerosCheap(&cheap.c, 2);
    EXPECT_EQ(cheap.colCovered, (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(cheap.rowCovered, (std::vector<int32_t>{0, 0}));
    RowFirstGreedySolve(&rowFirst.c, 2);
    EXPECT_EQ(rowFirst.colCovered, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(rowFirst.rowCovered, (std::vector<int32_t>{1, 1}));
}

TEST_F(Assignment, TheRooksSearchBacktracksOutOfADeadEnd) {
    // No forced move at the start; the least crowded zero first leads to a
    // dead end, and the search must restore its covers and go on.
    Cover found({{1, 1, 1, 1, 0}, {1, 0, 1, 1, 0}, {1, 0, 0, 0, 1}, {0, 1, 0, 0, 1}, {0, 1, 0, 0, 1}});
    std::vector<int32_t> a(5, -1);
    const int32_t freeBefore = MEM_totalunused(0);
    EXPECT_EQ(solveRooksFaster(&found.c, a.data(), 5), 5);
    EXPECT_EQ(a, (std::vector<int32_t>{3, 2, 0, 1, 4}));
    // Rows 0, 2 and 4 have zeros only in columns 1 and 4: every branch fails.
    Cover none({{0, 1, 0, 0, 1}, {1, 0, 1, 1, 0}, {0, 1, 0, 0, 1}, {1, 1, 1, 1, 0}, {0, 1, 0, 0, 1}});
    EXPECT_EQ(solveRooksFaster(&none.c, a.data(), 5), 0);
    EXPECT_EQ(MEM_totalunused(0), freeBefore);
}

TEST_F(Assignment, TheRooksSearchFindsAFullPlacementWhenOneExists) {
    Gen g{77};
    int32_t solved = 0, refused = 0;
    for (int32_t trial = 0; trial < 600; ++trial) {
        const int32_t n = 3 + trial % 4;
        std::vector<std::vector<int32_t>> zeros(n, std::vector<int32_t>(n));
        for (auto &row : zeros)
            for (int32_t &z : row) z = g.next(100) < 45 ? 1 : 0;
        Cover k(zeros);
        Matrix cost(k.matrix);
        const bool exists = bruteForce(cost, n) == 0;
        std::vector<int32_t> a(n, -1);
        const int32_t freeBefore = MEM_totalunused(0);
        const int32_t placed = solveRooksFaster(&k.c, a.data(), n);
        EXPECT_EQ(MEM_totalunused(0), freeBefore);
        ASSERT_EQ(placed, exists ? n : 0) << trial;
        if (!exists) {
            ++refused;
            continue;
        }
        ++solved;
        ASSERT_TRUE(isPermutation(a, n)) << trial;
        for (int32_t r = 0; r < n; ++r) EXPECT_EQ(zeros[r][a[r]], 1) << trial;
    }
    EXPECT_GT(solved, 100);
    EXPECT_GT(refused, 100);
}

TEST_F(Assignment, TheGreedyPassRepairsSharedColumnsAndBreaksTiesByOrder) {
    // Rows 0 and 1 share column 1 and both lose it; row 3's 9 is out of range.
    const int32_t n = 4;
    const Matrix m = {
        5, 1, 9, 9,  //
        1, 5, 9, 9,  //
        9, 9, 2, 9,  //
        9, 9, 9, 3,
    };
    std::vector<int32_t> a = {1, 1, 2, 9};
    // Row 2 keeps its column; of the two cells of cost 1 the later, (1, 0),
    // goes first, then (0, 1), then (3, 3).
    EXPECT_EQ(ASSIGNMENT_HungarianSolveNaive(m.data(), n, a.data()), 1 + 1 + 2 + 3);
    EXPECT_EQ(a, (std::vector<int32_t>{1, 0, 2, 3}));

    // Ties: the repairing pass takes the last of equal costs, the pass from
    // nothing the first.
    const Matrix ties = {1, 1, 5, 5};
    std::vector<int32_t> last(2, -1), first(2, 7);
    EXPECT_EQ(ASSIGNMENT_HungarianSolveNaive(ties.data(), 2, last.data()), 6);
    EXPECT_EQ(last, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(ASSIGNMENT_solveUsingNaive(ties.data(), 2, first.data()), 6);
    EXPECT_EQ(first, (std::vector<int32_t>{0, 1}));

    // The evaluation turns an entry out of range into the row's own column.
    std::vector<int32_t> partial = {-1, 0, 5};
    const Matrix three = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(ASSIGNMENT_fitness(three.data(), partial.data(), 3), 1 + 4 + 9);
    EXPECT_EQ(partial, (std::vector<int32_t>{0, 0, 2}));
}

TEST_F(Assignment, TheOldSolverMaximisesThroughAPaddedInvertedSquare) {
    const Matrix m = {
        1, 9, 3, 4, 2,  //
        8, 7, 6, 5, 0,  //
        2, 3, 9, 1, 4,
    };
    std::vector<int32_t> a(5, 3);
    // The largest entries first (the later 9 before the earlier), the padded
    // rows take what is left, the last of their equal cells first.
    const uint32_t pad = 0x7FFFFFFE;
    const auto expected = static_cast<int32_t>(5 * pad - 9 - 8 - 9);
    EXPECT_EQ(ASSIGNMENT_solveOld(m.data(), 3, 5, a.data()), expected);
    EXPECT_EQ(a, (std::vector<int32_t>{1, 0, 2, 3, 4}));
}

TEST_F(Assignment, WithoutWorkMemoryEverySolveStillAnswers) {
    Gen g{5};
    const Matrix m = g.matrix(6, 1000);
    std::vector<int32_t> greedy(6, -1);
    const int32_t greedyTotal = ASSIGNMENT_HungarianSolveNaive(m.data(), 6, greedy.data());
    // Room for the work matrix but not for the rest.
    void *hog = MEM_alloc("hog", MEM_totalunused(0) - 256, 0);
    ASSERT_NE(hog, nullptr);
    ASSERT_LT(MEM_totalunused(0), 300);
    std::vector<int32_t> a(6, -1);
    EXPECT_EQ(ASSIGNMENT_solveHungarian(m.data(), 6, a.data()), greedyTotal);
    EXPECT_EQ(a, greedy);
    void *rest = MEM_alloc("rest", MEM_totalunused(0) - 64, 0);
    ASSERT_NE(rest, nullptr);
    ASSERT_LT(MEM_totalunused(0), 100);
    std::vector<int32_t> old(5, -1);
    const Matrix wide(15, 4);
    EXPECT_EQ(ASSIGNMENT_solveOld(wide.data(), 3, 5, old.data()), 0);
    EXPECT_EQ(old, (std::vector<int32_t>{0, 1, 2, 3, 4}));
    MEM_free(rest);
    MEM_free(hog);
}

TEST_F(Assignment, TheHeapKeepsTheLargestOnTopAndReusesIds) {
    int16_t slots[5];
    int32_t values[4];
    HEAP h;
    EXPECT_EQ(HEAP_init(&h, 4, slots, values), 1);
    int32_t id = 0;
    for (int32_t v : {5, 9, 1, 7}) EXPECT_EQ(HEAP_insert(&h, v), id++);
    EXPECT_EQ(HEAP_insert(&h, 3), -1);  // full
    EXPECT_EQ(h.slots[1], 1);           // 9
    HEAP_deleteRoot(&h);
    EXPECT_EQ(values[h.slots[1]], 7);
    EXPECT_EQ(HEAP_insert(&h, 8), 1);  // the removed id again
    EXPECT_EQ(values[h.slots[1]], 8);
    std::vector<int32_t> order;
    while (h.next > 1) {
        order.push_back(values[h.slots[1]]);
        HEAP_deleteRoot(&h);
    }
    EXPECT_EQ(order, (std::vector<int32_t>{8, 7, 5, 1}));
    HEAP_deleteRoot(&h);  // empty: nothing
    EXPECT_EQ(h.next, 1);
}

TEST_F(Assignment, ThePrintedMatrixMarksTheAssignedCells) {
    const Matrix m = {1, 22, 333, 4};
    const int32_t a[2] = {1, 0};
    PRINTLINES_start();
    ASSIGNMENT_printMatrix(m.data(), a, 2);
    std::string text;
    for (const std::string &s : PRINTLINES_get()) text += s;
    EXPECT_EQ(text, "        0    1    0  {         1 ,        22+,},\n"
                    "  1  {       333+,         4 ,},\n");
    PRINTLINES_start();
    ASSIGNMENT_printMatrix(m.data(), nullptr, 2);
    text.clear();
    for (const std::string &s : PRINTLINES_get()) text += s;
    EXPECT_EQ(text.find('+'), std::string::npos);
}

}  // namespace
