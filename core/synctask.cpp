// Synchronous tasks: periodic functions run on the main thread.
#include "core/synctask.h"

#include "core/thread.h"
#include "platform/kernel/kernel.h"

namespace {

SYNCTASK synctasks[SYNCTASK_SLOTS];
// Adds in progress: an add that interrupts another passes over as many empty
// slots as there are adds ahead of it, so that both get a slot of their own.
volatile int32_t synctaskadding = 0;

}  // namespace

void SYNCTASK_init() {
    for (SYNCTASK &t : synctasks) t = SYNCTASK{};
}

void SYNCTASK_add(SYNCTASKFN fn, int32_t period, int32_t delay) {
    if (!fn) return;
    int32_t skip = synctaskadding;
    synctaskadding = skip + 1;
    SYNCTASK *chosen = nullptr;
    for (SYNCTASK &t : synctasks) {
        if (t.fn == fn) {
            chosen = &t;
        } else if (!t.fn && !chosen) {
            if (skip > 0)
                skip--;
            else
                chosen = &t;
        }
    }
    if (chosen) {
        chosen->fn = fn;
        chosen->period = period == -1 ? 0 : period == 0 ? 1 : period;
        chosen->due = libticks + delay;
        chosen->busy = 0;
    }
    synctaskadding = synctaskadding - 1;
}

void SYNCTASK_del(SYNCTASKFN fn) {
    for (SYNCTASK &t : synctasks) {
        if (t.fn == fn) {
            t = SYNCTASK{};
            return;
        }
    }
}

int32_t SYNCTASK_run(int32_t arg) {
    int32_t result = 0;
    for (SYNCTASK &t : synctasks) {
        SYNCTASKFN fn = t.fn;
        if (!fn || t.busy || t.due - libticks > 0) continue;
        t.busy = 1;
        result |= fn(arg, libticks - t.due);
        // A task that deleted itself may have had its slot taken by another
        // task meanwhile; that one keeps its own schedule.
        if (t.fn == fn) {
            t.busy = 0;
            t.due = libticks + t.period;
        }
    }
    return result;
}

int32_t abortablewait(int32_t n) {
    int32_t start = TIMER_gettick();
    int32_t result;
    for (;;) {
        result = SYNCTASK_run(0);
        if (result != 0 || TIMER_gettick() - start >= n) break;
        KERNEL_spin();
    }
    return result;
}
