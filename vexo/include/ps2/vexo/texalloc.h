// The video-memory texture allocator: a two-ended stack over GS blocks
// (256 bytes each), textures upwards from the base, palettes downwards from
// the top, given back only by a flush.
//
// PLACEHOLDER: placement (Use), locking and the dump are not built yet; the
// record holds its full layout, Init allocates the record table, Flush and
// ResetBase move the cursors as the allocator does.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOInternal {
struct TARSharedData;

class TexAlloc {
public:
    VEXO_HOOK_ALLOCATED("VEXOInternal::TexAlloc new")
    TexAlloc(int32_t top, int32_t base, int32_t maxRecords);
    ~TexAlloc();
    TexAlloc(const TexAlloc &) = delete;
    TexAlloc &operator=(const TexAlloc &) = delete;

    // Allocates the record table (maximum x 4 bytes, "allocator"); cursors
    // to base and top, counts 0.
    void Init();
    // Forgets every unlocked placement.
    void Flush();
    // Unlocks everything, then base and texture cursors become block rounded
    // up to a page (32 blocks).
    void ResetBase(int32_t block);

    TARSharedData **mpRecords = nullptr;
    uint16_t mTop, mBase;
    int32_t mMaxRecords;
    uint16_t mLockedCount = 0, mCount = 0;
    uint16_t mTexCursor, mClutCursor;
    uint16_t mLockedTexCursor, mLockedClutCursor;
    uint16_t mMarkCount = 0;
    uint16_t mMarks[16][3] = {};
    int32_t mFlushed = 0;
};
static_assert(sizeof(TexAlloc) == 128, "the allocator keeps its 32-bit layout");
}  // namespace VEXOInternal
