// The one headless match runner of the benchmark executable: the runner
// owns the console memory and the match system, so benchmarks share it.
#pragma once
#include "tests/support/simrunner.h"

inline SIMRUNNER &BENCH_runner() {
    static SIMRUNNER runner;
    return runner;
}

// The allocator's calls so far (MEM_alloc and MEM_allocz, counted through
// the linker's wrappers in audsys_bench.cpp).
int64_t BENCH_allocCount();
