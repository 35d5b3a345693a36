// Placeholder: the single-threaded mutex used until the kernel stand-in lands.
#include "core/thread.h"

int32_t MUTEX_create(MUTEX *mutex) {
    mutex->owner = 0;
    mutex->count = 0;
    mutex->sema = 1;
    return 0;
}
void MUTEX_destroy(MUTEX *mutex) { mutex->sema = 0; }
void MUTEX_lock(MUTEX *mutex) {
    mutex->owner = 1;
    mutex->count++;
}
void MUTEX_unlock(MUTEX *mutex) {
    if (mutex->owner == 1 && --mutex->count == 0) mutex->owner = 0;
}
