// Placing n rooks on independent zeros of the reduced matrix: forced moves,
// the full-block rule, then branching over the uncovered zeros, the least
// crowded first, with the covers restored after each failed branch.
#include "cmn/src/ai/tact/assign.h"
#include "core/mem.h"
#include "core/sort.h"

namespace {

constexpr uint32_t FROM_TOP = 0x100;

bool zeroAt(const ASSIGNCOVER *c, int32_t r, int32_t j, int32_t n) { return c->matrix[r * n + j] == 0; }

// Both lines are counted, so each rook adds two to c->lines; solveRooksProblem relies on that to
// work out how many rows are left. The row is covered first, so coverCol skips the shared cell and
// its zero leaves c->uncovered just once.
void place(ASSIGNCOVER *c, int32_t *assignment, int32_t r, int32_t j, int32_t n) {
    coverRow(c, r, n);
    coverCol(c, j, n);
    assignment[r] = j;
}

// Whether some uncovered row or column has no zero left.
bool stuck(const ASSIGNCOVER *c, int32_t n) {
    // A free row or column without a zero can never take a rook, so the position is lost however
    // the others are placed.
    for (int32_t i = 0; i < n; ++i)
        if ((!c->rowCovered[i] && c->rowZeros[i] == 0) || (!c->colCovered[i] && c->colZeros[i] == 0)) return true;
    return false;
}

// One pass of forced moves: rows with one zero left, then columns with one.
int32_t forcedPass(ASSIGNCOVER *c, int32_t *assignment, int32_t n) {
    int32_t placed = 0;
    // Counts are live: a rook in row 0 can drop row 3 from two zeros to one, and row 3 is then
    // taken in this same pass. An earlier row that becomes forced waits for the next pass.
    for (int32_t r = 0; r < n; ++r) {
        if (c->rowCovered[r] || c->rowZeros[r] != 1) continue;
        for (int32_t j = 0; j < n; ++j)
            if (!c->colCovered[j] && c->colZeros[j] > 0 && zeroAt(c, r, j, n)) {
                place(c, assignment, r, j, n);
                ++placed;
                break;
            }
    }
    for (int32_t j = 0; j < n; ++j) {
        if (c->colCovered[j] || c->colZeros[j] != 1) continue;
        for (int32_t r = 0; r < n; ++r)
            if (!c->rowCovered[r] && c->rowZeros[r] > 0 && zeroAt(c, r, j, n)) {
                place(c, assignment, r, j, n);
                ++placed;
                break;
            }
    }
    return placed;
}

// The arrays of one branching step, all from the top of the default class.
struct Branch {
    int32_t *savedCols = nullptr, *savedRows = nullptr, *order = nullptr, *value = nullptr;
    Branch(int32_t n, int32_t cells) {
        savedCols = static_cast<int32_t *>(MEM_alloc("covColMem", n * 4, FROM_TOP));
        savedRows = static_cast<int32_t *>(MEM_alloc("covRowMem", n * 4, FROM_TOP));
        order = static_cast<int32_t *>(MEM_alloc("tryorder", cells * 4, FROM_TOP));
        value = static_cast<int32_t *>(MEM_alloc("value", cells * 4, FROM_TOP));
    }
    ~Branch() {
        MEM_free(value);
        MEM_free(order);
        MEM_free(savedRows);
        MEM_free(savedCols);
    }
    bool ok() const { return savedCols && savedRows && order && value; }
};

// Rebuilds the counts from the matrix, since covering cannot be undone step by step. The
// assignment is not rolled back; a successful path writes every row's entry again.
void restore(ASSIGNCOVER *c, const Branch &b, int32_t n) {
    clearLines(c, n);
    countZeros(c, n);
    for (int32_t i = 0; i < n; ++i) {
        if (b.savedCols[i]) coverCol(c, i, n);
        if (b.savedRows[i]) coverRow(c, i, n);
    }
}

int32_t branch(ASSIGNCOVER *c, int32_t *assignment, int32_t placed, int32_t depth, int32_t n) {
    const int32_t cells = c->uncovered > 0 ? c->uncovered : 1;
    Branch b(n, cells);
    // Without room to branch the search fails; the solver completes greedily.
    if (!b.ok()) return 0;
    for (int32_t i = 0; i < n; ++i) b.savedCols[i] = c->colCovered[i], b.savedRows[i] = c->rowCovered[i];
    int32_t count = 0;
    for (int32_t r = 0; r < n; ++r)
        for (int32_t j = 0; j < n && count < cells; ++j)
            if (!c->rowCovered[r] && !c->colCovered[j] && zeroAt(c, r, j, n)) {
                b.order[count] = r * n + j;
                // Fewer rivals give a larger value: with n = 5, a zero whose row and column hold 2
                // each scores 25 - 4 = 21, against 18 for 3 and 4.
                b.value[count] = n * n - c->rowZeros[r] - c->colZeros[j];
                ++count;
            }
    SORT_shell(count, b.value, b.order);
    for (int32_t k = 0; k < count; ++k) {
        // Undoes the r * n + j packing: with n = 5, cell 13 is row 2, column 3.
        const int32_t r = b.order[k] / n, j = b.order[k] % n;
        place(c, assignment, r, j, n);
        const int32_t result = solveRooksProblem(c, assignment, placed + 1, depth + 1, n);
        if (result) {
            assignment[r] = j;
            return result;
        }
        restore(c, b, n);
    }
    return 0;
}

}  // namespace

int32_t solveRooksProblem(ASSIGNCOVER *c, int32_t *assignment, int32_t placed, int32_t depth, int32_t n) {
    if (placed >= n) return placed;
    for (;;) {
        int32_t now = 0;
        // Passes repeat until one places nothing, as each rook can force others; a dead end stops
        // the search before it branches.
        for (int32_t pass = forcedPass(c, assignment, n); pass > 0; pass = forcedPass(c, assignment, n)) {
            now += pass;
            if (stuck(c, n)) return 0;
        }
        placed += now;
        if (stuck(c, n)) return 0;
        // Two lines per rook: with n = 5 and 4 lines, 3 rows are left, and 9 uncovered zeros fill
        // the whole 3 x 3 block. Any pairing then works, so each free row takes the first free
        // column.
        const int32_t left = n - c->lines / 2;
        if (left > 0 && c->uncovered == left * left) {
            // Every uncovered cell is a zero.
            for (int32_t r = 0; r < n; ++r) {
                if (c->rowCovered[r]) continue;
                for (int32_t j = 0; j < n; ++j)
                    if (!c->colCovered[j]) {
                        place(c, assignment, r, j, n);
                        ++placed, ++now;
                        break;
                    }
            }
        }
        if (placed >= n) return placed;
        // Branches only after a round without progress; otherwise the loop looks again for forced
        // moves.
        if (now == 0) return branch(c, assignment, placed, depth, n);
    }
}

// Discards the cover the caller had, because leftover lines would upset the two-per-rook count.
// After a failure c holds the search's lines, so a caller must cover the zeros anew, as hungarian
// does.
int32_t solveRooksFaster(ASSIGNCOVER *c, int32_t *assignment, int32_t n) {
    clearLines(c, n);
    countZeros(c, n);
    for (int32_t i = 0; i < n; ++i)
        if (c->rowZeros[i] == 0 || c->colZeros[i] == 0) return 0;
    return solveRooksProblem(c, assignment, 0, 0, n);
}
