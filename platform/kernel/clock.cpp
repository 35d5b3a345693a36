// Kernel stand-in: the virtual clock, interrupt delivery and the idle
// processor.
#include <chrono>

#include "platform/kernel/kstate.h"

using namespace kstate;

namespace {

constexpr uint64_t NS_PER_S = 1000000000ull;

uint64_t nsToCycles(uint64_t ns) {
    return ns / NS_PER_S * KERNEL_CPU_HZ + (ns % NS_PER_S) * KERNEL_CPU_HZ / NS_PER_S;
}

uint64_t cyclesToNs(uint64_t cycles) {
    return cycles / KERNEL_CPU_HZ * NS_PER_S + ((cycles % KERNEL_CPU_HZ) * NS_PER_S + KERNEL_CPU_HZ - 1) / KERNEL_CPU_HZ;
}

// Runs fn in interrupt context.
template <typename F>
void interrupt(F fn) {
    State &s = S();
    s.inInterrupt = true;
    fn();
    s.inInterrupt = false;
}

void runChain(Line &line, int32_t cause) {
    // A copy, so that a handler may change the chain.
    std::vector<Handler> chain = line.chain;
    interrupt([&] {
        for (const Handler &h : chain)
            if (h.fn(cause) != 0) break;
    });
}

// A due line, as an index: 0..15 INTC, 16..31 DMAC; -1 when none.  The
// lowest bit is the first INTC line, then the DMAC channels.
int32_t pendingLine() {
    State &s = S();
    const uint32_t due = s.linePending & s.lineEnabled;
    return due ? __builtin_ctz(due) : -1;
}

// Manual mode: moves the clock to a due interrupt because the processor
// would wait for it.  A wait that never ends would jump on for ever; past
// this much virtual time the program stops with a message instead.
constexpr uint64_t MANUAL_RUNAWAY = 6ull * 3600 * KERNEL_CPU_HZ;

void jumpTo(uint64_t t) {
    State &s = S();
    if (t <= s.now) return;
    if (t > MANUAL_RUNAWAY)
        fatal("the virtual clock passed 6 hours waiting in manual mode: a wait that never ends?");
    s.now = t;
}

}  // namespace

namespace kstate {

uint64_t hostNs() {
    return static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}

void syncClock() {
    State &s = S();
    if (s.mode != VCLOCK_HOST) return;
    uint64_t t = s.virtBase + nsToCycles(hostNs() - s.hostBaseNs);
    if (t > s.now) s.now = t;
}

void endWait() { S().lastWait = S().now; }

uint64_t hostDeadlineOf(uint64_t virtualTime) {
    State &s = S();
    if (virtualTime <= s.virtBase) return s.hostBaseNs;
    return s.hostBaseNs + cyclesToNs(virtualTime - s.virtBase);
}

uint64_t earliestTimed() {
    State &s = S();
    if (s.timedStale) {
        uint64_t t = s.timer1.match;
        for (const Alarm &a : s.alarms)
            if (a.used && a.due < t) t = a.due;
        for (const Event &e : s.events)
            if (e.due < t) t = e.due;
        s.timedDue = t;
        s.timedStale = false;
    }
    return s.timedDue;
}

void addedTimed(uint64_t due) {
    State &s = S();
    if (due < s.timedDue) s.timedDue = due;
}

void removedTimed(uint64_t due) {
    State &s = S();
    if (due <= s.timedDue) s.timedStale = true;
}

uint64_t earliestDue() {
    State &s = S();
    if (!s.posts.empty() || pendingLine() >= 0) return s.now;
    return earliestTimed();
}

// Delivers the one earliest interrupt due at or before limit, moving the
// clock up to its due time.  Ties go to the timer, then alarms, then device
// events, each in the order they were set.
bool deliverNext(uint64_t limit) {
    State &s = S();
    if (!s.posts.empty()) {
        Event e = s.posts.front();
        s.posts.erase(s.posts.begin());
        interrupt([&] { e.fn(e.arg); });
        return true;
    }
    int32_t line = pendingLine();
    if (line >= 0) {
        Line &l = line < INTC_LINES ? s.intc[line] : s.dmac[line - INTC_LINES];
        s.linePending &= ~(1u << line);
        runChain(l, line < INTC_LINES ? line : line - INTC_LINES);
        return true;
    }
    if (earliestTimed() > limit) return false;
    int32_t kind = -1;  // 0 timer, 1 alarm, 2 event
    int32_t index = -1;
    uint64_t due = UINT64_MAX, seq = 0;
    auto consider = [&](int32_t k, int32_t i, uint64_t d, uint64_t q) {
        if (d > limit) return;
        if (kind < 0 || d < due || (d == due && (k < kind || (k == kind && q < seq)))) {
            kind = k, index = i, due = d, seq = q;
        }
    };
    if (s.timer1.match != UINT64_MAX) consider(0, 0, s.timer1.match, 0);
    for (int32_t i = 0; i < KERNEL_MAX_ALARMS; i++)
        if (s.alarms[i].used) consider(1, i, s.alarms[i].due, s.alarms[i].seq);
    for (int32_t i = 0; i < static_cast<int32_t>(s.events.size()); i++)
        consider(2, i, s.events[i].due, s.events[i].seq);
    if (kind < 0) return false;
    if (due > s.now) s.now = due;
    if (kind == 0) {
        timerFire();
    } else if (kind == 1) {
        Alarm a = s.alarms[index];
        s.alarms[index].used = false;  // freed first: the handler may re-arm
        removedTimed(a.due);
        interrupt([&] { a.handler(a.id, a.time, a.arg); });
    } else {
        Event e = s.events[index];
        s.events.erase(s.events.begin() + index);
        removedTimed(e.due);
        interrupt([&] { e.fn(e.arg); });
    }
    return true;
}

int32_t deliverDue() {
    State &s = S();
    if (s.inInterrupt || !s.intrEnabled) return 0;
    int32_t n = 0;
    while (deliverNext(s.now)) n++;
    return n;
}

// One pass of the idle processor: no thread is ready.
void idleOnce() {
    State &s = S();
    // Nobody's critical section runs while the processor idles.
    bool enabled = s.intrEnabled;
    s.intrEnabled = true;
    syncClock();
    if (deliverDue() == 0) {
        uint64_t t = earliestDue();
        if (s.mode == VCLOCK_MANUAL) {
            if (t != UINT64_MAX) {
                jumpTo(t);
            } else {
                // Only a post from a device worker can still wake the processor.
                uint64_t deadline = hostNs() + 20 * NS_PER_S;
                while (s.posts.empty() && earliestDue() == UINT64_MAX && s.mode == VCLOCK_MANUAL) {
                    if (hostNs() >= deadline)
                        fatal("every kernel thread waits and no interrupt is due (virtual time %llu)",
                              static_cast<unsigned long long>(s.now));
                    waitOnUntil(s.idleCv, deadline);
                }
            }
        } else if (t == UINT64_MAX) {
            waitOn(s.idleCv);
        } else {
            waitOnUntil(s.idleCv, hostDeadlineOf(t));
        }
        syncClock();
        deliverDue();
    }
    endWait();
    s.intrEnabled = enabled && s.intrEnabled;
}

}  // namespace kstate

