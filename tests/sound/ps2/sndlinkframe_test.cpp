// The driver thread: one frame per frame request on the virtual clock, with
// equal stamps and the server's ticks; frames held off by the critical
// section collapse into one; the frame size follows the mixer rate; mono
// output sends two equal planes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "core/calllog.h"
#include "platform/kernel/kernel.h"
#include "platform/snddrv/snddrv.h"
#include "sound/mix/sndmix.h"
#include "sound/ps2/snddrvlink.h"
#include "tests/sound/cmn/sndfixture.h"

namespace {

using sndtest::heap;
using sndtest::HEAPBYTES;

class SndLinkFrame : public sndtest::Running {};

// A recording encoder in the library's DTS hooks, for the link's side of
// the encoder: the memory it asks for and the frames it is given.
enum { FAKE_WORK = 256, FAKE_SCRATCH = 1024 };
struct RecordingEncoder {
    RecordingEncoder() {
        sndgs.dtsquerymemsize = [](int32_t mode, int32_t quality, int32_t *work, int32_t *scratch) {
            CALLLOG_add("DTS_querymemsize(%d,%d)", static_cast<int>(mode), static_cast<int>(quality));
            *work = FAKE_WORK;
            *scratch = FAKE_SCRATCH;
            return 0;
        };
        sndgs.dtsinit = [](int32_t mode, int32_t quality, void *work) {
            CALLLOG_add("DTS_init(%d,%d,%s)", static_cast<int>(mode), static_cast<int>(quality), work ? "work" : "none");
            return 0;
        };
        sndgs.dtsencode = [](const int16_t *const *, uint8_t *, void *) {
            CALLLOG_tally("DTS_encode");
            return 0;
        };
    }
    ~RecordingEncoder() {
        sndgs.dtsquerymemsize = nullptr;
        sndgs.dtsinit = nullptr;
        sndgs.dtsencode = nullptr;
    }
};

void stepFrames(int32_t n) { VCLOCK_step(static_cast<uint64_t>(n) * SNDDRV_FRAME_CYCLES); }

TEST_F(SndLinkFrame, EachFrameRequestRunsOneFrameWithEqualStamps) {
    for (const int32_t n : {1, 5, 94}) {
        SCOPED_TRACE(n);
        const uint32_t frames = sndgs.frames, driver = SNDDRV_framecount();
        stepFrames(n);
        EXPECT_EQ(SNDDRV_framecount() - driver, static_cast<uint32_t>(n));
        EXPECT_EQ(sndgs.frames - frames, static_cast<uint32_t>(n));
        EXPECT_EQ(SNDDRV_rd32(snddrv.headstamp), sndgs.frames);
        EXPECT_EQ(SNDDRV_rd32(snddrv.tailstamp), sndgs.frames);
        EXPECT_EQ(sndgs.ticks, sndgs.frames * 100 / 94 + 1);
    }
    EXPECT_EQ(sndgs.missedframes, 0);
}

TEST_F(SndLinkFrame, TheFrameHooksRunAroundEachFrame) {
    // The pre-frame hook sees the frame counter before the timer service
    // advances it; the post-frame hook after the stamps were written.
    static std::vector<uint32_t> seen;
    seen.clear();
    sndgs.preframe = [] { seen.push_back(sndgs.frames); };
    sndgs.postframe = [] { seen.push_back(SNDDRV_rd32(snddrv.headstamp) | 0x80000000u); };
    const uint32_t frames = sndgs.frames;
    stepFrames(2);
    sndgs.preframe = sndgs.postframe = nullptr;
    stepFrames(1);
    EXPECT_EQ(seen, (std::vector<uint32_t>{frames, (frames + 1) | 0x80000000u, frames + 1, (frames + 2) | 0x80000000u}));
}

TEST_F(SndLinkFrame, RequestsWhileTheGameHoldsTheCriticalSectionCollapseIntoOne) {
    stepFrames(3);
    const uint32_t frames = sndgs.frames, ticks = sndgs.ticks, driver = SNDDRV_framecount();
    SNDSYS_entercritical();
    stepFrames(10);
    EXPECT_EQ(sndgs.frames, frames);  // the driver thread waits for the lock
    EXPECT_EQ(sndgs.ticks, ticks);
    SNDSYS_leavecritical();
    // The frame that waited, then the one request still pending: the other
    // eight are never made up.
    EXPECT_EQ(SNDDRV_framecount() - driver, 10u);
    EXPECT_EQ(sndgs.frames, frames + 2);
    EXPECT_EQ(sndgs.ticks, (frames + 2) * 100 / 94 + 1);
}

TEST(SndLinkStop, ShutDownServesTenTicksThenStopsTheFramesAndTheThread) {
    KERNELENV_start(100);
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    int32_t services = 0;
    static int32_t *count;
    count = &services;
    iSNDserveraddclient([] { ++*count; });
    SNDSYS_entercritical();  // a shut-down from inside the critical section
    const uint32_t ticks = sndgs.ticks;
    const int32_t thread = snddrv.thread;
    EXPECT_GE(SNDSYS_restore(), 0);
    EXPECT_GE(sndgs.ticks - ticks, 10u);
    EXPECT_LE(sndgs.ticks - ticks, 12u);
    EXPECT_GT(services, 0);
    EXPECT_EQ(SNDDRV_running(), 0);
    EXPECT_EQ(ReferThreadStatus(thread, nullptr), 0);  // deleted
    const uint32_t frames = sndgs.frames, driver = SNDDRV_framecount();
    VCLOCK_step(10 * SNDDRV_FRAME_CYCLES);
    EXPECT_EQ(sndgs.frames, frames);
    EXPECT_EQ(SNDDRV_framecount(), driver);
}

TEST(SndLinkRate, TheFrameFollowsTheMixerRateAndMonoSendsTwoEqualPlanes) {
    KERNELENV_start(100);
    const struct {
        uint16_t rate;
        uint8_t channels;
        int32_t samples, planes;
    } cases[] = {{24000, 2, 256, 2}, {36000, 2, 384, 2}, {48000, 1, 512, 2}, {24000, 1, 256, 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz, " << int(c.channels) << " channels");
        SNDSYSOPTS o;
        SNDSYS_getopts(&o);
        o.set.mixrate = c.rate;
        o.set.channels = c.channels;
        // No software mixer writes the planes: the test's own samples travel.
        for (uint16_t &k : o.set.classes) k = static_cast<uint16_t>(k & ~SNDCLASS_MIXER);
        SNDSYS_setopts(&o);
        ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
        EXPECT_EQ(snddrv.framesize, c.samples);
        EXPECT_EQ(snddrv.planecount, c.planes);
        const uint8_t *pcm = reinterpret_cast<const uint8_t *>(snddrv.planes[0]) - 16;
        EXPECT_EQ(SNDDRV_rd32(pcm), 1u);
        EXPECT_EQ(pcm[4] | pcm[5] << 8, c.planes * c.samples * 2);

        // A second of frames is still 93.75 of them.
        for (int32_t i = 0; i < c.samples; i++) snddrv.planes[0][i] = static_cast<int16_t>(i * 7 - 900);
        GetThreadId();  // the first request, answered at once
        const uint32_t frames = sndgs.frames;
        VCLOCK_step(4 * uint64_t{KERNEL_CPU_HZ});
        EXPECT_EQ(sndgs.frames - frames, 375u);
        const bool equal = std::memcmp(snddrv.planes[0], snddrv.planes[1], static_cast<size_t>(c.samples) * 2) == 0;
        EXPECT_EQ(equal, c.channels == 1);
        EXPECT_GE(SNDSYS_restore(), 0);
    }
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    o.set.mixrate = 48000;
    o.set.channels = 2;
    SNDSYS_setopts(&o);
}

TEST(SndLinkRate, DtsOutputEncodesEveryFrameIntoTheBurstBlock) {
    const RecordingEncoder encoder;
    KERNELENV_start(100);
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    o.set.format = SNDFORMAT_DTS;
    o.set.channels = 5;
    SNDSYS_setopts(&o);
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    // Five channels and the LFE: six planes, then the burst.
    EXPECT_EQ(snddrv.planecount, 6);
    ASSERT_NE(snddrv.dtsframe, nullptr);
    EXPECT_EQ(SNDDRV_rd32(snddrv.dtsframe - 16), 4u);
    EXPECT_EQ(snddrv.dtsframe, reinterpret_cast<uint8_t *>(snddrv.planes[0]) + 6 * 512 * 2 + 16);
    EXPECT_EQ(SNDDRV_rd32(snddrv.tagbuf + 8), 704u + 16 + 6144 + 16 + 2048 + 32);
    ASSERT_NE(snddrv.capture, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(snddrv.capture) % 64, 0u);
    EXPECT_EQ(snddrv.dtsinput[1], reinterpret_cast<const int16_t *>(snddrv.capture + 0x1000));
    EXPECT_NE(SNDDRV_rd32(SNDDRVI_sendarea() + 8), 0u);  // the capture buffers' address
    GetThreadId();
    CALLLOG_clear();
    VCLOCK_step(8 * SNDDRV_FRAME_CYCLES);
    EXPECT_EQ(CALLLOG_tallyOf("DTS_encode"), 8);
    EXPECT_GE(SNDSYS_restore(), 0);
    o.set.format = SNDFORMAT_PCM;
    o.set.channels = 2;
    o.set.hwvoices = 48;
    SNDSYS_setopts(&o);
}

TEST(SndLinkRate, AFrameGivesTheGameItsFastMemoryBack) {
    // The mixer keeps buffers in the fast memory it is given; the game's
    // bytes there are the same after every frame.
    alignas(16) static uint8_t fast[16384];
    KERNELENV_start(100);
    SNDSYSOPTS o;
    SNDSYS_getopts(&o);
    const SNDSETTINGS before = o.set;
    o.set.classcount = 1;
    o.set.classes[0] = SNDCLASS_MIXER | SNDCLASS_PLAIN;
    o.set.fastmem = fast;
    o.set.fastmemsize = sizeof fast;
    SNDSYS_setopts(&o);
    ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
    EXPECT_GT(MIX_fastbytes(), 0u);
    EXPECT_EQ(snddrv.fastbytes, MIX_fastbytes());
    for (size_t i = 0; i < sizeof fast; i++) fast[i] = static_cast<uint8_t>(i * 7 + 1);
    GetThreadId();
    VCLOCK_step(3 * SNDDRV_FRAME_CYCLES);
    bool same = true;
    for (size_t i = 0; i < sizeof fast; i++) same &= fast[i] == static_cast<uint8_t>(i * 7 + 1);
    EXPECT_TRUE(same);
    EXPECT_GE(SNDSYS_restore(), 0);
    o.set = before;
    SNDSYS_setopts(&o);
}

TEST(SndLinkRate, TheEncodersScratchGoesToFastMemoryWhenItFits) {
    const RecordingEncoder encoder;
    static uint8_t fast[2048];
    const struct {
        int32_t channels;
        uint32_t fastbytes;  // 0: no fast memory
        const char *query, *init;
        bool inFast;
    } cases[] = {
        {5, 0, "DTS_querymemsize(2,40)", "DTS_init(2,40,work)", false},
        {4, 0, "DTS_querymemsize(1,40)", "DTS_init(1,40,work)", false},
        {5, FAKE_SCRATCH, "DTS_querymemsize(2,40)", "DTS_init(2,40,work)", true},
        {5, FAKE_SCRATCH - 1, "DTS_querymemsize(2,40)", "DTS_init(2,40,work)", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.channels << " channels, " << c.fastbytes << " fast bytes");
        KERNELENV_start(100);
        SNDSYSOPTS o;
        SNDSYS_getopts(&o);
        o.set.format = SNDFORMAT_DTS;
        o.set.channels = static_cast<uint8_t>(c.channels);
        o.set.dtsparam = 40;
        o.set.fastmem = c.fastbytes ? fast : nullptr;
        o.set.fastmemsize = c.fastbytes;
        SNDSYS_setopts(&o);
        CALLLOG_clear();
        ASSERT_EQ(SNDSYSI_init(heap, HEAPBYTES), 0);
        EXPECT_EQ(CALLLOG_countOf(c.query), 1);
        EXPECT_EQ(CALLLOG_countOf(c.init), 1);
        ASSERT_NE(snddrv.dtswork, nullptr);
        if (c.inFast) { EXPECT_EQ(snddrv.dtsscratch, fast); }
        else EXPECT_EQ(snddrv.dtsscratch, static_cast<uint8_t *>(snddrv.dtswork) + FAKE_WORK);
        EXPECT_EQ(snddrv.fastbytes, c.inFast ? static_cast<uint32_t>(FAKE_SCRATCH) : 0u);
        EXPECT_GE(SNDSYS_restore(), 0);
        EXPECT_EQ(snddrv.dtswork, nullptr);
        o.set.format = SNDFORMAT_PCM;
        o.set.channels = 2;
        o.set.hwvoices = 48;
        o.set.fastmem = nullptr;
        o.set.fastmemsize = 0;
        SNDSYS_setopts(&o);
    }
}

}  // namespace
