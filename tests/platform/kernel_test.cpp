// The kernel stand-in: one virtual processor with strict priorities, the
// virtual clock and its interrupts.
#include "platform/kernel/kernel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

std::string trace;

struct Worker {
    char name;
    int32_t sema;  // waited on once when not 0
};

void workerMain(void *arg) {
    auto *w = static_cast<Worker *>(arg);
    trace += w->name;
    if (w->sema) {
        WaitSema(w->sema);
        trace += static_cast<char>(w->name + 32);  // lower case after the wait
    }
}

int32_t startWorker(Worker *w, int32_t priority) {
    ThreadParam param{workerMain, nullptr, 0, nullptr, priority};
    int32_t tid = CreateThread(&param);
    EXPECT_GT(tid, 0);
    EXPECT_EQ(StartThread(tid, w), 0);
    return tid;
}

// Lets every less urgent ready thread run to its end or its next wait.
void letOthersRun(int32_t priority = 120) {
    int32_t old = ChangeThreadPriority(0, priority);
    ChangeThreadPriority(0, old);
}

void reap(int32_t tid) {
    EXPECT_EQ(ReferThreadStatus(tid, nullptr), THS_DORMANT);
    EXPECT_EQ(DeleteThread(tid), 0);
}

class KernelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        trace.clear();
        ChangeThreadPriority(0, 50);
    }
};

TEST_F(KernelTest, TheCallerIsAKernelThreadAndNoThreadHasIdZero) {
    EXPECT_GT(GetThreadId(), 0);
    ThreadStatus status;
    EXPECT_EQ(ReferThreadStatus(0, &status), THS_RUN);
    EXPECT_EQ(status.priority, 50);
    ThreadParam param{workerMain, nullptr, 0, nullptr, 60};
    int32_t tid = CreateThread(&param);
    EXPECT_GT(tid, 0);
    EXPECT_NE(tid, GetThreadId());
    EXPECT_EQ(ReferThreadStatus(tid, nullptr), THS_DORMANT);
    EXPECT_EQ(DeleteThread(tid), 0);
    EXPECT_EQ(ReferThreadStatus(tid, nullptr), 0);
    param.initPriority = 128;
    EXPECT_EQ(CreateThread(&param), 0);
}

TEST_F(KernelTest, AMoreUrgentThreadRunsAtOnceALessUrgentOneWhenTheCallerWaits) {
    Worker hi{'H', 0}, lo{'L', 0};
    int32_t l = startWorker(&lo, 60);
    trace += '1';
    int32_t h = startWorker(&hi, 40);
    trace += '2';
    letOthersRun();
    EXPECT_EQ(trace, "1H2L");
    reap(h);
    reap(l);
}

TEST_F(KernelTest, EqualPrioritiesRunInReadyOrderAndRotateOnRequest) {
    int32_t sema = CreateSema(0, 3);
    Worker a{'A', sema}, b{'B', sema}, c{'C', sema};
    int32_t ta = startWorker(&a, 50), tb = startWorker(&b, 50), tc = startWorker(&c, 50);
    EXPECT_EQ(trace, "");  // no time-slicing: the caller keeps running
    RotateThreadReadyQueue(50);
    EXPECT_EQ(trace, "ABC");
    SignalSema(sema);
    SignalSema(sema);
    SignalSema(sema);
    EXPECT_EQ(trace, "ABC");  // woken threads of equal priority wait their turn
    RotateThreadReadyQueue(50);
    EXPECT_EQ(trace, "ABCabc");
    reap(ta);
    reap(tb);
    reap(tc);
    DeleteSema(sema);
}

TEST_F(KernelTest, SignallingAMoreUrgentWaiterSwitchesToItBeforeTheSignalReturns) {
    int32_t sema = CreateSema(0, 1);
    Worker w{'W', sema};
    int32_t tid = startWorker(&w, 10);
    EXPECT_EQ(trace, "W");
    ThreadStatus status;
    EXPECT_EQ(ReferThreadStatus(tid, &status), THS_WAIT);
    EXPECT_EQ(status.waitType, TSW_SEMA);
    EXPECT_EQ(status.waitId, sema);
    SignalSema(sema);
    trace += '.';
    EXPECT_EQ(trace, "Ww.");
    reap(tid);
    DeleteSema(sema);
}

