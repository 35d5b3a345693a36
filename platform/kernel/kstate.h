// Internal state of the kernel stand-in, shared by its source files.
//
// One lock guards everything.  It is re-entrant per host thread (a depth
// count) so that interrupt handlers, which run while a kernel call holds it,
// can make the interrupt-context calls.  A host thread that holds the virtual
// processor runs program code with the lock released.
//
// Only one host thread runs program code at a time, so the lock is nearly
// never contended: it is a spin lock that yields the host processor when it
// has to wait, and a call with nothing due and nobody more urgent ready costs
// a few comparisons besides it.
#pragma once
#include <atomic>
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
    std::condition_variable_any cv;
};

struct Sema {
    bool used = false;
    // Atomic only so that a host thread reading the status under the lock
    // never races with a quiet call changing it without the lock.
    std::atomic<int32_t> count{0};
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

// An interrupt line's handler chain; whether it is pending or enabled is a
// bit of the state's line masks.
struct Line {
    std::vector<Handler> chain;
};

// Bit of an INTC line or DMAC channel in the line masks.
constexpr uint32_t intcBit(int32_t cause) { return 1u << cause; }
constexpr uint32_t dmacBit(int32_t channel) { return 1u << (INTC_LINES + channel); }
static_assert(INTC_LINES + DMAC_CHANNELS <= 32);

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

// The state lock: an atomic flag, with the host processor given up while
// another host thread holds it.
class SpinLock {
public:
    void lock() {
        if (!held.exchange(true, std::memory_order_acquire)) return;
        contended();
    }
    void unlock() { held.store(false, std::memory_order_release); }

private:
    void contended();
    std::atomic<bool> held{false};
};

struct State {
    SpinLock mu;
    Thread threads[KERNEL_MAX_THREADS];
    Sema semas[KERNEL_MAX_SEMAS];
    Alarm alarms[KERNEL_MAX_ALARMS];
    std::deque<int32_t> ready[KERNEL_MAX_PRIORITY + 1];
    // Bit p set when ready[p] is not empty.
    uint32_t readyMask[(KERNEL_MAX_PRIORITY + 32) / 32] = {};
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
    uint32_t linePending = 0;  // intcBit / dmacBit
    uint32_t lineEnabled = 0;
    // Earliest due time of the timer match, the alarms and the events, kept
    // so that a call with nothing due costs one comparison.  Adding lowers
    // it; removing the earliest or moving the timer marks it stale.
    uint64_t timedDue = UINT64_MAX;
    bool timedStale = false;
    Timer timer1;
    std::vector<Device> devices;
    // Clock.
    int32_t mode = VCLOCK_MANUAL;
    uint64_t now = 0;
    uint64_t hostBaseNs = 0;
    uint64_t virtBase = 0;
    // The clock at the end of the last wait: what the cycle counter reads in
    // host mode, so that no time passes between two waits.
    uint64_t lastWait = 0;
    std::condition_variable_any idleCv;  // wakes a waiting processor (posts)
    // Bumped on every acquisition of the lock (never 0).
    std::atomic<uint32_t> epoch{1};
};

// The state, made on first use and never destroyed: parked host threads may
// still refer to it at exit.
extern State *g_state;
State &createState();
inline State &S() { return g_state ? *g_state : createState(); }

// Locking (re-entrant per host thread).
extern __thread int32_t lockDepth;
inline void lock() {
    if (lockDepth++ == 0) {
        State &s = S();
        s.mu.lock();
        uint32_t e = s.epoch.load(std::memory_order_relaxed) + 1;
        s.epoch.store(e ? e : 1, std::memory_order_relaxed);
    }
}
inline void unlock() {
    if (--lockDepth == 0) S().mu.unlock();
}
struct Guard {
    Guard() { lock(); }
    ~Guard() { unlock(); }
    Guard(const Guard &) = delete;
    Guard &operator=(const Guard &) = delete;
};
// Waits on cv with the state mutex (held once by this host thread).
void waitOn(std::condition_variable_any &cv);
// Waits on cv until the host's monotonic time reaches deadlineNs.
void waitOnUntil(std::condition_variable_any &cv, uint64_t deadlineNs);

[[noreturn]] void fatal(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Clock (clock.cpp).
uint64_t hostNs();
void syncClock();
// Notes the end of a wait of the processor (the cycle counter's value).
void endWait();
uint64_t hostDeadlineOf(uint64_t virtualTime);
uint64_t earliestDue();
uint64_t earliestTimed();
void addedTimed(uint64_t due);
void removedTimed(uint64_t due);
bool deliverNext(uint64_t limit);
int32_t deliverDue();
void idleOnce();
void raiseLine(Line &line, int32_t cause);

// Timer 1 (timer1.cpp).
void timerRecompute();
void timerFire();
uint32_t timerRead(uint32_t address);
void timerWrite(uint32_t address, uint32_t value);

// Scheduling (threads.cpp).
// The kernel thread the calling host thread runs, or null before its first
// kernel call.
extern __thread Thread *tlsSelf;
Thread *self();
Thread *findThread(int32_t tid);
void makeReady(Thread *t, bool front);
void unready(Thread *t);
void preempt();
void block();
void runNext();
void waitCpu(Thread *t, uint32_t generation);

// True when delivering would find nothing: no post, no pending enabled line
// and no timed interrupt due by now.
inline bool nothingDue(const State &s) {
    return s.posts.empty() && !(s.linePending & s.lineEnabled) && !s.timedStale && s.timedDue > s.now;
}
inline bool anyReady(const State &s) {
    uint32_t any = 0;
    for (uint32_t w : s.readyMask) any |= w;
    return any != 0;
}

// Quiet calls.  When a thread-context call ends on the thread that holds the
// processor, in manual mode, with nothing due and no more urgent thread
// ready, the thread notes the lock's epoch.  Until anybody takes the lock
// again nothing in the kernel can change (the manual clock moves only inside
// calls), so a call whose work changes nothing that matters (reading the
// thread id, a wait on a free semaphore, a signal nobody waits for) may do
// that work without the lock: its delivery and preemption checks would find
// nothing.  Host threads that are not kernel threads take the lock for
// everything they do and touch nothing such a call touches.
extern __thread uint32_t quietEpoch;
void noteQuiet();
inline bool quiet() {
    // The epoch is never 0, the value noted when the call was not quiet.
    const State *s = g_state;
    return __builtin_expect(lockDepth == 0 && s && quietEpoch == s->epoch.load(std::memory_order_acquire), 1);
}
// After a quiet call's work (quiet() held before it): when somebody took the
// lock meanwhile, the call ends as a full one would, delivering and
// preempting on exit.  The caller itself has not taken the lock since.
void settleQuiet();
inline void endQuiet(const State &s) {
    if (quietEpoch != s.epoch.load(std::memory_order_acquire)) settleQuiet();
}
inline void endQuiet() { endQuiet(*g_state); }

// A thread-context kernel call: delivers due interrupts and lets a more
// urgent thread run on entry and again on exit.
struct Call {
    Call() {
        lock();
        if (S().inInterrupt) return;
        self();
        settle();
    }
    ~Call() {
        if (!S().inInterrupt) {
            settle();
            noteQuiet();
        }
        unlock();
    }
    Call(const Call &) = delete;
    Call &operator=(const Call &) = delete;
    int32_t delivered = 0;

private:
    void settle() {
        State &s = S();
        if (s.mode != VCLOCK_MANUAL) syncClock();
        if (!nothingDue(s)) delivered += deliverDue();
        if (anyReady(s)) preempt();
    }
};

}  // namespace kstate
