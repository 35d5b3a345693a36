// The video-memory texture allocator: textures upwards from the base,
// palettes downwards from the top, given back only by a flush.
#include "vexo/include/ps2/vexo/texalloc.h"

#include <cstdio>

#include "core/shape.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/ps2/runtime/src/tarprivate.h"

namespace VEXOInternal {

namespace {
unsigned int tableBytes(int32_t maxRecords) {
    return static_cast<unsigned int>(maxRecords) * static_cast<unsigned int>(sizeof(TARSharedData *));
}
}  // namespace

// The cursors are initialised from mBase and mTop, so those members must be declared before them.
// The record table waits for Init.
TexAlloc::TexAlloc(int32_t top, int32_t base, int32_t maxRecords)
    : mTop(static_cast<uint16_t>(top)), mBase(static_cast<uint16_t>(base)), mMaxRecords(maxRecords),
      mTexCursor(mBase), mClutCursor(mTop), mLockedTexCursor(mBase), mLockedClutCursor(mTop) {}

TexAlloc::~TexAlloc() {
    if (mpRecords) VEXOFree(mpRecords, tableBytes(mMaxRecords));
}

void TexAlloc::Init() {
    if (!mpRecords) mpRecords = static_cast<TARSharedData **>(Allocate(tableBytes(mMaxRecords), "allocator"));
    mTexCursor = mLockedTexCursor = mBase;
    mClutCursor = mLockedClutCursor = mTop;
    mLockedCount = mCount = mMarkCount = 0;
}

// The gap between the cursors must hold both parts. The sum is made in 32 bits so that it cannot
// wrap: from 0x2000, 0x1FF8 texture blocks and 4 palette blocks reach 0x3FFC, which still fits
// below a palette cursor of 0x3FFC.
bool TexAlloc::fits(const TARSharedData *rec) const {
    const int32_t need = static_cast<int32_t>(mTexCursor) + rec->mTextureBlocks + rec->mPaletteBlocks;
    return need <= static_cast<int32_t>(mClutCursor) && mCount < mMaxRecords;
}

// Reserves blocks for a record that is not in the list yet and fills in its addresses. When the
// gap or the table is too small it flushes once and tries again; a 0 return after that leaves the
// unlocked records without addresses. mFlushed tells afterwards whether a flush took place.
int32_t TexAlloc::Use(TARSharedData *rec, bool) {
    mFlushed = 0;
    if (!rec || rec->mTextureBlocks < 0 || rec->mPaletteBlocks < 0) return 0;
    if (!fits(rec)) {
        Flush();
        if (!fits(rec)) return 0;
    }
    if (rec->mTextureBlocks != 0) {
        int32_t at = mTexCursor;
        const int32_t levels = rec->LevelCount();
        // Levels lie end to end: counts of 64, 16 and 4 from 0x2000 give 0x2000, 0x2040 and
        // 0x2050. The cursor moves by mTextureBlocks, so that must be their sum.
        for (int32_t i = 0; i < levels; ++i) {
            rec->mLevels[i].mBlockAddress = static_cast<int16_t>(at);
            at += rec->mLevels[i].mBlockCount;
        }
        mTexCursor = static_cast<uint16_t>(mTexCursor + rec->mTextureBlocks);
    }
    if (rec->mPaletteBlocks != 0) {
        mClutCursor = static_cast<uint16_t>(mClutCursor - rec->mPaletteBlocks);
        rec->mPalette.mBlockAddress = static_cast<int16_t>(mClutCursor);
    }
    // The list stays in order of placement, which lets one count, mLockedCount, split it into
    // locked and flushable records.
    mpRecords[mCount++] = rec;
    return 1;
}

// Nothing moves in video memory: unlocked records lose their address and uploaded mask, so their
// next use places and sends them again. The loop writes through the stored pointers, so a record
// must be taken out with Forget before it is freed.
void TexAlloc::Flush() {
    mFlushed = 1;
    for (int32_t i = mLockedCount; i < mCount; ++i) {
        mpRecords[i]->mUploaded = 0;
        mpRecords[i]->mLevels[0].mBlockAddress = -1;
    }
    mCount = mLockedCount;
    mTexCursor = mLockedTexCursor;
    mClutCursor = mLockedClutCursor;
}

void TexAlloc::Lock() {
    mLockedCount = mCount;
    mLockedTexCursor = mTexCursor;
    mLockedClutCursor = mClutCursor;
}

// Notes where the lock lines stand now, so that locks made later can be undone on their own. Marks
// form a stack, and the index is the handle.
int32_t TexAlloc::MakeLockMark() {
    if (mMarkCount >= MAX_MARKS) {
        VEXO::PrintMessage(0, "TexAlloc: all %d lock marks are in use; no mark made.\n", MAX_MARKS);
        return -1;
    }
    uint16_t *mark = mMarks[mMarkCount];
    mark[0] = mLockedTexCursor;
    mark[1] = mLockedClutCursor;
    mark[2] = mLockedCount;
    return mMarkCount++;
}

// Drops this mark and those made after it: going back to mark 1 of three leaves mark 0 alone.
// Flags are cleared before mLockedCount falls, since the loop runs up to it, and the flush comes
// last so that it takes the newly unlocked records too.
void TexAlloc::UnlockToMark(int32_t m) {
    if (m < 0 || m >= mMarkCount) return;
    const uint16_t *mark = mMarks[m];
    for (int32_t i = mark[2]; i < mLockedCount; ++i) mpRecords[i]->mFlags &= ~TARSharedData::FLAG_LOCKED;
    mLockedTexCursor = mark[0];
    mLockedClutCursor = mark[1];
    mLockedCount = mark[2];
    mMarkCount = static_cast<uint16_t>(m);
    Flush();
}

void TexAlloc::UnlockAll() {
    for (int32_t i = 0; i < mLockedCount; ++i) mpRecords[i]->mFlags &= ~TARSharedData::FLAG_LOCKED;
    mLockedTexCursor = mBase;
    mLockedClutCursor = mTop;
    mLockedCount = mMarkCount = 0;
    Flush();
}

// Rounds up to a page of 32 blocks: 33 becomes 64, and 64 stays. UnlockAll empties the list first,
// so no listed record keeps an address from the old base.
void TexAlloc::ResetBase(int32_t block) {
    UnlockAll();
    const int32_t page = (block + 31) & ~31;
    mBase = mTexCursor = mLockedTexCursor = static_cast<uint16_t>(page);
}

// Keeps the table free of pointers to dead records. The cursors do not move, so the record's
// blocks stay reserved until a flush takes the cursors back past them.
void TexAlloc::Forget(const TARSharedData *rec) {
    for (int32_t i = 0; i < mCount;) {
        if (mpRecords[i] != rec) {
            ++i;
            continue;
        }
        for (int32_t j = i + 1; j < mCount; ++j) mpRecords[j - 1] = mpRecords[j];
        --mCount;
        // The locked part is the front of the list, so its count shrinks too, as does a mark that
        // lies above the entry: removing entry 1 turns a marked count of 2 into 1.
        if (i < mLockedCount) {
            --mLockedCount;
            for (int32_t m = 0; m < mMarkCount; ++m)
                if (i < mMarks[m][2]) --mMarks[m][2];
        }
    }
}

void TexAlloc::Dump() {
    static int32_t dumpNumber = 0;
    static const char rule[] = "------------------------------------------------------------------------------------\n";
    std::printf("%s", rule);
    std::printf("Tex Allocator Dump #%d\n", dumpNumber++);
    std::printf("%s", rule);
    int32_t textures = 0, cluts = 0, hiText = 0, loClut = mTop;
    int32_t locked = 0, unlocked = 0;
    for (int32_t i = 0; i < mCount; ++i) {
        const TARSharedData *r = mpRecords[i];
        const Image &level = r->mLevels[0];
        const Image &pal = r->mPalette;
        const bool hasTex = r->mTextureBlocks != 0 && level.mBlockAddress >= 0;
        const bool hasClut = r->mPaletteBlocks != 0 && pal.mBlockAddress >= 0;
        std::printf("  #%03d:  ", i);
        std::printf("%s", (r->mFlags & TARSharedData::FLAG_LOCKED) ? "LOCKED     " : "Flushable  ");
        if (hasTex) std::printf("TA: 0x%04x  ", static_cast<unsigned>(static_cast<uint16_t>(level.mBlockAddress)));
        else std::printf("TA: ------  ");
        if (hasClut) std::printf("CA: 0x%04x  ", static_cast<unsigned>(static_cast<uint16_t>(pal.mBlockAddress)));
        else std::printf("CA: ------  ");
        char name[16] = "----";
        if (r->mFlags & TARSharedData::FLAG_FRAMEBUFFER) std::snprintf(name, sizeof name, "DISP");
        else if (const SHAPE *shape = VEXO::TARPrivate::ShapeOf(r))
            if (const char *n = SHAPE_longname(shape)) std::snprintf(name, sizeof name, "%s", n);
        std::printf("%8s  ", name);
        std::printf("%4d x %4d x %2d  ", level.Width(), level.Height(), level.mBitsPerPixel);
        std::printf("- %1d Mip(s)\n", r->LevelCount());
        if (hasTex) {
            ++textures;
            const int32_t end = level.mBlockAddress + r->mTextureBlocks;
            if (level.mBlockAddress > hiText) hiText = level.mBlockAddress;
            (i < mLockedCount ? locked : unlocked) += end - level.mBlockAddress;
        }
        if (hasClut) {
            ++cluts;
            if (pal.mBlockAddress < loClut) loClut = pal.mBlockAddress;
            (i < mLockedCount ? locked : unlocked) += r->mPaletteBlocks;
        }
    }
    // This adds up the listed records and does not read the cursors, so blocks of a forgotten
    // record show as free while they are still reserved.
    const int32_t used = mBase + locked + unlocked, freeSpace = mTop - used;
    std::printf("  Total Records:  %4d\n", mCount);
    std::printf("  Texture Count:  %4d    Clut Count:    %4d\n", textures, cluts);
    std::printf("  Locked Count :  %4d\n", mLockedCount);
    std::printf("  BaseAddress:  0x%04x    PoolLength:  0x%04x\n", mBase, mTop);
    std::printf("  HiTextAddr:   0x%04x    LoClutAddr:  0x%04x\n", hiText, loClut);
    std::printf("  Buffers:      0x%04x == %8d (Bytes)\n", mBase, mBase * 256);
    std::printf("  Locked:       0x%04x == %8d (Bytes)\n", locked, locked * 256);
    std::printf("  UnLocked:     0x%04x == %8d (Bytes)\n", unlocked, unlocked * 256);
    std::printf("  UsedSpace:    0x%04x == %8d (Bytes)\n", used, used * 256);
    std::printf("  FreeSpace:    0x%04x == %8d (Bytes)\n", freeSpace, freeSpace * 256);
    std::printf("\n\n");
}

}  // namespace VEXOInternal
