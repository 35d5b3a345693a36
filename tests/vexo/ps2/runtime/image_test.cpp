// Texture upload images: the GS layout of levels and palettes, the upload
// packets, and uploads read back from GS memory through the DMA and GS
// stand-ins, with and without prebuilt chains.
#include "vexo/include/ps2/vexo/image.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#include "core/mem.h"
#include "core/shape.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/memory/eemap.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/deviceext.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace {
using VEXOInternal::DmaMgr;
using VEXOInternal::Image;

// Messages caught by keep() pile up here; a test that looks for one clears the string before each
// case, or an earlier case's text would satisfy the search.
std::string printed;
// Text past 1023 characters is cut from the collected copy, while the return value is still the
// full length, as vsnprintf reports it.
int keep(const char *format, va_list arguments) {
    char text[1024];
    int n = std::vsnprintf(text, sizeof text, format, arguments);
    printed += text;
    return n;
}

// The first line of numbers is the input to Init, the rest is what must come out. The dbw, dpsm
// and rect fields describe the transfer, which can use another mode than the texture: a swizzled
// 256x256 8-bit level travels as 128x128 at 32 bits, 65536 bytes either way.
struct LayoutCase {
    const char *what;
    int32_t width, height, psm, flags;
    int32_t tw, th, tbw, blocks;
    int32_t dbw, dpsm, rectW, rectH, pieces;
};

// psm 0 PSMCT32, 19 PSMT8, 20 PSMT4; flags 1 palette, 2 exact width, 4 swizzled.
// Indexed levels keep an even buffer width (whole 128-pixel pages a row).
const LayoutCase kLayouts[] = {
    {"32-bit 100x60", 100, 60, 0, 0, 7, 6, 2, 128, 2, 0, 100, 60, 1},
    {"8-bit texture palette", 16, 16, 0, 1, 4, 4, 1, 4, 1, 0, 16, 16, 1},
    {"4-bit texture palette", 8, 2, 0, 1, 3, 1, 1, 1, 1, 0, 8, 2, 1},
    {"8-bit 64 wide, 128 high", 64, 128, 19, 0, 7, 7, 2, 64, 2, 19, 64, 128, 1},
    {"8-bit 64 wide, 64 high", 64, 64, 19, 0, 6, 6, 2, 32, 2, 19, 64, 64, 1},
    {"pre-swizzled 8-bit 256x256", 256, 256, 19, 4, 8, 8, 4, 256, 2, 0, 128, 128, 1},
    {"pre-swizzled 4-bit 128x128", 128, 128, 20, 4, 7, 7, 2, 32, 1, 0, 64, 32, 1},
    {"4-bit 16x16", 16, 16, 20, 0, 4, 4, 2, 32, 2, 20, 16, 16, 1},
    {"exact width 80x8", 80, 8, 0, 2, 7, 3, 2, 64, 2, 0, 80, 8, 1},
    {"32-bit 1024x1024", 1024, 1024, 0, 0, 10, 10, 16, 16384, 16, 0, 1024, 1024, 9},
};

// One byte stands in for levels of up to 1024x1024, so Init has to work from the sizes and flags
// and must not read the pixels. The 100x60 row gives TW 7 and TH 6 (128 and 64) and 2 x 2 pages of
// 32 blocks, 128 in all.
TEST(ImageLayout, LevelsAndPalettesGetTheirGsLayout) {
    for (const LayoutCase &c : kLayouts) {
        SCOPED_TRACE(c.what);
        Image image;
        char pixel = 0;
        ASSERT_EQ(image.Init(&pixel, c.width, c.height, c.psm, c.flags), 1);
        // -1 means not placed in GS memory yet; Init leaves the placing to its caller, and the
        // upload tests set the block before Transfer.
        EXPECT_EQ(image.mBlockAddress, -1);
        EXPECT_EQ(image.TW(), c.tw);
        EXPECT_EQ(image.TH(), c.th);
        EXPECT_EQ(image.mBufferWidth, c.tbw);
        EXPECT_EQ(image.mBlockCount, c.blocks);
        EXPECT_EQ(image.mPSM, c.psm);
        EXPECT_EQ(image.mTransferBufferWidth, c.dbw);
        EXPECT_EQ(image.mTransferPSM, c.dpsm);
        EXPECT_EQ(image.TransferWidth(), c.rectW);
        EXPECT_EQ(image.TransferHeight(), c.rectH);
        EXPECT_EQ(image.Pieces(), c.pieces);
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.height);
    }
}

