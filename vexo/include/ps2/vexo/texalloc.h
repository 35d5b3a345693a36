// The video-memory texture allocator: a two-ended stack over GS blocks
// (256 bytes each), textures upwards from the base, palettes downwards from
// the top, given back only by a flush.
// Lock marks let a caller lock a group of textures and later release
// exactly that group (and everything locked after it).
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
    // Places a record: its levels from the texture cursor up, its palette
    // below the palette cursor.  When it does not fit (space or record
    // count) the unlocked placements are flushed and it is tried again; 1
    // when placed, 0 when it still does not fit.
    int32_t Use(TARSharedData *rec, bool = false);
    // Forgets every unlocked placement: their first level becomes -1 (not
    // resident), their residency word 0.
    void Flush();
    // Locks every record placed so far.
    void Lock();
    // A new mark holding the current lock state: its number (0 first), or
    // -1 with a message when all MAX_MARKS marks are held.
    int32_t MakeLockMark();
    // Back to the lock state of mark m, dropping m and later marks, then a
    // flush; a mark not held does nothing.
    void UnlockToMark(int32_t m);
    // Unlocks everything, drops every mark, flushes.
    void UnlockAll();
    // Unlocks everything, then base and texture cursors become block rounded
    // up to a page (32 blocks).
    void ResetBase(int32_t block);
    // Takes a record that is being destroyed out of the table (its blocks
    // stay taken until the next flush), so no flush or unlock writes to it.
    void Forget(const TARSharedData *rec);
    // Prints the record table (debugging).
    void Dump();

    static constexpr int32_t MAX_MARKS = 16;

    TARSharedData **mpRecords = nullptr;
    uint16_t mTop, mBase;
    int32_t mMaxRecords;
    uint16_t mLockedCount = 0, mCount = 0;
    uint16_t mTexCursor, mClutCursor;
    uint16_t mLockedTexCursor, mLockedClutCursor;
    uint16_t mMarkCount = 0;
    uint16_t mMarks[16][3] = {};
    int32_t mFlushed = 0;

private:
    bool fits(const TARSharedData *rec) const;
};
static_assert(sizeof(TexAlloc) == 128, "the allocator keeps its 32-bit layout");
}  // namespace VEXOInternal
