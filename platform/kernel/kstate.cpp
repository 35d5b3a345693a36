// Kernel stand-in: the shared state, its re-entrant lock and the fatal path.
#include "platform/kernel/kstate.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace kstate {

namespace {
thread_local int32_t lockDepth = 0;
}

State &S() {
    // Never destroyed: parked host threads may still refer to it at exit.
    static State *state = new State;
    return *state;
}

void lock() {
    if (lockDepth++ == 0) S().mu.lock();
}

void unlock() {
    if (--lockDepth == 0) S().mu.unlock();
}

void waitOn(std::condition_variable &cv) {
    if (lockDepth != 1) fatal("kernel wait with the kernel lock held %d times", static_cast<int>(lockDepth));
    std::unique_lock<std::mutex> lk(S().mu, std::adopt_lock);
    cv.wait(lk);
    lk.release();
}

void waitOnUntil(std::condition_variable &cv, uint64_t deadlineNs) {
    if (lockDepth != 1) fatal("kernel wait with the kernel lock held %d times", static_cast<int>(lockDepth));
    std::unique_lock<std::mutex> lk(S().mu, std::adopt_lock);
    cv.wait_until(lk, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(deadlineNs)));
    lk.release();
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
