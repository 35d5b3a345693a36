// The kernel stand-in's cost beside host primitives: a kernel call that
// changes nothing and an uncontended MUTEX lock/unlock pair, each beside a
// pthread mutex lock/unlock pair.
#include <benchmark/benchmark.h>
#include <pthread.h>

#include "bench/versus.h"
#include "core/thread.h"
#include "platform/kernel/kernel.h"

namespace {

constexpr int kBatch = 4096;

pthread_mutex_t g_host = PTHREAD_MUTEX_INITIALIZER;

void hostPairs() {
    for (int i = 0; i < kBatch; i++) {
        pthread_mutex_lock(&g_host);
        benchmark::ClobberMemory();
        pthread_mutex_unlock(&g_host);
    }
}

void BM_KernelCallVsPthreadPair(benchmark::State &state) {
    BENCH_versus(
        state,
        [] {
            for (int i = 0; i < kBatch; i++) benchmark::DoNotOptimize(GetThreadId());
        },
        hostPairs);
}
BENCHMARK(BM_KernelCallVsPthreadPair)->UseManualTime();

void BM_MutexPairVsPthreadPair(benchmark::State &state) {
    static MUTEX mutex;
    static const bool made = (MUTEX_create(&mutex), mutex.sema != 0);
    if (!made) return state.SkipWithError("no MUTEX");
    BENCH_versus(
        state,
        [] {
            for (int i = 0; i < kBatch; i++) {
                MUTEX_lock(&mutex);
                benchmark::ClobberMemory();
                MUTEX_unlock(&mutex);
            }
        },
        hostPairs);
}
BENCHMARK(BM_MutexPairVsPthreadPair)->UseManualTime();

}  // namespace
