// Threads, mutexes and signals on the kernel stand-in.
#include "core/thread.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstring>
#include <iterator>
#include <string>
#include <thread>

#include "core/kova.h"
#include "platform/kernel/kernel.h"
#include "tests/support/kernelenv.h"

namespace {

std::string trace;
// The gate that test threads block on. It is created afresh for each test, so a set left over from
// one cannot release a thread in the next.
SIGNAL go;

class ThreadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        KERNELENV_start(100);
        trace.clear();
        ASSERT_EQ(SIGNAL_create(&go), 1);
    }
    void TearDown() override { SIGNAL_destroy(&go); }
    // Lets less urgent threads run by sleeping one tick.
    static void settle() { THREAD_yieldticks(1); }
};

void waitForGo(void *) { SIGNAL_wait(&go); }

// On the main thread nullptr and THREAD_SELF give the same answers. On another thread they differ,
// as notCurrent shows.
TEST_F(ThreadTest, TheMainThreadRunsAtPriority100) {
    EXPECT_EQ(THREAD_getpriority(nullptr), 100);
    EXPECT_EQ(THREAD_getpriority(THREAD_SELF), 100);
    EXPECT_EQ(THREAD_iscurrent(nullptr), 1);
    EXPECT_EQ(THREAD_iscurrent(THREAD_SELF), 1);
}

TEST_F(ThreadTest, PrioritiesOutside97To103Become100) {
    // Pairs of the priority asked for and the one given. A value out of range is not clamped to
    // the nearer end: 96 becomes 100, not 97.
    const int32_t cases[][2] = {{96, 100}, {97, 97}, {100, 100}, {103, 103}, {104, 100}, {0, 100}, {-1, 100}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c[0]);
        THREAD t{};
        ASSERT_EQ(THREAD_create(&t, waitForGo, nullptr, 0, c[0]), 1);
        EXPECT_EQ(std::memcmp(t.tag, "T2SP", 4), 0);
        EXPECT_GT(t.id, 0);
        EXPECT_EQ(THREAD_getpriority(&t), c[1]);
        EXPECT_EQ(THREAD_testexit(&t), 0);
        // A thread no more urgent than the main thread has not run yet. This sleep lets it reach
        // its wait, and the one after the set lets it finish.
        settle();
        SIGNAL_set(&go);
        settle();
        EXPECT_EQ(THREAD_testexit(&t), 1);
        EXPECT_EQ(THREAD_waitexit(&t, 0), 1);
        // A thread that has returned stays dormant and keeps its id until it is deleted.
        DeleteThread(t.id);
    }
}

void signalled(void *) {
    SIGNAL_wait(&go);
    trace += 'H';
}

// A lower number is more urgent. At 97 the new thread runs inside THREAD_create until it blocks,
// so the trace is still empty; SIGNAL_set then switches to it before returning, which puts H ahead
// of M.
TEST_F(ThreadTest, AThreadWokenByASignalRunsBeforeTheLessUrgentSetterGoesOn) {
    THREAD t{};
    THREAD_create(&t, signalled, nullptr, 0, 97);
    EXPECT_EQ(trace, "");
    SIGNAL_set(&go);
    trace += 'M';
    EXPECT_EQ(trace, "HM");
    DeleteThread(t.id);
}

int32_t wokeAt = 0;
void sleepThreeTicks(void *) {
    THREAD_yieldticks(3);
    wokeAt = TIMER_gettick();
}

TEST_F(ThreadTest, AThreadWokenByItsAlarmPreemptsTheBusyMainThread) {
    KERNELENV_stepTicks(1);  // start on a tick
    TIMER_reset();
    // Stays -1 if the thread never wakes.
    wokeAt = -1;
    THREAD t{};
    THREAD_create(&t, sleepThreeTicks, nullptr, 0, 97);
    // The main thread stays busy for 10 ticks, so a wake-up time of 2 shows that the sleeper did
    // not have to wait for it to finish.
    TIMER_waitticks(10);
    // 3 ticks of alarm units end just before the third tick.
    EXPECT_EQ(wokeAt, 2);
    EXPECT_EQ(THREAD_waitexit(&t, 0), 1);
    DeleteThread(t.id);
}

