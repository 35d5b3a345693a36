// Synchronous tasks: up to 16 periodic functions run on the main thread by
// SYNCTASK_run, scheduled on libticks (which TIMER_reset leaves alone).
#pragma once
#include <cstdint>

// A task: fn(arg, lateness) with lateness = ticks it ran after its due tick.
typedef int32_t (*SYNCTASKFN)(int32_t arg, int32_t lateness);

struct SYNCTASK {
    SYNCTASKFN fn;   // null for an empty slot
    int32_t period;  // ticks between runs; 0 runs at every SYNCTASK_run
    int32_t due;     // libticks at which it runs next
    int32_t busy;    // set while fn runs
};

enum { SYNCTASK_SLOTS = 16 };

void SYNCTASK_init();
// period -1: at every run; 0: once per tick; n: every n ticks.  First due
// delay ticks from now.  Re-adding fn reschedules its slot; a full table
// ignores the call.
void SYNCTASK_add(SYNCTASKFN fn, int32_t period, int32_t delay);
void SYNCTASK_del(SYNCTASKFN fn);
// Runs the due tasks that are not already running; ORs their results.
int32_t SYNCTASK_run(int32_t arg);
// Runs the tasks until ticks have passed (result 0) or a run returns non-zero.
int32_t abortablewait(int32_t ticks);
