// The tick timer on the stand-in's timer 1 and virtual clock.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>

#include "core/synctask.h"
#include "core/thread.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

namespace {

class TimerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        THREAD_init();
        TIMER_restore();
    }
    void TearDown() override { TIMER_restore(); }
};

struct Rate {
    int32_t hz;
    uint32_t select;
    uint32_t interval;
    int32_t actual;
};

TEST_F(TimerTest, RateSelectsTheClockAndIntervalAndTicksAtTheResultingRate) {
    const Rate rates[] = {
        {0, 2, 5760, 100},      {100, 2, 5760, 100},    {60, 2, 9600, 60},      {195, 2, 2954, 194},
        {196, 1, 47020, 196},   {1000, 1, 9216, 1000},  {3149, 1, 2927, 3148},  {3150, 0, 46811, 3150},
        {7000, 0, 21065, 7000}, {9, 2, 64000, 9},       {8, 2, 64000, 9},       {-5, 2, 64000, 9},
    };
    for (const Rate &r : rates) {
        SCOPED_TRACE(r.hz);
        EXPECT_EQ(TIMER_init(r.hz), r.actual);
        EXPECT_EQ(TIMER_getfrequency(), r.actual);
        EXPECT_EQ(KREG_read32(T1_COMP), r.interval);
        EXPECT_EQ(KREG_read32(T1_MODE) & 0x3FF, r.select | 0x180);
        // One second of virtual time counts exactly TIMERhz ticks.
        int32_t before = TIMER_gettick();
        VCLOCK_step(KERNEL_CPU_HZ);
        EXPECT_EQ(TIMER_gettick() - before, r.actual);
        TIMER_restore();
        before = TIMER_gettick();
        VCLOCK_step(KERNEL_CPU_HZ / 10);
        EXPECT_EQ(TIMER_gettick(), before);  // stopped
    }
}

TEST_F(TimerTest, ASecondInitKeepsTheFirstRate) {
    EXPECT_EQ(TIMER_init(0), 100);
    EXPECT_EQ(TIMER_init(60), 100);
    EXPECT_EQ(KREG_read32(T1_COMP), 5760u);
}

TEST_F(TimerTest, ALateTickIsTakenOffTheNextPeriod) {
    TIMER_init(100);
    const uint64_t period = VCLOCK_ms(10);
    uint64_t start = VCLOCK_now();
    int32_t before = TIMER_gettick();
    DIntr();
    VCLOCK_step(period + period / 2);  // the first tick comes due while masked
    EIntr();                           // and runs half a period late
    EXPECT_EQ(TIMER_gettick() - before, 1);
    EXPECT_EQ(KREG_read32(T1_COMP), 5760u / 2);
    VCLOCK_stepTo(start + 2 * period - 1);
    EXPECT_EQ(TIMER_gettick() - before, 1);
    VCLOCK_stepTo(start + 2 * period);  // the second on its original schedule
    EXPECT_EQ(TIMER_gettick() - before, 2);
    EXPECT_EQ(KREG_read32(T1_COMP), 5760u);
}

TEST_F(TimerTest, ResetClearsTicksButNotLibticks) {
    TIMER_init(100);
    KERNELENV_stepTicks(5);
    TIMER_elapsedticks();
    KERNELENV_stepTicks(3);
    EXPECT_EQ(TIMER_elapsedticks(), 3);
    EXPECT_EQ(TIMER_elapsedticks(), 0);
    int32_t lib = libticks;
    TIMER_reset();
    EXPECT_EQ(TIMER_gettick(), 0);
    EXPECT_EQ(libticks, lib);
    KERNELENV_stepTicks(2);
    EXPECT_EQ(TIMER_elapsedticks(), 2);  // counts from the reset
    EXPECT_EQ(libticks, lib + 2);
}

TEST_F(TimerTest, TimeoutsUseAWrappingDifference) {
    TIMER_init(100);
    TIMER_settimeout(0);
    EXPECT_EQ(TIMER_testtimeout(), 1);
    ticks = 0x7FFFFFF0;
    EXPECT_EQ(TIMER_settimeout(0x20), static_cast<int32_t>(0x80000010u));
    EXPECT_EQ(TIMER_testtimeout(), 0);
    KERNELENV_stepTicks(0x1F);
    EXPECT_EQ(TIMER_testtimeout(), 0);
    KERNELENV_stepTicks(1);
    EXPECT_EQ(TIMER_testtimeout(), 1);
    TIMER_reset();
}

int32_t runs = 0;
int32_t counttask(int32_t, int32_t) {
    runs++;
    return 0;
}

TEST_F(TimerTest, WaitsRunTheSynchronousTasks) {
    TIMER_init(100);
    SYNCTASK_init();
    SYNCTASK_add(counttask, 0, 0);
    runs = 0;
    int32_t start = TIMER_gettick();
    TIMER_waitticks(4);
    EXPECT_EQ(TIMER_gettick() - start, 4);
    EXPECT_EQ(runs, 4);
    TIMER_settimeout(3);
    EXPECT_EQ(TIMER_waittimeout(), 1);
    EXPECT_EQ(TIMER_gettick() - start, 7);
    EXPECT_EQ(runs, 7);
    SYNCTASK_init();
}

// The one test on the host's clock: a run tied to real time ticks at the
// configured rate, and the waiting processor leaves the host core idle.
// Only what a loaded machine cannot break is checked: the ticks never come
// early, and a waiter that sleeps uses a small part of the time it waits
// however long that is.
TEST_F(TimerTest, TiedToTheHostClockTicksAtTheRateWithoutBusyWaiting) {
    TIMER_init(100);
    // The host clock is read before the virtual clock is tied to it: the first
    // tick may fall due at once, so the 30 ticks span at least 29 periods from
    // the moment of tying, not from any later moment.
    auto t0 = std::chrono::steady_clock::now();
    VCLOCK_start(VCLOCK_HOST);
    rusage r0, r1;
    getrusage(RUSAGE_SELF, &r0);
    int32_t start = TIMER_gettick();
    TIMER_waitticks(30);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    getrusage(RUSAGE_SELF, &r1);
    VCLOCK_start(VCLOCK_MANUAL);
    EXPECT_EQ(TIMER_gettick() - start, 30);
    EXPECT_GE(ms, 290.0);
    double cpu = (r1.ru_utime.tv_sec - r0.ru_utime.tv_sec) * 1e3 + (r1.ru_utime.tv_usec - r0.ru_utime.tv_usec) / 1e3 +
                 (r1.ru_stime.tv_sec - r0.ru_stime.tv_sec) * 1e3 + (r1.ru_stime.tv_usec - r0.ru_stime.tv_usec) / 1e3;
    EXPECT_LT(cpu, ms / 2);
}

}  // namespace