// Writes its letter before the yield and the same letter in lower case (ASCII + 32) after it. The
// argument points into the test's stack, so the thread must end before the test returns.
void yielder(void *arg) {
    char c = *static_cast<char *>(arg);
    trace += c;
    THREAD_yield(0);
    trace += static_cast<char>(c + 32);
}

TEST_F(ThreadTest, EqualPrioritiesRunInReadyOrderAndYieldRotates) {
    char a = 'A', b = 'B';
    THREAD ta{}, tb{};
    THREAD_createparam(&ta, yielder, &a, nullptr, 0, 100);
    THREAD_createparam(&tb, yielder, &b, nullptr, 0, 100);
    EXPECT_EQ(trace, "");  // created at the caller's priority: not run yet
    // Goes to the back of the queue: A runs and yields, B runs and yields, then the main thread is
    // next again. The second yield repeats the round with a and b.
    THREAD_yield(0);
    trace += '|';
    THREAD_yield(0);
    trace += '|';
    EXPECT_EQ(trace, "AB|ab|");
    EXPECT_EQ(THREAD_waitexit(&ta, 0), 1);
    EXPECT_EQ(THREAD_waitexit(&tb, 0), 1);
    DeleteThread(ta.id);
    DeleteThread(tb.id);
}

TEST_F(ThreadTest, YieldOfMillisecondsSleepsAtLeastOneTick) {
    uint64_t t0 = VCLOCK_now();
    THREAD_yield(1);  // 1 ms at 100 Hz is 0 ticks, raised to 1
    // A tick is 157.48 alarm units at this rate, cut to 157; two ticks are 314.96, cut to 314.
    EXPECT_EQ(VCLOCK_now() - t0, VCLOCK_alarmUnits(157));
    t0 = VCLOCK_now();
    THREAD_yield(20);
    EXPECT_EQ(VCLOCK_now() - t0, VCLOCK_alarmUnits(314));
}

TEST_F(ThreadTest, ALongSleepIsNotCutShortBySixteenBitAlarms) {
    // 500 ticks are 78,740 alarm units: more than one alarm holds.
    uint64_t t0 = VCLOCK_now();
    int32_t start = TIMER_gettick();
    THREAD_yieldticks(500);
    // The sleep takes two alarms, one of 65,535 units and one of the remaining 13,205, so each
    // part is converted to clock time on its own.
    EXPECT_EQ(VCLOCK_now() - t0, VCLOCK_alarmUnits(65535) + VCLOCK_alarmUnits(78740 - 65535));
    // One tick of slack, because the sleep need not start on a tick edge.
    EXPECT_GE(TIMER_gettick() - start, 499);
}

TEST_F(ThreadTest, AtHighRatesOneTickStillSleeps) {
    TIMER_restore();
    ASSERT_EQ(TIMER_init(20000), 19999);  // one tick is less than one alarm unit
    uint64_t t0 = VCLOCK_now();
    THREAD_yieldticks(1);
    // At 20,000 ticks a second a tick is about 0.79 units, which would be cut to 0; it is raised
    // to 1 so that the thread still sleeps.
    EXPECT_EQ(VCLOCK_now() - t0, VCLOCK_alarmUnits(1));
    SIGNAL s;
    SIGNAL_create(&s);
    EXPECT_EQ(SIGNAL_time(&s, 1), 0);
    SIGNAL_destroy(&s);
    // Puts back the rate of 100 that the fixture started with.
    TIMER_restore();
    TIMER_init(100);
}

std::string aborted;
// Keeps the first argument after the format, which must be a C string. Unlike a real abort it
// returns, so the caller carries on.
void captureAbort(const char *format, ...) {
    va_list args;
    va_start(args, format);
    aborted = va_arg(args, const char *);
    va_end(args);
}

