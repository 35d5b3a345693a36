// Render-to-texture on the graphics stand-ins: targets and their formats,
// the passes' register blocks, drawing into a target and sampling it on the
// screen, and the context's viewports.
#include "vexo/include/ps2/vexo/texturerendercontext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gs/gsmem.h"
#include "platform/gs/gstest.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/tarshared.h"

namespace {
using VEXOInternal::DmaMgr;
using VEXOInternal::GifState;

// Checks render-to-texture against GS register values and pixels. Every test starts with a 640 x
// 448 screen whose buffers are already set up, then binds targets made by target() to trc and
// reads back its register block, the GifState copies or local memory. A target's pass runs between
// trc's BeginFrame and EndFrame, inside a frame of rc.
class TextureTargetTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        rc = makeDevice(16384, 8192)->NewRenderContext();
        rc->SetSize(640, 448);
        rc->SetBackBufferDepth(32);
        rc->SetZBufferDepth(24);
        rc->SetSyncToVBL(false);
        ASSERT_EQ(rc->SetupFrameBuffers(), 1);
        trc = device->Extension().NewTextureRenderContext();
    }
    void TearDown() override {
        // Only the targets are deleted here, ahead of the base teardown; rc and trc are left
        // alone, so a test may delete trc itself.
        for (VEXO::TAR *t : tars) delete t;
        VEXODEVICETEST::TearDown();
    }
    // A render target placed in local memory (above the screen's buffers).
    VEXO::TAR *target(int32_t side, int32_t bpp, int32_t psm = -1) {
        VEXO::TAR *t = VEXO::TARExtension::CreateNoUploadTAR(side, side, bpp);
        EXPECT_NE(t, nullptr);
        // Set before Lock, which places the target. bpp alone cannot tell the 16-bit formats 0x02
        // and 0x0A apart; a negative psm keeps the format chosen at creation.
        if (psm >= 0) t->Extension().mpShared->mLevels[0].mPSM = static_cast<uint8_t>(psm);
        EXPECT_EQ(t->Lock(), 1);
        tars.push_back(t);
        return t;
    }
    // In blocks of 256 bytes. FRAME and ZBUF count pages of 32 blocks, hence the divisions and
    // products by 32 in the tests.
    static int32_t block(const VEXO::TAR *t) { return t->Extension().mpShared->mLevels[0].mBlockAddress; }

    VEXO::RenderContext *rc = nullptr;
    VEXO::TextureRenderContext *trc = nullptr;
    std::vector<VEXO::TAR *> tars;
};

TEST_F(TextureTargetTest, FormatsAndTheTargetsBlock) {
    EXPECT_EQ(device->GetCurrentTextureRenderContext(), nullptr);  // not before BeginFrame
    VEXO::TAR *c = target(256, 32);
    ASSERT_EQ(trc->SetupFrameBuffers(c, nullptr), 1);
    const VEXO::TRC &own = trc->mPrivate.mTargetTRC;
    // The offset centres the target in the GS's 4096-wide space in 1/16 pixel: (2048 - 256 / 2) x
    // 16 = 30720.
    EXPECT_EQ(own.mWords[10], 30720u | 30720ull << 32);  // XYOFFSET_1
    EXPECT_EQ(own.mWords[2] & 0x1FF, static_cast<uint64_t>(block(c) / 32));
    // The screen's depth starts at page 210 and takes 640 x 448 x 4 / 8192 = 140 pages, so the
    // first free block is 350 x 32 = 11200.
    EXPECT_GE(block(c), 11200);
    // Without a depth target every bit from 24 up: depth writes masked.
    EXPECT_EQ(own.mWords[6], 0xFFFFFFFFFF000000ull);
    EXPECT_EQ(own.mWords[8], 0xFFFFFFFFFF000000ull);
    // The run-time copy changes at set-up already, before any BeginFrame.
    EXPECT_EQ(GifState::sRuntimeZBUF, 0xFFFFFFFFFF000000ull);
    float w, h;
    trc->GetSize(w, h);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(trc->GetBufferDepth(), 32);

    // An accepted depth format reads back as its psm with 0x30 set, 0x0A giving 0x3A, and no depth
    // target as -1. 16-bit colour pairs with 16-bit depth, 32-bit colour with 24 or 32. zformat is
    // not read in rows that expect a refusal.
    const struct {
        int32_t bpp, psm, zbpp, zpsm;  // zbpp 0: no depth target
        int32_t result, zformat;
    } rows[] = {
        {16, 0x02, 0, -1, 1, -1},     {16, 0x02, 24, 0x01, -1, 0},  {16, 0x02, 16, 0x02, 1, 0x32},
        {32, 0x00, 16, 0x02, -1, 0},  {16, 0x0A, 16, 0x0A, 1, 0x3A}, {32, 0x00, 32, 0x00, 1, 0x30},
        {32, 0x00, 24, 0x01, 1, 0x31}, {24, 0x01, 0, -1, 1, -1},    {8, 0x13, 0, -1, -1, 0},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.psm << "/" << r.zpsm);
        VEXO::TAR *colour = target(64, r.bpp, r.psm);
        VEXO::TAR *depth = r.zbpp ? target(64, r.zbpp, r.zpsm) : nullptr;
        EXPECT_EQ(trc->SetupFrameBuffers(colour, depth), r.result);
        if (r.result != 1) continue;
        int32_t zb = 0, zpsm = 0;
        trc->Extension().GetZBufferInfo(&zb, &zpsm);
        EXPECT_EQ(zpsm, r.zformat);
        // This base is in blocks, not the pages of the ZBUF register.
        EXPECT_EQ(zb, depth ? block(depth) : 0);
        EXPECT_EQ(trc->GetZBufferDepth(), r.zbpp);
    }
}

