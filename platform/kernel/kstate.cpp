// Kernel stand-in: the shared state, its re-entrant lock and the fatal path.
#include "platform/kernel/kstate.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include <sched.h>

namespace kstate {

State *g_state = nullptr;
__thread int32_t lockDepth = 0;

State &createState() {
    // The first kernel call comes from the program's first host thread,
    // before any other exists.
    if (!g_state) g_state = new State;
    return *g_state;
}

void SpinLock::contended() {
    for (uint32_t tries = 0;; tries++) {
        if (!held.load(std::memory_order_relaxed) && !held.exchange(true, std::memory_order_acquire)) return;
        if (tries < 64)
            __builtin_ia32_pause();
        else
            sched_yield();
    }
}

void waitOn(std::condition_variable_any &cv) {
    if (lockDepth != 1) fatal("kernel wait with the kernel lock held %d times", static_cast<int>(lockDepth));
    cv.wait(S().mu);
}

void waitOnUntil(std::condition_variable_any &cv, uint64_t deadlineNs) {
    if (lockDepth != 1) fatal("kernel wait with the kernel lock held %d times", static_cast<int>(lockDepth));
    cv.wait_until(S().mu, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(deadlineNs)));
}

void fatal(const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::fputs("kernel: ", stderr);
    std::vfprintf(stderr, format, args);
    std::fputc('\n', stderr);
    va_end(args);
    std::fflush(stderr);
    std::abort();
}

}  // namespace kstate
