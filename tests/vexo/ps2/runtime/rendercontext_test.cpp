// The screen render context's frame cycle on the virtual clock: frame
// starts from the vertical blank at several rates, the immediate paths, one
// buffer mode, deletion, and the packets of the frame and of mid-frame
// register changes.
#include "vexo/include/ps2/vexo/rendercontext.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/mem.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/texalloc.h"

namespace {
using VEXOInternal::DmaMgr;
using VEXOInternal::GifState;


// The index of the last vertical blank at or before the virtual clock.
uint32_t blankNow() {
    // The first interval only gives an estimate, since blanks need not be evenly spaced. Stepping
    // back two before counting up allows for an estimate that came out too high, because the loop
    // can only move forward. Before blank 1 the result is 0.
    const uint64_t now = VCLOCK_now();
    uint64_t n = now / (GS_vblankTime(1) - GS_vblankTime(0));
    n = n > 2 ? n - 2 : 0;
    while (GS_vblankTime(n + 1) <= now) ++n;
    return static_cast<uint32_t>(n);
}

// A file-level counter, because the end-of-frame callback is a plain function without arguments.
// SetUp zeroes it for each test.
int32_t callbacks = 0;
void countCallback() { ++callbacks; }

class RenderContextTest : public VEXODEVICETEST {
protected:
    void SetUp() override {
        VEXODEVICETEST::SetUp();
        callbacks = 0;
    }
    void TearDown() override {
        VEXODEVICETEST::TearDown();
        // The buffer count is static and outlives the device, so the one-buffer test would
        // otherwise change the tests that run after it.
        DmaMgr::SetNumbBuffers(2);
    }
    VEXO::RenderContext *start() { return makeDevice(4096, 4096)->NewRenderContext(); }
    // The spin count is bounded so that a frame that never starts fails the assertion instead of
    // hanging. A failed ASSERT leaves only this helper; the calling test goes on.
    void spinUntilStarted(VEXO::RenderContext *rc) {
        for (int32_t i = 0; i < 1000 && rc->mPrivate.mFramePending; ++i) KERNEL_spin();
        ASSERT_EQ(rc->mPrivate.mFramePending, 0);
    }
};

TEST_F(RenderContextTest, TheBlankHandlerStartsPendingFramesAtTheFrameRate) {
    for (int32_t fps : {60, 30, 20}) {
        SCOPED_TRACE(fps);
        VEXO::RenderContext *rc = start();
        rc->Extension().SetVBLKick(true);
        rc->Extension().SetFrameRate(fps);
        EXPECT_EQ(rc->Extension().SetFrameRate(0), 0);  // ignored: no division by zero
        // Read after the zero call, so it also shows that the earlier rate survived: 60, 30 and 20
        // give 1, 2 and 3 blanks per frame.
        EXPECT_EQ(rc->mPrivate.mVBLsPerFrame, 60 / fps);
        std::vector<uint32_t> starts;
        for (int32_t frame = 0; frame < 5; ++frame) {
            rc->BeginFrame();
            rc->EndFrame();
            // With the kick on, EndFrame only marks the frame; the blank handler clears the mark
            // when it starts the lists.
            EXPECT_EQ(rc->mPrivate.mFramePending, 1);
            spinUntilStarted(rc);
            starts.push_back(blankNow());
        }
        // Only gaps are compared, as the first start depends on where in the scan the test began.
        // At 20 frames a second each gap is 3 blanks.
        for (size_t i = 1; i < starts.size(); ++i) EXPECT_EQ(starts[i] - starts[i - 1], 60u / fps) << i;
        delete device;
        device = nullptr;
    }
}

TEST_F(RenderContextTest, ImmediatePathsWaitForTheBudgetOrStartAtOnce) {
    VEXO::RenderContext *rc = start();
    rc->Extension().SetEndFrameCallback(countCallback);
    // Sync on, kick off: the first frame waits for its blank.
    rc->BeginFrame();
    uint32_t before = blankNow();
    rc->EndFrame();
    EXPECT_EQ(blankNow(), before + 1);
    EXPECT_EQ(rc->mPrivate.mFramePending, 0);
    EXPECT_GT(callbacks, 0);
    // Over budget: two blanks pass while drawing; the wait is for the next
    // sync, not none.
    rc->BeginFrame();
    while (blankNow() < before + 3) KERNEL_spin();
    // Taken again after the overrun. If the first frame began in blank b, this one started at b +
    // 1, the loop ends at b + 3 and EndFrame must return at b + 4.
    before = blankNow();
    rc->EndFrame();
    EXPECT_EQ(blankNow(), before + 1);
    // Sync off: the lists start at once, mid-scan.
    rc->SetSyncToVBL(false);
    rc->BeginFrame();
    before = blankNow();
    rc->EndFrame();
    EXPECT_EQ(blankNow(), before);
    // No blank has passed, so only EndFrame itself can have started the list.
    EXPECT_EQ(VEXOInternal::DevicePrivate::gpDmaMgr->mVifKicked, 1);
}

TEST_F(RenderContextTest, OneBufferModeWaitsForTheFrameItStarted) {
    // Set before start(), so that the device is created with a single buffer.
    DmaMgr::SetNumbBuffers(1);
    VEXO::RenderContext *rc = start();
    rc->Extension().SetVBLKick(true);
    rc->BeginFrame();
    rc->EndFrame();
    EXPECT_EQ(rc->mPrivate.mFramePending, 0);
    EXPECT_EQ(DmaMgr::gpKickVifAcc, nullptr);
}

TEST_F(RenderContextTest, DeletingTheContextStopsPendingFramesFromStarting) {
    VEXO::RenderContext *rc = start();
    rc->Extension().SetVBLKick(true);
    rc->BeginFrame();
    rc->EndFrame();
    ASSERT_EQ(rc->mPrivate.mFramePending, 1);
    // Counted after EndFrame and before the deletion, so a start by a leftover handler would show
    // as an extra write.
    const int32_t writes = DMAC_writecount();
    device->DeleteRenderContext(rc);
    EXPECT_EQ(KERNEL_intcHandlers(INTC_VBLANK_START), 0);
    // About six blanks at 60 a second, enough for a frame still pending to be started.
    KERNELENV_stepMs(100);
    EXPECT_EQ(DMAC_writecount(), writes);
}

TEST_F(RenderContextTest, FramePacketAndEndOfFrameFlush) {
    VEXO::RenderContext *rc = start();
    auto &fb = rc->mPrivate.mFrameBuffer;
    fb.page1 = 70;
    fb.zPage = 140;
    fb.width = 10;
    fb.backPSM = 2;
    fb.backDepth = 16;
    fb.zPSM = 0x31;
    rc->mPrivate.mScreen.xOffset = 0x6C00;
    rc->mPrivate.mScreen.yOffset = 0x7200;
    // Cleared so that the check below proves BeginFrame makes the context current.
    VEXOInternal::DevicePrivate::SetCurrentRenderContext(nullptr);
    uint64_t *at = DmaMgr::gpCurVifAcc->mpWrite;
    rc->BeginFrame();
    EXPECT_EQ(device->GetCurrentRenderContext(), rc);
    // FRAME holds the page from bit 0, the width from bit 16 and the format from bit 24; ZBUF has
    // its page and format at the same places. XYOFFSET has x in the low word and y in the high
    // word.
    const uint64_t frame = 70 | 10ull << 16 | 2ull << 24, zbuf = 140 | 0x31ull << 24,
                   xy = 0x6C00 | 0x7200ull << 32;
    // The DMA tag counts 10 quadwords: one of VIF codes (FLUSHE, then DIRECT) and the 9 that
    // DIRECT passes on, a GIF tag and 8 register writes. With the tag itself that makes 11
    // quadwords, the 22 doublewords checked below. FRAME, ZBUF and XYOFFSET are written for both
    // drawing contexts.
    const uint64_t expected[] = {
        0x1000000Aull, 0, 0x10000000ull << 32, 0x50000009ull << 32, 8 | 1ull << 15 | 1ull << 60, 0xE,
        0, 0x22, frame, 0x4C, frame, 0x4D, zbuf, 0x4E, zbuf, 0x4F, 1, 0x45, xy, 0x18, xy, 0x19,
    };
    for (size_t i = 0; i < sizeof expected / 8; ++i) EXPECT_EQ(at[i], expected[i]) << i;
    EXPECT_EQ(DmaMgr::gpCurVifAcc->mpWrite, at + 22);
    EXPECT_EQ(GifState::sRuntimeFRAME, frame);

    // EndFrame flushes the unlocked textures.
    VEXOInternal::TexAlloc *alloc = VEXOInternal::DevicePrivate::gpTexAllocator;
    // Moves the cursor off the locked position, so that the flush has something to take back and
    // the check cannot pass by itself.
    alloc->mTexCursor = static_cast<uint16_t>(alloc->mTexCursor + 64);
    rc->SetSyncToVBL(false);
    rc->EndFrame();
    EXPECT_EQ(alloc->mTexCursor, alloc->mLockedTexCursor);
    EXPECT_EQ(alloc->mFlushed, 1);
}

TEST_F(RenderContextTest, MidFrameRegisterPacketsAreExact) {
    VEXO::RenderContext *rc = start();
    auto &fb = rc->mPrivate.mFrameBuffer;
    fb.page1 = 70;
    fb.zPage = 140;
    fb.width = 10;
    fb.backPSM = 0;
    fb.zPSM = 0x31;
    const uint64_t frame = 70 | 10ull << 16;
    // The rows run in order on one context: the second clears the depth mask, bit 32, that the
    // first set. The fog colour goes out with its bytes reversed, 0x112233 as 0x332211. A null
    // runtime means that no saved copy is compared.
    const struct {
        const char *what;
        void (*call)(VEXO::RenderContext *);
        uint64_t reg, value;
        uint64_t *runtime;
    } rows[] = {
        {"SetZWritesEnable(false)", [](VEXO::RenderContext *r) { r->SetZWritesEnable(false); }, 0x4E,
         140 | 0x31ull << 24 | 1ull << 32, &GifState::sRuntimeZBUF},
        {"DisableZWrite(false)", [](VEXO::RenderContext *r) { r->Extension().DisableZWrite(false); }, 0x4E,
         140 | 0x31ull << 24, &GifState::sRuntimeZBUF},
        {"SetRenderMask", [](VEXO::RenderContext *r) { r->Extension().SetRenderMask(0xFF000000u); }, 0x4C,
         frame | 0xFF000000ull << 32, &GifState::sRuntimeFRAME},
        {"SetAlphaCorrection", [](VEXO::RenderContext *r) { r->Extension().SetAlphaCorrection(1); }, 0x4A, 1,
         &GifState::sRuntimeFBA},
        {"SetFogColour", [](VEXO::RenderContext *r) { r->Extension().SetFogColour(0x112233); }, 0x3D, 0x332211,
         nullptr},
        {"SetScanMask", [](VEXO::RenderContext *r) { r->Extension().SetScanMask(2); }, 0x22, 2, nullptr},
        {"SetPAMarkerData", [](VEXO::RenderContext *r) { r->Extension().SetPAMarkerData(0x1234); }, 0x63, 0x1234,
         nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        uint64_t *at = DmaMgr::gpCurVifAcc->mpWrite;
        row.call(rc);
        // Three quadwords follow the tag: VIF codes, GIF tag and one register write. The code here
        // is FLUSH, not the FLUSHE of the frame packet, so it also waits for drawing data still on
        // its way to the GS before the register changes.
        const uint64_t expected[] = {0x10000003ull, 0, 0x11000000ull << 32, 0x50000002ull << 32,
                                     1 | 1ull << 15 | 1ull << 60, 0xE, row.value, row.reg};
        for (size_t i = 0; i < 8; ++i) EXPECT_EQ(at[i], expected[i]) << i;
        if (row.runtime) { EXPECT_EQ(*row.runtime, row.value); }
    }
    // Starts as true, so the getter must really write false.
    bool on = true;
    rc->SetZWritesEnable(false);
    rc->GetZWritesEnable(on);
    EXPECT_FALSE(on);
}

}  // namespace
