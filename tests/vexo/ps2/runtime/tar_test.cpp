// Texture objects over shape images: shared records, the upload mask,
// residency over frames, the register blocks sampled through the GS
// stand-in, render targets, the loader's texture records and overlays.
#include "vexo/include/cmn/vexo/tar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "platform/gs/gif.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/memory/eemap.h"
#include "tests/support/vexodevice.h"
#include "tools/lib/elfwriter.h"
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"

namespace {
using VEXO::TAR;
using VEXO::TARExtension;
using VEXOInternal::DevicePrivate;
using VEXOInternal::DMAAccumulator;
using VEXOInternal::DmaMgr;
using VEXOInternal::TARSharedData;
using VEXOInternal::TexAlloc;

std::string printed;
int keep(const char *format, va_list arguments) {
    char text[1024];
    int n = std::vsnprintf(text, sizeof text, format, arguments);
    printed += text;
    return n;
}

const char METAL_TEXT[] = "VEXO240 metal bin attachment for runtime texture management";

// Texel (x, y) of level `level` as a value of `bits` bits.
uint32_t texel(int32_t bits, int32_t level, int32_t x, int32_t y) {
    const uint32_t v = static_cast<uint32_t>(x * 7 + y * 13 + (x ^ y) + level * 31);
    return bits == 32 ? (v * 0x00030507u & 0x00FFFFFFu) | 0x80000000u : v & ((1u << (bits > 16 ? 24 : bits)) - 1u);
}

struct ShapeDesc {
    int32_t bits = 32;  // 4, 8, 16, 24 or 32
    int32_t w = 64, h = 64;
    int32_t mips = 0;  // stored in the header's top four bits
    uint32_t flags = 0;
    enum { NONE, FRESH, BAD, SHORT } metal = FRESH;
    uint8_t clut = 0;  // palette record type, or 0
    int32_t clutEntries = 0;
    const char *longName = nullptr;
};

// Pixels of every level, plain, each level from a 16-byte boundary.
std::vector<uint8_t> levelBytes(const ShapeDesc &d) {
    std::vector<uint8_t> out;
    const int32_t step = d.bits == 24 ? 3 : d.bits / 8;
    for (int32_t level = 0; level <= d.mips; ++level) {
        const int32_t w = d.w >> level, h = d.h >> level;
        if (w < 1 || h < 1) break;
        out.resize((out.size() + 15) & ~size_t{15});
        const size_t start = out.size();
        out.resize(start + static_cast<size_t>((w * d.bits + 7) / 8 * h));
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t v = texel(d.bits, level, x, y);
                if (d.bits == 4) {
                    const size_t i = start + static_cast<size_t>(y * ((w + 1) / 2) + x / 2);
                    out[i] = static_cast<uint8_t>(out[i] | v << ((x & 1) * 4));
                } else {
                    for (int32_t k = 0; k < step; ++k)
                        out[start + static_cast<size_t>((y * w + x) * step + k)] = static_cast<uint8_t>(v >> (8 * k));
                }
            }
    }
    return out;
}

class TarTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        makeDevice();
        alloc = DevicePrivate::gpTexAllocator;
        printed.clear();
        VEXO::SetPrintHandler(keep);
    }
    void TearDown() override {
        VEXO::SetPrintHandler(nullptr);
        VEXODEVICETEST::TearDown();
    }
    // A shape record with its chain in console memory (freed by the test's
    // memory reset).
    SHAPE *makeShape(const ShapeDesc &d) {
        SHAPEIMAGE image;
        image.type = static_cast<uint8_t>(d.bits == 4 ? 1 : d.bits == 8 ? 2 : d.bits == 16 ? 3 : d.bits == 24 ? 4 : 5);
        image.w = static_cast<uint16_t>(d.w);
        image.h = static_cast<uint16_t>(d.h);
        image.flags = d.flags | static_cast<uint32_t>(d.mips) << 28;
        image.pixels = levelBytes(d);
        if (d.clut) {
            SHAPEATTACHMENT clut;
            clut.type = d.clut;
            const int32_t entries = d.clutEntries ? d.clutEntries : d.bits == 4 ? 16 : 256;
            clut.w = static_cast<uint16_t>(entries);
            const int32_t bytes = d.clut == SHAPE_CLUT16 ? 2 : 4;
            for (int32_t i = 0; i < entries * bytes; ++i) clut.data.push_back(static_cast<uint8_t>(i * 3 + 1));
            image.chain.push_back(clut);
        }
        if (d.longName) {
            SHAPEATTACHMENT name;
            name.type = SHAPE_LONGNAME;
            name.data.assign(d.longName, d.longName + std::strlen(d.longName));
            image.chain.push_back(name);
        }
        if (d.metal != ShapeDesc::NONE) {
            SHAPEATTACHMENT metal;
            metal.type = SHAPE_METALBIN;
            metal.data.assign(d.metal == ShapeDesc::SHORT ? 16 : 240, 0);
            const char *text = d.metal == ShapeDesc::BAD ? "old metal bin text" : METAL_TEXT;
            std::memcpy(metal.data.data(), text, std::min(metal.data.size() - 1, std::strlen(text)));
            image.chain.push_back(metal);
        }
        std::vector<uint8_t> bytes;
        EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
        void *memory = MEM_allocalign("shape", static_cast<int32_t>(bytes.size()), 16, 0, 0);
        std::memcpy(memory, bytes.data(), bytes.size());
        return static_cast<SHAPE *>(memory);
    }
    // The frame's lists go out and are waited for.
    void frame() {
        DmaMgr *mgr = DevicePrivate::gpDmaMgr;
        mgr->SwapAcc();
        ASSERT_EQ(mgr->ExecuteLists(), 1);
        mgr->WaitForDMACompletion();
    }
    // Host-to-local transfers (BITBLTBUF writes) in the current texture list.
    static int32_t transfers() {
        int32_t n = 0;
        for (const uint64_t *q = DmaMgr::gpCurGifAcc->mpBase; q < DmaMgr::gpCurGifAcc->mpWrite; q += 2)
            n += q[1] == GSREG_BITBLTBUF;
        return n;
    }
    // 64-bit words written into the current texture list so far.
    static int64_t gifWords() { return DmaMgr::gpCurGifAcc->mpWrite - DmaMgr::gpCurGifAcc->mpBase; }
    TexAlloc *alloc = nullptr;
};