TEST_F(KernelTest, PollTakesAPendingSignalAndReportsZeroWhenNoneIs) {
    int32_t sema = CreateSema(0, 1);
    EXPECT_EQ(PollSema(sema), 0);
    SignalSema(sema);
    SignalSema(sema);  // the ceiling is 1
    EXPECT_EQ(PollSema(sema), sema);
    EXPECT_EQ(PollSema(sema), 0);
    EXPECT_EQ(PollSema(9999), -1);
    DeleteSema(sema);
    EXPECT_EQ(PollSema(sema), -1);
    EXPECT_EQ(CreateSema(2, 1), 0);
}

int32_t alarmsFired = 0;
void wakeSema(int32_t, uint16_t, void *arg) {
    alarmsFired++;
    iSignalSema(static_cast<int32_t>(reinterpret_cast<intptr_t>(arg)));
}

TEST_F(KernelTest, AnAlarmEndsAWaitAfterItsUnitsOfVirtualTime) {
    int32_t sema = CreateSema(0, 1);
    void *arg = reinterpret_cast<void *>(static_cast<intptr_t>(sema));
    alarmsFired = 0;
    uint64_t start = VCLOCK_now();
    EXPECT_GT(SetAlarm(15748, wakeSema, arg), 0);
    EXPECT_EQ(WaitSema(sema), sema);  // the idle processor jumps to the alarm
    EXPECT_EQ(VCLOCK_now() - start, uint64_t(KERNEL_CPU_HZ));
    EXPECT_EQ(alarmsFired, 1);

    int32_t id = SetAlarm(100, wakeSema, arg);
    EXPECT_EQ(ReleaseAlarm(id), 0);
    EXPECT_EQ(ReleaseAlarm(id), -1);
    id = SetAlarm(100, wakeSema, arg);
    VCLOCK_step(VCLOCK_alarmUnits(100));
    EXPECT_EQ(ReleaseAlarm(id), -1);  // fired: no cancel after the fact
    EXPECT_EQ(alarmsFired, 2);
    EXPECT_EQ(PollSema(sema), sema);
    EXPECT_EQ(SetAlarm(0, wakeSema, arg), -1);
    DeleteSema(sema);
}

void sleeper(void *) {
    SleepThread();
    trace += 'S';
}

void wakeThread(int32_t, uint16_t, void *arg) { iWakeupThread(static_cast<int32_t>(reinterpret_cast<intptr_t>(arg))); }

TEST_F(KernelTest, AnAlarmWakesASleeperThatPreemptsTheSteppingThread) {
    ThreadParam param{sleeper, nullptr, 0, nullptr, 20};
    int32_t tid = CreateThread(&param);
    StartThread(tid, nullptr);
    SetAlarm(10, wakeThread, reinterpret_cast<void *>(static_cast<intptr_t>(tid)));
    VCLOCK_step(VCLOCK_alarmUnits(10) - 1);
    EXPECT_EQ(trace, "");
    VCLOCK_step(1);
    trace += '.';
    EXPECT_EQ(trace, "S.");
    reap(tid);
}

TEST_F(KernelTest, WakeupsSentBeforeASleepAreCounted) {
    WakeupThread(GetThreadId());
    EXPECT_EQ(SleepThread(), GetThreadId());  // returns at once
    WakeupThread(GetThreadId());
    WakeupThread(GetThreadId());
    EXPECT_EQ(CancelWakeupThread(0), 2);
}

