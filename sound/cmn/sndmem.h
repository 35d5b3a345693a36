// The sound library's memory pool: everything the library takes lives in the
// one block handed to its start-up.  The bookkeeping sits at the two ends of
// the block: the header at the start, and a table of 8-byte entries (offset,
// size) growing down from the end, one per block in ascending address order.
// Blocks carry no header of their own; placement is first fit in address
// order in 16-byte granules, and the pool remembers its peak use.
#pragma once
#include <cstdint>

struct SNDMEMENTRY {
    uint32_t offset;  // from the pool's base
    uint32_t size;    // bytes, a multiple of 16
};
static_assert(sizeof(SNDMEMENTRY) == 8);

struct SNDMEMPOOL {
    uint8_t *base;        // first 16-byte aligned byte after the header
    SNDMEMENTRY *top;     // entry 0; entry k lies at top - k
    uint32_t size;        // bytes of the whole block
    int32_t limit;        // highest offset a block may reach, leaving room for one more entry
    int32_t lowmark;      // least room ever left between a new block and the limit
    int32_t count;        // number of entries, held negative (0, -1, -2, ...)
};
static_assert(sizeof(SNDMEMPOOL) == 24);

enum { SNDMEM_GRANULE = 16 };

// Makes the block (cleared by the caller) the pool.
void SNDMEMI_init(void *block, uint32_t bytes);
// A block of bytes rounded up to 16 (a request of 0 takes one granule), its
// memory cleared; null when it does not fit below the limit or when its table
// entry would reach into a live block.
void *SNDMEMI_allocz(uint32_t bytes);
// Gives a block back; null or an address that starts no block is ignored.
void SNDMEMI_free(void *block);
// Clips *size so that offset + *size stays within the limit (never below 0)
// and returns limit - offset.
int32_t SNDMEMI_constrain(int32_t offset, int32_t *size);
// The pool's peak use in percent, when it is given up.
int32_t SNDMEMI_restore();
// (size - low mark) x 100 / size: the peak use in percent; it never falls.
int32_t SNDMEM_gethighwater();
