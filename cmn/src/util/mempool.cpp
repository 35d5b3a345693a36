/*
 * Threads a free list through the unused blocks of a caller's buffer, so taking and returning a
 * block need no search.
 */
#include "cmn/src/util/mempool.h"

namespace QURO {

void MemPoolBase::init(void *buf, uint32_t bytes, uint32_t size) {
    blockSize = size;
    buffer = buf;
    freeList = nullptr;
    if (size < sizeof(void *)) return;
    uint32_t count = bytes / size;
    if (count == 0) return;
    auto *base = static_cast<uint8_t *>(buf);
    // 40 bytes with 12-byte blocks give blocks at 0, 12 and 24; the last 4 bytes stay unused.
    for (uint32_t i = 0; i < count; ++i)
        *reinterpret_cast<void **>(base + i * size) = (i + 1 < count) ? base + (i + 1) * size : nullptr;
    freeList = buf;
}

void *MemPoolBase::alloc() {
    void *block = freeList;
    if (block) freeList = *static_cast<void **>(block);
    return block;
}

void MemPoolBase::free(void *block) {
    if (!block) return;
    *static_cast<void **>(block) = freeList;
    freeList = block;
}

}  // namespace QURO