TEST(ImageLayout, SizesThatCannotBeLaidOutAreRefusedAndNeverSent) {
    VEXO::SetPrintHandler(keep);
    // 2048x2048 at 32 bits needs 16 MB against the 4 MB of GS memory. The others have an empty or
    // negative side, a width no GS texture can have, and a mode outside the three the layout table
    // uses.
    const struct {
        int32_t width, height, psm;
    } bad[] = {{2048, 2048, 0}, {0, 16, 0}, {16, -1, 0}, {5000, 1, 0}, {16, 16, 7}};
    for (const auto &b : bad) {
        printed.clear();
        Image image;
        char pixel = 0;
        EXPECT_EQ(image.Init(&pixel, b.width, b.height, b.psm, 0), 0) << b.width << "x" << b.height;
        // A refused image is left without pixels and without blocks, the same null pixel pointer
        // that keeps a render target from being sent.
        EXPECT_EQ(image.mpPixels, nullptr);
        EXPECT_EQ(image.mBlockCount, 0);
        EXPECT_NE(printed.find("not uploaded"), std::string::npos);
    }
    VEXO::SetPrintHandler(nullptr);
}

class ImageUploadTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        makeDevice();
        // Fetched after makeDevice and again for each test, so no test works with the manager of
        // an earlier device.
        mgr = VEXOInternal::DevicePrivate::gpDmaMgr;
    }
    // Runs what the test has queued: the swap hands over the lists just written, the kick starts
    // them, and the wait makes sure GS memory is final before it is read back. A failed ASSERT
    // leaves this helper but not the calling test.
    void frame() {
        mgr->SwapAcc();
        ASSERT_EQ(mgr->ExecuteLists(), 1);
        mgr->WaitForDMACompletion();
    }
    DmaMgr *mgr = nullptr;
};

// Texel (x, y) of a plain level: a pattern in the mode's bits.
uint32_t texel(int32_t bits, int32_t x, int32_t y) {
    // The xor term keeps the pattern from being a plain ramp. Texel (3, 1) gives 21 + 13 + 2 = 36,
    // which is 4 in a 4-bit level. At 32 bits the product spreads the value over four bytes, and
    // the separate branch avoids a shift by 32, which is undefined.
    const uint32_t v = static_cast<uint32_t>(x * 7 + y * 13 + (x ^ y));
    return bits == 32 ? v * 0x01030507u : v & ((1u << bits) - 1u);
}

// Packs the pattern row by row with no padding between rows. In 4-bit levels the even texel takes
// the low half of the byte; the halves are merged with OR, which relies on the vector starting as
// zeros.
std::vector<uint8_t> plainLevel(int32_t bits, int32_t width, int32_t height) {
    std::vector<uint8_t> out(static_cast<size_t>(width * height * bits / 8 + 16));
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y * width + x);
            const uint32_t v = texel(bits, x, y);
            if (bits == 32) for (int k = 0; k < 4; ++k) out[i * 4 + k] = static_cast<uint8_t>(v >> (8 * k));
            else if (bits == 8) out[i] = static_cast<uint8_t>(v);
            else out[i / 2] = static_cast<uint8_t>(out[i / 2] | v << ((i & 1) * 4));
        }
    return out;
}

