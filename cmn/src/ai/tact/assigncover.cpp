// Covering the zeros of the reduced matrix with lines: the line step and the
// four strategies.
#include "cmn/src/ai/tact/assign.h"

namespace {

bool zeroAt(const ASSIGNCOVER *c, int32_t r, int32_t j, int32_t n) { return c->matrix[r * n + j] == 0; }

// The first row and the first column with the most zeros left.
void mostZeros(const ASSIGNCOVER *c, int32_t n, int32_t *row, int32_t *col) {
    *row = *col = 0;
    for (int32_t i = 1; i < n; ++i) {
        if (c->rowZeros[i] > c->rowZeros[*row]) *row = i;
        if (c->colZeros[i] > c->colZeros[*col]) *col = i;
    }
}

// The uncovered zero whose row and column hold the fewest zeros together,
// the first in row-major order on ties; false when none is left.
bool leastCovered(const ASSIGNCOVER *c, int32_t n, int32_t *row, int32_t *col) {
    int32_t best = n * n;
    bool found = false;
    for (int32_t r = 0; r < n; ++r) {
        if (c->rowCovered[r] || c->rowZeros[r] == 0) continue;
        for (int32_t j = 0; j < n; ++j) {
            if (c->colCovered[j] || c->colZeros[j] == 0 || !zeroAt(c, r, j, n)) continue;
            const int32_t coverage = c->rowZeros[r] + c->colZeros[j];
            if (coverage < best) best = coverage, *row = r, *col = j, found = true;
        }
    }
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
    c->uncovered = 0;
    for (int32_t i = 0; i < n; ++i) c->rowZeros[i] = c->colZeros[i] = 0;
    for (int32_t r = 0; r < n; ++r)
        for (int32_t j = 0; j < n; ++j)
            if (zeroAt(c, r, j, n)) ++c->rowZeros[r], ++c->colZeros[j], ++c->uncovered;
}

void coverRow(ASSIGNCOVER *c, int32_t row, int32_t n) {
    c->rowCovered[row] = 1;
    c->rowZeros[row] = 0;
    ++c->lines;
    for (int32_t j = 0; j < n; ++j)
        if (zeroAt(c, row, j, n) && !c->colCovered[j]) --c->colZeros[j], --c->uncovered;
}

void coverCol(ASSIGNCOVER *c, int32_t col, int32_t n) {
    c->colCovered[col] = 1;
    c->colZeros[col] = 0;
    ++c->lines;
    for (int32_t r = 0; r < n; ++r)
        if (zeroAt(c, r, col, n) && !c->rowCovered[r]) --c->rowZeros[r], --c->uncovered;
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
