// Kernel stand-in: semaphores and alarms.
#include "platform/kernel/klock.h"

using namespace kstate;

namespace {

Sema *findSema(int32_t sid) { return findSemaIn(S(), sid); }

// With a waiter queued, the unit goes straight to the front thread and the count stays as it is,
// so no later wait can take it first. With none, the count rises but stops at maxCount: at 1 of 1
// a signal changes nothing and still returns sid.
int32_t signal(int32_t sid) {
    Sema *sema = findSema(sid);
    if (!sema) return -1;
    if (!sema->waiters.empty()) {
        Thread *t = &S().threads[sema->waiters.front() - 1];
        sema->waiters.pop_front();
        t->waitResult = sid;
        makeReady(t, false);
    } else if (sema->count < sema->maxCount) {
        sema->count++;
    }
    return sid;
}

// Returns 0 for a known semaphore with no units and -1 for an unknown id; ids start at 1, so
// neither can be mistaken for a successful take.
int32_t poll(int32_t sid) {
    Sema *sema = findSema(sid);
    if (!sema) return -1;
    if (sema->count == 0) return 0;
    sema->count--;
    return sid;
}

int32_t setAlarm(uint16_t time, ALARMHANDLER handler, void *arg) {
    State &s = S();
    if (time == 0 || !handler) return -1;
    for (Alarm &a : s.alarms) {
        if (a.used) continue;
        if (++s.alarmSeq <= 0) s.alarmSeq = 1;
        // The due time is absolute on the virtual clock, and addedTimed must hear of it because
        // nothingDue looks at the cached earliest time, not at the alarms.
        a = Alarm{true, s.alarmSeq, s.now + VCLOCK_alarmUnits(time), ++s.orderSeq, time, handler, arg};
        addedTimed(a.due);
        return a.id;
    }
    return -1;
}

int32_t releaseAlarm(int32_t alarmId) {
    for (Alarm &a : S().alarms) {
        if (a.used && a.id == alarmId) {
            a.used = false;
            removedTimed(a.due);
            return 0;
        }
    }
    return -1;
}

}  // namespace

int32_t CreateSema(int32_t init, int32_t maxCount) {
    Call c;
    State &s = S();
    // Failure is 0 here, not -1, and no id is 0 because slot i gets id i + 1.
    if (maxCount < 1 || init < 0 || init > maxCount) return 0;
    for (int32_t i = 0; i < KERNEL_MAX_SEMAS; i++) {
        Sema &sema = s.semas[i];
        if (sema.used) continue;
        sema.used = true;
        sema.count = init;
        sema.maxCount = maxCount;
        sema.waiters.clear();
        return i + 1;
    }
    return 0;
}

int32_t DeleteSema(int32_t sid) {
    Call c;
    Sema *sema = findSema(sid);
    if (!sema) return -1;
    // Deletion ends every wait with -1. The queue is emptied and the slot freed before the Call's
    // exit can let a more urgent woken thread run.
    for (int32_t tid : sema->waiters) {
        Thread *t = &S().threads[tid - 1];
        t->waitResult = -1;
        makeReady(t, false);
    }
    sema->waiters.clear();
    sema->used = false;
    return sid;
}

namespace {

int32_t signalCall(int32_t sid) {
    Call c;
    return signal(sid);
}

int32_t waitCall(int32_t sid) {
    Call c;
    if (S().inInterrupt) fatal("WaitSema called in interrupt context");
    Sema *sema = findSema(sid);
    if (!sema) return -1;
    if (sema->count > 0) {
        sema->count--;
        return sid;
    }
    Thread *me = self();
    me->status = THS_WAIT;
    me->waitType = TSW_SEMA;
    me->waitId = sid;
    // Stays -1 unless signal() replaces it with sid. It is set before the thread joins the queue,
    // so the result read after block() belongs to this wait.
    me->waitResult = -1;
    sema->waiters.push_back(me->id);
    block();
    return me->waitResult;
}

// The quiet paths of WaitSema and SignalSema: whether the call is done.
inline bool quietWait(int32_t sid) {
    // quiet() has to come first: it also proves that g_state is not null.
    if (!quiet() || !takeQuietly(*g_state, sid)) return false;
    endQuiet();
    return true;
}

inline bool quietSignal(int32_t sid) {
    if (!quiet() || !giveQuietly(*g_state, sid)) return false;
    endQuiet();
    return true;
}

}  // namespace

