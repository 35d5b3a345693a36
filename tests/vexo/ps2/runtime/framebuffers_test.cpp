// The screen's frame buffers: layouts, the hardware set-up packet, the
// display registers and the filtered copy, on the graphics stand-ins.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/gs/gs.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gstest.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/texalloc.h"
#include "vexo/include/cmn/vexo/tar.h"

namespace {
using VEXOInternal::DmaMgr;
using VEXOInternal::GifState;

// screen() only records the wanted sizes and depths on a new device. SetupFrameBuffers then
// computes the layout, and the hardware sees it when runFrame() sends the pending set-up, so
// registers are read after that.
class FrameBufferTest : public VEXODEVICETEST {
protected:
    VEXO::RenderContext *screen(int32_t w, int32_t h, int32_t front, int32_t back, int32_t z) {
        VEXO::RenderContext *rc = makeDevice(8192, 4096)->NewRenderContext();
        rc->SetSize(static_cast<float>(w), static_cast<float>(h));
        rc->SetFrontBufferDepth(front);
        rc->SetBackBufferDepth(back);
        rc->SetZBufferDepth(z);
        rc->SetSyncToVBL(false);
        return rc;
    }
    // One frame through the hardware: the set-up when pending, the lists
    // started at once and waited for.
    void runFrame(VEXO::RenderContext *rc) {
        rc->BeginFrame();
        rc->EndFrame();
        DevicePrivateMgr()->WaitForDMACompletion();
    }
    static DmaMgr *DevicePrivateMgr() { return VEXOInternal::DevicePrivate::gpDmaMgr; }
};

// Buffers are packed in whole pages: 64 x 64 pixels at 16 bits, 64 x 32 at 24 or 32. In the first
// row the front takes 10 * 7 = 70 pages, the back 140 and depth 140, so depth starts at page 210
// and textures at block 350 * 32 = 11200.
TEST_F(FrameBufferTest, LayoutTable) {
    const struct {
        int32_t w, h, front, back, z;
        bool pal;
        // 16-bit buffers use the formats 0x02 and 0x32 when all three are 16 bits deep. Beside a
        // 24- or 32-bit buffer they change to 0x0A and 0x3A, whose block order matches the deeper
        // formats.
        int32_t frontPSM, backPSM, zPSM, backPage, zPage, texBase, magh, xoff, yoff, dispPSM;
    } rows[] = {
        {640, 448, 16, 32, 24, false, 0x0A, 0x00, 0x31, 70, 210, 11200, 3, 27648, 29184, 0x0A},
        {640, 448, 16, 16, 16, false, 0x02, 0x02, 0x32, 70, 140, 6720, 3, 27648, 29184, 0x02},
        {640, 448, 16, 16, 32, false, 0x0A, 0x0A, 0x30, 70, 140, 8960, 3, 27648, 29184, 0x0A},
        {512, 448, 24, 32, 16, false, 0x01, 0x00, 0x3A, 112, 224, 8960, 4, 28672, 29184, 0x01},
        {640, 512, 32, 32, 32, true, 0x00, 0x00, 0x30, 160, 320, 15360, 3, 27648, 28672, 0x00},
        {256, 224, 16, 32, 24, false, 0x0A, 0x00, 0x31, 16, 44, 2304, 9, 30720, 30976, 0x0A},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.w << "x" << r.h << " " << r.front << "/" << r.back << "/" << r.z);
        VEXO::RenderContext *rc = screen(r.w, r.h, r.front, r.back, r.z);
        // The signal is chosen before the set-up, which the PAL row needs for its 512 lines.
        rc->Extension().SetPALSignal(r.pal);
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
        const auto &fb = rc->mPrivate.mFrameBuffer;
        EXPECT_EQ(fb.frontPSM, r.frontPSM);
        EXPECT_EQ(fb.backPSM, r.backPSM);
        EXPECT_EQ(fb.zPSM, r.zPSM);
        EXPECT_EQ(fb.page0, 0);
        EXPECT_EQ(fb.page1, r.backPage);
        EXPECT_EQ(fb.zPage, r.zPage);
        EXPECT_EQ(VEXOInternal::DevicePrivate::gpTexAllocator->mBase, r.texBase);
        // The magnification spreads the picture over 2560 clocks: 2560 / 640 - 1 = 3, and 2560 /
        // 256 - 1 = 9.
        EXPECT_EQ(rc->mPrivate.mMagH, r.magh);
        // Centres the screen on 2048 in sixteenths of a pixel: (2048 - 320) * 16 = 27648 across
        // and (2048 - 224) * 16 = 29184 down.
        EXPECT_EQ(rc->mPrivate.mScreen.xOffset, r.xoff);
        EXPECT_EQ(rc->mPrivate.mScreen.yOffset, r.yoff);
        // The buffers as texture objects, for effects that sample them.
        const struct {
            VEXO::TAR *tar;
            int32_t page, psm;
        } buffers[] = {{rc->Extension().GetFrontBuffer(), 0, r.frontPSM},
                       {rc->Extension().GetBackBuffer(), r.backPage, r.backPSM},
                       {rc->Extension().GetZBuffer(), r.zPage, r.zPSM}};
        for (const auto &b : buffers) {
            ASSERT_NE(b.tar, nullptr);
            const VEXOInternal::Image &top = b.tar->Extension().mpShared->mLevels[0];
            // Textures are addressed in blocks, 32 to a page, so a buffer's page number is scaled
            // here.
            EXPECT_EQ(top.mBlockAddress, b.page * 32);
            EXPECT_EQ(top.mPSM, b.psm);
            EXPECT_EQ(top.Width(), r.w);
            EXPECT_EQ(top.Height(), r.h);
        }
        runFrame(rc);
        EXPECT_EQ(sceGsGetGParam()->mode, r.pal ? GS_MODE_PAL : GS_MODE_NTSC);
        EXPECT_EQ(sceGsGetGParam()->interlace, 1);
        EXPECT_EQ(sceGsGetGParam()->ffmd, 0);
        EXPECT_EQ(GS_privileged(GS_PMODE), 0xFF21u);
        EXPECT_EQ(GS_privileged(GS_SMODE2), 1u);
        // DISPFB holds the page in bits 0 to 8, the width in units of 64 pixels from bit 9 and the
        // pixel format from bit 15.
        const uint64_t dispfb = GS_privileged(GS_DISPFB1);
        EXPECT_EQ(dispfb & 0x1FF, 0u);
        EXPECT_EQ(dispfb >> 9 & 0x3F, static_cast<uint64_t>((r.w + 63) / 64));
        EXPECT_EQ(dispfb >> 15 & 0x1F, static_cast<uint64_t>(r.dispPSM));
        // DISPLAY holds the start position in its low fields, the magnification from bit 23, and
        // the width in clocks and height in lines, each less one, from bits 32 and 44. At 640
        // pixels the width field is 4 * 639 = 2556.
        const uint64_t display = GS_privileged(GS_DISPLAY1);
        EXPECT_EQ(display & 0xFFF, 652u);
        EXPECT_EQ(display >> 12 & 0x7FF, 50u);
        EXPECT_EQ(display >> 23 & 0xF, static_cast<uint64_t>(r.magh));
        EXPECT_EQ(display >> 32 & 0xFFF, static_cast<uint64_t>((r.magh + 1) * (r.w - 1)));
        EXPECT_EQ(display >> 44 & 0x7FF, static_cast<uint64_t>(r.h - 1));
        // Each row gets a device of its own. The pointer is cleared because it would otherwise
        // dangle until the next screen() call.
        delete device;
        device = nullptr;
    }
}