TEST_F(TarTest, ARenderTargetIsPlacedAndLockedButNeverUploaded) {
    TAR *target = TARExtension::CreateNoUploadTAR(640, 448, 32);
    ASSERT_NE(target, nullptr);
    const TARSharedData *rec = target->mExtension.mpShared;
    EXPECT_EQ(rec->LevelCount(), 1);
    EXPECT_EQ(rec->mFlags & TARSharedData::FLAG_UPLOAD, 0u);
    EXPECT_EQ(rec->mFlags & TARSharedData::FLAG_HEAP, TARSharedData::FLAG_HEAP);
    EXPECT_EQ(target->mExtension.mUploadMask, 0);
    EXPECT_EQ(target->GetRefCount(), 1);
    EXPECT_EQ(target->mExtension.GetWidth(), 640);
    EXPECT_EQ(target->mExtension.GetHeight(), 448);
    EXPECT_EQ(rec->mLevels[0].mBufferWidth, 10);  // exact width: 640 / 64
    EXPECT_EQ(rec->mLevels[0].mpPixels, nullptr);
    // Whole pages of a power-of-two height.
    EXPECT_EQ(rec->mTextureBlocks, TARExtension::CalcSize(640, 512, 0));

    const int64_t before = gifWords();
    ASSERT_EQ(target->Lock(), 1);
    EXPECT_GE(rec->mLevels[0].mBlockAddress, 0);
    EXPECT_NE(rec->mFlags & TARSharedData::FLAG_LOCKED, 0u);
    EXPECT_EQ(alloc->mLockedCount, 1);
    // Only the two barriers (flush, lock) went into the texture list.
    EXPECT_EQ(gifWords() - before, 16);
    EXPECT_EQ(rec->mUploaded, 0);
    // Still resident after a flush; unlocking lets it go.
    TARExtension::FlushAll();
    EXPECT_GE(rec->mLevels[0].mBlockAddress, 0);
    target->Unlock();
    EXPECT_EQ(rec->mLevels[0].mBlockAddress, -1);
    EXPECT_EQ(TARExtension::CreateNoUploadTAR(64, 64, 12), nullptr);
    EXPECT_EQ(TARExtension::CreateNoUploadTAR(0, 64, 32), nullptr);
    freedSizes().clear();
    delete target;
    // The record and the texture, each with its own size.
    EXPECT_EQ(freedSizes(), (std::vector<unsigned int>{sizeof(TARSharedData), sizeof(TAR)}));
}

// Textures over one image share its record: built in the metal bin, one
// user more per texture, killed with the last; without a usable bin each
// texture has a heap record of its own.
TEST_F(TarTest, SharedRecordsLiveInTheMetalBinOrOnTheHeap) {
    SHAPE *binned = makeShape({});
    auto *bin = static_cast<TARSharedData *>(SHAPE_metalbin(binned));
    ASSERT_NE(bin, nullptr);
    SHAPE *plain = makeShape({.metal = ShapeDesc::NONE});
    SHAPE *old = makeShape({.metal = ShapeDesc::BAD});
    SHAPE *small = makeShape({.metal = ShapeDesc::SHORT});
    auto tag = [](const TARSharedData *r) { return std::string(r->mTag, 4); };

    TAR *t[4] = {};
    auto init = [&](int32_t i, const SHAPE *shape) { t[i] = new TAR(shape); };

    // Metal bin: A and B share it; killing A leaves B resident.
    init(0, binned);
    EXPECT_EQ(t[0]->mExtension.mpShared, bin);
    EXPECT_EQ(tag(bin), "USED");
    EXPECT_EQ(bin->mFlags & TARSharedData::FLAG_HEAP, 0u);
    EXPECT_EQ(bin->mpShape, binned);
    EXPECT_EQ(printed, "");
    init(1, binned);
    EXPECT_EQ(t[1]->mExtension.mpShared, bin);
    EXPECT_EQ(t[1]->GetRefCount(), 2);
    const int32_t before = transfers();
    t[0]->Use();
    t[1]->Use();
    EXPECT_EQ(transfers() - before, 1);  // one placement, one upload
    delete t[0];
    EXPECT_EQ(t[1]->GetRefCount(), 1);
    EXPECT_GE(bin->mLevels[0].mBlockAddress, 0);
    EXPECT_EQ(tag(bin), "USED");
    delete t[1];
    EXPECT_EQ(tag(bin), "----");
    EXPECT_EQ(bin->mRefCount, 0);
    EXPECT_EQ(alloc->mCount, 0);  // the allocator no longer holds it
    // A later texture rebuilds the record in the bin.
    init(2, binned);
    EXPECT_EQ(t[2]->mExtension.mpShared, bin);
    EXPECT_EQ(tag(bin), "USED");
    EXPECT_EQ(t[2]->GetRefCount(), 1);
    EXPECT_EQ(bin->mUploaded, 0);
    EXPECT_EQ(bin->mLevels[0].mBlockAddress, -1);
    delete t[2];

    // No bin: a heap record each, placed and uploaded apart.
    init(0, plain);
    init(1, plain);
    EXPECT_NE(t[0]->mExtension.mpShared, t[1]->mExtension.mpShared);
    EXPECT_EQ(t[0]->GetRefCount(), 1);
    EXPECT_NE(t[0]->mExtension.mpShared->mFlags & TARSharedData::FLAG_HEAP, 0u);
    char line[96];
    std::snprintf(line, sizeof line, "Shape  @ Addr: 0x%08x - Has No Metalbin!\nShared @ Addr: 0x00000000                   \n",
                  EEMAP_addr(plain));
    EXPECT_EQ(printed, std::string(line) + line);
    const int32_t apart = transfers();
    t[0]->Use();
    t[1]->Use();
    EXPECT_EQ(transfers() - apart, 2);
    EXPECT_NE(t[0]->mExtension.mpShared->mLevels[0].mBlockAddress, t[1]->mExtension.mpShared->mLevels[0].mBlockAddress);
    freedSizes().clear();
    delete t[0];
    delete t[1];
    EXPECT_EQ(freedSizes(), (std::vector<unsigned int>{sizeof(TARSharedData), sizeof(TAR), sizeof(TARSharedData),
                                                       sizeof(TAR)}));

    // A bin the runtime cannot use: the messages, the bin stops reporting
    // itself, a heap record.  One too small to hold the record likewise.
    for (SHAPE *shape : {old, small}) {
        printed.clear();
        uint8_t *record = static_cast<uint8_t *>(SHAPE_metalbin(shape)) - 16;
        init(0, shape);
        EXPECT_EQ(record[6], 0);
        EXPECT_EQ(SHAPE_metalbin(shape), nullptr);
        EXPECT_NE(t[0]->mExtension.mpShared->mFlags & TARSharedData::FLAG_HEAP, 0u);
        std::snprintf(line, sizeof line, "Shape  @ Addr: 0x%08x - Not New (240) Metalbin!\n", EEMAP_addr(shape));
        EXPECT_EQ(printed.find(line), 0u) << printed;
        EXPECT_NE(printed.find("Please rebuild ALL your .ssh / sfn files with gx > 5.00\n"), std::string::npos);
        if (shape == old) {
            EXPECT_NE(printed.find("Shared Text = old metal bin text\n"), std::string::npos);
        }
        delete t[0];
    }

    // No image: failed_shape, silently.
    printed.clear();
    init(3, nullptr);
    EXPECT_EQ(t[3]->GetShape(), VEXOInternal::FailedShape());
    EXPECT_EQ(t[3]->mExtension.mpShared, SHAPE_metalbin(VEXOInternal::FailedShape()));
    EXPECT_EQ(printed, "");
    delete t[3];
}

// A bin that a file carries with a live tag was not built by this run: it
// is built anew rather than trusted.
TEST_F(TarTest, ALiveTagSavedInAFileIsNotTrusted) {
    SHAPE *shape = makeShape({});
    auto *bin = static_cast<TARSharedData *>(SHAPE_metalbin(shape));
    std::memcpy(bin->mTag, "USED", 4);
    bin->mRefCount = 3;
    bin->mpShape = reinterpret_cast<SHAPE *>(0x1234);
    bin->mFlags = 7;
    TAR t(shape);
    EXPECT_EQ(t.GetRefCount(), 1);
    EXPECT_EQ(t.GetShape(), shape);
    EXPECT_EQ(bin->LevelCount(), 1);
}

