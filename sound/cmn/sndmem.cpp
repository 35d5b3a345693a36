// The sound library's memory pool: first fit over a table of blocks kept at
// the end of the pool's own block.
#include "sound/cmn/sndmem.h"

#include <cstring>

#include "sound/cmn/sndsys.h"

namespace {

SNDMEMENTRY &sndmem_entry(SNDMEMPOOL *pool, int32_t k) { return pool->top[-k]; }

// Puts entry {offset, size} at place k, the entries from k on moving down.
void sndmem_insert(SNDMEMPOOL *pool, int32_t k, uint32_t offset, uint32_t size) {
    const int32_t n = -pool->count;
    for (int32_t j = n; j > k; j--) sndmem_entry(pool, j) = sndmem_entry(pool, j - 1);
    sndmem_entry(pool, k) = {offset, size};
    pool->count--;
    pool->limit -= static_cast<int32_t>(sizeof(SNDMEMENTRY));
    const int32_t room = pool->limit - static_cast<int32_t>(offset + size);
    if (room < pool->lowmark) pool->lowmark = room;
}

}  // namespace

void SNDMEMI_init(void *block, uint32_t bytes) {
    auto *pool = static_cast<SNDMEMPOOL *>(block);
    const uintptr_t start = reinterpret_cast<uintptr_t>(block);
    const uintptr_t base = (start + sizeof(SNDMEMPOOL) + SNDMEM_GRANULE - 1) & ~uintptr_t(SNDMEM_GRANULE - 1);
    const uintptr_t top = (start + bytes - sizeof(SNDMEMENTRY)) & ~uintptr_t(alignof(SNDMEMENTRY) - 1);
    pool->base = reinterpret_cast<uint8_t *>(base);
    pool->top = reinterpret_cast<SNDMEMENTRY *>(top);
    pool->size = bytes;
    // Room for the header, the worst alignment of the base and the entry of
    // the first block.
    pool->limit = static_cast<int32_t>(bytes) -
                  static_cast<int32_t>(sizeof(SNDMEMPOOL) + SNDMEM_GRANULE - 1 + sizeof(SNDMEMENTRY));
    pool->lowmark = static_cast<int32_t>(bytes) - (SNDMEM_GRANULE - 1);
    pool->count = 0;
    sndgs.pool = pool;
}

void *SNDMEMI_allocz(uint32_t bytes) {
    SNDMEMPOOL *pool = sndgs.pool;
    if (!pool || bytes > pool->size) return nullptr;
    const int64_t want = bytes == 0 ? int64_t(SNDMEM_GRANULE) : (int64_t(bytes) + SNDMEM_GRANULE - 1) & ~int64_t(SNDMEM_GRANULE - 1);
    const int32_t n = -pool->count;
    int64_t from = 0;  // end of the block before the gap
    int32_t k = 0;
    for (; k < n; k++) {
        const SNDMEMENTRY &e = sndmem_entry(pool, k);
        const int64_t gapEnd = int64_t(e.offset) < pool->limit ? int64_t(e.offset) : int64_t(pool->limit);
        if (gapEnd - from >= want) break;
        from = static_cast<int64_t>(e.offset) + e.size;
    }
    if (k == n && pool->limit - from < want) return nullptr;
    const uint32_t offset = static_cast<uint32_t>(from);
    // The new entry takes the table's next place down.  The limit only keeps
    // new blocks clear of it; a block placed before a gap was filled may lie
    // above it, so the entry's place is checked against the highest block.
    int64_t highest = int64_t(offset) + want;
    if (n > 0) {
        const SNDMEMENTRY &last = sndmem_entry(pool, n - 1);
        const int64_t lastEnd = int64_t(last.offset) + last.size;
        if (lastEnd > highest) highest = lastEnd;
    }
    const uint8_t *slot = reinterpret_cast<const uint8_t *>(pool->top - n);
    if (highest > slot - pool->base) return nullptr;
    sndmem_insert(pool, k, offset, static_cast<uint32_t>(want));
    uint8_t *p = pool->base + offset;
    std::memset(p, 0, static_cast<size_t>(want));
    return p;
}

void SNDMEMI_free(void *block) {
    SNDMEMPOOL *pool = sndgs.pool;
    if (!pool || !block) return;
    const uintptr_t at = reinterpret_cast<uintptr_t>(block);
    const uintptr_t base = reinterpret_cast<uintptr_t>(pool->base);
    if (at < base) return;
    const int32_t n = -pool->count;
    for (int32_t k = 0; k < n; k++) {
        if (sndmem_entry(pool, k).offset != at - base) continue;
        for (int32_t j = k; j < n - 1; j++) sndmem_entry(pool, j) = sndmem_entry(pool, j + 1);
        pool->count++;
        pool->limit += static_cast<int32_t>(sizeof(SNDMEMENTRY));
        return;
    }
}

int32_t SNDMEMI_constrain(int32_t offset, int32_t *size) {
    const int32_t limit = sndgs.pool ? sndgs.pool->limit : 0;
    const int64_t room = static_cast<int64_t>(limit) - offset;
    if (static_cast<int64_t>(offset) + *size > limit) *size = room > 0 ? static_cast<int32_t>(room) : 0;
    return static_cast<int32_t>(room);
}

int32_t SNDMEMI_restore() { return SNDMEM_gethighwater(); }

int32_t SNDMEM_gethighwater() {
    const SNDMEMPOOL *pool = sndgs.pool;
    if (!pool || pool->size == 0) return 0;
    return static_cast<int32_t>((static_cast<int64_t>(pool->size) - pool->lowmark) * 100 / pool->size);
}
