// The recursive lock of kernel.h (KERNEL_lockSema / KERNEL_unlockSema) as
// inline code, for the program's mutex, which takes it on every allocation.
// A quiet caller does the whole lock or unlock here; anything else goes to
// the calls one by one in sync.cpp.
#pragma once
#include "platform/kernel/kstate.h"

namespace kstate {

// The two halves when the caller is not quiet (sync.cpp).
void lockSemaCalls(int32_t sid, int32_t *owner, int32_t *depth);
void unlockSemaCalls(int32_t sid, int32_t *owner, int32_t *depth);
// The full WaitSema / SignalSema, when the quiet path cannot take or give
// the count (sync.cpp).
int32_t waitSemaCall(int32_t sid);
int32_t signalSemaCall(int32_t sid);

// The semaphore of an id, or null for an id that names none.
inline Sema *findSemaIn(State &s, int32_t sid) {
    if (static_cast<uint32_t>(sid - 1) >= static_cast<uint32_t>(KERNEL_MAX_SEMAS)) return nullptr;
    Sema *sema = &s.semas[sid - 1];
    return sema->used ? sema : nullptr;
}

// The work of WaitSema / SignalSema on a semaphore when that is all the call
// would do (no waiting, nobody to wake); false when the full call is needed.
inline bool takeQuietly(State &s, int32_t sid) {
    Sema *sema = findSemaIn(s, sid);
    const int32_t n = sema ? sema->count.load(std::memory_order_relaxed) : 0;
    if (n <= 0) return false;
    sema->count.store(n - 1, std::memory_order_relaxed);
    return true;
}

inline bool giveQuietly(State &s, int32_t sid) {
    Sema *sema = findSemaIn(s, sid);
    if (!sema || !sema->waiters.empty()) return false;
    const int32_t n = sema->count.load(std::memory_order_relaxed);
    if (n < sema->maxCount) sema->count.store(n + 1, std::memory_order_relaxed);
    return true;
}

// A quiet caller makes both calls in one step: its id and the semaphore's
// work without the lock, then the check every quiet call ends with.  A wait
// that would block is the full WaitSema after a quiet GetThreadId.
// The state is read once: the build assumes no strict aliasing, so every
// store would make the compiler read the pointer again.
inline State *quietState() { return quiet() ? g_state : nullptr; }

inline void lockSema(int32_t sid, int32_t *owner, int32_t *depth) {
    State *s = quietState();
    if (!s) return lockSemaCalls(sid, owner, depth);
    const int32_t me = tlsSelf->id;
    if (*owner == me) {
        ++*depth;
        return;
    }
    if (!takeQuietly(*s, sid))
        waitSemaCall(sid);
    else
        endQuiet(*s);
    *owner = me;
    *depth = 1;
}

inline void unlockSema(int32_t sid, int32_t *owner, int32_t *depth) {
    State *s = quietState();
    if (!s) return unlockSemaCalls(sid, owner, depth);
    if (*owner != tlsSelf->id || --*depth != 0) return;
    *owner = 0;
    if (!giveQuietly(*s, sid))
        signalSemaCall(sid);
    else
        endQuiet(*s);
}

}  // namespace kstate

namespace kstate {

// The recursive lock around a stretch of code that makes no kernel call (an
// allocation, a release).  Taken quietly by a thread that does not hold it
// and given back quietly with nobody having taken the kernel lock meanwhile,
// the lock ends as it began: the count, the owner and the depth are back to
// their values, and nothing could have looked at them in between, since no
// other thread runs and no interrupt is delivered without a kernel call.  So
// a quiet section leaves them alone, and does what the quiet lock would have
// done only when it has to: before a kernel call inside it (hold), or when
// the kernel lock was taken meanwhile (at the end, as if that came after the
// lock).  Otherwise it is the lock and unlock above.
class QuietSection {
public:
    // Nothing at all when take is false (a lock that is not there).
    QuietSection(bool take, int32_t sid, int32_t *owner, int32_t *depth)
        : take_(take), sid_(sid), owner_(owner), depth_(depth) {
        if (!take) return;
        State *s = quietState();
        if (s && *owner == 0 && *depth == 0) {
            Sema *sema = findSemaIn(*s, sid);
            if (sema && sema->count.load(std::memory_order_relaxed) > 0) {
                state_ = s;
                sema_ = sema;
                return;
            }
        }
        lockSema(sid, owner, depth);
    }
    ~QuietSection() {
        if (!take_) return;
        if (sema_ && quietEpoch == state_->epoch.load(std::memory_order_acquire)) return;
        hold();
        unlockSema(sid_, owner_, depth_);
    }
    // The lock as the quiet lock leaves it: before any kernel call inside.
    void hold() {
        if (!sema_) return;
        sema_->count.store(sema_->count.load(std::memory_order_relaxed) - 1, std::memory_order_relaxed);
        *owner_ = tlsSelf->id;
        *depth_ = 1;
        sema_ = nullptr;
    }
    QuietSection(const QuietSection &) = delete;
    QuietSection &operator=(const QuietSection &) = delete;

private:
    bool take_;
    int32_t sid_;
    int32_t *owner_;
    int32_t *depth_;
    State *state_ = nullptr;
    Sema *sema_ = nullptr;  // the lock is not written yet
};

}  // namespace kstate
