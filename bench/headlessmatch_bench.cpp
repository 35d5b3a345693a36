// A headless match on the test runner's data (the demo's motion image and
// sequence table, a regulation pitch): simulated ticks per second, reported
// as a multiple of real time (60 ticks a second).  Each iteration starts a
// fresh match (not timed) and plays ten simulated seconds with a state
// digest after every tick, as the determinism tests and soak runs do.
#include <benchmark/benchmark.h>

#include "tests/support/simrunner.h"

namespace {

constexpr int32_t TICKS = 600;

void BM_HeadlessMatch(benchmark::State &state) {
    static SIMRUNNER runner;
    uint64_t sink = 0;
    for (auto _ : state) {
        state.PauseTiming();
        runner.start(20260101);
        state.ResumeTiming();
        for (int32_t i = 0; i < TICKS; ++i) sink ^= runner.tick();
    }
    benchmark::DoNotOptimize(sink);
    state.counters["realtime_multiple"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * TICKS / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HeadlessMatch)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
