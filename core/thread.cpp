// Threads, recursive mutexes and two-state signals over the kernel's threads,
// semaphores and alarms.
#include "core/thread.h"

#include <cstring>

#include "core/kova.h"
#include "platform/kernel/kernel.h"
#include "platform/kernel/klock.h"

namespace {

constexpr int32_t THREAD_MAINPRIORITY = 100;
constexpr int32_t THREAD_MINPRIORITY = 97;
constexpr int32_t THREAD_MAXPRIORITY = 103;
constexpr uint32_t ALARM_MAXUNITS = 0xFFFF;

THREAD mainthread;

// Kernel id named by a thread record: -1 is the caller (0 to the kernel),
// null the main thread where the caller allows it.
int32_t threadid(const THREAD *thread, bool nullIsMain) {
    if (thread == THREAD_SELF) return 0;
    if (!thread) return nullIsMain ? mainthread.id : 0;
    return thread->id;
}

// Alarm units (1/15748 s) of n ticks, in single precision as the kernel
// counts them.  The total may exceed one alarm's 16 bits; waits arm
// successive alarms of at most 65535 units, and of at least one, so that no
// wait wraps short or truncates to nothing.
uint32_t alarmunits(int32_t n) {
    float units = (static_cast<float>(n) / static_cast<float>(TIMERhz)) * 15748.0f;
    if (!(units >= 1.0f)) return 1;  // also a rate of 0 or a NaN
    if (units >= 4294967040.0f) return 0xFFFFFF00u;
    return static_cast<uint32_t>(units);
}

uint16_t alarmchunk(uint32_t *remaining) {
    uint32_t chunk = *remaining > ALARM_MAXUNITS ? ALARM_MAXUNITS : *remaining;
    *remaining -= chunk;
    return static_cast<uint16_t>(chunk);
}

void alarmhandler(int32_t, uint16_t, void *arg) { iWakeupThread(static_cast<int32_t>(reinterpret_cast<intptr_t>(arg))); }

void SIGNAL_timeout_alarmhandler(int32_t, uint16_t, void *arg) {
    SIGNAL *signal = static_cast<SIGNAL *>(arg);
    signal->waiting = 0;
    iSignalSema(signal->sema);
}

}  // namespace

void THREAD_init() {
    std::memcpy(mainthread.tag, "T2SP", 4);
    mainthread.id = GetThreadId();
    ChangeThreadPriority(0, THREAD_MAINPRIORITY);
    KOVA_addexit(THREAD_restore);
}

void THREAD_restore() { mainthread = THREAD{}; }

int32_t THREAD_createparam(THREAD *thread, void (*fn)(void *), void *arg, void *stack, int32_t stackSize,
                           int32_t priority) {
    if (priority < THREAD_MINPRIORITY || priority > THREAD_MAXPRIORITY) priority = THREAD_MAINPRIORITY;
    ThreadParam param{fn, stack, stackSize, nullptr, priority};
    thread->id = CreateThread(&param);
    if (thread->id == 0) return 0;
    std::memcpy(thread->tag, "T2SP", 4);
    StartThread(thread->id, arg);
    return 1;
}

int32_t THREAD_create(THREAD *thread, void (*fn)(void *), void *stack, int32_t stackSize, int32_t priority) {
    return THREAD_createparam(thread, fn, nullptr, stack, stackSize, priority);
}

void THREAD_destroy(THREAD *thread) {
    int32_t id = threadid(thread, false);
    // The kernel cannot terminate the calling thread: it ends itself.
    if (id == 0 || id == GetThreadId()) ExitDeleteThread();
    TerminateThread(id);
    DeleteThread(id);
}

void THREAD_remove(THREAD *thread) { THREAD_destroy(thread); }

void THREAD_release() {}

void THREAD_yield(int32_t ms) {
    if (ms == 0) {
        ThreadStatus status;
        ReferThreadStatus(0, &status);
        RotateThreadReadyQueue(status.priority);
        return;
    }
    int64_t n = static_cast<int64_t>(ms) * TIMERhz / 1000;
    if (n < 1) n = 1;
    if (n > 0x7FFFFFFF) n = 0x7FFFFFFF;
    THREAD_yieldticks(static_cast<int32_t>(n));
}

