// The video-memory texture allocator: placement from both ends, flushes,
// locks and lock marks over several frames, the record limit, and the dump.
#include "vexo/include/ps2/vexo/texalloc.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/tarshared.h"

namespace {
using VEXOInternal::TARSharedData;
using VEXOInternal::TexAlloc;

// Text gathers here across calls and tests, so a test that searches it has to clear it first.
std::string printed;
// Output beyond 1023 characters is cut before it reaches the string, while the return value is
// still the full formatted length, as vsnprintf reports it.
int keep(const char *format, va_list arguments) {
    char text[1024];
    int n = std::vsnprintf(text, sizeof text, format, arguments);
    printed += text;
    return n;
}

// A record of the given level sizes and palette blocks.
void makeRecord(TARSharedData &r, std::vector<int16_t> levels, int16_t palette) {
    // Starting from a fresh record drops any block addresses left by an earlier placement.
    r = TARSharedData();
    // The level count sits in the low bits of the flags, beside the palette bit: {32, 32} with
    // palette 4 gives 2 | FLAG_PALETTE, and an empty list with a palette gives FLAG_PALETTE alone.
    r.mFlags = static_cast<uint32_t>(levels.size()) | (palette ? static_cast<uint32_t>(TARSharedData::FLAG_PALETTE) : 0u);
    r.mTextureBlocks = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        r.mLevels[i].mBlockCount = levels[i];
        // Width goes in the low 12 bits and height starts at bit 12, which the dump test reads
        // back as 64 x 32.
        r.mLevels[i].mSize = 64u | 32u << 12;
        r.mLevels[i].mBitsPerPixel = 32;
        r.mTextureBlocks = static_cast<int16_t>(r.mTextureBlocks + levels[i]);
    }
    r.mPalette.mBlockCount = palette;
    r.mPaletteBlocks = palette;
}

enum Op { USE, FLUSH, LOCK, MARK, UNLOCK_TO, UNLOCK_ALL, RESET_BASE };
// One row is one call and the allocator state expected right after it. State carries over from row
// to row, so inserting or moving a row changes the numbers of those that follow.
struct Step {
    const char *what;
    Op op;
    int32_t arg;     // record index, mark or block
    int32_t result;  // of USE and MARK
    int32_t texCursor, clutCursor, count, locked, marks;
};

