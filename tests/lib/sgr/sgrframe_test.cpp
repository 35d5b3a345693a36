// The render layer's screen context: made and configured by SGR_init, its
// sync switch following SGR_setSyncToVBL, and frames going through it.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/display/display.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "tests/support/kernelenv.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "tests/support/ramclass.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {

// One console heap for the whole suite: the loader's pools keep tables
// allocated through the render layer's hooks from one test to the next.
class SgrFrames : public testing::Test {
protected:
    static void SetUpTestSuite() {
        KERNELENV_start();
        TESTRAM_init();
    }
};

TEST_F(SgrFrames, InitMakesTheScreenContextThatFramesGoThrough) {
    for (int32_t pal : {0, 1}) {
        SCOPED_TRACE(pal);
        SGREXT_enablePALMode(pal);
        SGR_init();
        VEXO::RenderContext *rc = VEXOInternal::DevicePrivate::gpCurrentRenderContext;
        ASSERT_NE(rc, nullptr);
        EXPECT_EQ(rc->mPrivate.mVideoMode, pal ? 3 : 2);
        EXPECT_EQ(rc->mPrivate.mVideo.width, 640);
        EXPECT_EQ(rc->mPrivate.mVideo.height, pal ? 512 : 448);
        EXPECT_TRUE(rc->GetSyncToVBL());
        EXPECT_EQ(rc->mPrivate.mVBLKick, 1);
        EXPECT_EQ(rc->mPrivate.mFilter.bilinear, 1);
        SGR_setSyncToVBL(0);
        EXPECT_FALSE(rc->GetSyncToVBL());
        SGR_setSyncToVBL(-1);
        EXPECT_TRUE(rc->GetSyncToVBL());
        // A frame begins with the filtered copy of the last one (a packet of
        // 97 quadwords: 20 strips), then the frame packet (10 quadwords).
        uint64_t *at = VEXOInternal::DmaMgr::gpCurVifAcc->mpWrite;
        SGR_beginFrame(1);
        EXPECT_EQ(at[0], 0x10000061u);
        EXPECT_EQ(at[196], 0x1000000Au);
        SGR_purge();
        EXPECT_EQ(VEXOInternal::DevicePrivate::gpCurrentRenderContext, nullptr);
    }
    SGREXT_enablePALMode(0);
}

// A screen cleared to a colour is what the display shows after the filtered
// copy, in the front buffer's 16 bits, and a snapshot reads the same picture.
TEST_F(SgrFrames, TheDisplayShowsTheClearedColourAndASnapshotEqualsIt) {
    DMAC_install();
    GS_install();
    GS_setPaced(0);
    SGR_init();
    VEXO::RenderContext *rc = VEXOInternal::DevicePrivate::gpCurrentRenderContext;
    ASSERT_NE(rc, nullptr);
    VEXO::ViewPort *view = rc->mPrivate.mpViewPorts;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetBackgroundColour(), 0x80000000u);
    EXPECT_EQ(view->mPrivate.mGuardBand, 1.2f);
    // Channels 4 above a multiple of 8: the dither matrix's -4 .. 3 leaves
    // their top 5 bits alone.
    view->SetBackgroundColour(0x80C48444u);
    // The snapshot's destination is console memory, which DMA reaches.
    char *snap = static_cast<char *>(MEM_allocalign("snapshot", 640 * 448 * 2, 16, 0, 0));
    ASSERT_NE(snap, nullptr);
    uint32_t shown = 0;
    for (int32_t i = 0; i < 8; ++i) {
        if (i == 4) shown = GSDISPLAY_frameCount();
        SGR_beginFrame(1);
        if (i == 7) { EXPECT_EQ(SGREXT_takeSnapShot(snap), 1); }
        SGR_endFrame();
    }
    EXPECT_EQ(GSDISPLAY_frameCount() - shown, 4u);  // a picture every blank, a frame every blank
    GSFRAME frame;
    ASSERT_EQ(GSDISPLAY_readout(&frame), 1);
    ASSERT_EQ(frame.width, 640);
    ASSERT_EQ(frame.height, 448);
    // 0x44, 0x84, 0xC4 in 5 bits, widened: 0x42, 0x84, 0xC6.
    size_t wrong = 0;
    for (size_t i = 0; i < frame.rgb.size(); i += 3)
        wrong += frame.rgb[i] != 0x42 || frame.rgb[i + 1] != 0x84 || frame.rgb[i + 2] != 0xC6;
    EXPECT_EQ(wrong, 0u);
    size_t differ = 0;
    for (size_t p = 0; p < 640 * 448; ++p) {
        uint8_t rgb[3];
        const uint32_t v = static_cast<uint8_t>(snap[2 * p]) | static_cast<uint8_t>(snap[2 * p + 1]) << 8;
        GSDISPLAY_torgb(GSMEM_PSMCT16S, v, rgb);
        differ += std::memcmp(rgb, &frame.rgb[3 * p], 3) != 0;
    }
    EXPECT_EQ(differ, 0u);
    MEM_free(snap);
    SGR_purge();
    GS_setPaced(1);
}

}  // namespace