TEST_F(KernelTest, TerminatingAWaitingThreadMakesItDormantAndItCanRunAgain) {
    int32_t sema = CreateSema(0, 1);
    Worker w{'W', sema};
    int32_t tid = startWorker(&w, 10);
    EXPECT_EQ(TerminateThread(tid), 0);
    EXPECT_EQ(ReferThreadStatus(tid, nullptr), THS_DORMANT);
    SemaStatus ss;
    ReferSemaStatus(sema, &ss);
    EXPECT_EQ(ss.waitThreads, 0);
    SignalSema(sema);  // nobody waits any more: the count keeps it
    EXPECT_EQ(trace, "W");
    EXPECT_EQ(StartThread(tid, &w), 0);
    EXPECT_EQ(trace, "WWw");
    EXPECT_EQ(TerminateThread(GetThreadId()), -1);
    reap(tid);
    DeleteSema(sema);
}

// Host threads of this process, from the system's view of it.
int hostThreads() {
    FILE *f = std::fopen("/proc/self/status", "r");
    char line[128];
    int n = -1;
    while (f && std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "Threads: %d", &n) == 1) break;
    if (f) std::fclose(f);
    return n;
}

TEST_F(KernelTest, AThreadThatEndsGivesItsHostThreadBack) {
    // Terminated while waiting, ended by ExitThread, or terminated before it
    // first ran: a long run of each would otherwise exhaust the host.
    int32_t sema = CreateSema(0, 1);
    int before = hostThreads();
    ASSERT_GT(before, 0);
    for (int i = 0; i < 60; i++) {
        Worker waiting{'W', sema};
        int32_t tid = startWorker(&waiting, 10);
        EXPECT_EQ(TerminateThread(tid), 0);
        reap(tid);
        ThreadParam exiting{[](void *) { ExitThread(); }, nullptr, 0, nullptr, 10};
        tid = CreateThread(&exiting);
        EXPECT_EQ(StartThread(tid, nullptr), 0);
        reap(tid);
        Worker never{'N', 0};
        tid = startWorker(&never, 60);
        EXPECT_EQ(TerminateThread(tid), 0);
        reap(tid);
    }
    // Host threads end a moment after their kernel threads.
    for (int i = 0; i < 200 && hostThreads() > before + 3; i++) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_LE(hostThreads(), before + 3);
    EXPECT_EQ(trace.find('N'), std::string::npos);
    DeleteSema(sema);
}

int32_t ticksSeen = 0;
int32_t timerHandler(int32_t cause) {
    EXPECT_EQ(cause, INTC_TIM1);
    ticksSeen++;
    KREG_write32(T1_COUNT, 0);
    KREG_write32(T1_MODE, KREG_read32(T1_MODE) | T_MODE_EQUF);
    return 0;
}

TEST_F(KernelTest, TimerOneCountsItsClockAndInterruptsOnCompare) {
    // 576,000 counts a second, compare every 5,760: 100 a second.
    KREG_write32(T1_COUNT, 0);
    KREG_write32(T1_COMP, 5760);
    KREG_write32(T1_MODE, 2 | T_MODE_CUE | T_MODE_CMPE);
    int32_t handler = AddIntcHandler(INTC_TIM1, timerHandler, 0);
    ticksSeen = 0;
    VCLOCK_step(512 * 100);
    EXPECT_EQ(KREG_read32(T1_COUNT), 100u);
    EXPECT_EQ(ticksSeen, 0);  // the line is not enabled yet
    VCLOCK_step(512 * 5660);
    EXPECT_EQ(ticksSeen, 0);
    EXPECT_NE(KREG_read32(T1_MODE) & T_MODE_EQUF, 0u);
    EnableIntc(INTC_TIM1);  // the latched interrupt is delivered now
    EXPECT_EQ(ticksSeen, 1);
    EXPECT_EQ(KREG_read32(T1_MODE) & T_MODE_EQUF, 0u);
    VCLOCK_step(KERNEL_CPU_HZ);
    EXPECT_EQ(ticksSeen, 101);
    DisableIntc(INTC_TIM1);
    RemoveIntcHandler(INTC_TIM1, handler);
    KREG_write32(T1_MODE, 0);
    uint32_t frozen = KREG_read32(T1_COUNT);
    VCLOCK_step(100000);
    EXPECT_EQ(KREG_read32(T1_COUNT), frozen);
}