// The level count is the shape's mip count plus one, at most 7, and the
// mask reaches one level past the last; out-of-order limits are refused.
TEST_F(TarTest, UploadMaskFollowsTheLevelLimits) {
    const struct {
        int32_t mips, levels;
        uint16_t mask;
    } rows[] = {{0, 1, 0x03}, {3, 4, 0x1F}, {6, 7, 0x7F}, {9, 7, 0x7F}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.mips);
        TAR t(makeShape({.mips = r.mips}));
        EXPECT_EQ(t.mExtension.mpShared->LevelCount(), r.levels);
        EXPECT_EQ(t.mExtension.mUploadMask, r.mask);
    }
    TAR t(makeShape({.mips = 3}));
    TARExtension &e = t.mExtension;
    EXPECT_EQ(e.SetSmallestLevelToUpload(8), 0);
    EXPECT_EQ(e.mUploadMask, 0x1F);
    EXPECT_EQ(e.SetLargestLevelToUpload(2), 1);
    EXPECT_EQ(e.mUploadMask, 0x1C);
    EXPECT_EQ(e.SetSmallestLevelToUpload(1), 0);  // below the largest
    EXPECT_EQ(e.SetLargestLevelToUpload(5), 0);   // past the smallest
    EXPECT_EQ(e.SetSmallestLevelToUpload(3), 1);
    EXPECT_EQ(e.mUploadMask, 0x0C);
    e.DisableUpload();
    EXPECT_EQ(e.mUploadMask, 0);
    e.EnableUpload();
    EXPECT_EQ(e.mUploadMask, 0x0C);
    // A palette adds bit 7, which the level limits leave alone.
    TAR p(makeShape({.bits = 8, .clut = SHAPE_CLUT32}));
    EXPECT_EQ(p.mExtension.mUploadMask, 0x83);
    EXPECT_EQ(p.mExtension.SetLargestLevelToUpload(1), 1);
    EXPECT_EQ(p.mExtension.mUploadMask, 0x82);
}

// Images the GS cannot be given (packed, block-coded, too large, a palette
// short of entries) show failed_shape instead of being read out of range.
TEST_F(TarTest, ImagesThatCannotBeDrawnShowFailedShape) {
    SHAPE *big = makeShape({.w = 8192, .h = 1, .metal = ShapeDesc::NONE});
    SHAPE *shortPalette = makeShape({.bits = 8, .w = 16, .h = 16, .clut = SHAPE_CLUT32, .clutEntries = 16});
    SHAPE *packed = makeShape({});
    packed->type |= SHAPE_PACKED;
    for (SHAPE *shape : {big, shortPalette, packed}) {
        printed.clear();
        TAR t(shape);
        EXPECT_EQ(t.GetShape(), VEXOInternal::FailedShape());
        EXPECT_NE(printed.find("failed_shape is shown"), std::string::npos);
    }
}

// failed_shape: a shape file of its own in console memory that the shape
// library reads, 64 x 64 squares of white and black at alpha 0x80.
TEST_F(TarTest, FailedShapeIsABuiltInShapeFile) {
    const void *file = VEXOInternal::FailedShapeFile();
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(SHAPE_validate(file, VEXOInternal::FAILED_SHAPE_BYTES), 1);
    EXPECT_TRUE(EEMAP_isMapped(EEMAP_addr(file), VEXOInternal::FAILED_SHAPE_BYTES));
    EXPECT_EQ(std::memcmp(file, "SHPS", 4), 0);
    EXPECT_EQ(SHAPE_count(file), 1);
    char name[8] = {};
    EXPECT_STREQ(SHAPE_name(file, 0, name), "fail");
    EXPECT_EQ(std::memcmp(static_cast<const char *>(file) + 12, "G335", 4), 0);
    const SHAPE *shape = VEXOInternal::FailedShape();
    EXPECT_EQ(shape->type, SHAPE_TYPE32);
    EXPECT_EQ(shape->w, 64);
    EXPECT_EQ(shape->h, 64);
    EXPECT_STREQ(SHAPE_longname(shape), "failed");
    EXPECT_EQ(std::memcmp(static_cast<const char *>(SHAPE_metalbin(shape)) + 4, "240", 3), 0);
    const uint8_t *p = SHAPE_pixels(shape);
    EXPECT_EQ(p[0], 0xFF);
    EXPECT_EQ(p[3], 0x80);
    EXPECT_EQ(p[8 * 4], 0x00);  // the next square
    EXPECT_EQ(p[8 * 4 + 3], 0x80);
}

// Whether every texel of level 0 is in local memory where the texture
// says it is.
bool resident(const TAR &t, int32_t bits) {
    const VEXOInternal::Image &l = t.mExtension.mpShared->mLevels[0];
    if (l.mBlockAddress < 0) return false;
    for (int32_t y = 0; y < l.Height(); ++y)
        for (int32_t x = 0; x < l.Width(); ++x)
            if (GSMEM_read(l.mPSM, static_cast<uint32_t>(l.mBlockAddress), l.mBufferWidth, static_cast<uint32_t>(x),
                           static_cast<uint32_t>(y)) != texel(bits, 0, x, y))
                return false;
    return true;
}

// Over several frames with room for two 64 x 64 textures: uploads as the
// GS stand-in sees them, the uploaded masks and the allocator's state.
TEST_F(TarTest, ResidencyOverFramesUnderBudgetPressure) {
    alloc->ResetBase(16384 - 128);  // two textures of 64 blocks
    TAR a(makeShape({})), b(makeShape({})), c(makeShape({}));
    TARSharedData *ra = a.mExtension.mpShared, *rb = b.mExtension.mpShared, *rc = c.mExtension.mpShared;

    // Frame 1: A twice uploads once; B next to it.
    int32_t n = transfers();
    EXPECT_EQ(a.Use(), 1);
    EXPECT_EQ(a.Use(), 1);
    EXPECT_EQ(transfers() - n, 1);
    EXPECT_EQ(ra->mUploaded, 0x03);  // level 0 and the bit past it
    EXPECT_EQ(b.Use(), 1);
    EXPECT_EQ(transfers() - n, 2);
    EXPECT_EQ(alloc->mCount, 2);
    frame();
    EXPECT_TRUE(resident(a, 32));
    EXPECT_TRUE(resident(b, 32));

    // Frame 2: after a flush the next Use places and uploads again.
    TARExtension::FlushAll();
    EXPECT_EQ(ra->mUploaded, 0);
    EXPECT_EQ(ra->mLevels[0].mBlockAddress, -1);
    n = transfers();
    a.Use();
    EXPECT_EQ(transfers() - n, 1);
    EXPECT_EQ(ra->mUploaded, 0x03);
    // A draw over B and C: C does not fit beside A and B, so the allocator
    // empties video memory and B goes with A.  The draw sees the flush and
    // goes once more over its textures, which now fit.
    b.Use();
    c.Use();
    EXPECT_EQ(alloc->mFlushed, 1);  // what the draw reads
    EXPECT_EQ(rb->mUploaded, 0);
    EXPECT_EQ(ra->mUploaded, 0);
    EXPECT_EQ(rc->mUploaded, 0x03);
    n = transfers();
    b.Use();
    c.Use();
    EXPECT_EQ(transfers() - n, 1);  // B again, C was still there
    EXPECT_EQ(alloc->mCount, 2);
    frame();
    EXPECT_TRUE(resident(b, 32));
    EXPECT_TRUE(resident(c, 32));

    // Frame 3: a locked texture stays across flushes; locking it again
    // costs nothing.
    ASSERT_EQ(a.Lock(), 1);
    EXPECT_NE(ra->mFlags & TARSharedData::FLAG_LOCKED, 0u);
    EXPECT_EQ(alloc->mLockedCount, 1);
    n = transfers();
    ASSERT_EQ(a.Lock(), 1);
    EXPECT_EQ(transfers() - n, 0);
    EXPECT_EQ(ra->mUploaded, 0x03);
    // A mark, then B locked; back to the mark releases B only.
    const int32_t mark = TARExtension::MakeLockMark();
    EXPECT_EQ(mark, 0);
    ASSERT_EQ(b.Lock(), 1);
    EXPECT_EQ(alloc->mLockedCount, 2);
    TARExtension::UnlockToMark(mark);
    EXPECT_EQ(rb->mFlags & TARSharedData::FLAG_LOCKED, 0u);
    EXPECT_EQ(rb->mLevels[0].mBlockAddress, -1);
    EXPECT_NE(ra->mFlags & TARSharedData::FLAG_LOCKED, 0u);
    EXPECT_GE(ra->mLevels[0].mBlockAddress, 0);
    a.Unlock();
    EXPECT_EQ(ra->mFlags & TARSharedData::FLAG_LOCKED, 0u);
    EXPECT_EQ(alloc->mLockedCount, 0);
    EXPECT_EQ(ra->mLevels[0].mBlockAddress, -1);
    frame();
}

