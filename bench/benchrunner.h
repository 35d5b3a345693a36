// The one headless match runner of the benchmark executable: the runner
// owns the console memory and the match system, so benchmarks share it.
#pragma once
#include "tests/support/simrunner.h"

inline SIMRUNNER *&BENCH_runnerMade() {
    static SIMRUNNER *made = nullptr;
    return made;
}

inline SIMRUNNER &BENCH_runner() {
    static SIMRUNNER runner;
    BENCH_runnerMade() = &runner;
    return runner;
}

// The runner's match lives on the console memory: a benchmark that binds a
// database of its own or restarts the memory ends that match first, so that
// the runner never lets go of blocks the memory no longer holds.
inline void BENCH_endMatch() {
    if (SIMRUNNER *runner = BENCH_runnerMade()) runner->finish();
}
inline void BENCH_restartMemory() {
    BENCH_endMatch();
    TESTRAM_init();
}

// The allocator's calls so far (MEM_alloc and MEM_allocz, counted through
// the linker's wrappers in audsys_bench.cpp).
int64_t BENCH_allocCount();