TEST_F(FrameBufferTest, UnsupportedValuesKeepThePreviousLayout) {
    VEXO::RenderContext *rc = screen(640, 448, 16, 32, 24);
    ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    // Each row spoils one value of the accepted 640 x 448, 16/32/24 layout, so every check is
    // exercised by itself.
    const struct {
        int32_t w, h, front, back, z;
    } bad[] = {{600, 448, 16, 32, 24}, {640, 400, 16, 32, 24}, {640, 448, 8, 32, 24}, {640, 448, 16, 0, 24},
               {640, 448, 16, 32, 31}};
    for (const auto &b : bad) {
        rc->SetSize(static_cast<float>(b.w), static_cast<float>(b.h));
        rc->SetFrontBufferDepth(b.front);
        rc->SetBackBufferDepth(b.back);
        rc->SetZBufferDepth(b.z);
        EXPECT_EQ(rc->SetupFrameBuffers(), -1);
        EXPECT_EQ(rc->mPrivate.mFrameBuffer.zPage, 210);
        // A refused set-up also takes the requests back: the getters report the accepted depth and
        // width again, not the rejected ones.
        EXPECT_EQ(rc->GetBackBufferDepth(), 32);
        float w, h;
        rc->GetSize(w, h);
        EXPECT_EQ(w, 640);
    }
}