// A texture larger than video memory leaves is never sent to an address
// that was not given out: Use says so once and the draw samples
// failed_shape.
TEST_F(TarTest, ATextureThatCannotBePlacedDrawsAsFailedShape) {
    alloc->ResetBase(16384 - 96);  // room for failed_shape (64 blocks), not for 128
    TAR big(makeShape({.w = 128, .h = 64}));
    TARSharedData *rec = big.mExtension.mpShared;
    ASSERT_EQ(rec->mTextureBlocks, 128);
    const int32_t n = transfers();
    EXPECT_EQ(big.Use(), 0);
    EXPECT_EQ(rec->mUploaded, 0);
    EXPECT_EQ(rec->mLevels[0].mBlockAddress, -1);
    EXPECT_EQ(transfers() - n, 1);  // failed_shape's upload only
    const auto *failed = static_cast<const TARSharedData *>(SHAPE_metalbin(VEXOInternal::FailedShape()));
    EXPECT_GE(failed->mLevels[0].mBlockAddress, 0);
    uint64_t regs[14];
    big.mExtension.OutputGifTags(regs);
    EXPECT_EQ(regs[8] & 0x3FFF, static_cast<uint64_t>(failed->mLevels[0].mBlockAddress));
    EXPECT_EQ(big.mExtension.MakeMiniTar(), regs[8]);
    EXPECT_NE(printed.find("does not fit in video memory even after a flush"), std::string::npos);
    printed.clear();
    EXPECT_EQ(big.Use(), 0);
    EXPECT_EQ(printed, "");  // said once
}

// The seven quadwords of one texture, written out in full: 32 bits, 64 x 64
// with two mip levels, placed at block 0.
TEST_F(TarTest, OutputGifTagsWritesTheSamplingRegisters) {
    TAR t(makeShape({.mips = 2}));
    ASSERT_EQ(t.Use(), 1);
    uint64_t q[16] = {};
    EXPECT_EQ(t.mExtension.OutputGifTags(q), q + 14);
    const uint64_t expected[14] = {
        0x6000000000008001ull, 0xEEEEEE,              // NLOOP 1, EOP, six A+D
        0x8000008000ull,       GSREG_TEXA,            // TA1 0x80, AEM
        0,                     GSREG_CLAMP_1,         // REPEAT both ways
        0x00000FC800000128ull, GSREG_TEX1_1,          // MXL 2, MMAG 1, MMIN 4, K 4040
        0x2000000598004000ull, GSREG_TEX0_1,          // TBW 1, TW 6, TH 6, RGBA, CLD 1
        0x0000000406004040ull, GSREG_MIPTBP1_1,       // level 1 at 64, level 2 at 96
        0,                     GSREG_MIPTBP2_1,
    };
    for (int i = 0; i < 14; ++i) EXPECT_EQ(q[i], expected[i]) << "word " << i;
    EXPECT_EQ(q[14], 0u);
    EXPECT_EQ(t.mExtension.MakeMiniTar(), expected[8]);
}

// Storage modes, palettes and buffer widths of the register block.
TEST_F(TarTest, RegisterBlockFieldsFollowTheImage) {
    const struct {
        const char *what;
        ShapeDesc shape;
        uint64_t texa;
        uint32_t psm, tbw, tw, cpsm;
        int32_t paletteBlocks;
    } rows[] = {
        {"32-bit", {.bits = 32, .w = 32, .h = 32}, 0x8000008000ull, 0, 1, 5, 0, 0},
        {"24-bit", {.bits = 24, .w = 32, .h = 32}, 0x8080ull, 1, 1, 5, 0, 0},
        {"16-bit", {.bits = 16, .w = 128, .h = 16}, 0x8000008000ull, 2, 2, 7, 0, 0},
        {"8-bit 64 x 128, laid out 128 wide", {.bits = 8, .w = 64, .h = 128, .clut = SHAPE_CLUT16}, 0x8000008000ull,
         19, 2, 7, 2, 2},
        {"4-bit", {.bits = 4, .w = 32, .h = 32, .clut = SHAPE_CLUT32}, 0x8000008000ull, 20, 2, 5, 0, 1},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        TARExtension::FlushAll();
        TAR t(makeShape(r.shape));
        ASSERT_EQ(t.Use(), 1);
        uint64_t q[14];
        t.mExtension.OutputGifTags(q);
        EXPECT_EQ(q[2], r.texa);
        const uint64_t tex0 = q[8];
        EXPECT_EQ(tex0 >> 20 & 0x3F, r.psm);
        EXPECT_EQ(tex0 >> 14 & 0x3F, r.tbw);
        EXPECT_EQ(tex0 >> 26 & 0xF, r.tw);
        EXPECT_EQ(tex0 >> 51 & 0xF, r.cpsm);
        EXPECT_EQ(tex0 >> 37 & 0x3FFF, r.paletteBlocks ? static_cast<uint64_t>(16384 - r.paletteBlocks) : 0u);
        EXPECT_EQ(q[6] >> 2 & 7, 0u);  // MXL: one level
    }
}