int32_t chainA(int32_t) {
    trace += 'a';
    return 0;
}
int32_t chainB(int32_t) {
    trace += 'b';
    return -1;
}

TEST_F(KernelTest, HandlerChainsRunHeadFirstAndStopAtANonZeroResult) {
    int32_t a = AddIntcHandler(INTC_VBLANK_START, chainA, -1);
    int32_t b = AddIntcHandler(INTC_VBLANK_START, chainB, 0);  // at the head
    EnableIntc(INTC_VBLANK_START);
    VCLOCK_schedule(VCLOCK_now() + 10, [](void *) { KERNEL_raiseIntc(INTC_VBLANK_START); }, nullptr);
    VCLOCK_step(10);
    EXPECT_EQ(trace, "b");
    RemoveIntcHandler(INTC_VBLANK_START, b);
    KERNEL_raiseIntc(INTC_VBLANK_START);
    GetThreadId();  // a kernel call: delivery point
    EXPECT_EQ(trace, "ba");
    DisableIntc(INTC_VBLANK_START);
    RemoveIntcHandler(INTC_VBLANK_START, a);
}

TEST_F(KernelTest, DeviceEventsRunAtTheirDueTimeInOrder) {
    uint64_t t0 = VCLOCK_now();
    static uint64_t seen[3];
    static int32_t n;
    n = 0;
    auto note = [](void *arg) {
        seen[n++] = VCLOCK_now();
        trace += *static_cast<const char *>(arg);
    };
    VCLOCK_schedule(t0 + 300, note, const_cast<char *>("c"));
    VCLOCK_schedule(t0 + 100, note, const_cast<char *>("a"));
    VCLOCK_schedule(t0 + 100, note, const_cast<char *>("b"));
    int32_t dropped = VCLOCK_schedule(t0 + 200, note, const_cast<char *>("x"));
    EXPECT_EQ(VCLOCK_cancel(dropped), 0);
    VCLOCK_step(1000);
    EXPECT_EQ(trace, "abc");
    EXPECT_EQ(seen[0], t0 + 100);
    EXPECT_EQ(seen[2], t0 + 300);
    EXPECT_EQ(VCLOCK_now(), t0 + 1000);
}

TEST_F(KernelTest, APostFromAHostWorkerWakesTheIdleProcessor) {
    int32_t sema = CreateSema(0, 1);
    static int32_t postedSema;
    postedSema = sema;
    std::thread worker([] { VCLOCK_post([](void *) { iSignalSema(postedSema); }, nullptr); });
    EXPECT_EQ(WaitSema(sema), sema);
    worker.join();
    DeleteSema(sema);
}

// Calls that change nothing that matters skip the kernel's lock; what they do
// must still count, and whatever another host thread did meanwhile must
// still be delivered at the next call.
TEST_F(KernelTest, CallsThatChangeNothingStillCountAndSeeOtherHostThreads) {
    int32_t sema = CreateSema(1, 2);
    ASSERT_GT(sema, 0);
    const int32_t me = GetThreadId();
    EXPECT_EQ(GetThreadId(), me);
    EXPECT_EQ(WaitSema(sema), sema);
    for (int i = 0; i < 3; i++) EXPECT_EQ(SignalSema(sema), sema);
    SemaStatus status{};
    ReferSemaStatus(sema, &status);
    EXPECT_EQ(status.count, 2);
    EXPECT_EQ(WaitSema(sema), sema);
    EXPECT_EQ(WaitSema(sema), sema);
    EXPECT_EQ(PollSema(sema), 0);

    static std::atomic<int> ran;
    ran = 0;
    GetThreadId();
    std::thread worker([] { VCLOCK_post([](void *) { ran++; }, nullptr); });
    worker.join();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(GetThreadId(), me);
    EXPECT_EQ(ran, 1);
    DeleteSema(sema);
}

TEST_F(KernelTest, MaskedInterruptsWaitForTheUnmask) {
    static int32_t ran;
    ran = 0;
    EXPECT_EQ(DIntr(), 1);
    VCLOCK_schedule(VCLOCK_now() + 5, [](void *) { ran++; }, nullptr);
    VCLOCK_step(10);
    GetThreadId();
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(EIntr(), 0);
    EXPECT_EQ(ran, 1);
}