TEST_F(FrameBufferTest, SetUpPacketAndOneSetUpForTwoRequests) {
    VEXO::RenderContext *rc = screen(512, 448, 16, 16, 16);
    ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    // The second request comes before any frame has run, so it replaces the first. One packet must
    // go out, and it must describe 640 x 448 with a 32-bit back buffer, not the 512-wide layout.
    rc->SetSize(640, 448);
    rc->SetBackBufferDepth(32);
    rc->SetZBufferDepth(24);
    ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    // Counted before the frame, so only the transfers it starts are examined.
    const int32_t transfers = DMAC_transfercount();
    runFrame(rc);
    EXPECT_EQ(rc->mPrivate.mFrameBufferSetupPending, 0);
    int32_t setups = 0;
    for (int32_t i = transfers; i < DMAC_transfercount(); ++i) {
        const DMACTRANSFER t = DMAC_transfer(i);
        // The set-up goes out on the GIF channel in normal mode, with both mode bits of CHCR
        // clear. Chained transfers, which carry the drawing lists, are skipped.
        if (t.channel != DMAC_GIF || (t.chcr & 0xC) != 0) continue;
        ++setups;
        EXPECT_EQ(t.qwc, 25u);
    }
    EXPECT_EQ(setups, 1);
    // The second layout's values: back buffer at page 70 and width 10 with format 0, depth at page
    // 210, and the drawing offset centred for 640 x 448.
    const uint64_t frame = 70 | 10ull << 16, zbuf = 210 | 0x31ull << 24, xy = 27648 | 29184ull << 32;
    // Value and register pairs behind one GIF tag: 24 loops, end of packet, one register
    // descriptor 0xE for A+D. Together with the tag that is 25 quadwords, the length checked
    // above.
    const uint64_t expected[50] = {
        24 | 1ull << 15 | 1ull << 60, 0xE,  frame, 0x4C, frame, 0x4D, zbuf, 0x4E, zbuf, 0x4F, xy, 0x18, xy, 0x19,
        1, 0x1A, 1, 0x46, 0, 0x45, 0x50002, 0x47, 0x50002, 0x48, 0x2637405137265140ull, 0x44, 0, 0x4A, 0, 0x4B,
        0, 0x49, 0x8000000044ull, 0x42, 0x8000000044ull, 0x43, 0, 0x22, 0, 0x3F, 5, 0x08, 5, 0x09, 0x61, 0x14,
        0x61, 0x15, 0x8000000000ull, 0x3B};
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(VEXOInternal::gTempDMA[i], expected[i]) << i;
    // The registers reached the GS.
    EXPECT_EQ(GS_regs()->TEST[1], 0x50002u);
    EXPECT_EQ(GS_regs()->DIMX, 0x2637405137265140ull);
    EXPECT_EQ(GifState::sRuntimeFBA, 0u);
}