TEST_F(ThreadTest, ARefusedWakeUpAlarmIsFatal) {
    std::vector<int32_t> alarms;
    // Takes alarms until the kernel refuses one, so the sleep below cannot get its own. Their
    // 60,000 units keep them from going off during the test.
    for (int32_t id; (id = SetAlarm(60000, [](int32_t, uint16_t, void *) {}, nullptr)) > 0;) alarms.push_back(id);
    ABORTHOOK old = KOVAabortmessage;
    KOVAabortmessage = captureAbort;
    THREAD_yieldticks(1);
    // The hook goes back before the check, and the alarms are released afterwards, since later
    // tests need both.
    KOVAabortmessage = old;
    EXPECT_EQ(aborted, "THREAD_yieldticks - ERROR SETTING WAKEUP ALARM.\n");
    for (int32_t id : alarms) ReleaseAlarm(id);
}

// Shared by the thread functions and the interrupt handler below, which take no argument for it.
MUTEX m;
void lockAndNote(void *) {
    MUTEX_lock(&m);
    trace += 'T';
    MUTEX_unlock(&m);
}
void unlockForeign(void *) {
    MUTEX_unlock(&m);
    trace += 'U';
}

TEST_F(ThreadTest, AMutexIsRecursiveForItsOwnerOnly) {
    EXPECT_EQ(MUTEX_create(&m), 0);
    MUTEX_lock(&m);
    MUTEX_lock(&m);
    EXPECT_EQ(m.owner, GetThreadId());
    EXPECT_EQ(m.count, 2);
    THREAD t{}, u{};
    THREAD_create(&t, lockAndNote, nullptr, 0, 97);  // runs at once and blocks
    // The first thread is already blocked on the mutex. This one does not own it, so its unlock is
    // ignored and it runs on to write U.
    THREAD_create(&u, unlockForeign, nullptr, 0, 97);
    EXPECT_EQ(trace, "U");
    EXPECT_EQ(m.owner, GetThreadId());  // the foreign unlock changed nothing
    EXPECT_EQ(m.count, 2);
    // Lowers the count from 2 to 1; the mutex is still owned, so the waiter stays blocked.
    MUTEX_unlock(&m);
    EXPECT_EQ(trace, "U");
    MUTEX_unlock(&m);  // the waiter takes it, runs and lets go
    EXPECT_EQ(trace, "UT");
    EXPECT_EQ(m.owner, 0);
    EXPECT_EQ(m.count, 0);
    DeleteThread(t.id);
    DeleteThread(u.id);
    MUTEX_destroy(&m);
}

// The mutex as an interrupt handler saw it, and how often it ran.
struct Seen {
    // The semaphore's count is 1 while the mutex is free and 0 while it is held, however deep the
    // nesting.
    int32_t owner, count, sema, runs;
} seen;
// Reads the semaphore's status without taking it, so looking does not disturb the mutex.
void noteMutex(void *) {
    SemaStatus status{};
    ReferSemaStatus(m.sema, &status);
    seen = Seen{m.owner, m.count, status.count, seen.runs + 1};
}

