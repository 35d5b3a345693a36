// The free-block index: its rare changes of shape (runs made, split,
// folded and dropped) and the queries the allocator seldom makes.
#include "core/memindex.h"

using namespace memindex;

// Removes run i, kept for reuse.
void MEMINDEX::dropRun(size_t i) {
    spare.push_back(runs[i]);
    runs.erase(runs.begin() + static_cast<ptrdiff_t>(i));
    first.erase(first.begin() + static_cast<ptrdiff_t>(i));
    most.erase(most.begin() + static_cast<ptrdiff_t>(i));
}

// Moves the upper half of the full run i into a new run after it.
void MEMINDEX::split(size_t i) {
    Run *a = runs[i];
    Run *b = newRun();
    b->n = a->n - kHalf;
    std::memcpy(b->keys, a->keys + kHalf, b->n * sizeof b->keys[0]);
    std::memcpy(b->spans, a->spans + kHalf, b->n * sizeof b->spans[0]);
    a->n = kHalf;
    std::fill(a->keys + kHalf, a->keys + kCap, kNoKey);
    std::fill(a->spans + kHalf, a->spans + kCap, 0);
    const auto at = static_cast<ptrdiff_t>(i + 1);
    runs.insert(runs.begin() + at, b);
    first.insert(first.begin() + at, 0);
    most.insert(most.begin() + at, 0);
    refresh(i);
    refresh(i + 1);
}

// Folds run i + 1 into run i.
void MEMINDEX::foldNext(size_t i) {
    Run *a = runs[i];
    const Run *b = runs[i + 1];
    std::memcpy(a->keys + a->n, b->keys, b->n * sizeof b->keys[0]);
    std::memcpy(a->spans + a->n, b->spans, b->n * sizeof b->spans[0]);
    a->n += b->n;
    most[i] = std::max(most[i], most[i + 1]);
    dropRun(i + 1);
}

MEMINDEX *MEMINDEX_new() { return new MEMINDEX; }

void MEMINDEX_free(MEMINDEX *index) { delete index; }

void MEMINDEX_clear(MEMINDEX *index) {
    for (Run *r : index->runs) index->spare.push_back(r);
    index->runs.clear();
    index->first.clear();
    index->most.clear();
}

int32_t MEMINDEX_largest(const MEMINDEX *index) {
    int32_t m = 0;
    for (int32_t v : index->most) m = std::max(m, v);
    return m;
}
