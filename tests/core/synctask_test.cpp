// Synchronous tasks scheduled on libticks, stepped on the virtual clock.
#include "core/synctask.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/thread.h"
#include "tests/support/kernelenv.h"

namespace {

struct Call {
    int32_t tick;
    int32_t lateness;
};
std::vector<Call> calls;

// Returns 0, so this task adds no bits to the result of SYNCTASK_run.
int32_t record(int32_t, int32_t lateness) {
    calls.push_back({libticks, lateness});
    return 0;
}

// The task table outlives a test, so it is emptied before and after each one, and no task leaks
// into the next.
class SynctaskTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KERNELENV_start(100);
        SYNCTASK_init();
        calls.clear();
    }
    void TearDown() override { SYNCTASK_init(); }
};

TEST_F(SynctaskTest, PeriodsDecideHowOftenATaskRuns) {
    struct Case {
        int32_t period;
        int32_t delay;
        // More than one run per tick tells period 0 from period -1: 3 runs on each of 4 ticks give
        // 4 calls for the first and 12 for the second.
        int32_t runsPerTick;
        int32_t ticks;
        size_t expected;
    };
    const Case cases[] = {
        {0, 0, 3, 4, 4},   // every tick, once per tick however often run
        {-1, 0, 3, 4, 12},  // every run
        {2, 0, 1, 6, 3},   // every other tick
        {0, 3, 1, 6, 3},   // first due after the delay
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        SYNCTASK_init();
        calls.clear();
        SYNCTASK_add(record, c.period, c.delay);
        // Runs come before the step, so tick 0 counts: period 2 is called at ticks 0, 2 and 4, and
        // a delay of 3 gives ticks 3, 4 and 5.
        for (int32_t t = 0; t < c.ticks; t++) {
            for (int32_t r = 0; r < c.runsPerTick; r++) SYNCTASK_run(0);
            KERNELENV_stepTicks(1);
        }
        EXPECT_EQ(calls.size(), c.expected);
        if (c.period >= 0) {
            EXPECT_EQ(calls.back().lateness, 0);
        }
    }
}

// Moves the clock inside the call, so a schedule counted from the call's start differs from one
// counted from its end.
int32_t lateTask(int32_t, int32_t lateness) {
    calls.push_back({libticks, lateness});
    KERNELENV_stepTicks(2);  // the call itself takes two ticks
    return 0x10;
}

TEST_F(SynctaskTest, ALateTaskRunsOnceAndIsNextDueAPeriodAfterItsCallEnded) {
    SYNCTASK_add(lateTask, 4, 0);
    int32_t added = libticks;
    KERNELENV_stepTicks(5);
    EXPECT_EQ(SYNCTASK_run(0), 0x10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].lateness, 5);
    EXPECT_EQ(libticks, added + 7);
    // Due at 0, called at 5 and finished at 7, the task is next due at 7 + 4 = 11. At tick 10 it
    // must stay quiet; counted from the call's start it would have been due at 9.
    KERNELENV_stepTicks(3);
    EXPECT_EQ(SYNCTASK_run(0), 0);
    KERNELENV_stepTicks(1);
    EXPECT_EQ(SYNCTASK_run(0), 0x10);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].lateness, 0);
}

int32_t depth = 0;
int32_t reentrant(int32_t, int32_t) {
    depth++;
    // Stores the nesting depth in the lateness field; the outermost call logs 1.
    calls.push_back({libticks, depth});
    SYNCTASK_run(0);
    depth--;
    return 0;
}

TEST_F(SynctaskTest, ARunningTaskIsNotRunAgainFromInsideItself) {
    SYNCTASK_add(reentrant, -1, 0);
    SYNCTASK_add(record, -1, 0);
    SYNCTASK_run(0);
    ASSERT_EQ(calls.size(), 3u);  // reentrant, record from inside, record
    EXPECT_EQ(calls[0].lateness, 1);
}

// Each N makes a distinct function, which matters because tasks are found by their function. The
// call logs N in the tick field.
template <int N>
int32_t numbered(int32_t, int32_t) {
    calls.push_back({N, 0});
    return 1 << (N % 31);
}