TEST_F(ThreadTest, AnInterruptDueBeforeALockStepRunsBeforeTheStepChangesTheMutex) {
    ASSERT_EQ(MUTEX_create(&m), 0);
    const int32_t me = GetThreadId();
    // Each step with the mutex as it is before the step: owned, depth and
    // the semaphore's count.
    const struct {
        void (*step)(MUTEX *);
        bool owned;
        // The second lock raises the depth from 1 to 2 but leaves the semaphore at 0, as the owner
        // does not take it again.
        int32_t count, sema;
    } steps[] = {
        {MUTEX_lock, false, 0, 1},
        {MUTEX_lock, true, 1, 0},
        {MUTEX_unlock, true, 2, 0},
        {MUTEX_unlock, true, 1, 0},
    };
    for (size_t i = 0; i < std::size(steps); i++) {
        SCOPED_TRACE(i);
        // The -1 values cannot be mistaken for a real state if the handler never runs.
        seen = Seen{-1, -1, -1, 0};
        // Due at once but not yet run: it waits for the step to enter the kernel. If the step
        // changed the owner or the count before that, the handler would see a half-made change.
        VCLOCK_schedule(VCLOCK_now(), noteMutex, nullptr);
        steps[i].step(&m);
        EXPECT_EQ(seen.runs, 1);
        EXPECT_EQ(seen.owner, steps[i].owned ? me : 0);
        EXPECT_EQ(seen.count, steps[i].count);
        EXPECT_EQ(seen.sema, steps[i].sema);
    }
    EXPECT_EQ(m.owner, 0);
    // The same for an interrupt posted by a host thread outside the virtual
    // processor between two locks.
    MUTEX_lock(&m);
    MUTEX_unlock(&m);
    seen = Seen{-1, -1, -1, 0};
    std::thread worker([] { VCLOCK_post(noteMutex, nullptr); });
    // Joining first makes sure that the interrupt is already posted when the lock begins.
    worker.join();
    MUTEX_lock(&m);
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.owner, 0);
    EXPECT_EQ(seen.sema, 1);
    MUTEX_unlock(&m);
    MUTEX_destroy(&m);
}

TEST_F(ThreadTest, SignalTimeReportsAnEarlierSetAtOnceAndATimeOutAfterTheTime) {
    SIGNAL s;
    ASSERT_EQ(SIGNAL_create(&s), 1);
    SIGNAL_set(&s);
    uint64_t t0 = VCLOCK_now();
    // The set came before the wait, so it is used up at once and no virtual time passes. That
    // keeps t0 valid for the time-out measured next.
    EXPECT_EQ(SIGNAL_time(&s, 10), 1);
    EXPECT_EQ(VCLOCK_now(), t0);
    EXPECT_EQ(s.waiting, 0);
    EXPECT_EQ(SIGNAL_time(&s, 10), 0);
    EXPECT_EQ(VCLOCK_now() - t0, VCLOCK_alarmUnits(1574));
    EXPECT_EQ(s.waiting, 0);
    // Beyond one alarm's 65,535 units.
    t0 = VCLOCK_now();
    EXPECT_EQ(SIGNAL_time(&s, 600), 0);
    // 600 ticks are 94,488 units, split into alarms of 65,535 and 28,953.
    EXPECT_EQ(VCLOCK_now() - t0, VCLOCK_alarmUnits(65535) + VCLOCK_alarmUnits(94488 - 65535));
    // The time-out itself must not be left behind as a pending signal.
    EXPECT_EQ(SIGNAL_test(&s), 0);
    SIGNAL_destroy(&s);
}

SIGNAL later;
// Three ticks are 472 units, well inside the 10 ticks that the main thread is ready to wait.
void setLater(void *) {
    THREAD_yieldticks(3);
    SIGNAL_set(&later);
}

TEST_F(ThreadTest, SignalTimeEndsEarlyOnAnEventAndCancelsItsAlarm) {
    SIGNAL_create(&later);
    THREAD t{};
    THREAD_create(&t, setLater, nullptr, 0, 97);
    uint64_t t0 = VCLOCK_now();
    EXPECT_EQ(SIGNAL_time(&later, 10), 1);
    EXPECT_EQ(VCLOCK_now() - t0, VCLOCK_alarmUnits(472));
    // Goes well past the end of the 10-tick time-out, so an alarm that was not cancelled would
    // have gone off by now.
    KERNELENV_stepTicks(20);
    EXPECT_EQ(SIGNAL_test(&later), 0);  // no signal left behind by the alarm
    DeleteThread(t.id);
    SIGNAL_destroy(&later);
}