TEST_F(TextureTargetTest, TargetsOverTheScreensBuffersOrNotPlacedAreRefused) {
    VEXO::TAR *good = target(64, 32);
    ASSERT_EQ(trc->SetupFrameBuffers(good, nullptr), 1);
    // A copy, not a reference, so that a refused call that had written part of the block would
    // show in the memcmp.
    const VEXO::TRC before = trc->mPrivate.mTargetTRC;
    // In turn: the start of memory, the screen's depth buffer (page 210), not placed, and 8 blocks
    // before the end of the 16384, where a 64 x 64 target of 64 blocks cannot fit.
    for (int16_t at : {int16_t{0}, int16_t{210 * 32}, int16_t{-1}, int16_t{16384 - 8}}) {
        SCOPED_TRACE(at);
        VEXO::TAR *t = target(64, 32);
        t->Extension().mpShared->mLevels[0].mBlockAddress = at;
        EXPECT_EQ(trc->SetupFrameBuffers(t, nullptr), -1);
        // 32-bit colour with 32-bit depth is an accepted pair, so only the placement can cause
        // this refusal.
        EXPECT_EQ(trc->SetupFrameBuffers(good, t), -1);  // as a depth target too
        EXPECT_EQ(std::memcmp(&trc->mPrivate.mTargetTRC, &before, sizeof before), 0);
    }
}

TEST_F(TextureTargetTest, ScreenRegistersAreRestoredAsTheyWereAtEachBeginFrame) {
    VEXO::TAR *c = target(64, 32);
    ASSERT_EQ(trc->SetupFrameBuffers(c, nullptr), 1);
    // The screen's block: back buffer, depth, origin and scissor.
    VEXO::TRC screen;
    rc->Extension().GetTRC(&screen);
    // FRAME holds page 70 and a width of 10 x 64 pixels; ZBUF holds page 210, which is 70 + 140,
    // and format 0x31, 24-bit.
    const uint64_t frame = 70 | 10ull << 16, zbuf = 210 | 0x31ull << 24;
    EXPECT_EQ(screen.mWords[2], frame);
    EXPECT_EQ(screen.mWords[6], zbuf);
    EXPECT_EQ(screen.mWords[10], 27648u | 29184ull << 32);
    EXPECT_EQ(screen.mWords[14], 639ull << 16 | 447ull << 48);
    rc->BeginFrame();
    // The second mask proves that the screen's FRAME is taken anew at each BeginFrame, not kept
    // from set-up.
    for (uint32_t mask : {0u, 0xFF000000u}) {
        SCOPED_TRACE(mask);
        rc->Extension().SetRenderMask(mask);
        trc->BeginFrame();
        EXPECT_EQ(device->GetCurrentTextureRenderContext(), trc);
        EXPECT_EQ(trc->mPrivate.mInFrame, 1);
        EXPECT_EQ(GifState::sRuntimeFRAME, trc->mPrivate.mTargetTRC.mWords[2]);
        // Must not leak into the screen's FRAME that EndFrame restores.
        trc->Extension().SetRenderMask(0x00FFFFFFu);  // the target's own mask
        // Taken before EndFrame, so that at[] indexes the packet it appends.
        uint64_t *at = DmaMgr::gpCurVifAcc->mpWrite;
        trc->EndFrame();
        EXPECT_EQ(device->GetCurrentTextureRenderContext(), nullptr);
        EXPECT_EQ(at[0], 0x1000000Au);  // CNT, 10 quadwords
        // DIRECT with 9 quadwords, in the last word before its data; with the quadword holding
        // this code they make the tag's 10. The GIF tag is at[4] and at[5], so register data
        // starts at at[6].
        EXPECT_EQ(at[3] >> 32, 0x50000009u);
        EXPECT_EQ(at[6], frame | static_cast<uint64_t>(mask) << 32);  // FRAME_1 as at BeginFrame
        EXPECT_EQ(at[7], 0x4Cu);
        EXPECT_EQ(GifState::sRuntimeFRAME, frame | static_cast<uint64_t>(mask) << 32);
        EXPECT_EQ(GifState::sRuntimeZBUF, zbuf);
    }
    rc->EndFrame();
}

