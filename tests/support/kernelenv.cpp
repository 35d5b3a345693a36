// Test helpers for code that runs on the kernel stand-in.
#include "tests/support/kernelenv.h"

#include <gtest/gtest.h>

#include "core/thread.h"
#include "platform/kernel/kernel.h"

int32_t KERNELENV_start(int32_t hz) {
    THREAD_init();
    return TIMER_init(hz);
}

void KERNELENV_stepTicks(int32_t n) {
    int32_t start = ticks;
    int32_t idle = 0;
    while (ticks - start < n) {
        uint64_t before = VCLOCK_now();
        KERNEL_spin();
        // Nothing due at all: the timer is not running.
        idle = VCLOCK_now() == before ? idle + 1 : 0;
        if (idle > 1000) {
            ADD_FAILURE() << "KERNELENV_stepTicks: the clock does not move (is the timer running?)";
            return;
        }
    }
}

void KERNELENV_stepMs(uint32_t ms) { VCLOCK_step(VCLOCK_ms(ms)); }
