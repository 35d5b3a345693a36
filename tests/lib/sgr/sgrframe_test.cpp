// The render layer's screen context: made and configured by SGR_init, its
// sync switch following SGR_setSyncToVBL, and frames going through it.
#include <gtest/gtest.h>

#include "lib/sgr/sgr.h"
#include "tests/support/ramclass.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {

TEST(SgrFrames, InitMakesTheScreenContextThatFramesGoThrough) {
    TESTRAM_init();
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
        // A frame begins with the frame packet (10 quadwords after its tag).
        uint64_t *at = VEXOInternal::DmaMgr::gpCurVifAcc->mpWrite;
        SGR_beginFrame(1);
        EXPECT_EQ(at[0], 0x1000000Au);
        EXPECT_EQ(VEXOInternal::DmaMgr::gpCurVifAcc->mpWrite, at + 22);
        SGR_purge();
        EXPECT_EQ(VEXOInternal::DevicePrivate::gpCurrentRenderContext, nullptr);
    }
    SGREXT_enablePALMode(0);
}

}  // namespace
