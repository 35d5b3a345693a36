#include "vexo/include/ps2/vexo/texalloc.h"

namespace VEXOInternal {

TexAlloc::TexAlloc(int32_t top, int32_t base, int32_t maxRecords)
    : mTop(static_cast<uint16_t>(top)), mBase(static_cast<uint16_t>(base)), mMaxRecords(maxRecords),
      mTexCursor(mBase), mClutCursor(mTop), mLockedTexCursor(mBase), mLockedClutCursor(mTop) {}

TexAlloc::~TexAlloc() {
    if (mpRecords) VEXOFree(mpRecords, static_cast<unsigned int>(mMaxRecords) * 4u);
}

void TexAlloc::Init() {
    if (!mpRecords)
        mpRecords = static_cast<TARSharedData **>(Allocate(static_cast<unsigned int>(mMaxRecords) * 4u, "allocator"));
    mTexCursor = mLockedTexCursor = mBase;
    mClutCursor = mLockedClutCursor = mTop;
    mLockedCount = mCount = mMarkCount = 0;
}

void TexAlloc::Flush() {
    // No record is placed until texture objects exist; the counts and
    // cursors go back to the locked state.
    mFlushed = 1;
    mCount = mLockedCount;
    mTexCursor = mLockedTexCursor;
    mClutCursor = mLockedClutCursor;
}

void TexAlloc::ResetBase(int32_t block) {
    mLockedTexCursor = mBase;
    mLockedClutCursor = mTop;
    mLockedCount = mMarkCount = 0;
    Flush();
    const int32_t page = (block + 31) & ~31;
    mBase = mTexCursor = mLockedTexCursor = static_cast<uint16_t>(page);
}

}  // namespace VEXOInternal
