// The sound library's recursive mutex, for now a core mutex (a recursive
// lock over a kernel semaphore): the owner thread may take it again, and
// another thread waits until the owner has let go of every level.  It
// becomes the driver link's own mutex when the driver thread is built.
#include "core/thread.h"
#include "sound/ps2/sndplatform.h"

namespace {

MUTEX sndmutex;
bool sndmutex_made = false;

}  // namespace

void SNDI_mutexalloc() {
    if (sndmutex_made) return;
    MUTEX_create(&sndmutex);
    sndmutex_made = sndmutex.sema != 0;
}

void SNDI_mutexfree() {
    if (!sndmutex_made) return;
    MUTEX_destroy(&sndmutex);
    sndmutex_made = false;
}

void SNDI_mutexlock() {
    if (sndmutex_made) MUTEX_lock(&sndmutex);
}

void SNDI_mutexunlock() {
    if (sndmutex_made) MUTEX_unlock(&sndmutex);
}