TEST(TexAlloc, PlacesFlushesLocksAndUnlocksOverFrames) {
    VEXO::SetPrintHandler(keep);
    TARSharedData rec[7];
    makeRecord(rec[0], {32, 32}, 4);  // two levels and a palette
    makeRecord(rec[1], {}, 1);        // palette only
    rec[1].mFlags = TARSharedData::FLAG_PALETTE;
    makeRecord(rec[2], {32}, 0);      // no palette
    makeRecord(rec[3], {128}, 0);
    makeRecord(rec[4], {32}, 0);
    makeRecord(rec[5], {32}, 2);
    makeRecord(rec[6], {6000}, 0);    // larger than the free space

    TexAlloc *a = new TexAlloc(16384, 0, 256);
    a->Init();
    // Levels grow upward from the base and palettes grow downward from block 16384. The base is
    // rounded up to a multiple of 32, so 11201 becomes 11232 while 11200 stays. Record 0 then
    // takes 32 + 32 blocks, moving the texture cursor to 11296, and 4 palette blocks, moving the
    // other to 16380. A flush returns both cursors to the end of the locked records. Unlocking to
    // mark 0 goes back to 11328 and 16379, where that mark was made, and drops marks 1 and 2 with
    // it.
    const Step steps[] = {
        {"base above the frame buffers", RESET_BASE, 11201, 0, 11232, 16384, 0, 0, 0},
        {"levels and palette", USE, 0, 1, 11296, 16380, 1, 0, 0},
        {"palette only", USE, 1, 1, 11296, 16379, 2, 0, 0},
        {"no palette", USE, 2, 1, 11328, 16379, 3, 0, 0},
        {"lock the first group", LOCK, 0, 0, 11328, 16379, 3, 3, 0},
        {"mark before the second", MARK, 0, 0, 11328, 16379, 3, 3, 1},
        {"", USE, 3, 1, 11456, 16379, 4, 3, 1},
        {"", LOCK, 0, 0, 11456, 16379, 4, 4, 1},
        {"second mark", MARK, 0, 1, 11456, 16379, 4, 4, 2},
        {"", USE, 4, 1, 11488, 16379, 5, 4, 2},
        {"", LOCK, 0, 0, 11488, 16379, 5, 5, 2},
        {"third mark", MARK, 0, 2, 11488, 16379, 5, 5, 3},
        {"unlocked", USE, 5, 1, 11520, 16377, 6, 5, 3},
        {"frame end", FLUSH, 0, 0, 11488, 16379, 5, 5, 3},
        {"next frame", USE, 5, 1, 11520, 16377, 6, 5, 3},
        {"back before the first mark", UNLOCK_TO, 0, 0, 11328, 16379, 3, 3, 0},
        {"a mark no longer held", UNLOCK_TO, 1, 0, 11328, 16379, 3, 3, 0},
        {"oversize after a flush", USE, 6, 0, 11328, 16379, 3, 3, 0},
        {"", USE, 3, 1, 11456, 16379, 4, 3, 0},
        {"everything unlocked", UNLOCK_ALL, 0, 0, 11232, 16384, 0, 0, 0},
        {"base on a page boundary", RESET_BASE, 11200, 0, 11200, 16384, 0, 0, 0},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(testing::Message() << s.what << " (op " << s.op << ", " << s.arg << ")");
        // Calls that return nothing leave this at 0, which is why their rows list 0 as the result.
        int32_t result = 0;
        switch (s.op) {
        case USE: result = a->Use(&rec[s.arg], false); break;
        case FLUSH: a->Flush(); break;
        case LOCK: a->Lock(); break;
        case MARK: result = a->MakeLockMark(); break;
        case UNLOCK_TO: a->UnlockToMark(s.arg); break;
        case UNLOCK_ALL: a->UnlockAll(); break;
        case RESET_BASE: a->ResetBase(s.arg); break;
        }
        EXPECT_EQ(result, s.result);
        EXPECT_EQ(a->mTexCursor, s.texCursor);
        EXPECT_EQ(a->mClutCursor, s.clutCursor);
        EXPECT_EQ(a->mCount, s.count);
        EXPECT_EQ(a->mLockedCount, s.locked);
        EXPECT_EQ(a->mMarkCount, s.marks);
        if (s.op == USE && s.arg == 0) {
            EXPECT_EQ(rec[0].mLevels[0].mBlockAddress, 11232);
            EXPECT_EQ(rec[0].mLevels[1].mBlockAddress, 11264);
            EXPECT_EQ(rec[0].mPalette.mBlockAddress, 16380);
        }
        if (s.op == USE && s.arg == 1) { EXPECT_EQ(rec[1].mPalette.mBlockAddress, 16379); }
        // The gap between the cursors is 16379 - 11328 = 5051 blocks, too small for 6000 even
        // after flushing, so Use returns 0 and both cursors stay put.
        if (s.op == USE && s.arg == 6) {
            // The flush evicted the unlocked record; the locked ones stay.
            EXPECT_EQ(a->mFlushed, 1);
            EXPECT_EQ(rec[6].mLevels[0].mBlockAddress, -1);
            EXPECT_EQ(rec[0].mLevels[0].mBlockAddress, 11232);
        }
        // Eviction shows in the first level's address and the upload state; the palette address
        // alone does not tell whether a record is still placed.
        if (s.op == FLUSH) {
            EXPECT_EQ(rec[5].mLevels[0].mBlockAddress, -1);
            EXPECT_EQ(rec[5].mUploaded, 0);
            EXPECT_EQ(rec[5].mPalette.mBlockAddress, 16377);  // left as it was
        }
    }
    delete a;
    VEXO::SetPrintHandler(nullptr);
}

TEST(TexAlloc, UnlockingClearsTheLockedFlagOfTheReleasedGroupOnly) {
    TARSharedData rec[3];
    for (TARSharedData &r : rec) makeRecord(r, {32}, 0);
    TexAlloc a(16384, 0, 256);
    a.Init();
    for (int i = 0; i < 3; ++i) {
        // The mark is made once record 0 is placed and locked, so records 1 and 2 form the group
        // it releases.
        if (i == 1) { ASSERT_EQ(a.MakeLockMark(), 0); }
        ASSERT_EQ(a.Use(&rec[i]), 1);
        rec[i].mFlags |= TARSharedData::FLAG_LOCKED;  // as the texture objects lock
        a.Lock();
    }
    a.UnlockToMark(0);
    EXPECT_TRUE(rec[0].mFlags & TARSharedData::FLAG_LOCKED);
    EXPECT_FALSE(rec[1].mFlags & TARSharedData::FLAG_LOCKED);
    EXPECT_FALSE(rec[2].mFlags & TARSharedData::FLAG_LOCKED);
    EXPECT_EQ(rec[1].mLevels[0].mBlockAddress, -1);
    // No mark is left at this point; UnlockAll also reaches records locked before the first one.
    a.UnlockAll();
    EXPECT_FALSE(rec[0].mFlags & TARSharedData::FLAG_LOCKED);
    EXPECT_EQ(a.mCount, 0);
}

