/*
 * Hands out space by bumping an offset from a base, and records where each block's start offset is
 * stored by its owner. When space or records run out, the blocks past the locked prefix are
 * dropped together and their owners set to -1, so owner variables must outlive their records.
 */
#include "vexo/include/ps2/vexo/vualloc.h"

namespace VEXOInternal {

VUmuAlloc::VUmuAlloc(int32_t capacity, int32_t base, int32_t maxRecords)
    : mpRecords(static_cast<VUmuRecord *>(
          Allocate(static_cast<unsigned int>(maxRecords) * sizeof(VUmuRecord), "allocator"))),
      mCapacity(capacity), mBase(base), mMaxRecords(maxRecords), mNext(base) {}

VUmuAlloc::~VUmuAlloc() {
    // Program memory goes with the allocator: no owner stays resident.
    for (int32_t i = 0; i < mCount; ++i)
        if (mpRecords[i].pResident) *mpRecords[i].pResident = -1;
    VEXOFree(mpRecords, static_cast<unsigned int>(mMaxRecords) * sizeof(VUmuRecord));
}

void VUmuAlloc::Flush() {
    for (int32_t i = mLocked; i < mCount; ++i)
        if (mpRecords[i].pResident) *mpRecords[i].pResident = -1;
    // Needs the old mCount, so it runs before the truncation below; if every record is locked,
    // mNext stays put.
    mNext = mLocked < mCount ? mpRecords[mLocked].start : (mCount ? mNext : mBase);
    mCount = mLocked;
    mFlushed = 1;
}

int32_t VUmuAlloc::Alloc(int32_t size, int32_t *owner) {
    mFlushed = 0;
    if (mNext + size > mBase + mCapacity || mCount >= mMaxRecords) Flush();
    // Still too big after the flush: fails, though unlocked blocks are already evicted. With base
    // 0, capacity 256, mNext 200 and nothing locked, size 100 flushes and lands at 0.
    if (size > mBase + mCapacity - mNext || mCount >= mMaxRecords) return -1;
    mpRecords[mCount].start = mNext;
    mpRecords[mCount].pResident = owner;
    ++mCount;
    *owner = mNext;
    mNext += size;
    return *owner;
}

}  // namespace VEXOInternal
