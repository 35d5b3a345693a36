// A search index over a memory class's free list: the free blocks by header
// address in runs that each know their largest span, so that the allocator finds
// the first (or last) block whose span fits, and the largest block, without
// walking the list.  It lives in host memory beside the class and mirrors the
// list; the list stays the record of truth.
#pragma once
#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

struct MEMINDEX;

MEMINDEX *MEMINDEX_new();
void MEMINDEX_free(MEMINDEX *index);
void MEMINDEX_clear(MEMINDEX *index);
// Adds a free block whose address is not in the index yet; returns the
// highest address below it (0 when none), and sets *above, when not null, to
// the lowest address above it (0 when none).
inline uint32_t MEMINDEX_insert(MEMINDEX *index, uint32_t address, int32_t span, uint32_t *above = nullptr);
// Removes a free block; an address not in the index is ignored.
inline void MEMINDEX_erase(MEMINDEX *index, uint32_t address);
// A free block whose header moved to `to` (no other indexed block lies
// between the two addresses) and whose span is now span.
inline void MEMINDEX_move(MEMINDEX *index, uint32_t from, uint32_t to, int32_t span);
// The lowest / highest address whose span is at least need; 0 when none.
inline uint32_t MEMINDEX_firstfit(const MEMINDEX *index, int64_t need);
inline uint32_t MEMINDEX_lastfit(const MEMINDEX *index, int64_t need);
// The largest span; 0 when the index is empty.
int32_t MEMINDEX_largest(const MEMINDEX *index);
// The index's parts, inline: the allocator changes and searches it on
// every call.  Runs of at most kCap entries keep their addresses and spans
// in parallel arrays; the index keeps every run's first address and largest
// span in two flat arrays, so that a search scans a short array of maxima
// and then one run, and a change moves at most one run's entries.
namespace memindex {

constexpr uint32_t kCap = 32;
constexpr uint32_t kHalf = kCap / 2;
constexpr uint32_t kNoKey = 0xFFFFFFFF;  // no block header lies there

// Entries past a run's capacity that its shifts may read and write.
constexpr uint32_t kPad = 4;

// The larger of each pair of 32-bit lanes.
inline __m128i max4(__m128i x, __m128i y) {
    const __m128i gt = _mm_cmpgt_epi32(x, y);
    return _mm_or_si128(_mm_and_si128(gt, x), _mm_andnot_si128(gt, y));
}

inline __m128i load4(const void *p) { return _mm_loadu_si128(static_cast<const __m128i *>(p)); }
inline void store4(void *p, __m128i x) { _mm_storeu_si128(static_cast<__m128i *>(p), x); }

// Moves the entries [p, n) of a run's keys and spans up by one (to
// [p + 1, n + 1)), or the entries [p + 1, n) down by one, in blocks of four.
// The blocks may run past n into the entries beyond, which hold the filler
// and only ever receive filler.
inline void shiftUp(uint32_t *keys, int32_t *spans, uint32_t p, uint32_t n) {
    if (n == p) return;
    for (uint32_t q = p + ((n - p - 1) & ~3u);; q -= 4) {
        const __m128i k = load4(keys + q), s = load4(spans + q);
        store4(keys + q + 1, k);
        store4(spans + q + 1, s);
        if (q == p) return;
    }
}

inline void shiftDown(uint32_t *keys, int32_t *spans, uint32_t p, uint32_t n) {
    for (uint32_t q = p; q + 1 < n; q += 4) {
        const __m128i k = load4(keys + q + 1), s = load4(spans + q + 1);
        store4(keys + q, k);
        store4(spans + q, s);
    }
}

struct Run {
    // Entries from n on hold kNoKey and span 0, so that searches run over
    // the whole run without a bound.
    uint32_t n = 0;
    uint32_t keys[kCap + kPad];
    int32_t spans[kCap + kPad];

