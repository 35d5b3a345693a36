// A search index over a memory class's free list: the free blocks by header
// address in runs that each know their largest span, so that the allocator finds
// the first (or last) block whose span fits, and the largest block, without
// walking the list.  It lives in host memory beside the class and mirrors the
// list; the list stays the record of truth.
#pragma once
#include <cstdint>

struct MEMINDEX;

MEMINDEX *MEMINDEX_new();
void MEMINDEX_free(MEMINDEX *index);
void MEMINDEX_clear(MEMINDEX *index);
// Adds a free block whose address is not in the index yet; returns the
// highest address below it (0 when none), and sets *above, when not null, to
// the lowest address above it (0 when none).
uint32_t MEMINDEX_insert(MEMINDEX *index, uint32_t address, int32_t span, uint32_t *above = nullptr);
// Removes a free block; an address not in the index is ignored.
void MEMINDEX_erase(MEMINDEX *index, uint32_t address);
// A free block whose header moved to `to` (no other indexed block lies
// between the two addresses) and whose span is now span.
void MEMINDEX_move(MEMINDEX *index, uint32_t from, uint32_t to, int32_t span);
// The lowest / highest address whose span is at least need; 0 when none.
uint32_t MEMINDEX_firstfit(const MEMINDEX *index, int64_t need);
uint32_t MEMINDEX_lastfit(const MEMINDEX *index, int64_t need);
// The largest span; 0 when the index is empty.
int32_t MEMINDEX_largest(const MEMINDEX *index);