TEST_F(KernelTest, TheCycleCounterRunsAtTheProcessorRate) {
    uint32_t c0 = CpuGetCycleCount();
    KREG_write32(T1_MODE, 0);
    VCLOCK_step(KERNEL_CPU_HZ / 2);
    EXPECT_EQ(CpuGetCycleCount() - c0, KERNEL_CPU_HZ / 2);
    FlushCache(0);
}

}  // namespace

namespace {

TEST_F(KernelTest, InHostModeTheCycleCounterStandsStillBetweenWaits) {
    VCLOCK_start(VCLOCK_HOST);
    const uint32_t before = CpuGetCycleCount();
    // Host time passes and other kernel calls are made, but nothing waits.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
    while (std::chrono::steady_clock::now() < until) GetThreadId();
    EXPECT_EQ(CpuGetCycleCount(), before);
    EXPECT_GT(VCLOCK_now(), before);

    static std::atomic<int32_t> woke;
    woke = 0;
    const uint64_t due = VCLOCK_now() + KERNEL_CPU_HZ / 1000;
    VCLOCK_schedule(due, [](void *) { woke = 1; }, nullptr);
    while (!woke) KERNEL_spin();
    EXPECT_GE(CpuGetCycleCount(), static_cast<uint32_t>(due));
    VCLOCK_start(VCLOCK_MANUAL);
}

// A failed output is told once per file, and the run then ends with a
// failed status whichever way it ends; a non-zero status it gives stays.
TEST(KernelOutputs, AFailedOutputFailsTheRunHoweverItEnds) {
    EXPECT_EQ(KERNEL_outputsfailed(), 0);
    EXPECT_EQ(KERNEL_outputfailed("a.log"), 1);
    EXPECT_EQ(KERNEL_outputfailed("a.log"), 0);
    EXPECT_EQ(KERNEL_outputfailed("b.wav"), 1);
    EXPECT_EQ(KERNEL_outputsfailed(), 1);
    KERNEL_forgetoutputs();
    EXPECT_EQ(KERNEL_outputsfailed(), 0);

    EXPECT_EXIT((KERNEL_outputfailed("a.log"), KERNEL_exit(0)), testing::ExitedWithCode(1), "");
    EXPECT_EXIT((KERNEL_outputfailed("a.log"), std::exit(0)), testing::ExitedWithCode(1), "");
    EXPECT_EXIT((KERNEL_outputfailed("a.log"), KERNEL_exit(3)), testing::ExitedWithCode(3), "");
    EXPECT_EXIT(KERNEL_exit(0), testing::ExitedWithCode(0), "");
}

// The standard output and error are results too: one the host could not
// take (a full disc) fails the run, and the output's failure is told.
TEST(KernelOutputs, AnUnwritableStandardOutputFailsTheRun) {
    const auto printToAFullDisc = [](bool kernelExit) {
        KERNEL_atexit([] {});  // as the game, which always has an exit hook
        if (!std::freopen("/dev/full", "w", stdout)) std::_Exit(9);
        std::printf("FINAL SCORE 1 - 0\n");
        if (kernelExit) KERNEL_exit(0);
        std::exit(0);
    };
    EXPECT_EXIT(printToAFullDisc(true), testing::ExitedWithCode(1), "^cannot write the standard output\n$");
    EXPECT_EXIT(printToAFullDisc(false), testing::ExitedWithCode(1), "^cannot write the standard output\n$");
    // The error stream cannot tell its own failure; the status still does.
    const auto tellAFullDisc = [] {
        KERNEL_atexit([] {});
        if (!std::freopen("/dev/full", "w", stderr)) std::_Exit(9);
        std::fputs("FRAMES flipped 1 blanks 1 missed 0\n", stderr);
        KERNEL_exit(0);
    };
    EXPECT_EXIT(tellAFullDisc(), testing::ExitedWithCode(1), "");
}

}  // namespace