    Run() { reset(); }
    void reset() {
        n = 0;
        std::fill(std::begin(keys), std::end(keys), kNoKey);
        std::fill(std::begin(spans), std::end(spans), 0);
    }
    // The number of entries below key (the place key has or would have).
    // Every entry is compared (the filler never lies below a key), so the
    // count takes no branch that depends on the key.
    uint32_t rank(uint32_t key) const {
        static_assert(kCap == 32);
        const __m128i bias = _mm_set1_epi32(INT32_MIN);
        const __m128i k = _mm_xor_si128(_mm_set1_epi32(static_cast<int32_t>(key)), bias);
        const auto *v = reinterpret_cast<const __m128i *>(keys);
        __m128i below = _mm_setzero_si128();
#pragma GCC unroll 8
        for (int q = 0; q < 8; q++)
            below = _mm_sub_epi32(below, _mm_cmpgt_epi32(k, _mm_xor_si128(_mm_loadu_si128(v + q), bias)));
        below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(1, 0, 3, 2)));
        below = _mm_add_epi32(below, _mm_shuffle_epi32(below, _MM_SHUFFLE(2, 3, 0, 1)));
        return static_cast<uint32_t>(_mm_cvtsi128_si32(below));
    }
    // The largest span, folded pairwise over the whole run.
    int32_t largest() const {
        static_assert(kCap == 32);
        const auto *v = reinterpret_cast<const __m128i *>(spans);
        const __m128i a = max4(max4(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                               max4(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
        const __m128i b = max4(max4(_mm_loadu_si128(v + 4), _mm_loadu_si128(v + 5)),
                               max4(_mm_loadu_si128(v + 6), _mm_loadu_si128(v + 7)));
        __m128i m = max4(a, b);
        m = max4(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(1, 0, 3, 2)));
        m = max4(m, _mm_shuffle_epi32(m, _MM_SHUFFLE(2, 3, 0, 1)));
        return _mm_cvtsi128_si32(m);
    }
    // Opens a gap at p / closes the entry at p.
    void open(uint32_t p) {
        shiftUp(keys, spans, p, n);
        n++;
    }
    void close(uint32_t p) {
        shiftDown(keys, spans, p, n);
        n--;
        keys[n] = kNoKey;
        spans[n] = 0;
    }
};

// The first (or, from the top, the last) of n values that is at least need
// (need >= 1); n when none.
inline __attribute__((always_inline)) size_t scanFirst(const int32_t *v, size_t n, int32_t need) {
    const __m128i lim = _mm_set1_epi32(need - 1);
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + i));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(x, lim)));
        if (bits) return i + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(bits)));
    }
    for (; i < n; i++)
        if (v[i] >= need) return i;
    return n;
}

inline __attribute__((always_inline)) size_t scanLast(const int32_t *v, size_t n, int32_t need) {
    const __m128i lim = _mm_set1_epi32(need - 1);
    size_t i = n;
    for (; i >= 4; i -= 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(v + i - 4));
        const int bits = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(x, lim)));
        if (bits) return i - 4 + static_cast<size_t>(31 - __builtin_clz(static_cast<unsigned>(bits)));
    }
    while (i > 0)
        if (v[--i] >= need) return i;
    return n;
}

// The entries of a whole run whose span is at least need, one bit each
// (the filler's span 0 never is): the run is compared at once, so the search
// takes no branch that depends on where the block lies.
inline __attribute__((always_inline)) uint32_t fitMask(const int32_t *spans, int32_t need) {
    static_assert(kCap == 32);
    const __m128i lim = _mm_set1_epi32(need - 1);
    const auto *v = reinterpret_cast<const __m128i *>(spans);
    const auto fits = [&](int q) { return _mm_cmpgt_epi32(_mm_loadu_si128(v + q), lim); };
    const __m128i lo = _mm_packs_epi16(_mm_packs_epi32(fits(0), fits(1)), _mm_packs_epi32(fits(2), fits(3)));
    const __m128i hi = _mm_packs_epi16(_mm_packs_epi32(fits(4), fits(5)), _mm_packs_epi32(fits(6), fits(7)));
    return static_cast<uint32_t>(_mm_movemask_epi8(lo)) | static_cast<uint32_t>(_mm_movemask_epi8(hi)) << 16;
}

