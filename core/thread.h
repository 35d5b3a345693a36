// Timer ticks, threads, recursive mutexes and two-state signals over the
// console kernel's threads, semaphores and alarms.
#pragma once
#include <cstdint>

struct THREAD {
    char tag[4];  // "T2SP" once the thread runs
    int32_t id;   // kernel thread id
};

struct MUTEX {
    int32_t owner;  // kernel thread id of the owner, 0 when free
    int32_t count;
    int32_t sema;
};
static_assert(sizeof(MUTEX) == 12);

struct SIGNAL {
    volatile int32_t waiting;
    int32_t sema;
};

// Passing this as a THREAD pointer names the calling thread.
#define THREAD_SELF (reinterpret_cast<THREAD *>(-1))

extern volatile int32_t ticks;
extern volatile int32_t libticks;
extern int32_t TIMERhz;

int32_t TIMER_init(int32_t hz);
void TIMER_restore();
int32_t TIMER_gettick();
int32_t TIMER_getfrequency();
int32_t TIMER_elapsedticks();
void TIMER_reset();
int32_t TIMER_settimeout(int32_t n);
int32_t TIMER_testtimeout();
int32_t TIMER_waittimeout();
void TIMER_waitticks(int32_t n);

void THREAD_init();
void THREAD_restore();
int32_t THREAD_createparam(THREAD *thread, void (*fn)(void *), void *arg, void *stack, int32_t stackSize,
                           int32_t priority);
int32_t THREAD_create(THREAD *thread, void (*fn)(void *), void *stack, int32_t stackSize, int32_t priority);
void THREAD_destroy(THREAD *thread);
void THREAD_remove(THREAD *thread);
void THREAD_release();
void THREAD_yield(int32_t ms);
void THREAD_yieldticks(int32_t n);
int32_t THREAD_iscurrent(THREAD *thread);
int32_t THREAD_getpriority(THREAD *thread);
int32_t THREAD_setpriority(THREAD *thread, int32_t priority);
int32_t THREAD_testexit(THREAD *thread);
int32_t THREAD_waitexit(THREAD *thread, int32_t timeoutTicks);
[[noreturn]] void THREAD_exit();

int32_t MUTEX_create(MUTEX *mutex);
void MUTEX_destroy(MUTEX *mutex);
void MUTEX_lock(MUTEX *mutex);
void MUTEX_unlock(MUTEX *mutex);

int32_t SIGNAL_create(SIGNAL *signal);
void SIGNAL_destroy(SIGNAL *signal);
void SIGNAL_set(SIGNAL *signal);
void SIGNAL_wait(SIGNAL *signal);
int32_t SIGNAL_time(SIGNAL *signal, int32_t ticks);
int32_t SIGNAL_test(SIGNAL *signal);