template <int... N>
void addAll(std::integer_sequence<int, N...>) {
    (SYNCTASK_add(numbered<N>, -1, 0), ...);
}

TEST_F(SynctaskTest, SixteenTasksFitAndASeventeenthIsIgnored) {
    addAll(std::make_integer_sequence<int, 17>{});
    // Tasks 0 to 15 set bits 0 to 15; a seventeenth task would have set bit 16 as well.
    EXPECT_EQ(SYNCTASK_run(0), 0xFFFF);
    ASSERT_EQ(calls.size(), 16u);
    EXPECT_EQ(calls[15].tick, 15);
    SYNCTASK_del(numbered<3>);
    SYNCTASK_add(numbered<16>, -1, 0);  // takes the freed slot
    calls.clear();
    SYNCTASK_run(0);
    ASSERT_EQ(calls.size(), 16u);
    EXPECT_EQ(calls[3].tick, 16);
}

TEST_F(SynctaskTest, AddingATaskAgainReschedulesItsOneSlot) {
    SYNCTASK_add(record, 10, 10);
    SYNCTASK_add(record, 2, 1);
    // Steps before running, so the runs fall on ticks 1 to 6, all before the first add's delay of
    // 10 is over.
    for (int32_t t = 0; t < 6; t++) {
        KERNELENV_stepTicks(1);
        SYNCTASK_run(0);
    }
    EXPECT_EQ(calls.size(), 3u);  // ticks 1, 3 and 5: one slot, the new period
}

TEST_F(SynctaskTest, TheScheduleIgnoresATimerReset) {
    SYNCTASK_add(record, 3, 0);
    SYNCTASK_run(0);
    // The next call is due 3 ticks after the first. The reset must not move that: 2 ticks later
    // nothing runs, 3 ticks later it does.
    TIMER_reset();
    KERNELENV_stepTicks(2);
    SYNCTASK_run(0);
    EXPECT_EQ(calls.size(), 1u);
    KERNELENV_stepTicks(1);
    SYNCTASK_run(0);
    EXPECT_EQ(calls.size(), 2u);
}

int32_t replaced(int32_t, int32_t) {
    calls.push_back({libticks, -1});
    return 0;
}
// Frees its own slot while it is still running and gives it to another task. When it returns,
// SYNCTASK_run must not write the old task's next due tick there, or the new task would lose its
// delay of 4.
int32_t replacesItself(int32_t, int32_t) {
    SYNCTASK_del(replacesItself);
    SYNCTASK_add(replaced, 10, 4);
    return 0;
}

TEST_F(SynctaskTest, ATaskThatHandsItsSlotToAnotherLeavesThatTasksSchedule) {
    SYNCTASK_add(replacesItself, 0, 0);
    SYNCTASK_run(0);
    int32_t start = libticks;
    KERNELENV_stepTicks(3);
    SYNCTASK_run(0);
    EXPECT_TRUE(calls.empty());
    KERNELENV_stepTicks(1);
    SYNCTASK_run(0);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].tick, start + 4);
}

// Logs two calls and returns 0 for them, then returns 7 without logging. It counts on calls being
// empty at the start.
int32_t stopAfterTwo(int32_t, int32_t) { return calls.size() >= 2 ? 7 : (calls.push_back({libticks, 0}), 0); }

TEST_F(SynctaskTest, AbortableWaitEndsOnANonZeroRunOrWhenTheTimeIsUp) {
    SYNCTASK_add(stopAfterTwo, 0, 0);
    int32_t start = TIMER_gettick();
    // The runs at ticks 0 and 1 return 0 and the one at tick 2 returns 7, which ends the wait 8
    // ticks early.
    EXPECT_EQ(abortablewait(10), 7);
    EXPECT_EQ(TIMER_gettick() - start, 2);
    SYNCTASK_init();
    start = TIMER_gettick();
    EXPECT_EQ(abortablewait(4), 0);
    EXPECT_EQ(TIMER_gettick() - start, 4);
}

}  // namespace