TEST_F(TextureTargetTest, DrawIntoATargetThenSampleItOnTheScreen) {
    VEXO::TAR *c = target(64, 32);
    ASSERT_EQ(trc->SetupFrameBuffers(c, nullptr), 1);
    VEXO::ViewPort *v = trc->NewViewPort();
    v->SetShape(0, 0, 64, 64, 0, 0);
    v->SetBackgroundColour(0x80306090u);
    rc->BeginFrame();  // the hardware set-up comes with this frame's end
    rc->EndFrame();
    VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();

    rc->BeginFrame();
    trc->BeginFrame();
    v->BeginView();
    EXPECT_EQ(trc->GetCurrentViewPort(), v);
    v->ClearViewPort(VEXO::CLEAR_COLOUR);
    v->EndView();
    // Must precede the sprite: it puts the screen's registers back, and the sprite then follows
    // the clear in the same list.
    trc->EndFrame();
    // A 64 x 64 sprite at screen pixel (100, 50) sampling the target.
    {
        VEXOInternal::DMAAccumulator p(DmaMgr::gpCurVifAcc);
        // VIF FLUSH: waits for earlier drawing to reach the GS before the DIRECT data follows.
        p.Add32x2(0, 0x11000000u);
        // The GIF tag and its nine registers; this count and the tag's must change with the
        // AddQuad lines.
        p.Add32x2(0, 0x50000000u | 10u);
        p.AddQuad(VEXOInternal::GifAdTag(9), 0xE);
        p.AddQuad(c->Extension().MakeMiniTar(), 0x06);                       // TEX0_1
        p.AddQuad(0, 0x14);                                                  // TEX1_1: nearest
        p.AddQuad(0x30000, 0x47);                                            // TEST_1: always
        p.AddQuad(639ull << 16 | 447ull << 48, 0x40);                        // SCISSOR_1
        p.AddQuad(0x116, 0x00);                                              // PRIM: sprite, TME, FST
        p.AddQuad(0x80808080u | 0x3F800000ull << 32, 0x01);                  // RGBAQ
        // Half a texel in 1/16 steps, up to 64.5 x 16 = 1032 at the far corner, so each pixel
        // samples a texel's centre.
        p.AddQuad(8 | 8ull << 16, 0x03);                                     // UV
        p.AddQuad((1728 + 100) * 16 | static_cast<uint64_t>((1824 + 50) * 16) << 16, 0x05);
        p.AddQuad(1032 | 1032ull << 16, 0x03);
        p.Close();
        // The GS keeps PRIM and the first vertex between packets, so this one needs just the
        // closing vertex, whose write draws the sprite.
        VEXOInternal::DMAAccumulator q(DmaMgr::gpCurVifAcc);
        q.Add32x2(0, 0x11000000u);
        q.Add32x2(0, 0x50000000u | 2u);
        q.AddQuad(VEXOInternal::GifAdTag(1), 0xE);
        q.AddQuad((1728 + 164) * 16 | static_cast<uint64_t>((1824 + 114) * 16) << 16, 0x05);
        q.Close();
    }
    rc->EndFrame();
    VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
    EXPECT_EQ(GS_error(), 0) << GS_message();
    // The target holds the clear; the screen's back buffer the sprite of it.
    EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, static_cast<uint32_t>(block(c)), 1, 63, 63), 0x80306090u);
    for (uint32_t x : {100u, 130u, 163u})
        for (uint32_t y : {50u, 113u})
            EXPECT_EQ(GSTEST_readpixel(GSMEM_PSMCT32, 70 * 32, 10, x, y) & 0xFFFFFFu, 0x306090u) << x << "," << y;
    // The right edge is exclusive: 100 + 64 = 164 is the first column not drawn.
    EXPECT_NE(GSTEST_readpixel(GSMEM_PSMCT32, 70 * 32, 10, 164, 50) & 0xFFFFFFu, 0x306090u);

    trc->DeleteViewPort(v);
    EXPECT_EQ(trc->GetCurrentViewPort(), nullptr);
    // Emptied so that the last size recorded comes from deleting the context, whose own 392-byte
    // block must be freed last.
    freedSizes().clear();
    device->Extension().DeleteTextureRenderContext(trc);
    ASSERT_FALSE(freedSizes().empty());
    EXPECT_EQ(freedSizes().back(), 392u);
    EXPECT_EQ(device->GetCurrentRenderContext(), rc);
}

}  // namespace