// Texture records as the asset tools write them, built in memory: the
// image named by its four characters, the U and V ranges, repeat flags and
// the texture function.
TEST_F(TarTest, LoaderRecordsSetWrapModesAndRegions) {
    SHAPE *shape = makeShape({.w = 64, .h = 32});
    VEXO::DynamicLoader::gSymbolPool.AddSymbol("shape_grss", shape);
    struct Row {
        const char *what;
        const char *name;
        float u0, u1, v0, v1;
        int32_t function, uRepeat, vRepeat;
        uint32_t wms, wmt, minu, maxu, minv, maxv, tfx;
    } rows[] = {
        {"whole image, repeat", "grss", 0, 1, 0, 1, 0, 1, 1, 0, 0, 0, 64, 0, 32, 0},
        {"whole image, clamp, decal", "grss", 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 64, 0, 32, 1},
        {"quarter to three quarters, clamp", "grss", 0.25f, 0.75f, 0, 1, 0, 0, 1, 2, 0, 16, 48, 0, 32, 0},
        // mask (int)(0.75 w) - 1 - (int)(0.25 w) in MINU, the fixed part in MAXU
        {"quarter to three quarters, repeat", "grss", 0.25f, 0.75f, 0.5f, 1, 0, 1, 1, 3, 3, 31, 16, 15, 16, 0},
        {"a range that is not a number", "grss", std::nanf(""), 1, 0, 1e30f, 0, 0, 0, 2, 2, 0, 64, 0, 2047, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what);
        alignas(16) uint8_t record[96];
        std::memset(record, 0xA5, sizeof record);
        std::memcpy(record + 4, r.name, 4);
        const float f[4] = {r.u0, r.u1, r.v0, r.v1};
        std::memcpy(record + 8, f, 16);
        const int32_t ints[3] = {r.function, r.uRepeat, r.vRepeat};
        std::memcpy(record + 24, ints, 12);
        std::vector<uint8_t> object(record, record + 96);
        VEXO::DynamicLoader loader(object.data(), 96, nullptr, 0, true, nullptr);
        VEXOInternal::TARConstructor(object.data(), loader);
        const TAR &t = *reinterpret_cast<const TAR *>(object.data());
        EXPECT_EQ(t.GetShape(), shape);
        const TARExtension &e = t.mExtension;
        EXPECT_EQ(e.WMS(), r.wms);
        EXPECT_EQ(e.WMT(), r.wmt);
        EXPECT_EQ(e.MinU(), r.minu);
        EXPECT_EQ(e.MaxU(), r.maxu);
        EXPECT_EQ(e.MinV(), r.minv);
        EXPECT_EQ(e.MaxV(), r.maxv);
        EXPECT_EQ(e.TFX(), r.tfx);
        uint64_t q[14];
        e.OutputGifTags(q);
        EXPECT_EQ(q[4], r.wms | r.wmt << 2 | static_cast<uint64_t>(r.minu & 0x3FF) << 4 |
                            static_cast<uint64_t>(r.maxu & 0x3FF) << 14 | static_cast<uint64_t>(r.minv & 0x3FF) << 24 |
                            static_cast<uint64_t>(r.maxv & 0x3FF) << 34);
        VEXOInternal::TARDestructor(object.data());
    }
    // An unknown name gives failed_shape; a record cut short by the end of
    // its object is not built, and its destructor leaves it alone.
    std::vector<uint8_t> object(96, 0);
    std::memcpy(object.data() + 4, "none", 4);
    {
        VEXO::DynamicLoader loader(object.data(), 96, nullptr, 0, true, nullptr);
        VEXOInternal::TARConstructor(object.data(), loader);
        EXPECT_EQ(reinterpret_cast<const TAR *>(object.data())->GetShape(), VEXOInternal::FailedShape());
        VEXOInternal::TARDestructor(object.data());
        std::vector<uint8_t> before(object);
        VEXOInternal::TARConstructor(object.data() + 8, loader);
        EXPECT_NE(printed.find("cut short"), std::string::npos);
        VEXOInternal::TARDestructor(object.data() + 8);
        EXPECT_EQ(object, before);
    }
    {
        // A record off its word alignment is not built either.
        std::vector<uint8_t> longer(104, 0);
        VEXO::DynamicLoader loader(longer.data(), 104, nullptr, 0, true, nullptr);
        std::vector<uint8_t> before(longer);
        VEXOInternal::TARConstructor(longer.data() + 2, loader);
        EXPECT_NE(printed.find("not word aligned"), std::string::npos);
        VEXOInternal::TARDestructor(longer.data() + 2);
        EXPECT_EQ(longer, before);
    }
    VEXO::DynamicLoader::gSymbolPool.RemoveSymbol("shape_grss");
}

// GS packets of the sprite test: A+D writes under one EOP tag.
void sendRegisters(const std::vector<std::pair<uint32_t, uint64_t>> &writes) {
    std::vector<uint64_t> q{writes.size() | 1ull << 15 | 1ull << 60, 0xE};
    for (auto [reg, value] : writes) q.push_back(value), q.push_back(reg);
    GIF_send(GIF_PATH3, q.data(), static_cast<uint32_t>(q.size() / 2));
}

