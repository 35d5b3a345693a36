// The Hungarian solve with its budget, the greedy completion, the padded
// maximiser, the evaluation and the debug print.
#include "cmn/src/ai/tact/assign.h"

#include "core/mem.h"
#include "core/print.h"
#include "platform/kernel/kernel.h"

namespace {

constexpr uint32_t FROM_TOP = 0x100;
constexpr int32_t PAD_VALUE = 0x7FFFFFFE;

bool validN(int32_t n) { return n >= 1 && n <= ASSIGNMENT_MAXN; }

// The work arrays of one solve, in one block (the matrix first, then the
// four line arrays); ok() is false when it could not be had.
struct Work {
    ASSIGNCOVER c{};
    explicit Work(int32_t n) {
        auto *block = static_cast<int32_t *>(MEM_alloc("workmatrix", (n * n + 4 * n) * 4, FROM_TOP));
        if (!block) return;
        c.matrix = block;
        c.rowCovered = block + n * n;
        c.colCovered = c.rowCovered + n;
        c.rowZeros = c.colCovered + n;
        c.colZeros = c.rowZeros + n;
    }
    ~Work() { MEM_free(c.matrix); }
    bool ok() const { return c.matrix != nullptr; }
};

// m = the matrix less each row's least entry, then less each column's.
void reduce(int32_t *m, const int32_t *matrix, int32_t n) {
    for (int32_t r = 0; r < n; ++r) {
        const int32_t *const from = matrix + r * n;
        int32_t least = from[0];
        for (int32_t j = 1; j < n; ++j)
            if (from[j] < least) least = from[j];
        for (int32_t j = 0; j < n; ++j) m[r * n + j] = from[j] - least;
    }
    for (int32_t j = 0; j < n; ++j) {
        int32_t least = m[j];
        for (int32_t r = 1; r < n; ++r)
            if (m[r * n + j] < least) least = m[r * n + j];
        for (int32_t r = 0; r < n; ++r) m[r * n + j] -= least;
    }
}

// Subtracts the least entry of the cells outside every line from each of
// them; covered cells stay as they are.
void shiftUncovered(ASSIGNCOVER *c, int32_t n) {
    int32_t *const matrix = c->matrix;
    const int32_t *const rowCovered = c->rowCovered, *const colCovered = c->colCovered;
    bool any = false;
    int32_t least = 0;
    for (int32_t r = 0; r < n; ++r) {
        if (rowCovered[r]) continue;
        const int32_t *const line = matrix + r * n;
        for (int32_t j = 0; j < n; ++j)
            if (!colCovered[j] && (!any || line[j] < least)) least = line[j], any = true;
    }
    for (int32_t r = 0; r < n; ++r) {
        if (rowCovered[r]) continue;
        int32_t *const line = matrix + r * n;
        for (int32_t j = 0; j < n; ++j)
            if (!colCovered[j]) line[j] -= least;
    }
}

// The exact method on the work arrays: true when it placed n rooks.
bool hungarian(ASSIGNCOVER *c, const int32_t *matrix, int32_t n, int32_t *assignment, uint32_t started) {
    reduce(c->matrix, matrix, n);
    coverZerosCheap(c, n);
    if (c->lines == n) {
        if (solveRooksFaster(c, assignment, n)) return true;
        coverZeros(c, n);
    }
    while (c->lines < n) {
        if (CpuGetCycleCount() - started > static_cast<uint32_t>(ASSIGNMENT_BUDGET)) return false;
        shiftUncovered(c, n);
        coverZerosCheap(c, n);
        if (c->lines > n) return false;
        if (c->lines == n) {
            if (solveRooksFaster(c, assignment, n)) return true;
            coverZeros(c, n);
            if (c->lines == n) return false;
        }
    }
    return false;
}

// The greedy pass over the free rows and columns; `last` picks the last of
// equal costs in row-major order, else the first.
void greedyFill(const int32_t *matrix, int32_t n, int32_t *assignment, bool last) {
    int32_t rowUsed[ASSIGNMENT_MAXN] = {}, colUsed[ASSIGNMENT_MAXN] = {};
    int32_t missing = 0;
    for (int32_t r = 0; r < n; ++r) {
        if (assignment[r] >= 0) {
            rowUsed[r] = 1;
            colUsed[assignment[r]] = 1;
        } else {
            ++missing;
        }
    }
    for (int32_t k = 0; k < missing; ++k) {
        int32_t bestRow = -1, bestCol = -1, best = 0x7FFFFFFF;
        for (int32_t r = 0; r < n; ++r) {
            if (rowUsed[r]) continue;
            for (int32_t j = 0; j < n; ++j) {
                if (colUsed[j]) continue;
                const int32_t cost = matrix[r * n + j];
                if (last ? cost <= best : (bestRow < 0 || cost < best)) best = cost, bestRow = r, bestCol = j;
            }
        }
        if (bestRow < 0) break;
        assignment[bestRow] = bestCol;
        rowUsed[bestRow] = colUsed[bestCol] = 1;
    }
}

}  // namespace