// SetFilterMode and SetupFrameBuffers both choose video settings and the later call wins. The
// first two rows use the same mode 0 in either order and end up with different displays.
TEST_F(FrameBufferTest, TheLastOfFilterModeAndLayoutDecidesTheVideoSettings) {
    const struct {
        bool modeLast;
        int32_t mode, interlace, ffmd, dh, dy, shownPageOdd;
    } rows[] = {
        {false, 0, 1, 0, 447, 50, 0},  // the layout in flicker mode 0: interlaced field mode
        {true, 0, 0, 1, 447, 25, 0},   // then SetFilterMode(0): frame mode, not interlaced
        {true, 1, 1, 0, 447, 50, 70},  // page flipping: the odd frame shows frame buffer 1
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.modeLast << r.mode);
        VEXO::RenderContext *rc = screen(640, 448, 16, 32, 24);
        if (!r.modeLast) rc->Extension().SetFilterMode(static_cast<VEXO::FlickerMode>(r.mode));
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
        if (r.modeLast) rc->Extension().SetFilterMode(static_cast<VEXO::FlickerMode>(r.mode));
        runFrame(rc);
        EXPECT_EQ(sceGsGetGParam()->interlace, r.interlace);
        EXPECT_EQ(sceGsGetGParam()->ffmd, r.ffmd);
        // SMODE2 has interlacing in bit 0 and frame mode in bit 1, so the second row expects 2 and
        // the others 1.
        EXPECT_EQ(GS_privileged(GS_SMODE2), static_cast<uint64_t>(r.interlace | r.ffmd << 1));
        EXPECT_EQ(GS_privileged(GS_DISPLAY1) >> 44 & 0x7FF, static_cast<uint64_t>(r.dh));
        EXPECT_EQ(GS_privileged(GS_DISPLAY1) >> 12 & 0x7FF, static_cast<uint64_t>(r.dy));
        // The parity is now odd.
        rc->mPrivate.SwapFrameRegs();
        // Page 70 is where the second buffer starts in this layout. In the rows without page
        // flipping the display stays on page 0.
        EXPECT_EQ(GS_privileged(GS_DISPFB1) & 0x1FF, static_cast<uint64_t>(r.shownPageOdd));
        delete device;
        device = nullptr;
    }
}

// Entries are cut towards zero and kept as 3-bit two's complement, four bits apart. 1.9 becomes 1,
// -3.5 becomes -3 or 5, and -4 becomes 4, so the first four read 5143 from the top down.
TEST_F(FrameBufferTest, DitherMatrixFromAMatrix) {
    VEXO::RenderContext *rc = screen(640, 448, 16, 32, 24);
    MATRIX4 m;
    const float values[16] = {3, -4, 1.9f, -3.5f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int32_t i = 0; i < 16; ++i) m.m[i] = values[i];
    rc->Extension().SetDitherMatrix(m);
    // 3, -4 (4), 1, -3 (5), the rest 0.
    EXPECT_EQ(VEXOInternal::gCurrentDitherMatrix, 0x5143ull);
    // The matrix is a global that outlives the device. It gets back the value the set-up packet
    // test expects, so the tests can run in any order.
    VEXOInternal::gCurrentDitherMatrix = 0x2637405137265140ull;
}

// The strips of a filtered copy in the drawing list: their count and PRIM.
std::vector<uint64_t> flipPrims(const uint64_t *at, const uint64_t *end) {
    std::vector<uint64_t> prims;
    // The two constants are a GIF tag for one loop of six registers in list form: PRIM, RGBAQ, UV,
    // XYZ2, UV, XYZ2. The word after the tag is therefore PRIM. The loop bound keeps w[2] inside
    // the list.
    for (const uint64_t *w = at; w + 2 < end; ++w)
        if (w[0] == 0x6400000000000001ull && w[1] == 0x535310) prims.push_back(w[2]);
    return prims;
}

