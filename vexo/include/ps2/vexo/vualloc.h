// Vector unit 1's micro-memory allocator: which microprograms are resident
// in its 2,048-instruction program memory.
// Space is handed out upwards from the base; when a program does not fit,
// or every record is taken, the unlocked records are flushed and their
// owners read -1 (not resident).
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOInternal {
struct VUmuRecord {
    int32_t start;       // first instruction
    int32_t *pResident;  // the owner's resident-address word
};
static_assert(sizeof(VUmuRecord) == 8);

class VUmuAlloc {
public:
    VEXO_HOOK_ALLOCATED("VEXOInternal::VUmuAlloc new")
    // Allocates maxRecords records of 8 bytes ("allocator").
    VUmuAlloc(int32_t capacity, int32_t base, int32_t maxRecords);
    ~VUmuAlloc();
    VUmuAlloc(const VUmuAlloc &) = delete;
    VUmuAlloc &operator=(const VUmuAlloc &) = delete;

    void Flush();
    // Space for size instructions owned by *owner (its resident-address
    // word, set here): the address, flushing first when needed; -1 when it
    // does not fit even into emptied memory.  Clears the flushed flag first.
    int32_t Alloc(int32_t size, int32_t *owner);

    VUmuRecord *mpRecords;
    int32_t mCapacity, mBase, mMaxRecords;
    int32_t mNext, mCount = 0, mLocked = 0, mFlushed = 0;
};
static_assert(sizeof(VUmuAlloc) == 32, "the allocator keeps its 32-bit layout");
}  // namespace VEXOInternal