void VCLOCK_start(int32_t mode) {
    Guard g;
    State &s = S();
    syncClock();
    if (mode == VCLOCK_HOST) {
        s.hostBaseNs = hostNs();
        s.virtBase = s.now;
        endWait();
    }
    s.mode = mode == VCLOCK_HOST ? VCLOCK_HOST : VCLOCK_MANUAL;
    s.idleCv.notify_all();
}

int32_t VCLOCK_mode() {
    Guard g;
    return S().mode;
}

uint64_t VCLOCK_now() {
    Guard g;
    syncClock();
    return S().now;
}

void VCLOCK_stepTo(uint64_t time) {
    Call c;
    State &s = S();
    if (s.mode != VCLOCK_MANUAL || s.inInterrupt) return;
    while (s.intrEnabled && earliestDue() <= time) {
        deliverNext(time);
        preempt();
    }
    if (s.now < time) s.now = time;
}

void VCLOCK_step(uint64_t cycles) {
    uint64_t target;
    {
        Guard g;
        target = S().now + cycles;
    }
    VCLOCK_stepTo(target);
}

int32_t VCLOCK_schedule(uint64_t due, VCLOCKEVENTFN fn, void *arg) {
    Guard g;
    State &s = S();
    if (!fn) return -1;
    if (++s.eventSeq <= 0) s.eventSeq = 1;
    s.events.push_back(Event{s.eventSeq, due, ++s.orderSeq, fn, arg});
    addedTimed(due);
    s.idleCv.notify_all();
    return s.eventSeq;
}

int32_t VCLOCK_cancel(int32_t eventId) {
    Guard g;
    State &s = S();
    for (size_t i = 0; i < s.events.size(); i++) {
        if (s.events[i].id == eventId) {
            removedTimed(s.events[i].due);
            s.events.erase(s.events.begin() + static_cast<std::ptrdiff_t>(i));
            return 0;
        }
    }
    return -1;
}

void VCLOCK_post(VCLOCKEVENTFN fn, void *arg) {
    if (!fn) return;
    Guard g;
    State &s = S();
    s.posts.push_back(Event{0, 0, ++s.orderSeq, fn, arg});
    s.idleCv.notify_all();
}

void KERNEL_raiseIntc(int32_t cause) {
    Guard g;
    if (cause >= 0 && cause < INTC_LINES) S().linePending |= intcBit(cause);
    S().idleCv.notify_all();
}

void KERNEL_raiseDmac(int32_t channel) {
    Guard g;
    if (channel >= 0 && channel < DMAC_CHANNELS) S().linePending |= dmacBit(channel);
    S().idleCv.notify_all();
}

void KERNEL_spin() {
    Call c;
    State &s = S();
    if (s.inInterrupt) return;
    if (!c.delivered && s.intrEnabled) {
        uint64_t t = earliestDue();
        if (t == UINT64_MAX) {
            // Nothing can end the wait: the caller spins on.
        } else if (s.mode == VCLOCK_MANUAL) {
            jumpTo(t);
        } else {
            syncClock();
            if (t > s.now) waitOnUntil(s.idleCv, hostDeadlineOf(t));
            syncClock();
        }
        c.delivered += deliverDue();
    }
    endWait();
}

int32_t KERNEL_inInterrupt() {
    Guard g;
    return S().inInterrupt ? 1 : 0;
}