// The two halves of a recursive lock when the caller is not quiet: the
// calls one by one.
__attribute__((noinline)) void kstate::lockSemaCalls(int32_t sid, int32_t *owner, int32_t *depth) {
    const int32_t me = GetThreadId();
    // A nested lock only counts: depth goes 1, 2, then back to 1 and 0 on the unlocks, and only
    // the last one signals.
    if (*owner == me) {
        ++*depth;
        return;
    }
    if (!quietWait(sid)) waitCall(sid);
    *owner = me;
    *depth = 1;
}

__attribute__((noinline)) void kstate::unlockSemaCalls(int32_t sid, int32_t *owner, int32_t *depth) {
    const int32_t me = GetThreadId();
    // The owner test short-circuits, so a thread that does not hold the lock leaves depth
    // untouched.
    if (*owner != me || --*depth != 0) return;
    *owner = 0;
    // The owner is cleared before the signal, since signalCall can switch to the woken thread,
    // which then writes itself as owner; clearing afterwards would erase that.
    if (!quietSignal(sid)) signalCall(sid);
}

__attribute__((noinline)) int32_t kstate::waitSemaCall(int32_t sid) { return waitCall(sid); }
__attribute__((noinline)) int32_t kstate::signalSemaCall(int32_t sid) { return signalCall(sid); }

int32_t SignalSema(int32_t sid) { return quietSignal(sid) ? sid : signalCall(sid); }

int32_t iSignalSema(int32_t sid) {
    // A Guard takes the lock without delivering interrupts or preempting, so a thread made ready
    // here gets no processor from this call.
    Guard g;
    return signal(sid);
}

int32_t WaitSema(int32_t sid) { return quietWait(sid) ? sid : waitCall(sid); }

void KERNEL_lockSema(int32_t sid, int32_t *owner, int32_t *depth) { lockSema(sid, owner, depth); }

void KERNEL_unlockSema(int32_t sid, int32_t *owner, int32_t *depth) { unlockSema(sid, owner, depth); }

int32_t PollSema(int32_t sid) {
    Call c;
    return poll(sid);
}

int32_t iPollSema(int32_t sid) {
    Guard g;
    return poll(sid);
}

int32_t ReferSemaStatus(int32_t sid, SemaStatus *info) {
    Guard g;
    Sema *sema = findSema(sid);
    if (!sema) return -1;
    // A null info is allowed and turns the call into a test of whether the id exists.
    if (info) *info = SemaStatus{sema->count, sema->maxCount, static_cast<int32_t>(sema->waiters.size())};
    return sid;
}

int32_t SetAlarm(uint16_t time, ALARMHANDLER handler, void *arg) {
    Call c;
    return setAlarm(time, handler, arg);
}

int32_t iSetAlarm(uint16_t time, ALARMHANDLER handler, void *arg) {
    Guard g;
    return setAlarm(time, handler, arg);
}

int32_t ReleaseAlarm(int32_t alarmId) {
    // Entering the call delivers an alarm that is already due, so the alarm
    // either fired before this point or is cancelled here.
    Call c;
    return releaseAlarm(alarmId);
}

int32_t iReleaseAlarm(int32_t alarmId) {
    // Unlike ReleaseAlarm, nothing is delivered on entry, so an alarm already due but not yet
    // fired can still be cancelled.
    Guard g;
    return releaseAlarm(alarmId);
}
