// Internal state of the kernel stand-in, shared by its source files.
//
// One mutex guards everything.  It is re-entrant per host thread (a depth
// count) so that interrupt handlers, which run while a kernel call holds it,
// can make the interrupt-context calls.  A host thread that holds the virtual
// processor runs program code with the mutex released.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/kernel/kernel.h"

namespace kstate {

struct Thread {
    bool used = false;
    int32_t id = 0;
    int32_t status = 0;
    int32_t priority = 0;
    int32_t initPriority = 0;
    int32_t waitType = TSW_NONE;
    int32_t waitId = 0;
    int32_t wakeupCount = 0;
    int32_t waitResult = 0;
    ThreadParam param{};
    // Each start and each end of the thread bumps the generation; a host
    // thread runs program code only while its generation is current, so the
    // host thread of a terminated thread stays parked for good.
    uint32_t generation = 0;
    std::condition_variable cv;
};

struct Sema {
    bool used = false;
    int32_t count = 0;
    int32_t maxCount = 0;
    std::deque<int32_t> waiters;  // thread ids, first come first served
};

struct Alarm {
    bool used = false;
    int32_t id = 0;
    uint64_t due = 0;
    uint64_t seq = 0;
    uint16_t time = 0;
    ALARMHANDLER handler = nullptr;
    void *arg = nullptr;
};

struct Event {
    int32_t id;
    uint64_t due;
    uint64_t seq;
    VCLOCKEVENTFN fn;
    void *arg;
};

struct Handler {
    int32_t id;
    INTCHANDLER fn;
};

struct Line {
    bool enabled = false;
    bool pending = false;
    std::vector<Handler> chain;
};

struct Timer {
    uint32_t mode = 0;
    uint32_t comp = 0;
    uint64_t count0 = 0;  // unwrapped count at time0
    uint64_t time0 = 0;
    uint64_t match = UINT64_MAX;  // time of the next compare match
};

struct Device {
    uint32_t base;
    uint32_t size;
    KREGREADFN read;
    KREGWRITEFN write;
};

struct State {
    std::mutex mu;
    Thread threads[KERNEL_MAX_THREADS];
    Sema semas[KERNEL_MAX_SEMAS];
    Alarm alarms[KERNEL_MAX_ALARMS];
    std::deque<int32_t> ready[KERNEL_MAX_PRIORITY + 1];
    Thread *current = nullptr;  // holder of the virtual processor
    bool adopted = false;       // the first host thread has been adopted
    bool inInterrupt = false;
    bool intrEnabled = true;
    int32_t alarmSeq = 0;
    int32_t eventSeq = 0;
    int32_t handlerSeq = 0;
    uint64_t orderSeq = 0;
    std::vector<Event> events;
    std::vector<Event> posts;
    Line intc[INTC_LINES];
    Line dmac[DMAC_CHANNELS];
    Timer timer1;
    std::vector<Device> devices;
    // Clock.
    int32_t mode = VCLOCK_MANUAL;
    uint64_t now = 0;
    uint64_t hostBaseNs = 0;
    uint64_t virtBase = 0;
    std::condition_variable idleCv;  // wakes a waiting processor (posts)
};

State &S();

// Locking (re-entrant per host thread).
void lock();
void unlock();
struct Guard {
    Guard() { lock(); }
    ~Guard() { unlock(); }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;
};
// Waits on cv with the state mutex (held once by this host thread).
void waitOn(std::condition_variable &cv);
// Waits on cv until the host's monotonic time reaches deadlineNs.
void waitOnUntil(std::condition_variable &cv, uint64_t deadlineNs);

[[noreturn]] void fatal(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Clock (clock.cpp).
uint64_t hostNs();
void syncClock();
uint64_t hostDeadlineOf(uint64_t virtualTime);
uint64_t earliestDue();
bool deliverNext(uint64_t limit);
int32_t deliverDue();
void idleOnce();
void raiseLine(Line &line, int32_t cause);

// Timer 1 (timer1.cpp).
void timerRecompute();
void timerFire();
uint32_t timerRead(uint32_t address);
void timerWrite(uint32_t address, uint32_t value);

// Scheduling (sched.cpp).
Thread *self();
Thread *findThread(int32_t tid);
void makeReady(Thread *t, bool front);
void unready(Thread *t);
void preempt();
void block();
void runNext();
void waitCpu(Thread *t, uint32_t generation);

// A thread-context kernel call: delivers due interrupts and lets a more
// urgent thread run on entry and again on exit.
struct Call {
    Call();
    ~Call();
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;
    int32_t delivered = 0;
};

}  // namespace kstate
