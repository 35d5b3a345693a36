// The headless match on the test runner's data (the demo's motion image,
// sequence table and database squads, a regulation pitch), simulation only:
// no picture, no sound.
//
// BM_HeadlessMatch: ten simulated seconds from the kick-off with a state
// digest after every tick, as the determinism tests and soak runs do; each
// iteration starts a fresh match (not timed).
// BM_WholeMatch: a whole match of two halves of two minutes on the match
// clock on the demo data set's configuration (tests/support/democonfig.h:
// the computer's option switches, tactics archive, player properties and
// difficulty values, as the demo and BM_MatchStatistics play), the rules
// and the presentation running its periods: simulated seconds per wall-clock second ("realtime_multiple", the
// match itself runs at 60 ticks a second) and the worst single tick in
// milliseconds beside the 16.7 of a frame.  The state digest is left out
// of the timed ticks ("digest_us" gives its own cost per tick).  Both are
// also taken by the thread's processor time ("realtime_multiple_cpu",
// "worst_tick_cpu_ms", read outside the wall-clock window), which a busy
// host's preemption does not inflate: the worst tick as the least of the
// iterations' plays of one match, "worst_tick_at" the tick it is, and
// "worst_later_tick_cpu_ms" the worst after the first (which builds every
// Voronoi diagram at once) and "worst_later_tick_at" its tick.
// BM_ParallelMatches: one process per core, each playing BM_WholeMatch's
// matches (the kernel stand-in is one processor, so a process plays one
// match at a time): whole matches per minute on the machine.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "bench/benchrunner.h"
#include "tests/support/democonfig.h"

extern char **environ;

namespace {

constexpr int32_t TICKS = 600;
constexpr int32_t WHOLE_MATCH_ITERATIONS = 2;
constexpr uint32_t OVER = GAMETIME_MATCHOVER | GAMETIME_FROZEN;

// The calling thread's processor time in seconds.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void BM_HeadlessMatch(benchmark::State &state) {
    SIMRUNNER &runner = BENCH_runner();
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

void BM_WholeMatch(benchmark::State &state) {
    using Clock = std::chrono::steady_clock;
    SIMRUNNER &runner = BENCH_runner();
    const SIMCONFIG config = DEMOCONFIG_sim(DEMOCONFIG_DEMOHALVES);
    // Every iteration plays the same match, so that each tick's processor
    // time is the least of its plays: an interrupt or a busy neighbour that
    // slowed one play seldom falls on the same tick of another.
    constexpr uint32_t SEED = 20260101;
    uint64_t sink = 0;
    int64_t ticks = 0;
    double seconds = 0, cpuSeconds = 0, worst = 0;
    std::vector<double> tickCpu;  // by tick of the match, the least of the plays
    bool first = true;
    // What reading the clocks around a tick adds to its processor time: the
    // least over empty windows, taken off every tick.
    double clocks = 1.0;
    for (int32_t i = 0; i < 1000; ++i) {
        const double c0 = threadSeconds();
        const auto t0 = Clock::now();
        const auto t1 = Clock::now();
        const double c = threadSeconds() - c0;
        benchmark::DoNotOptimize(t1 - t0);
        if (c < clocks) clocks = c;
    }
    for (auto _ : state) {
        state.PauseTiming();
        runner.start(SEED, config);
        state.ResumeTiming();
        while ((GameTime.flags & OVER) != OVER && runner.ticksRun() < 60000) {
            const size_t at = static_cast<size_t>(runner.ticksRun());
            const double c0 = threadSeconds();
            const auto t0 = Clock::now();
            runner.advance();
            if ((GameTime.flags & GAMETIME_FROZEN) && !(GameTime.flags & GAMETIME_MATCHOVER)) GAME_initHalf();
            const auto t1 = Clock::now();
            const double c = std::max(0.0, threadSeconds() - c0 - clocks);
            const double t = std::chrono::duration<double>(t1 - t0).count();
            seconds += t;
            cpuSeconds += c;
            if (t > worst) worst = t;
            if (first) tickCpu.push_back(c);
            else if (at < tickCpu.size() && c < tickCpu[at]) tickCpu[at] = c;
        }
        ticks += runner.ticksRun();
        first = false;
    }
    double worstCpu = 0, worstLaterCpu = 0;
    size_t worstAt = 0, worstLaterAt = 0;
    for (size_t i = 0; i < tickCpu.size(); ++i) {
        if (tickCpu[i] > worstCpu) worstCpu = tickCpu[i], worstAt = i;
        if (i > 0 && tickCpu[i] > worstLaterCpu) worstLaterCpu = tickCpu[i], worstLaterAt = i;
    }
    // The state digest the tests take after every tick, timed apart: it is
    // not part of the match.
    const auto d0 = Clock::now();
    for (int32_t i = 0; i < 1000; ++i) sink ^= SIMDIGEST_compute();
    const double digest = std::chrono::duration<double>(Clock::now() - d0).count() / 1000.0;
    benchmark::DoNotOptimize(sink);
    state.counters["digest_us"] = digest * 1e6;
    state.counters["ticks_per_match"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.counters["realtime_multiple"] = seconds > 0 ? static_cast<double>(ticks) / 60.0 / seconds : 0;
    state.counters["realtime_multiple_cpu"] = cpuSeconds > 0 ? static_cast<double>(ticks) / 60.0 / cpuSeconds : 0;
    state.counters["worst_tick_ms"] = worst * 1000.0;
    state.counters["worst_tick_cpu_ms"] = worstCpu * 1000.0;
    state.counters["worst_tick_at"] = static_cast<double>(worstAt);
    state.counters["worst_later_tick_cpu_ms"] = worstLaterCpu * 1000.0;
    state.counters["worst_later_tick_at"] = static_cast<double>(worstLaterAt);
}
BENCHMARK(BM_WholeMatch)->Iterations(WHOLE_MATCH_ITERATIONS)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ParallelMatches(benchmark::State &state) {
    const int32_t processes = static_cast<int32_t>(std::thread::hardware_concurrency());
    char self[] = "/proc/self/exe";
    char filter[] = "--benchmark_filter=^BM_WholeMatch/";
    char *argv[] = {self, filter, nullptr};
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    int32_t failed = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        std::vector<pid_t> children;
        for (int32_t i = 0; i < processes; ++i) {
            pid_t pid = 0;
            if (posix_spawn(&pid, self, &quiet, nullptr, argv, environ) == 0) children.push_back(pid);
            else ++failed;
        }
        for (pid_t pid : children) {
            int status = 0;
            if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) state.SkipWithError("a match process failed");
    state.counters["processes"] = processes;
    const double matches = static_cast<double>(state.iterations()) * processes * WHOLE_MATCH_ITERATIONS;
    state.counters["matches_per_minute"] = seconds > 0 ? matches * 60.0 / seconds : 0;
}
BENCHMARK(BM_ParallelMatches)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