// A hint that the memory at address is written soon (nothing when 0).
inline void touch(uint32_t address) {
    if (address) __builtin_prefetch(reinterpret_cast<const void *>(static_cast<uintptr_t>(address)), 1);
}

// The span a search asks for, as a comparable 32-bit value; 0 when no span
// can be that large.
inline int32_t needOf(int64_t need) {
    if (need > INT32_MAX) return 0;
    return need < 1 ? 1 : static_cast<int32_t>(need);
}

}  // namespace memindex

struct MEMINDEX {
    using Run = memindex::Run;
    std::vector<Run *> runs;
    std::vector<uint32_t> first;  // first address of each run
    std::vector<int32_t> most;    // largest span of each run
    std::vector<Run *> spare;
    // The entry the last search returned (checked before use).
    mutable size_t hintRun = 0;
    mutable uint32_t hintPos = 0;

    ~MEMINDEX() {
        for (Run *r : runs) delete r;
        for (Run *r : spare) delete r;
    }
    Run *newRun() {
        if (spare.empty()) return new Run;
        Run *r = spare.back();
        spare.pop_back();
        r->reset();
        return r;
    }
    // The run that holds key or would hold it (the last whose first address
    // is not above key, else the first run); -1 when there are no runs.
    ptrdiff_t runOf(uint32_t key) const {
        size_t len = first.size();
        if (len == 0) return -1;
        const uint32_t *v = first.data();
        size_t lo = 0;
        while (len > 1) {
            const size_t half = len / 2;
            if (v[lo + half] <= key) lo += half;
            len -= half;
        }
        return static_cast<ptrdiff_t>(lo);
    }
    // Where key is: its run and place; false when it is not indexed.  The
    // last search's answer is tried first, as the allocator takes the block
    // it was given.
    bool find(uint32_t key, size_t &i, uint32_t &p) const {
        if (hintRun < runs.size() && hintPos < runs[hintRun]->n && runs[hintRun]->keys[hintPos] == key) {
            i = hintRun;
            p = hintPos;
            return true;
        }
        const ptrdiff_t at = runOf(key);
        if (at < 0) return false;
        i = static_cast<size_t>(at);
        p = runs[i]->rank(key);
        return p < runs[i]->n && runs[i]->keys[p] == key;
    }
    void refresh(size_t i) {
        first[i] = runs[i]->keys[0];
        most[i] = runs[i]->largest();
    }
    // The rare changes of shape, out of line.
    void dropRun(size_t i);
    void split(size_t i);
    void foldNext(size_t i);
    // Folds run i + 1 into run i when both fit in half a run.
    void mergeNext(size_t i) {
        if (i + 1 < runs.size() && runs[i]->n + runs[i + 1]->n <= memindex::kHalf) foldNext(i);
    }
};

// The build does not assume strict aliasing, so any 32-bit store makes the
// compiler read a vector's bounds or a run's count again: the changes below
// read what they need once, before they store.

inline uint32_t MEMINDEX_insert(MEMINDEX *index, uint32_t address, int32_t span, uint32_t *above) {
    using namespace memindex;
    if (index->runs.empty()) {
        index->runs.push_back(index->newRun());
        index->first.push_back(address);
        index->most.push_back(0);
    }
    auto i = static_cast<size_t>(index->runOf(address));
    if (index->runs[i]->n == kCap) {
        index->split(i);
        if (address >= index->first[i + 1]) i++;
    }
    Run *const *runs = index->runs.data();
    const size_t count = index->runs.size();
    Run *r = runs[i];
    const uint32_t n = r->n;
    const uint32_t p = r->rank(address);
    uint32_t below = 0;
    if (p > 0)
        below = r->keys[p - 1];
    else if (i > 0)
        below = runs[i - 1]->keys[runs[i - 1]->n - 1];
    const uint32_t up = p < n ? r->keys[p] : (i + 1 < count ? runs[i + 1]->keys[0] : 0);
    if (above) *above = up;
    // The caller links the block between the two: their lines are asked for
    // before the entries move.
    touch(below);
    touch(up);
    r->open(p);
    r->keys[p] = address;
    r->spans[p] = span;
    if (p == 0) index->first[i] = address;
    int32_t &most = index->most[i];
    if (span > most) most = span;
    return below;
}

