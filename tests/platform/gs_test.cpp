// Display timing stand-in: paced vertical-blank waits on the virtual clock in
// both video modes, and the unpaced mode.
#include "platform/gs/gs.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

namespace {

struct ModeRow {
    int32_t mode;
    uint64_t blanks;   // this many blanks ...
    uint64_t seconds;  // ... take exactly this long
};

TEST(GsSyncV, PacedWaitsEndExactlyOnTheModesBlanks) {
    KERNELENV_start();
    const ModeRow rows[] = {{GS_MODE_PAL, 50, 1}, {GS_MODE_NTSC, 60000, 1001}};
    for (const ModeRow &r : rows) {
        GS_setVideoMode(r.mode);
        GS_setPaced(1);
        EXPECT_EQ(GS_vblankTime(r.blanks), r.seconds * KERNEL_CPU_HZ) << r.mode;
        // Each wait ends on the first blank after the time it started.
        sceGsSyncV(0);
        uint64_t previous = VCLOCK_now();
        for (int32_t i = 0; i < 120; ++i) {
            const uint32_t count = GS_getVBlankCount();
            const int32_t field = sceGsSyncV(0);
            const uint64_t now = VCLOCK_now();
            EXPECT_EQ(GS_getVBlankCount(), count + 1);
            EXPECT_EQ(field, static_cast<int32_t>((count + 1) & 1u));
            const uint64_t gap = now - previous;
            const uint64_t nominal = GS_vblankTime(1000) / 1000;
            EXPECT_TRUE(gap == nominal || gap == nominal + 1) << r.mode << " gap " << gap;
            previous = now;
        }
        // Partway into a blank period the wait ends at that period's blank.
        VCLOCK_step(1000);
        const uint64_t start = VCLOCK_now();
        sceGsSyncV(0);
        EXPECT_GT(VCLOCK_now(), start);
        EXPECT_LE(VCLOCK_now() - start, GS_vblankTime(1000) / 1000 + 1);
    }
    EXPECT_FLOAT_EQ(GS_getRefreshRate(), 59.94f);
    GS_setVideoMode(GS_MODE_PAL);
    EXPECT_FLOAT_EQ(GS_getRefreshRate(), 50.0f);
    GS_setVideoMode(GS_MODE_NTSC);
}

TEST(GsSyncV, UnpacedLeavesHostTimeAndStepsOneBlankPerWait) {
    KERNELENV_start();
    GS_setVideoMode(GS_MODE_PAL);
    VCLOCK_start(VCLOCK_HOST);
    GS_setPaced(0);
    const auto hostStart = std::chrono::steady_clock::now();
    sceGsSyncV(0);
    EXPECT_EQ(VCLOCK_mode(), VCLOCK_MANUAL);
    const uint64_t start = VCLOCK_now();
    for (int32_t i = 0; i < 500; ++i) sceGsSyncV(0);  // ten seconds of blanks
    EXPECT_EQ(VCLOCK_now() - start, 10ull * KERNEL_CPU_HZ);
    EXPECT_LT(std::chrono::steady_clock::now() - hostStart, std::chrono::seconds(5));
    EXPECT_EQ(GS_isPaced(), 0);
    GS_setPaced(1);
    GS_setVideoMode(GS_MODE_NTSC);
}

}  // namespace
