// A bounded spin for the stand-in's host threads (the drawing bands and the
// front thread): watching for work a little while costs less than a wake
// through the kernel when the work comes a few hundred microseconds apart.
#pragma once
#include <chrono>
#include <cstdint>

// Spins until ready() or `most` has gone by, looking at the clock after every
// PAUSES pauses; ready()'s last answer.
template <int32_t PAUSES, class Ready>
bool GSSPIN_for(std::chrono::microseconds most, Ready ready) {
    if (ready()) return true;
    const auto until = std::chrono::steady_clock::now() + most;
    for (;;) {
        for (int32_t i = 0; i < PAUSES; i++) {
            __builtin_ia32_pause();
            if (ready()) return true;
        }
        if (std::chrono::steady_clock::now() >= until) return ready();
    }
}