int32_t ASSIGNMENT_fitness(const int32_t *matrix, int32_t *assignment, int32_t n) {
    if (!validN(n)) return 0;
    uint32_t total = 0;  // wraps as the 32-bit total does
    for (int32_t r = 0; r < n; ++r) {
        if (assignment[r] < 0 || assignment[r] >= n) assignment[r] = r;
        total += static_cast<uint32_t>(matrix[r * n + assignment[r]]);
    }
    return static_cast<int32_t>(total);
}

int32_t ASSIGNMENT_HungarianSolveNaive(const int32_t *matrix, int32_t n, int32_t *assignment) {
    if (!validN(n)) return 0;
    int32_t users[ASSIGNMENT_MAXN] = {};
    for (int32_t r = 0; r < n; ++r) {
        if (assignment[r] < 0 || assignment[r] >= n) assignment[r] = -1;
        else ++users[assignment[r]];
    }
    for (int32_t r = 0; r < n; ++r)
        if (assignment[r] >= 0 && users[assignment[r]] > 1) assignment[r] = -1;
    greedyFill(matrix, n, assignment, true);
    return ASSIGNMENT_fitness(matrix, assignment, n);
}

int32_t ASSIGNMENT_solveUsingNaive(const int32_t *matrix, int32_t n, int32_t *assignment) {
    if (!validN(n)) return 0;
    for (int32_t r = 0; r < n; ++r) assignment[r] = -1;
    greedyFill(matrix, n, assignment, false);
    return ASSIGNMENT_fitness(matrix, assignment, n);
}

int32_t ASSIGNMENT_solveHungarian(const int32_t *matrix, int32_t n, int32_t *assignment) {
    if (!validN(n)) return 0;
    const uint32_t started = CpuGetCycleCount();
    bool solved = false;
    {
        Work work(n);
        // Without its work arrays the exact method does not run: the greedy
        // pass completes the answer as after a time-out.
        if (work.ok()) solved = hungarian(&work.c, matrix, n, assignment, started);
    }
    if (!solved) return ASSIGNMENT_HungarianSolveNaive(matrix, n, assignment);
    return ASSIGNMENT_fitness(matrix, assignment, n);
}

int32_t ASSIGNMENT_solveOld(const int32_t *matrix, int32_t rows, int32_t columns, int32_t *assignment) {
    const int32_t m = rows > columns ? rows : columns;
    if (!validN(m) || rows < 1 || columns < 1) return 0;
    auto *square = static_cast<int32_t *>(MEM_alloc("padded and inverted matrix", m * m * 4, FROM_TOP));
    if (!square) {
        for (int32_t i = 0; i < m; ++i) assignment[i] = i;
        return 0;
    }
    for (int32_t i = 0; i < m; ++i)
        for (int32_t j = 0; j < m; ++j)
            square[i * m + j] = i < rows && j < columns ? PAD_VALUE - matrix[i * columns + j] : PAD_VALUE;
    for (int32_t i = 0; i < m; ++i) assignment[i] = -1;
    const int32_t total = ASSIGNMENT_HungarianSolveNaive(square, m, assignment);
    MEM_free(square);
    return total;
}

void ASSIGNMENT_printMatrix(const int32_t *matrix, const int32_t *assignment, int32_t n) {
    if (!validN(n)) return;
    PRINT_string(PRINT_ALERT, "      ");
    for (int32_t j = 0; j < n; ++j) PRINT_string(PRINT_ALERT, "%3d  ", static_cast<int>(j));
    for (int32_t r = 0; r < n; ++r) {
        PRINT_string(PRINT_ALERT, "%3d  {", static_cast<int>(r));
        for (int32_t j = 0; j < n; ++j)
            PRINT_string(PRINT_ALERT, "%10d%c,", static_cast<int>(matrix[r * n + j]),
                         assignment && assignment[r] == j ? '+' : ' ');
        PRINT_string(PRINT_ALERT, "},\n");
    }
}
