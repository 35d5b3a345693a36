// The on-screen profiler: sections on the cycle counter, the 32-frame
// history and its visibility rules, and the boxes drawn to pixels.
#include "vexo/include/cmn/vexo/profiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gs/gstest.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"
#include "tests/support/vexodevice.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/drawarray.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "tests/vexo/ps2/runtime/vexotestmem.h"

namespace {
using VEXO::Profiler;
using VEXO::ProfilerRegion;

constexpr uint64_t FRAME = 4915200;  // cycles of a 60 Hz frame

// One frame: each busy region spends its cycles in a section, the rest of
// the frame passes outside them, then the frame's step.
void frame(const std::vector<std::pair<ProfilerRegion *, uint64_t>> &busy) {
    uint64_t spent = 0;
    for (const auto &b : busy) {
        Profiler section(*b.first);
        VCLOCK_step(b.second);
        spent += b.second;
    }
    VCLOCK_step(FRAME - spent);
    Profiler::ProcessProfile();
}

// The first test of the program: the first frame records nothing.
TEST(Profiler, FirstFrameRecordsNothingThenSharesOfForty) {
    KERNELENV_start();
    ProfilerRegion work("work", 0xFF00FF00u);
    frame({{&work, FRAME / 2}});
    EXPECT_EQ(work.mHistory.mCycleSum, 0.0f);
    EXPECT_EQ(ProfilerRegion::gBufferHead, 0u);
    EXPECT_EQ(work.mCycles, 0u) << "counts are reset every frame";

    frame({{&work, FRAME / 2}});
    EXPECT_EQ(ProfilerRegion::gBufferHead, 1u);
    EXPECT_EQ(work.mHistory.mCycles[0], static_cast<float>(FRAME / 2));
    EXPECT_NEAR(work.mHistory.mShares[0], 20.0f, 0.01f);  // half the frame: 20 of 40
    EXPECT_EQ(work.mIdle, 0u);
    EXPECT_EQ(work.mMaxCycles, FRAME / 2);
    // Time outside every section counts as unprofiled.
    EXPECT_GT(Profiler::gUnprofiled.mHistory.mShares[0], 15.0f);
    ProfilerRegion::ClearAllRegionsHighWaterMarks();
    EXPECT_EQ(work.mMaxCycles, 0u);
    EXPECT_EQ(work.mMaxShare, 0.0f);
}

TEST(Profiler, VisibilityAndBlinkOverFrameSequences) {
    KERNELENV_start();
    // The program's first frame records nothing: when this case runs first,
    // that frame passes here, before its regions exist.
    frame({});
    Profiler::gDrawProfile = 1;  // no render context: only the bookkeeping runs
    ProfilerRegion sometimes("sometimes", 0xFF0000FFu), returning("returning", 0xFFFF0000u);
    const int32_t second = TIMER_getfrequency();
    struct Step {
        int32_t frames;
        bool sometimesBusy, returningBusy;
        bool sometimesShown, returningShown, returningBlinks;
    } steps[] = {
        {1, true, false, true, false, false},     // new regions are hidden until busy
        {4, true, false, true, false, false},
        {27, false, false, true, false, false},   // busy in 5 of the last 32 frames: still shown
        {5, false, false, false, false, false},   // idle for 32 frames: gone
        {1, false, true, false, true, true},      // back: shown and blinking
        {70, false, true, false, true, false},    // more than a second later: steady
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(std::to_string(s.frames));
        for (int32_t f = 0; f < s.frames; ++f) {
            std::vector<std::pair<ProfilerRegion *, uint64_t>> busy;
            if (s.sometimesBusy) busy.push_back({&sometimes, FRAME / 4});
            if (s.returningBusy) busy.push_back({&returning, FRAME / 4});
            frame(busy);
        }
        EXPECT_EQ(sometimes.IsShown(), s.sometimesShown);
        EXPECT_EQ(returning.IsShown(), s.returningShown);
        EXPECT_EQ(returning.IsBlinking(TIMER_gettick()), s.returningBlinks);
    }
    EXPECT_GT(second, 0);
    Profiler::gDrawProfile = 0;
}

TEST(Profiler, SectionsNestAndExtraClosesAreIgnored) {
    KERNELENV_start();
    VEXO::SetPrintHandler(vexotest::keep);
    ProfilerRegion outer("outer", 0), inner("inner", 0);
    {
        Profiler a(outer);
        VCLOCK_step(1000);
        {
            Profiler b(inner);  // interrupts a
            EXPECT_FALSE(a.mOpen);
            EXPECT_EQ(b.mpParent, &a);
            VCLOCK_step(500);
        }
        EXPECT_TRUE(a.mOpen);  // resumed with a fresh start
        EXPECT_EQ(Profiler::gCurrentProfile, &a);
        VCLOCK_step(250);
    }
    EXPECT_EQ(outer.mCycles, 1250u);
    EXPECT_EQ(inner.mCycles, 500u);

    // Under "PROFILER" a new section does not open.
    {
        Profiler self(Profiler::gProfiler);
        Profiler other(outer);
        EXPECT_FALSE(other.mOpen);
        EXPECT_TRUE(self.mOpen);
        EXPECT_EQ(Profiler::gCurrentProfile, &self);
    }

    // A second close adds nothing and says so.
    vexotest::printed.clear();
    Profiler s(inner);
    VCLOCK_step(100);
    s.CloseProfileSection();
    VCLOCK_step(100);
    s.CloseProfileSection();
    EXPECT_EQ(inner.mCycles, 600u);
    EXPECT_NE(vexotest::printed.find("closed when not open"), std::string::npos);
    VEXO::SetPrintHandler(nullptr);
}

class ProfilerDrawTest : public VEXODEVICETEST {};

TEST_F(ProfilerDrawTest, BoxesAndBarsReachThePicture) {
    VEXO::RenderContext *rc = makeDevice(1 << 17, 8192)->NewRenderContext();
    rc->SetSize(640, 448);
    rc->SetBackBufferDepth(32);
    rc->SetZBufferDepth(24);
    rc->SetSyncToVBL(false);
    ASSERT_EQ(rc->SetupFrameBuffers(), 1);
    VEXO::ViewPort *vp = rc->NewViewPort();
    vp->SetBackgroundColour(0x80000000u);
    vp->SetShape(0, 0, 640, 448, 65535, 0);
    vp->SetOrthographicScreenSpace(-10, 10);
    ProfilerRegion busy("busy", 0xFF00FF00u);
    Profiler::gDrawProfile = 1;
    ProfilerRegion::gAutoCycleHighlight = 0;
    ProfilerRegion::gHighlightPos = 0;
    uint32_t fbp = 0;
    for (int32_t f = 0; f < 3; ++f) {
        rc->BeginFrame();
        fbp = static_cast<uint32_t>(VEXOInternal::GifState::sRuntimeFRAME & 0x1FF);
        vp->BeginView();
        vp->ClearViewPort(VEXO::CLEAR_COLOUR | VEXO::CLEAR_DEPTH);
        {
            Profiler section(busy);
            VCLOCK_step(FRAME / 2);
        }
        vp->EndView();
        rc->EndFrame();
        VEXOInternal::DevicePrivate::gpDmaMgr->WaitForDMACompletion();
    }
    Profiler::gDrawProfile = 0;
    ProfilerRegion::gAutoCycleHighlight = 1;
    // The first box (40, 380)-(72, 420) is the newest region's, highlighted
    // grey; its graph's newest frames, each taking the whole frame (the
    // clock moved only inside the section), are full-height lines at its
    // right edge.  The next box is the unprofiled time's.
    const auto pixel = [&](int x, int y) { return GSTEST_readpixel(0, fbp * 32, 10, x, y) & 0xFFFFFFu; };
    ASSERT_TRUE(busy.IsShown());
    EXPECT_NE(pixel(45, 385), 0u) << "the highlighted box";
    EXPECT_EQ(pixel(45, 385), pixel(60, 415));
    EXPECT_EQ(pixel(71, 382), 0x00FF00u) << "a full-height line";
    EXPECT_EQ(pixel(71, 418), 0x00FF00u);
    EXPECT_EQ(pixel(20, 400), 0u) << "left of the boxes";
    EXPECT_EQ(pixel(45, 375), 0u) << "above them";
    delete ProfilerRegion::gDrawGouraud;
    ProfilerRegion::gDrawGouraud = nullptr;
    ProfilerRegion::gViewport = nullptr;
}

}  // namespace
