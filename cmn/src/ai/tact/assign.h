// Assignment solvers: give every row of an n x n cost matrix (row by row,
// row r column c at r x n + c) a different column.  The exact solver is a
// Hungarian-method reduction with a cover of the zeros by lines and a
// backtracking search for n independent zeros (placing rooks), held to a
// cycle budget and completed by a greedy pass when it does not finish; the
// greedy pass also repairs a partial assignment.  An assignment entry below
// 0 or not below n means the row has no column yet.  The solvers never
// change the caller's matrix; n runs 1 to 20 (outside: nothing written,
// result 0).  Work arrays come from the top of the default memory class.
#pragma once
#include <cstdint>

enum { ASSIGNMENT_MAXN = 20, ASSIGNMENT_BUDGET = 199999 };

// The working state of one Hungarian solve.
struct ASSIGNCOVER {
    int32_t *rowCovered;  // n flags
    int32_t *colCovered;  // n flags
    int32_t *rowZeros;    // per row: its zeros in uncovered columns
    int32_t *colZeros;    // per column: its zeros in uncovered rows
    int32_t *matrix;      // the reduced copy, n x n
    int32_t lines;        // covering lines
    int32_t uncovered;    // zeros no line covers
};

// The total cost of the assignment written.
int32_t ASSIGNMENT_solveHungarian(const int32_t *matrix, int32_t n, int32_t *assignment);
// Greedy completion of what the assignment holds: columns shared by rows are
// taken from all of them, then the cheapest free cell (the last in row-major
// order on ties) is given, as often as rows are missing.  The total cost.
int32_t ASSIGNMENT_HungarianSolveNaive(const int32_t *matrix, int32_t n, int32_t *assignment);
// The same greedy pass from nothing, the first cheapest cell winning ties.
int32_t ASSIGNMENT_solveUsingNaive(const int32_t *matrix, int32_t n, int32_t *assignment);
// Maximises a rows x columns matrix: the greedy pass over the square of side
// max(rows, columns) holding 0x7FFFFFFE - entry (0x7FFFFFFE in the padding);
// the assignment takes that many entries.  The total over the square.
int32_t ASSIGNMENT_solveOld(const int32_t *matrix, int32_t rows, int32_t columns, int32_t *assignment);
// Repairs entries out of range to the row's own index, then sums the cost.
int32_t ASSIGNMENT_fitness(const int32_t *matrix, int32_t *assignment, int32_t n);
// Prints the matrix (assigned cells marked '+') on the debug channel.
void ASSIGNMENT_printMatrix(const int32_t *matrix, const int32_t *assignment, int32_t n);

// The cover steps.
void clearLines(ASSIGNCOVER *c, int32_t n);
void countZeros(ASSIGNCOVER *c, int32_t n);
void coverRow(ASSIGNCOVER *c, int32_t row, int32_t n);
void coverCol(ASSIGNCOVER *c, int32_t col, int32_t n);
// Strategies: each covers every zero with lines from a fresh cover.
int32_t ColumnFirstGreedySolve(ASSIGNCOVER *c, int32_t n);
int32_t RowFirstGreedySolve(ASSIGNCOVER *c, int32_t n);
int32_t LeastCoverageRowFirst(ASSIGNCOVER *c, int32_t n);
int32_t LeastCoverageColumnFirst(ASSIGNCOVER *c, int32_t n);
int32_t coverZerosCheap(ASSIGNCOVER *c, int32_t n);
// The best of three strategies, its cover left in place: 1 as soon as one
// needs fewer than n lines, 2 when the last is best, else 0.
int32_t coverZeros(ASSIGNCOVER *c, int32_t n);
// Places n rooks on independent zeros from a fresh cover: n, or 0.
int32_t solveRooksFaster(ASSIGNCOVER *c, int32_t *assignment, int32_t n);
int32_t solveRooksProblem(ASSIGNCOVER *c, int32_t *assignment, int32_t placed, int32_t depth, int32_t n);

// A max-heap of ids by value, slots counted from 1 (nothing calls it).
struct HEAP {
    int16_t next;      // element count + 1
    int16_t handedOut; // ids given so far
    int16_t capacity;
    int16_t *slots;    // ids in slots 1 .. capacity (capacity + 1 entries)
    int32_t *values;   // per id (capacity entries)
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(HEAP) == 16);
#endif

int32_t HEAP_init(HEAP *heap, int32_t capacity, int16_t *slots, int32_t *values);
// The element's id, or -1 when the heap is full.
int32_t HEAP_insert(HEAP *heap, int32_t value);
// Removes the largest element; nothing on an empty heap.
void HEAP_deleteRoot(HEAP *heap);
