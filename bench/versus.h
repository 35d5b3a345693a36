// Times a subject beside its peer in the same run: every iteration runs a
// batch of each, the reported time is the subject's (per batch), and the
// "time_ratio" counter is the subject's total time over the peer's (below 1:
// the subject is faster).
#pragma once
#include <benchmark/benchmark.h>

#include <chrono>

template <class Subject, class Peer>
void BENCH_versus(benchmark::State &state, Subject subject, Peer peer) {
    using Clock = std::chrono::steady_clock;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        subject();
        const auto t1 = Clock::now();
        peer();
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        ours += a;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
}