TEST_F(ThreadTest, AnEventInTheSameInstantAsTheTimeOutLeavesNoStraySignal) {
    SIGNAL_create(&later);
    // Lands on the same instant as the 10-tick time-out (1,574 units). It runs as an interrupt, so
    // it signals the semaphore with the kernel's interrupt-side call.
    VCLOCK_schedule(VCLOCK_now() + VCLOCK_alarmUnits(1574), [](void *) { iSignalSema(later.sema); }, nullptr);
    // The event wins over the time-out. If both have signalled, the extra signal has to be used up
    // here, or the next test of the signal would wrongly report 1.
    EXPECT_EQ(SIGNAL_time(&later, 10), 1);
    EXPECT_EQ(SIGNAL_test(&later), 0);
    SIGNAL_destroy(&later);
}

TEST_F(ThreadTest, SignalTestConsumesOnlyAPendingSignal) {
    SIGNAL s;
    SIGNAL_create(&s);
    EXPECT_EQ(SIGNAL_test(&s), 0);
    SIGNAL_set(&s);
    SIGNAL_set(&s);  // sets do not add up
    EXPECT_EQ(SIGNAL_test(&s), 1);
    EXPECT_EQ(SIGNAL_test(&s), 0);
    SIGNAL_destroy(&s);
}

void returns(void *) {}
void exits(void *) { THREAD_exit(); }
void destroysItself(void *) {
    THREAD_destroy(THREAD_SELF);
    trace += 'X';  // not reached
}
// Writes 01 on any thread but the main one: nullptr does not match the caller there, THREAD_SELF
// does.
void notCurrent(void *) {
    trace += THREAD_iscurrent(nullptr) ? '1' : '0';
    trace += THREAD_iscurrent(THREAD_SELF) ? '1' : '0';
}

// THREAD_testexit gives 1 for both endings. THREAD_waitexit tells them apart: 1 for a thread that
// returned and is dormant, 0 for one that THREAD_exit deleted.
TEST_F(ThreadTest, ExitsAreToldApartFromDeletions) {
    THREAD a{}, b{}, c{}, d{};
    THREAD_create(&a, returns, nullptr, 0, 97);
    EXPECT_EQ(THREAD_testexit(&a), 1);
    EXPECT_EQ(THREAD_waitexit(&a, 0), 1);  // dormant
    THREAD_create(&b, exits, nullptr, 0, 97);
    EXPECT_EQ(THREAD_testexit(&b), 1);
    EXPECT_EQ(THREAD_waitexit(&b, 0), 0);  // deleted: status 0
    THREAD_create(&c, destroysItself, nullptr, 0, 97);
    EXPECT_EQ(ReferThreadStatus(c.id, nullptr), 0);
    THREAD_create(&d, notCurrent, nullptr, 0, 97);
    EXPECT_EQ(trace, "01");
    // The other two threads deleted themselves, so their ids are already gone.
    DeleteThread(a.id);
    DeleteThread(d.id);
}

TEST_F(ThreadTest, WaitExitGivesUpAfterItsTimeOutAndDestroyEndsTheThread) {
    THREAD t{};
    THREAD_create(&t, waitForGo, nullptr, 0, 100);
    int32_t start = TIMER_gettick();
    // Nobody sets the gate, so the wait runs its full 5 ticks. The result 0 also stands for a
    // deleted thread; THREAD_testexit separates the two.
    EXPECT_EQ(THREAD_waitexit(&t, 5), 0);
    EXPECT_EQ(TIMER_gettick() - start, 5);
    // Ends the thread while it is blocked and deletes it, so no DeleteThread follows.
    THREAD_destroy(&t);
    EXPECT_EQ(THREAD_testexit(&t), 1);
}

// THREAD_create would turn 90 into 100, but here the value is kept as given.
TEST_F(ThreadTest, SetPriorityTakesAnyValue) {
    EXPECT_EQ(THREAD_setpriority(THREAD_SELF, 90), 1);
    EXPECT_EQ(THREAD_getpriority(nullptr), 90);
    // Back to 100, the priority that the other tests expect of the main thread.
    THREAD_setpriority(nullptr, 100);
    EXPECT_EQ(THREAD_getpriority(THREAD_SELF), 100);
}

}  // namespace
