// Covering the zeros of the reduced matrix with lines: the line step and the
// four strategies.
#include "cmn/src/ai/tact/assign.h"

namespace {

// The first row and the first column with the most zeros left.
void mostZeros(const ASSIGNCOVER *c, int32_t n, int32_t *row, int32_t *col) {
    // The leaders and their counts in locals: a store through row or col
    // could otherwise be a count and force it to be read again.
    const int32_t *const rowZeros = c->rowZeros, *const colZeros = c->colZeros;
    int32_t r = 0, j = 0, rz = rowZeros[0], cz = colZeros[0];
    for (int32_t i = 1; i < n; ++i) {
        if (rowZeros[i] > rz) r = i, rz = rowZeros[i];
        if (colZeros[i] > cz) j = i, cz = colZeros[i];
    }
    *row = r;
    *col = j;
}

// The uncovered zero whose row and column hold the fewest zeros together,
// the first in row-major order on ties; false when none is left.
bool leastCovered(const ASSIGNCOVER *c, int32_t n, int32_t *row, int32_t *col) {
    const int32_t *const matrix = c->matrix, *const rowCovered = c->rowCovered, *const colCovered = c->colCovered;
    const int32_t *const rowZeros = c->rowZeros, *const colZeros = c->colZeros;
    int32_t best = n * n, bestRow = 0, bestCol = 0;
    bool found = false;
    for (int32_t r = 0; r < n; ++r) {
        const int32_t rz = rowZeros[r];
        if (rowCovered[r] || rz == 0) continue;
        const int32_t *const line = matrix + r * n;
        for (int32_t j = 0; j < n; ++j) {
            if (colCovered[j] || colZeros[j] == 0 || line[j] != 0) continue;
            const int32_t coverage = rz + colZeros[j];
            if (coverage < best) best = coverage, bestRow = r, bestCol = j, found = true;
        }
    }
    if (found) *row = bestRow, *col = bestCol;
    return found;
}

// One strategy from a fresh cover until no zero is left uncovered: the
// line pair by the most zeros or by the least covered zero cell; the row
// taken when it has more zeros than the column, or as many with preferRow.
int32_t coverAll(ASSIGNCOVER *c, int32_t n, bool leastCoverage, bool preferRow) {
    clearLines(c, n);
    countZeros(c, n);
    int32_t row = 0, col = 0;
    while (c->uncovered > 0) {
        if (!leastCoverage)
            mostZeros(c, n, &row, &col);
        else if (!leastCovered(c, n, &row, &col))
            break;
        const int32_t rz = c->rowZeros[row], cz = c->colZeros[col];
        if (preferRow ? rz >= cz : rz > cz)
            coverRow(c, row, n);
        else
            coverCol(c, col, n);
    }
    return 0;
}

}  // namespace

void clearLines(ASSIGNCOVER *c, int32_t n) {
    for (int32_t i = 0; i < n; ++i) c->rowCovered[i] = c->colCovered[i] = 0;
    c->lines = 0;
}

void countZeros(ASSIGNCOVER *c, int32_t n) {
    // A row's count and the total in locals: the column counts are stored
    // as they go, and each store could otherwise be either.
    const int32_t *const matrix = c->matrix;
    int32_t *const rowZeros = c->rowZeros, *const colZeros = c->colZeros;
    for (int32_t i = 0; i < n; ++i) rowZeros[i] = colZeros[i] = 0;
    int32_t total = 0;
    for (int32_t r = 0; r < n; ++r) {
        const int32_t *const line = matrix + r * n;
        int32_t zeros = 0;
        for (int32_t j = 0; j < n; ++j)
            if (line[j] == 0) ++zeros, ++colZeros[j];
        rowZeros[r] = zeros;
        total += zeros;
    }
    c->uncovered = total;
}

void coverRow(ASSIGNCOVER *c, int32_t row, int32_t n) {
    const int32_t *const line = c->matrix + row * n, *const colCovered = c->colCovered;
    int32_t *const colZeros = c->colZeros;
    c->rowCovered[row] = 1;
    c->rowZeros[row] = 0;
    ++c->lines;
    int32_t taken = 0;
    for (int32_t j = 0; j < n; ++j)
        if (line[j] == 0 && !colCovered[j]) --colZeros[j], ++taken;
    c->uncovered -= taken;
}

void coverCol(ASSIGNCOVER *c, int32_t col, int32_t n) {
    const int32_t *const matrix = c->matrix, *const rowCovered = c->rowCovered;
    int32_t *const rowZeros = c->rowZeros;
    c->colCovered[col] = 1;
    c->colZeros[col] = 0;
    ++c->lines;
    int32_t taken = 0;
    for (int32_t r = 0; r < n; ++r)
        if (matrix[r * n + col] == 0 && !rowCovered[r]) --rowZeros[r], ++taken;
    c->uncovered -= taken;
}

int32_t ColumnFirstGreedySolve(ASSIGNCOVER *c, int32_t n) { return coverAll(c, n, false, false); }
int32_t RowFirstGreedySolve(ASSIGNCOVER *c, int32_t n) { return coverAll(c, n, false, true); }
int32_t LeastCoverageRowFirst(ASSIGNCOVER *c, int32_t n) { return coverAll(c, n, true, true); }
int32_t LeastCoverageColumnFirst(ASSIGNCOVER *c, int32_t n) { return coverAll(c, n, true, false); }

int32_t coverZerosCheap(ASSIGNCOVER *c, int32_t n) { return ColumnFirstGreedySolve(c, n); }

int32_t coverZeros(ASSIGNCOVER *c, int32_t n) {
    typedef int32_t (*STRATEGY)(ASSIGNCOVER *, int32_t);
    static const STRATEGY strategies[3] = {RowFirstGreedySolve, LeastCoverageRowFirst, LeastCoverageColumnFirst};
    int32_t best = 0, bestLines = 0;
    for (int32_t s = 0; s < 3; ++s) {
        strategies[s](c, n);
        if (c->lines < n) return 1;
        if (s == 0 || c->lines <= bestLines) best = s, bestLines = c->lines;
    }
    if (best == 2) return 2;
    return strategies[best](c, n);
}