// Strips of the given step cover the 640 pixels, rounded up: 640 / 32 = 20, 640 / 48 = 13.3, so
// 14. In PRIM, a colour other than 128 adds bit 3, and an alpha other than 128 adds bit 6, which
// turns blending on.
TEST_F(FrameBufferTest, FilteredCopyStripsAndPrim) {
    const struct {
        int32_t step;
        unsigned char r, g, b, a;
        size_t strips;
        uint64_t prim;
    } rows[] = {
        {32, 128, 128, 128, 128, 20, 0x116},
        {48, 128, 128, 128, 128, 14, 0x116},
        {32, 100, 128, 128, 128, 20, 0x11E},
        {32, 128, 128, 128, 64, 20, 0x156},
    };
    VEXO::RenderContext *rc = screen(640, 448, 16, 32, 24);
    ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    EXPECT_EQ(rc->Extension().SetFilterStepSize(0), 0);  // refused: the copy would never end
    for (const auto &r : rows) {
        SCOPED_TRACE(r.step);
        // All rows share one context and its settings persist, so each row sets step, colour and
        // alpha anew.
        EXPECT_EQ(rc->Extension().SetFilterStepSize(r.step), 1);
        rc->Extension().SetFilterRGB(r.r, r.g, r.b);
        rc->Extension().SetFilterAlpha(r.a);
        uint64_t *at = DmaMgr::gpCurVifAcc->mpWrite;
        rc->mPrivate.DoFilteredFlip();
        const std::vector<uint64_t> prims = flipPrims(at, DmaMgr::gpCurVifAcc->mpWrite);
        ASSERT_EQ(prims.size(), r.strips);
        for (uint64_t prim : prims) EXPECT_EQ(prim, r.prim);
        // DIRECT covers the tag, 15 registers and four quadwords a strip.
        EXPECT_EQ(at[3] >> 32, 0x50000000u | static_cast<uint32_t>(16 + 4 * r.strips));
        // The last strip's right edge: 640, or past it (clipped by the scissor).
        const uint64_t *last = at;
        for (const uint64_t *w = at; w < DmaMgr::gpCurVifAcc->mpWrite; ++w)
            if (w[0] == 0x6400000000000001ull) last = w;
        // Word 6 after the tag's start is the second UV, whose low 14 bits are U in sixteenths of
        // a texel. With step 48 the edge is 14 * 48 = 672, past the screen.
        EXPECT_EQ(last[6] & 0x3FFF, static_cast<uint64_t>(r.strips * r.step * 16));
    }
    // The copy leaves the front buffer as the drawing target, page 0 with width 10 and format
    // 0x0A, and depth writes masked through bit 32 of ZBUF.
    EXPECT_EQ(GifState::sRuntimeFRAME, 10ull << 16 | 0x0Aull << 24);
    EXPECT_EQ(GifState::sRuntimeZBUF, 210 | 0x31ull << 24 | 1ull << 32);
}

// Widened 5-bit channel of an 8-bit value (no dithering).
int32_t to5(int32_t v) {
    // The top bits are repeated below the five kept ones, so 31 widens to 255. For example 116
    // gives 14, then 112 | 3 = 115.
    const int32_t five = v >> 3;
    return five << 3 | five >> 2;
}

TEST_F(FrameBufferTest, FilteredCopyBlendsEachLineWithTheOneAbove) {
    VEXO::RenderContext *rc = screen(640, 448, 16, 32, 24);
    // Dithering would add a pattern that depends on the position, and the expected value is
    // computed from the line alone.
    rc->SetDitherEnable(false);
    ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    runFrame(rc);  // hardware set-up
    // Back buffer rows of four levels; a step in every row.
    auto level = [](int32_t y) { return (y % 4) * 64 + 20; };
    for (int32_t y = 0; y < 448; ++y)
        for (int32_t x = 0; x < 640; ++x)
            GSTEST_writepixel(GSMEM_PSMCT32, 70 * 32, 10, static_cast<uint32_t>(x), static_cast<uint32_t>(y),
                              static_cast<uint32_t>(level(y)) * 0x010101u | 0x80000000u);
    // The end of this second frame copies the rows just written from page 70 to the front buffer
    // at page 0.
    runFrame(rc);
    int32_t worst = 0;
    for (int32_t y = 0; y < 448; ++y) {
        const int32_t want = to5(y == 0 ? level(0) : (level(y - 1) + level(y)) / 2);
        // Both screen edges, one pixel inside, an arbitrary middle one, and 31 and 32, which lie
        // on either side of a 32-pixel strip boundary.
        for (int32_t x : {0, 1, 31, 32, 333, 639}) {
            const uint32_t px = GSTEST_readpixel(GSMEM_PSMCT16S, 0, 10, static_cast<uint32_t>(x),
                                                 static_cast<uint32_t>(y));
            // The source is grey, so the lowest channel of the 16-bit pixel speaks for all three.
            const int32_t r = static_cast<int32_t>(px & 31);
            const int32_t got = r << 3 | r >> 2;
            worst = std::max(worst, std::abs(got - want));
        }
    }
    // Within one 5-bit step of the filter's half-and-half weights; a copy
    // one line off would be 64 away.
    EXPECT_LE(worst, 8);
    EXPECT_EQ(GS_error(), 0);
}

}  // namespace
