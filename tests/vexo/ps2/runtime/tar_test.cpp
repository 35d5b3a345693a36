// Texture objects over shape images: shared records, the upload mask,
// residency over frames, the register blocks sampled through the GS
// stand-in, render targets, the loader's texture records and overlays.
#include "vexo/include/cmn/vexo/tar.h"

#include <gtest/gtest.h>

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
#include "tools/lib/shapewriter.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"

namespace {
using VEXO::TAR;
using VEXO::TARExtension;
using VEXOInternal::DevicePrivate;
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

    struct Step {
        const char *what;
        int32_t texture;   // 0..3
        int32_t op;        // 0 init, 1 kill, 2 use
        const SHAPE *shape;
    };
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
        if (shape == old) EXPECT_NE(printed.find("Shared Text = old metal bin text\n"), std::string::npos);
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
    EXPECT_EQ(SHAPE_version(file), SHAPE_version(file));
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

}  // namespace
