// The sound library's recursive mutex, over a kernel semaphore shared by the
// game's threads and the driver thread.  The owner may take it again; any
// other thread waits until the owner has let go of every level.  An unlock
// by a thread that does not own it is refused and reported, so it can never
// let a second thread in.
#include <atomic>
#include <cstdio>

#include "platform/kernel/kernel.h"
#include "sound/ps2/sndplatform.h"

namespace {

struct SNDMUTEX {
    int32_t sema = 0;
    std::atomic<int32_t> owner{-1};
    std::atomic<int32_t> count{0};
};

SNDMUTEX sndmutex;

}  // namespace

void SNDI_mutexalloc() {
    if (sndmutex.sema > 0) return;
    sndmutex.sema = CreateSema(1, 20);
    sndmutex.owner.store(-1);
    sndmutex.count.store(0);
}

void SNDI_mutexfree() {
    if (sndmutex.sema <= 0) return;
    DeleteSema(sndmutex.sema);
    sndmutex.sema = 0;
    sndmutex.owner.store(-1);
    sndmutex.count.store(0);
}

void SNDI_mutexlock() {
    if (sndmutex.sema <= 0) return;
    const int32_t me = GetThreadId();
    if (sndmutex.owner.load(std::memory_order_acquire) != me) {
        if (WaitSema(sndmutex.sema) < 0) return;
        sndmutex.owner.store(me, std::memory_order_release);
    }
    sndmutex.count.fetch_add(1, std::memory_order_relaxed);
}

void SNDI_mutexunlock() {
    if (sndmutex.sema <= 0) return;
    const int32_t me = GetThreadId();
    if (sndmutex.owner.load(std::memory_order_acquire) != me) {
        std::fprintf(stderr, "sound: thread %d let go of the sound lock it does not hold (refused)\n",
                     static_cast<int>(me));
        return;
    }
    if (sndmutex.count.fetch_sub(1, std::memory_order_relaxed) - 1 > 0) return;
    sndmutex.owner.store(-1, std::memory_order_release);
    SignalSema(sndmutex.sema);
}

int32_t SNDI_mutexheld() {
    if (sndmutex.sema <= 0) return 1;
    return sndmutex.owner.load(std::memory_order_acquire) == GetThreadId();
}