// End to end: textures uploaded by Use and sampled through the registers
// OutputGifTags writes by a sprite drawn 1:1 give the shape's texels.
TEST_F(TarTest, ASpriteSampledThroughTheRegisterBlockShowsTheShapesTexels) {
    const struct {
        const char *what;
        ShapeDesc shape;
        bool missing = false;
    } rows[] = {
        {"a missing image shows failed_shape", {.bits = 32, .w = 64, .h = 64}, true},
        {"32-bit with mips", {.bits = 32, .w = 64, .h = 32, .mips = 2}},
        {"24-bit", {.bits = 24, .w = 32, .h = 32}},
        {"8-bit with a 32-bit palette", {.bits = 8, .w = 64, .h = 64, .clut = SHAPE_CLUT32}},
        {"4-bit with a 32-bit palette", {.bits = 4, .w = 32, .h = 16, .clut = SHAPE_CLUT32}},
    };
    constexpr uint32_t FRAME_BLOCK = 12800;
    for (const auto &r : rows) {
        SCOPED_TRACE(r.what);
        GSMEM_clear();
        SHAPE *shape = r.missing ? nullptr : makeShape(r.shape);
        TAR t(shape);
        t.mExtension.SetMMAG(0);
        ASSERT_EQ(t.Use(), 1);
        frame();
        const int32_t w = r.shape.w, h = r.shape.h;
        sendRegisters({{GSREG_FRAME_1, FRAME_BLOCK / 32 | 1u << 16},
                       {GSREG_ZBUF_1, 450 | 1ull << 32},
                       {GSREG_XYOFFSET_1, 0},
                       {GSREG_SCISSOR_1, 63u << 16 | 63ull << 48},
                       {GSREG_TEST_1, 0x30002},
                       {GSREG_PRMODECONT, 1},
                       {GSREG_TEXFLUSH, 0}});
        uint64_t block[14];
        t.mExtension.OutputGifTags(block);
        GIF_send(GIF_PATH3, block, 7);
        sendRegisters({{GSREG_PRIM, 6 | 1u << 4 | 1u << 8},
                       {GSREG_RGBAQ, 0x80808080ull | 0x3F800000ull << 32},
                       {GSREG_UV, 0},
                       {GSREG_XYZ2, 0},
                       {GSREG_UV, static_cast<uint64_t>(w * 16) | static_cast<uint64_t>(h * 16) << 16},
                       {GSREG_XYZ2, static_cast<uint64_t>(w * 16) | static_cast<uint64_t>(h * 16) << 16}});
        const SHAPE *clut = shape ? TARExtension::FindClut(shape) : nullptr;
        int32_t wrong = 0;
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                uint32_t want = texel(r.shape.bits, 0, x, y);
                if (r.missing) want = ((x >> 3) ^ (y >> 3)) & 1 ? 0x80000000u : 0x80FFFFFFu;
                // TEXA: alpha 0x80, or 0 for black (AEM).
                if (r.shape.bits == 24 && want) want |= 0x80000000u;
                if (clut) {
                    uint32_t i = want;
                    // 256-entry palettes are stored in the GS's own order.
                    if (r.shape.bits == 8) i = (i & ~0x18u) | (i & 0x08u) << 1 | (i & 0x10u) >> 1;
                    std::memcpy(&want, SHAPE_pixels(clut) + 4 * i, 4);
                }
                wrong += GSMEM_read(GSMEM_PSMCT32, FRAME_BLOCK, 1, static_cast<uint32_t>(x),
                                    static_cast<uint32_t>(y)) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
}

// An overlay's patch rows go over the resident levels: one host-to-local
// transfer per level, with the patch's own levels as the source.
TEST_F(TarTest, AnOverlayPatchesEveryUploadedLevel) {
    TAR t(makeShape({.mips = 1}));  // 64 x 64 and 32 x 32
    SHAPE *patch = makeShape({.w = 16, .h = 8, .mips = 1, .metal = ShapeDesc::NONE});
    // Patch texels differ from the texture's: another level index.
    const VEXO::Overlay overlay[] = {{2, 4, 8, 16, patch}, {0, 0, 0, 0, nullptr}};
    ASSERT_EQ(t.Use(), 1);
    frame();
    t.mExtension.SetOverlay(overlay);
    EXPECT_EQ(t.mExtension.GetOverlay(), overlay);
    EXPECT_EQ(t.mExtension.mpShared->mpOverlay, nullptr);
    const uint64_t *start = DmaMgr::gpCurGifAcc->mpWrite;
    ASSERT_EQ(t.mExtension.UploadOverlay(), 1);
    EXPECT_EQ(t.mExtension.mpShared->mpOverlay, overlay);
    EXPECT_EQ(transfers(), 2);
    // The first packet after the opening barrier (8 words), exactly.
    const uint64_t *p = start + 8;
    const TARSharedData *rec = t.mExtension.mpShared;
    const uint64_t dbp = static_cast<uint64_t>(rec->mLevels[0].mBlockAddress);
    const uint64_t packet[14] = {
        DMAAccumulator::TagWord(14, 1, 0, 0), 0,
        0x1000000000000004ull, 0xE,
        dbp << 32 | 1ull << 48, GSREG_BITBLTBUF,
        8ull << 32 | 16ull << 48, GSREG_TRXPOS,
        16 | 4ull << 32, GSREG_TRXREG,
        0, GSREG_TRXDIR,
        0x0800000000000000ull | 16, 0,
    };
    for (int i = 0; i < 14; ++i) EXPECT_EQ(p[i], packet[i]) << "word " << i;
    EXPECT_EQ(p[14], DMAAccumulator::TagWord(34, 3, 0, EEMAP_addr(SHAPE_pixels(patch) + 2 * 64)));
    frame();
    int32_t wrong = 0;
    for (int32_t level = 0; level < 2; ++level) {
        const VEXOInternal::Image &l = rec->mLevels[level];
        const int32_t x0 = 8 >> level, y0 = 16 >> level, first = 2 >> level, rows = 4 >> level, pw = 16 >> level;
        for (int32_t y = 0; y < l.Height(); ++y)
            for (int32_t x = 0; x < l.Width(); ++x) {
                const bool patched = x >= x0 && x < x0 + pw && y >= y0 && y < y0 + rows;
                const uint32_t want = patched ? texel(32, level, x - x0, y - y0 + first) : texel(32, level, x, y);
                wrong += GSMEM_read(0, static_cast<uint32_t>(l.mBlockAddress), l.mBufferWidth, static_cast<uint32_t>(x),
                                    static_cast<uint32_t>(y)) != want;
            }
    }
    EXPECT_EQ(wrong, 0);
    // A patch reaching past the texture is not sent.
    const VEXO::Overlay outside[] = {{0, 8, 56, 0, patch}, {0, 0, 0, 0, nullptr}};
    t.mExtension.SetOverlay(outside);
    const int32_t before = transfers();
    t.mExtension.UploadOverlay();
    EXPECT_EQ(transfers(), before);
    EXPECT_NE(printed.find("does not fit the texture"), std::string::npos);
}

TEST_F(TarTest, HostToLocalRectanglesGoOutInPacketsOfTheTagLimit) {
    // 1024 rows of 1024 32-bit pixels: 4 KB a row, 127 rows a packet.
    const char *data = reinterpret_cast<const char *>(0x00200000);
    const uint64_t *start = DmaMgr::gpCurGifAcc->mpWrite;
    ASSERT_EQ(TARExtension::OutputDmaChain(data, 640, 1024, 1024, 0, 0, 0, 1024), 1);
    EXPECT_EQ(transfers(), 9);  // 8 x 127 + 8 rows
    const uint64_t *last = start + 8 * 16;
    EXPECT_EQ(last[6], 1016ull << 48);                 // TRXPOS: from row 1016
    EXPECT_EQ(last[8], 1024 | 8ull << 32);             // TRXREG: 8 rows
    EXPECT_EQ(last[12], 0x0800000000000000ull | 2048); // 8 x 4 KB in quadwords
    EXPECT_EQ(last[14] >> 32, 0x00200000u + 1016u * 4096u);
    // Storage modes a transfer does not carry, empty or oversized rows.
    EXPECT_EQ(TARExtension::OutputDmaChain(data, 0, 64, 4, 7, 0, 0, 64), 0);
    EXPECT_EQ(TARExtension::OutputDmaChain(data, 0, 64, 0, 0, 0, 0, 64), 0);
    EXPECT_EQ(TARExtension::OutputDmaChain(data, 0, 64, 4, 0, 0, 0, 0x40000), 0);
    EXPECT_EQ(transfers(), 9);
}

// A palette swap sends only the palette, into the same blocks.
TEST_F(TarTest, SwappingThePaletteResendsOnlyThePalette) {
    TAR t(makeShape({.bits = 8, .w = 16, .h = 16, .clut = SHAPE_CLUT32}));
    SHAPE *other = makeShape({.bits = 8, .w = 16, .h = 16, .clut = SHAPE_CLUT32});
    uint8_t *entries = SHAPE_pixels(TARExtension::FindClut(other));
    for (int32_t i = 0; i < 1024; ++i) entries[i] = static_cast<uint8_t>(255 - i);
    ASSERT_EQ(t.Use(), 1);
    frame();
    TARSharedData *rec = t.mExtension.mpShared;
    const int16_t at = rec->mPalette.mBlockAddress;
    ASSERT_EQ(t.SwapClut(other), 1);
    EXPECT_EQ(rec->mPalette.mBlockAddress, at);
    EXPECT_EQ(rec->mUploaded & 0x80, 0);
    EXPECT_EQ(rec->mUploaded & 0x7F, 0x03);
    const int32_t before = transfers();
    t.Use();
    EXPECT_EQ(transfers() - before, 1);
    frame();
    int32_t wrong = 0;
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t want;
        std::memcpy(&want, entries + 4 * i, 4);
        wrong += GSMEM_read(0, static_cast<uint32_t>(at), 1, i % 16, i / 16) != want;
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(t.SwapClut(makeShape({})), 0);  // no palette
    EXPECT_EQ(t.SwapClut(makeShape({.bits = 8, .w = 16, .h = 16, .clut = SHAPE_CLUT16})), 0);  // other entries
}

// A copying lock moves the texture to a private copy of its record; the
// next copying lock over the same record finds that copy.
TEST_F(TarTest, ACopyingLockSharesOnePrivateCopy) {
    SHAPE *shape = makeShape({});
    auto *bin = static_cast<TARSharedData *>(SHAPE_metalbin(shape));
    TAR a(shape), b(shape);
    ASSERT_EQ(a.mExtension.Lock(true, VEXO::DMA_COPY), 1);
    TARSharedData *copy = a.mExtension.mpShared;
    ASSERT_NE(copy, bin);
    EXPECT_EQ(copy->mFlags & (TARSharedData::FLAG_HEAP | TARSharedData::FLAG_PRIVATE),
              TARSharedData::FLAG_HEAP | TARSharedData::FLAG_PRIVATE);
    EXPECT_EQ(copy->mpShape, shape);
    EXPECT_EQ(bin->mpShape, reinterpret_cast<SHAPE *>(copy));
    EXPECT_EQ(b.GetShape(), shape);  // the image, not the copy it now points at
    EXPECT_EQ(bin->mRefCount, 1);
    EXPECT_EQ(copy->mDisposeFlags, VEXO::DMA_COPY);
    EXPECT_NE(copy->mFlags & TARSharedData::FLAG_LOCKED, 0u);
    frame();
    EXPECT_TRUE(resident(a, 32));
    ASSERT_EQ(b.mExtension.Lock(true, VEXO::DMA_COPY), 1);
    EXPECT_EQ(b.mExtension.mpShared, copy);
    EXPECT_EQ(copy->mRefCount, 2);
    EXPECT_EQ(std::string(bin->mTag, 4), "----");
    TARExtension::UnlockAll();
}

TEST_F(TarTest, TheRenderTargetBlockAndTheBarrier) {
    TAR *target = TARExtension::CreateNoUploadTAR(256, 128, 32);
    ASSERT_EQ(target->Lock(), 1);
    const uint64_t at = static_cast<uint64_t>(target->mExtension.mpShared->mLevels[0].mBlockAddress);
    VEXO::TRC trc;
    target->mExtension.GetTRC(&trc);
    const uint64_t frame = at / 32 | 4ull << 16, offset = (2048 - 128) * 16 | static_cast<uint64_t>(2048 - 64) * 16 << 32;
    const uint64_t scissor = 255ull << 16 | 127ull << 48;
    const uint64_t expected[18] = {0x1000000000008008ull, 0xE, frame, 0x4C, frame, 0x4D, 0x130000000ull, 0x4E,
                                   0x130000000ull, 0x4F, offset, 0x18, offset, 0x19, scissor, 0x40, scissor, 0x41};
    for (int i = 0; i < 18; ++i) EXPECT_EQ(trc.mWords[i], expected[i]) << "word " << i;
    target->Unlock();
    delete target;

    const uint64_t *vif = DmaMgr::gpCurVifAcc->mpWrite, *gif = DmaMgr::gpCurGifAcc->mpWrite;
    TARExtension::AddBarrier();
    EXPECT_EQ(vif[0], DMAAccumulator::TagWord(4, 1, 0, 0));
    EXPECT_EQ(vif[2], VEXOInternal::VIFCODE_FLUSHA);
    EXPECT_EQ(vif[3], static_cast<uint64_t>(VEXOInternal::VIFCODE_IRQNOP) << 32);
    EXPECT_EQ(gif[0], DMAAccumulator::TagWord(6, 1, 0, 0));
    EXPECT_EQ(gif[2], 0x1000000000008001ull);
    EXPECT_EQ(gif[5], GSREG_TEXFLUSH);
    EXPECT_EQ(gif[6], 0x90000000ull);
}

// Texture records of a loaded object over an image of the same object:
// the image's metal bin holds the shared record; a record overlapping a
// built one is refused, and an image that runs out of its object is not
// read.
TEST_F(TarTest, ObjectRecordsOverImagesOfTheirObject) {
    SHAPEIMAGE image;
    image.type = SHAPE_TYPE32;
    image.w = image.h = 8;
    image.pixels.assign(8 * 8 * 4, 0x40);
    SHAPEATTACHMENT metal;
    metal.type = SHAPE_METALBIN;
    metal.data.assign(240, 0);
    std::memcpy(metal.data.data(), METAL_TEXT, sizeof METAL_TEXT);
    image.chain.push_back(metal);
    std::vector<uint8_t> shapeBytes;
    ASSERT_EQ(SHAPEWRITER_record(image, shapeBytes), 1);
    std::vector<uint8_t> data(208, 0);
    std::memcpy(data.data() + 4, "grss", 4);
    std::memcpy(data.data() + 100, "grss", 4);  // the overlapping record at 96
    std::memcpy(data.data() + 112 + 4, "bad_", 4);
    data.insert(data.end(), shapeBytes.begin(), shapeBytes.end());
    const uint32_t badAt = static_cast<uint32_t>(data.size());
    SHAPE huge{SHAPE_TYPE32, {0, 0, 0}, 1024, 1024, 0, 0};  // 4 MB of pixels the object does not have
    data.insert(data.end(), reinterpret_cast<uint8_t *>(&huge), reinterpret_cast<uint8_t *>(&huge) + 16);
    // A record naming an image whose chain goes on to a packed record with
    // its stream far outside the object.
    const uint32_t wAt = static_cast<uint32_t>(data.size());
    data.resize(data.size() + 96, 0);
    std::memcpy(data.data() + wAt + 4, "pack", 4);
    const uint32_t packAt = static_cast<uint32_t>(data.size());
    SHAPE head{SHAPE_TYPE32, {0, 0, 0}, 1, 1, 0, 0};
    SHAPE_setnextoffset(&head, 32);
    SHAPE packed{static_cast<uint8_t>(SHAPE_PACKED | SHAPE_TYPE32), {0, 0, 0}, 8, 8, 0, SHAPEF_DATAOFFSET};
    data.insert(data.end(), reinterpret_cast<uint8_t *>(&head), reinterpret_cast<uint8_t *>(&head) + 16);
    data.resize(data.size() + 16, 0);
    data.insert(data.end(), reinterpret_cast<uint8_t *>(&packed), reinterpret_cast<uint8_t *>(&packed) + 16);
    const uint32_t far = 0x7FFFFFF0u;
    data.insert(data.end(), reinterpret_cast<const uint8_t *>(&far), reinterpret_cast<const uint8_t *>(&far) + 4);
    // And one whose image header is off its word alignment.
    const uint32_t xAt = static_cast<uint32_t>(data.size() + 12);
    data.resize(xAt + 96, 0);
    std::memcpy(data.data() + xAt + 4, "odd_", 4);
    const uint32_t oddAt = static_cast<uint32_t>(data.size() + 2);
    data.resize(oddAt, 0);
    data.insert(data.end(), reinterpret_cast<uint8_t *>(&head), reinterpret_cast<uint8_t *>(&head) + 16);
    ELFOBJECT o;
    ELFSECTION section{".data", 1, data, 0, {}};
    section.align = 16;
    o.sections.push_back(section);
    auto symbol = [](const char *name, uint32_t value, const char *type) {
        ELFSYMBOL sym;
        sym.name = name;
        sym.type = type;
        sym.section = 1;
        sym.value = value;
        return sym;
    };
    o.symbols = {symbol("t", 0, "VEXO::TAR"),           symbol("u", 48, "VEXO::TAR"),
                 symbol("v", 112, "VEXO::TAR"),         symbol("w", wAt, "VEXO::TAR"),
                 symbol("shape_grss", 208, "SHAPE"),    symbol("shape_bad_", badAt, "SHAPE"),
                 symbol("shape_pack", packAt, "SHAPE"), symbol("x", xAt, "VEXO::TAR"),
                 symbol("shape_odd_", oddAt, "SHAPE")};
    std::vector<uint8_t> bytes;
    ELFLAYOUT layout;
    ASSERT_EQ(ELFWRITER_build(o, bytes, &layout), 1);
    uint8_t *object = static_cast<uint8_t *>(MEM_allocalign("object", static_cast<int32_t>(bytes.size()), 16, 0, 0));
    std::memcpy(object, bytes.data(), bytes.size());
    const TARSharedData *failed = static_cast<const TARSharedData *>(SHAPE_metalbin(VEXOInternal::FailedShape()));
    {
        VEXO::DynamicLoader loader(object, static_cast<unsigned int>(bytes.size()), nullptr);
        uint8_t *section0 = object + layout.sectionOffsets[1];
        const TAR &t = *reinterpret_cast<const TAR *>(section0);
        const SHAPE *shape = reinterpret_cast<const SHAPE *>(section0 + 208);
        EXPECT_EQ(t.GetShape(), shape);
        EXPECT_EQ(t.mExtension.mpShared, SHAPE_metalbin(shape));
        EXPECT_NE(printed.find("overlaps another; not built"), std::string::npos);
        EXPECT_EQ(reinterpret_cast<const TAR *>(section0 + 112)->GetShape(), VEXOInternal::FailedShape());
        EXPECT_NE(printed.find("does not lie whole inside its object"), std::string::npos);
        EXPECT_EQ(reinterpret_cast<const TAR *>(section0 + wAt)->GetShape(), VEXOInternal::FailedShape());
        EXPECT_EQ(reinterpret_cast<const TAR *>(section0 + xAt)->GetShape(), VEXOInternal::FailedShape());
        EXPECT_EQ(failed->mRefCount, 3);
        loader.RunDestructors();
        EXPECT_EQ(std::string(static_cast<const char *>(SHAPE_metalbin(shape)), 4), "----");
        EXPECT_EQ(failed->mRefCount, 0);
    }
    MEM_free(object);
}

TEST_F(TarTest, SizeAndStorageModeTables) {
    const struct {
        int32_t bpp, psm;
    } toPsm[] = {{4, 20}, {8, 19}, {15, 2}, {16, 2}, {24, 1}, {32, 0}, {12, -1}, {0, -1}};
    for (const auto &r : toPsm) EXPECT_EQ(TARExtension::BppToPSM(r.bpp), r.psm) << r.bpp;
    const struct {
        int32_t psm, bpp;
    } toBpp[] = {{0, 32}, {1, 32}, {49, 32}, {2, 16}, {50, 16}, {19, 8}, {27, 8}, {20, 4}, {36, 4}, {44, 4},
                 {10, -1}, {3, -1}};
    for (const auto &r : toBpp) EXPECT_EQ(TARExtension::PSMToBpp(r.psm), r.bpp) << r.psm;
    const struct {
        int32_t w, h, psm, size, clut;
    } sizes[] = {
        {64, 32, 0, 32, 32},   {65, 33, 1, 128, 45}, {64, 64, 2, 32, 32}, {128, 64, 19, 32, 32},
        {128, 128, 20, 32, 32}, {16, 16, 19, 32, 1}, {8, 2, 0, 32, 1},    {32, 16, 20, 32, 1},
        {16, 8, 2, 32, 1},     {0, 8, 0, 0, 0},      {8, 8, 7, 0, 0},
    };
    for (const auto &r : sizes) {
        EXPECT_EQ(TARExtension::CalcSize(r.w, r.h, r.psm), r.size) << r.w << "x" << r.h << " psm " << r.psm;
        EXPECT_EQ(TARExtension::CalcClutSize(r.w, r.h, r.psm), r.clut) << r.w << "x" << r.h << " psm " << r.psm;
    }
}

// Copies, swaps and the defaults later textures are made with.
TEST_F(TarTest, CopiesAndSwapsMoveUsersBetweenRecords) {
    SHAPE *first = makeShape({}), *second = makeShape({.w = 32, .h = 32});
    TAR a(first);
    TAR b(a);
    EXPECT_EQ(b.mExtension.mpShared, a.mExtension.mpShared);
    EXPECT_EQ(a.GetRefCount(), 2);
    ASSERT_EQ(b.SwapShape(second), 1);
    EXPECT_EQ(a.GetRefCount(), 1);
    EXPECT_EQ(b.GetShape(), second);
    EXPECT_EQ(b.mExtension.GetWidth(), 32);
    ASSERT_EQ(a.mExtension.Swap(&b), 1);
    EXPECT_EQ(std::string(static_cast<const char *>(SHAPE_metalbin(first)), 4), "----");
    EXPECT_EQ(b.GetRefCount(), 2);
    int16_t tex = 0, clut = 0;
    EXPECT_EQ(a.mExtension.GetVRAMSize(tex, clut), 32);
    EXPECT_EQ(tex, 32);
    EXPECT_EQ(clut, 0);

    TARExtension::SetDefaultMIPMAPParams(1, 2, 100);
    TAR c(first);
    TARExtension::SetDefaultMIPMAPParams(0, 0, 4040);
    uint64_t q[14];
    c.mExtension.OutputGifTags(q);
    EXPECT_EQ(q[6] & 1, 1u);
    EXPECT_EQ(q[6] >> 19 & 3, 2u);
    EXPECT_EQ(q[6] >> 32 & 0xFFF, 100u);
}

// With prebuilt chains every image builds its chain once and the upload
// calls it; the chains go back with their records.
TEST_F(TarTest, PrebuiltChainsUploadTheSameTexels) {
    TARExtension::sPrebuildChains = 1;
    TAR *t = new TAR(makeShape({.mips = 1, .metal = ShapeDesc::NONE}));
    TARExtension::sPrebuildChains = 0;
    const TARSharedData *rec = t->mExtension.mpShared;
    ASSERT_NE(rec->mLevels[0].mpChain, nullptr);
    ASSERT_NE(rec->mLevels[1].mpChain, nullptr);
    const unsigned int chain0 = static_cast<unsigned int>(rec->mLevels[0].ChainWords()) * 8u;
    const unsigned int chain1 = static_cast<unsigned int>(rec->mLevels[1].ChainWords()) * 8u;
    ASSERT_EQ(t->Use(), 1);
    frame();
    EXPECT_TRUE(resident(*t, 32));
    freedSizes().clear();
    delete t;
    EXPECT_EQ(freedSizes(), (std::vector<unsigned int>{chain0, chain1, sizeof(TARSharedData), sizeof(TAR)}));
}

}  // namespace