void THREAD_yieldticks(int32_t n) {
    if (n <= 0) {
        THREAD_yield(0);
        return;
    }
    void *self = reinterpret_cast<void *>(static_cast<intptr_t>(GetThreadId()));
    uint32_t remaining = alarmunits(n);
    while (remaining > 0) {
        if (SetAlarm(alarmchunk(&remaining), alarmhandler, self) < 0) {
            KOVA_abortmessage("THREAD_yieldticks - ERROR SETTING WAKEUP ALARM.\n");
            return;
        }
        SleepThread();
    }
}

int32_t THREAD_iscurrent(THREAD *thread) {
    if (thread == THREAD_SELF) return 1;
    return threadid(thread, true) == GetThreadId() ? 1 : 0;
}

int32_t THREAD_getpriority(THREAD *thread) {
    ThreadStatus status;
    ReferThreadStatus(threadid(thread, true), &status);
    return status.priority;
}

int32_t THREAD_setpriority(THREAD *thread, int32_t priority) {
    ChangeThreadPriority(threadid(thread, true), priority);
    return 1;
}

int32_t THREAD_testexit(THREAD *thread) {
    int32_t status = ReferThreadStatus(threadid(thread, false), nullptr);
    return (status & THS_DORMANT) || status == 0 ? 1 : 0;
}

int32_t THREAD_waitexit(THREAD *thread, int32_t timeoutTicks) {
    int32_t id = threadid(thread, false);
    int32_t start = ticks;
    for (;;) {
        int32_t status = ReferThreadStatus(id, nullptr);
        if ((status & THS_DORMANT) || status == 0) return status == THS_DORMANT ? 1 : 0;
        if (timeoutTicks != 0 && ticks - start >= timeoutTicks) return 0;
        THREAD_yield(0);
        KERNEL_spin();
    }
}

void THREAD_exit() { ExitDeleteThread(); }

int32_t MUTEX_create(MUTEX *mutex) {
    mutex->owner = 0;
    mutex->count = 0;
    mutex->sema = CreateSema(1, 1);
    return 0;
}

void MUTEX_destroy(MUTEX *mutex) {
    DeleteSema(mutex->sema);
    mutex->sema = 0;
}

// The kernel's recursive lock, inline: every allocation takes a mutex.
void MUTEX_lock(MUTEX *mutex) { kstate::lockSema(mutex->sema, &mutex->owner, &mutex->count); }

void MUTEX_unlock(MUTEX *mutex) { kstate::unlockSema(mutex->sema, &mutex->owner, &mutex->count); }

int32_t SIGNAL_create(SIGNAL *signal) {
    signal->sema = CreateSema(0, 1);
    if (signal->sema == 0) return 0;
    signal->waiting = 0;
    return 1;
}

void SIGNAL_destroy(SIGNAL *signal) {
    DeleteSema(signal->sema);
    signal->sema = 0;
}

void SIGNAL_set(SIGNAL *signal) { SignalSema(signal->sema); }

void SIGNAL_wait(SIGNAL *signal) { WaitSema(signal->sema); }

int32_t SIGNAL_time(SIGNAL *signal, int32_t n) {
    uint32_t remaining = alarmunits(n);
    for (;;) {
        signal->waiting = 1;
        int32_t alarm = SetAlarm(alarmchunk(&remaining), SIGNAL_timeout_alarmhandler, signal);
        if (alarm < 0) {
            // No alarm to end the wait: only a signal already set counts.
            signal->waiting = 0;
            return SIGNAL_test(signal);
        }
        WaitSema(signal->sema);
        // Cancelling succeeds only when the alarm has not fired: the event
        // ended the wait.
        if (ReleaseAlarm(alarm) == 0) {
            signal->waiting = 0;
            return 1;
        }
        // The alarm fired; an event that came as well left its signal behind.
        if (PollSema(signal->sema) > 0) {
            signal->waiting = 0;
            return 1;
        }
        if (remaining == 0) return 0;
    }
}

int32_t SIGNAL_test(SIGNAL *signal) { return PollSema(signal->sema) > 0 ? 1 : 0; }