// The texels are read back in the image's own mode, although a swizzled level may have been sent
// in another, so a wrong rectangle, buffer width or swizzle shows up as wrong texels.
TEST_F(ImageUploadTest, UploadedTexelsReadBackAsTheLevelsTexels) {
    const struct {
        int32_t width, height, psm, flags, bits;
        bool chain;
    } rows[] = {
        {100, 60, 0, 0, 32, false},  {16, 16, 0, 1, 32, true},     {64, 128, 19, 0, 8, false},
        {16, 16, 20, 0, 4, false},   {256, 256, 19, 4, 8, false},  {128, 128, 20, 4, 4, true},
        {64, 64, 19, 4, 8, true}, {32, 32, 20, 4, 4, false}, {32, 128, 19, 4, 8, false},
        {32, 128, 19, 0, 8, false}, {128, 256, 20, 4, 4, true}, {16, 256, 20, 0, 4, false},
        // Pre-swizzled 4-bit levels short of whole pages: a rectangle per
        // page (row); sizes without a swizzled placement are sent plain.
        {64, 32, 20, 4, 4, false},   {32, 64, 20, 4, 4, true},    {128, 64, 20, 4, 4, false},
        {64, 256, 20, 4, 4, true},   {256, 64, 20, 4, 4, false},  {384, 32, 20, 4, 4, true},
        {32, 16, 20, 4, 4, false},   {16, 16, 20, 4, 4, false},   {8, 8, 19, 4, 8, true},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.width << "x" << r.height << " psm " << r.psm << " flags " << r.flags);
        // The count of stray bytes below takes any nonzero byte for a write, so memory must start
        // as zeros for each row.
        GSMEM_clear();
        std::vector<uint8_t> plain = plainLevel(r.bits, r.width, r.height);
        const size_t bytes = plain.size();
        // DMA source addresses count in quadwords, hence the 16-byte alignment.
        uint8_t *pixels = static_cast<uint8_t *>(MEM_allocalign("level", static_cast<int32_t>(bytes), 16, 0, 0));
        // A size without a swizzled placement keeps its plain bytes here while the flag still goes
        // to Init, so Image must come to the same decision as SHAPE_swizzledefined.
        if ((r.flags & Image::FLAG_SWIZZLED) && SHAPE_swizzledefined(r.bits, r.width, r.height)) {
            if (r.bits == 8) SHAPE_swizzle8(pixels, plain.data(), r.width, r.height);
            else SHAPE_swizzle4(pixels, plain.data(), r.width, r.height);
        } else {
            std::copy(plain.begin(), plain.end(), pixels);
        }
        Image image;
        ASSERT_EQ(image.Init(reinterpret_cast<char *>(pixels), r.width, r.height, r.psm,
                             r.flags | (r.chain ? Image::FLAG_PREBUILD : 0)),
                  1);
        // Block 320 is the start of page 10 at 32 blocks a page, which leaves room below it to
        // catch writes that land too low. It has to be set before Transfer, since an unplaced
        // image is not sent.
        image.mBlockAddress = 320;
        image.Transfer();
        frame();
        int32_t wrong = 0;
        for (int32_t y = 0; y < r.height; ++y)
            for (int32_t x = 0; x < r.width; ++x)
                wrong += GSMEM_read(static_cast<uint32_t>(r.psm), 320, image.mBufferWidth, static_cast<uint32_t>(x),
                                    static_cast<uint32_t>(y)) != texel(r.bits, x, y);
        EXPECT_EQ(wrong, 0);
        // Nothing outside the image's blocks was written.
        const uint8_t *gs = GSMEM_bytes();
        // A block is 256 bytes. For the 256x256 8-bit level (256 blocks) the bytes below 81920 and
        // from 147456 up must still be zero; padding inside the image's own blocks is not checked.
        int32_t outside = 0;
        for (uint32_t b = 0; b < 320 * 256; ++b) outside += gs[b] != 0;
        for (uint32_t b = (320 + image.mBlockCount) * 256; b < GSMEM_BYTES; ++b) outside += gs[b] != 0;
        EXPECT_EQ(outside, 0);
        image.Kill();
        MEM_free(pixels);
    }
}

// The tags of a list from its start to the END tag: (id, qwc, address).
struct Tag {
    uint32_t id, qwc, addr;
};
// Follows a DMA chain in memory. A ref tag (3) has its data elsewhere, so the next tag comes right
// after it; other tags carry their data inline, so a cnt tag of 5 quadwords moves on 12 words. The
// walk stops only at ret (6) or end (7), so the list must hold one.
std::vector<Tag> tags(const uint64_t *at) {
    std::vector<Tag> out;
    for (;;) {
        const Tag t{static_cast<uint32_t>(at[0] >> 28) & 7u, static_cast<uint32_t>(at[0]) & 0xFFFFu,
                    static_cast<uint32_t>(at[0] >> 32)};
        out.push_back(t);
        if (t.id == 7 || t.id == 6) return out;
        at += 2 + (t.id == 3 ? 0 : 2 * t.qwc);
    }
}