TEST(TexAlloc, SeventeenthMarkIsRefusedAndAnInvalidMarkChangesNothing) {
    VEXO::SetPrintHandler(keep);
    printed.clear();
    TexAlloc a(16384, 0, 256);
    a.Init();
    for (int32_t i = 0; i < 16; ++i) EXPECT_EQ(a.MakeLockMark(), i);
    EXPECT_EQ(a.MakeLockMark(), -1);
    EXPECT_NE(printed.find("lock marks"), std::string::npos);
    EXPECT_EQ(a.mMarkCount, 16);
    // With 16 marks held the valid indices are 0 to 15, so 16 is the first one past the end. An
    // unchanged mFlushed shows that a refused index does not evict records either.
    for (int32_t bad : {-1, 16, 17}) {
        a.UnlockToMark(bad);
        EXPECT_EQ(a.mMarkCount, 16);
        EXPECT_EQ(a.mFlushed, 0);
    }
    // Releasing to the newest mark removes just that one, leaving 0 to 14.
    a.UnlockToMark(15);
    EXPECT_EQ(a.mMarkCount, 15);
    VEXO::SetPrintHandler(nullptr);
}

// One-block records use only 256 of the 16384 blocks, so the record count is the limit that is
// hit, not the space.
TEST(TexAlloc, PlacementPastTheRecordLimitFlushesAndFitsUnlessAllAreLocked) {
    static TARSharedData rec[257];
    for (TARSharedData &r : rec) makeRecord(r, {1}, 0);
    for (int32_t lockedRecords : {255, 256}) {
        SCOPED_TRACE(lockedRecords);
        TexAlloc a(16384, 0, 256);
        a.Init();
        for (int32_t i = 0; i < 256; ++i) {
            ASSERT_EQ(a.Use(&rec[i]), 1);
            // Locks everything placed so far: with 255, records 0 to 254 are locked and record 255
            // can still be evicted; with 256, nothing can.
            if (i + 1 == lockedRecords) a.Lock();
        }
        EXPECT_EQ(a.mFlushed, 0);
        // Both rounds flush. With 255 locked, that frees one slot and block 255, which the new
        // record takes, bringing the count back to 256. With all 256 locked it frees nothing and
        // Use returns 0.
        EXPECT_EQ(a.Use(&rec[256]), lockedRecords < 256 ? 1 : 0);
        EXPECT_EQ(a.mFlushed, 1);
        EXPECT_EQ(a.mCount, 256);
        if (lockedRecords < 256) { EXPECT_EQ(rec[256].mLevels[0].mBlockAddress, 255); }
    }
}

TEST(TexAlloc, DumpListsTheRecordsAndTheSpace) {
    TARSharedData rec[2];
    makeRecord(rec[0], {32}, 4);
    rec[0].mFlags |= TARSharedData::FLAG_LOCKED;
    makeRecord(rec[1], {}, 1);
    // Assigning the flags whole keeps the level count at 0, hence the "0 Mip(s)" in the second
    // row.
    rec[1].mFlags = TARSharedData::FLAG_PALETTE | TARSharedData::FLAG_FRAMEBUFFER;
    TexAlloc a(16384, 0, 256);
    a.Init();
    a.ResetBase(11200);
    a.Use(&rec[0]);
    a.Lock();
    a.Use(&rec[1]);
    // Dump reaches stdout only while no print handler is installed, so the tests that set one must
    // put it back to null.
    testing::internal::CaptureStdout();
    a.Dump();
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string rule(84, '-');
    EXPECT_EQ(out.substr(0, 85), rule + "\n");
    // A rule is 84 dashes and a newline, 85 characters. The search starts past the first rule and
    // skips the second, so the column headings between them are not compared.
    const size_t body = out.find(rule + "\n", 85) + 85;
    // Sizes are in blocks of 256 bytes. Locked is 32 + 4 = 36 (0x24) and unlocked is 1; used space
    // also counts everything below the base, 11200 + 36 + 1 = 11237 (0x2be5), which leaves 16384 -
    // 11237 = 5147 (0x141b) free.
    EXPECT_EQ(out.substr(body),
              "  #000:  LOCKED     TA: 0x2bc0  CA: 0x3ffc      ----    64 x   32 x 32  - 1 Mip(s)\n"
              "  #001:  Flushable  TA: ------  CA: 0x3ffb      DISP     0 x    0 x  0  - 0 Mip(s)\n"
              "  Total Records:     2\n"
              "  Texture Count:     1    Clut Count:       2\n"
              "  Locked Count :     1\n"
              "  BaseAddress:  0x2bc0    PoolLength:  0x4000\n"
              "  HiTextAddr:   0x2bc0    LoClutAddr:  0x3ffb\n"
              "  Buffers:      0x2bc0 ==  2867200 (Bytes)\n"
              "  Locked:       0x0024 ==     9216 (Bytes)\n"
              "  UnLocked:     0x0001 ==      256 (Bytes)\n"
              "  UsedSpace:    0x2be5 ==  2876672 (Bytes)\n"
              "  FreeSpace:    0x141b ==  1317632 (Bytes)\n"
              "\n\n");
}

}  // namespace
