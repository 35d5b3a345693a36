// Vector unit 1's micro-memory allocator: which microprograms are resident
// in its 2,048-instruction program memory.
//
// PLACEHOLDER: residency requests are not built yet; the record holds its
// full layout, the constructor allocates the record array and Flush
// releases the unlocked records as the allocator does.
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

    VUmuRecord *mpRecords;
    int32_t mCapacity, mBase, mMaxRecords;
    int32_t mNext, mCount = 0, mLocked = 0, mFlushed = 0;
};
static_assert(sizeof(VUmuAlloc) == 32, "the allocator keeps its 32-bit layout");
}  // namespace VEXOInternal
