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

inline Sema *quietSema(State &s, int32_t sid) {
    if (static_cast<uint32_t>(sid - 1) >= static_cast<uint32_t>(KERNEL_MAX_SEMAS)) return nullptr;
    Sema *sema = &s.semas[sid - 1];
    return sema->used ? sema : nullptr;
}

// The work of WaitSema / SignalSema on a semaphore when that is all the call
// would do (no waiting, nobody to wake); false when the full call is needed.
inline bool takeQuietly(State &s, int32_t sid) {
    Sema *sema = quietSema(s, sid);
    const int32_t n = sema ? sema->count.load(std::memory_order_relaxed) : 0;
    if (n <= 0) return false;
    sema->count.store(n - 1, std::memory_order_relaxed);
    return true;
}

inline bool giveQuietly(State &s, int32_t sid) {
    Sema *sema = quietSema(s, sid);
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