TEST_F(ImageUploadTest, ALargeLevelGoesOutInPiecesOfTheTagLimit) {
    Image image;
    char *pixels = reinterpret_cast<char *>(0x00200000);  // packets only: the list is not kicked
    ASSERT_EQ(image.Init(pixels, 1024, 1024, 0, 0), 1);
    // 1024 x 1024 x 4 bytes / 16 = 262144 quadwords, more than one GIF tag can announce with its
    // 15-bit count of 32767.
    EXPECT_EQ(image.Quadwords(), 262144);
    image.mBlockAddress = 0;
    uint64_t *start = DmaMgr::gpCurGifAcc->mpWrite;
    image.Transfer();
    // tags() below needs this end tag to stop at.
    DmaMgr::gpCurGifAcc->AppendEnd();
    // Register set-up: BITBLTBUF, TRXREG, TRXPOS, TRXDIR after an A+D tag.
    EXPECT_EQ(start[2], 0x1000000000000004ull);
    EXPECT_EQ(start[3], 0x0Eull);
    // Words 0 and 1 are the DMA tag and 2 and 3 the GIF tag, so register data starts at word 4,
    // each value followed by its register number. The 16 is the buffer width in units of 64
    // pixels.
    EXPECT_EQ(start[4], 16ull << 48);
    EXPECT_EQ(start[5], 0x50u);
    EXPECT_EQ(start[6], 1024ull | 1024ull << 32);
    EXPECT_EQ(start[7], 0x52u);
    const std::vector<Tag> t = tags(start);
    ASSERT_EQ(t.size(), 1u + 9 * 2 + 1);
    EXPECT_EQ(t[0].qwc, 5u);
    uint32_t addr = 0x00200000;
    for (int32_t i = 0; i < 9; ++i) {
        // 8 x 32767 = 262136 quadwords, which leaves 8 for the ninth piece. Each piece is a cnt
        // tag with one inline quadword and a ref tag to the pixels, whose address moves on by 16
        // bytes a quadword.
        const uint32_t n = i < 8 ? 32767u : 8u;
        const uint64_t *imageTag = nullptr;
        (void)imageTag;
        EXPECT_EQ(t[1 + 2 * i].id, 1u);
        EXPECT_EQ(t[1 + 2 * i].qwc, 1u);
        EXPECT_EQ(t[2 + 2 * i].id, 3u);
        EXPECT_EQ(t[2 + 2 * i].qwc, n) << i;
        EXPECT_EQ(t[2 + 2 * i].addr, addr);
        addr += n * 16;
    }
    // The list refers to pixels that were never loaded, so it is dropped before anything can kick
    // it.
    DmaMgr::gpCurGifAcc->Reset();

    // The prebuilt chain: 12 + 6 x 9 words, returned with that size.
    image.BuildChains();
    // Set-up takes 2 + 8 words, each piece 6 and the closing tag 2: 10 + 54 + 2 = 66. The set-up
    // is one register shorter than in the direct list, and the chain closes with ret, so that a
    // list can call it and carry on.
    EXPECT_EQ(image.ChainWords(), 66);
    const std::vector<Tag> c = tags(image.mpChain);
    EXPECT_EQ(c.size(), 1u + 9 * 2 + 1);
    EXPECT_EQ(c.back().id, 6u);
    EXPECT_EQ(c[0].qwc, 4u);
    EXPECT_EQ(image.mpChain[2], 0x1000000000000003ull);
    freedSizes().clear();
    image.FreeChains();
    ASSERT_EQ(freedSizes().size(), 1u);
    EXPECT_EQ(freedSizes()[0], 66u * 8u);
    EXPECT_EQ(image.mpChain, nullptr);
    EXPECT_EQ(image.Width(), 1024);
}

TEST_F(ImageUploadTest, RenderTargetsAndUnplacedImagesAreNeverSent) {
    Image target, unplaced;
    ASSERT_EQ(target.Init(nullptr, 256, 256, 0, 0), 1);
    // Each image lacks just one thing: the target has a block but no pixels, the other has pixels
    // but no block. Either alone must keep Transfer from writing even a tag.
    target.mBlockAddress = 64;
    EXPECT_EQ(target.mBlockCount, 4 * 8 * 32);
    char pixel[16] = {};
    ASSERT_EQ(unplaced.Init(pixel, 4, 4, 0, 0), 1);
    const int32_t before = DmaMgr::gpCurGifAcc->UsedWords();
    target.Transfer();
    unplaced.Transfer();
    EXPECT_EQ(DmaMgr::gpCurGifAcc->UsedWords(), before);
}

}  // namespace