inline void MEMINDEX_erase(MEMINDEX *index, uint32_t address) {
    using namespace memindex;
    size_t i;
    uint32_t p;
    if (!index->find(address, i, p)) return;
    Run *r = index->runs[i];
    const int32_t span = r->spans[p];
    r->close(p);
    if (r->n == 0) {
        index->dropRun(i);
        return;
    }
    if (p == 0) index->first[i] = r->keys[0];
    int32_t &most = index->most[i];
    if (span == most) most = r->largest();
    // Two runs fold only when they hold at most half a run together.
    if (r->n >= kHalf) return;
    index->mergeNext(i);
    if (i > 0) index->mergeNext(i - 1);
}

inline void MEMINDEX_move(MEMINDEX *index, uint32_t from, uint32_t to, int32_t span) {
    using namespace memindex;
    size_t i;
    uint32_t p;
    if (!index->find(from, i, p)) {
        MEMINDEX_insert(index, to, span);
        return;
    }
    // The order is kept, so the entry stays where it is.
    Run *r = index->runs[i];
    const int32_t old = r->spans[p];
    r->keys[p] = to;
    r->spans[p] = span;
    if (p == 0) index->first[i] = to;
    int32_t &most = index->most[i];
    if (span >= most)
        most = span;
    else if (old == most)
        most = r->largest();
}

namespace memindex {

// The first block in address order (or, from the top, the last) whose span
// is at least need.
inline __attribute__((always_inline)) uint32_t fit(const MEMINDEX *index, int64_t need, bool fromTop) {
    const int32_t n = needOf(need);
    if (!n) return 0;
    const size_t runs = index->runs.size();
    const auto scan = [fromTop](const int32_t *v, size_t count, int32_t least) {
        return fromTop ? scanLast(v, count, least) : scanFirst(v, count, least);
    };
    const size_t i = scan(index->most.data(), runs, n);
    if (i == runs) return 0;
    const Run *r = index->runs[i];
    const uint32_t bits = fitMask(r->spans, n);
    if (!bits) return 0;  // the run's largest span fits: never taken
    const size_t p = fromTop ? 31 - static_cast<size_t>(__builtin_clz(bits)) : static_cast<size_t>(__builtin_ctz(bits));
    index->hintRun = i;
    index->hintPos = static_cast<uint32_t>(p);
    // The caller takes the block: it rewrites the free blocks on either side
    // of it and the block that follows it.  Asking for their lines now lets
    // them arrive together instead of one after the other.
    const uint32_t key = r->keys[p];
    const uint32_t below = p > 0 ? r->keys[p - 1] : (i > 0 ? index->runs[i - 1]->keys[index->runs[i - 1]->n - 1] : 0);
    const uint32_t above = p + 1 < r->n ? r->keys[p + 1] : (i + 1 < runs ? index->runs[i + 1]->keys[0] : 0);
    touch(below);
    touch(above);
    touch(key + static_cast<uint32_t>(r->spans[p]));
    return key;
}

}  // namespace memindex

inline uint32_t MEMINDEX_firstfit(const MEMINDEX *index, int64_t need) { return memindex::fit(index, need, false); }
inline uint32_t MEMINDEX_lastfit(const MEMINDEX *index, int64_t need) { return memindex::fit(index, need, true); }
