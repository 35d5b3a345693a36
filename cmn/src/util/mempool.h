// Pool of equal-sized blocks in a caller buffer.  A free block's first word
// holds the address of the next free block; the last one holds 0.  Users may
// work on the three fields directly.
#pragma once
#include <cstdint>

namespace QURO {

class MemPoolBase {
public:
    uint32_t blockSize;
    void *buffer;
    void *freeList;

    // Chains the whole blocks of the buffer in address order.  Blocks smaller
    // than the link word, or a buffer smaller than one block, give an empty
    // pool.
    void init(void *buffer, uint32_t bytes, uint32_t blockSize);
    // Pops the head of the free list; null when the pool is empty.
    void *alloc();
    // Pushes the block back at the head of the free list.
    void free(void *block);
};

static_assert(sizeof(MemPoolBase) == 12);

}  // namespace QURO
