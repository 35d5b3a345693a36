// One render frame of the match audio: AUDSYS_update (microphone, the
// synchronous tasks with the stream task, the managers and the ducking ramp)
// over six streams with full queues on the sound library's silent channels,
// beside the peer "library queries": the status and request-status calls of
// the same six channels alone.  "us_per_frame" is the frame's cost and
// "frame_share" its share of a 16.7 ms frame; "allocs_per_frame" counts the
// allocator's calls made from the audio layer during the timed frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "bench/benchrunner.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audstrm.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/options/options.h"
#include "core/synctask.h"
#include "sound/cmn/sndpending.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"
#include "tests/cmn/audio/sndstrmfake.h"

namespace {
int64_t gAllocs;
}  // namespace

// The linker sends the audio layer's allocations here (--wrap).
extern "C" void *__real__Z9MEM_allocPKcij(const char *name, int32_t size, uint32_t flags);
extern "C" void *__wrap__Z9MEM_allocPKcij(const char *name, int32_t size, uint32_t flags) {
    ++gAllocs;
    return __real__Z9MEM_allocPKcij(name, size, flags);
}
extern "C" void *__real__Z10MEM_alloczPKcij(const char *name, int32_t size, uint32_t flags);
extern "C" void *__wrap__Z10MEM_alloczPKcij(const char *name, int32_t size, uint32_t flags) {
    ++gAllocs;
    return __real__Z10MEM_alloczPKcij(name, size, flags);
}
int64_t BENCH_allocCount() { return gAllocs; }

namespace {

constexpr int32_t FRAMES = 10000;

struct Setup {
    AUDSTRMREC *streams[AUDSTRM_MAXSTREAMS] = {};

    Setup() {
        BENCH_restartMemory();
        KERNELENV_start(100);
        OPTIONS_init();
        AUDSTRM_resetAll();
        SNDPENDING_reset();
        gAudSys = AUDSYSSTATE{};
        gAudSys.active = 1;
        AUDSYS_reset();
        SYNCTASK_add(AUDSTRM_update, 1, 0);
        const int32_t kinds[AUDSTRM_MAXSTREAMS] = {5, 2, 6, 6, 6, 2};
        for (int32_t i = 0; i < AUDSTRM_MAXSTREAMS; ++i) {
            streams[i] = AUDSTRM_create(kinds[i], 0x8000, 30, "bench");
            AUDSTRM_setSideChainCompressionType(streams[i], i % 3);
            for (int32_t q = 0; q < AUDSTRM_QUEUE; ++q) {
                AUDSTRMITEM item;
                AUDSTRM_initItem(&item, AUDSTRM_MODE_APPEND, 80, "data/audio/bench.str", q * 4096);
                item.fadeIn = 200;
                item.length = q % 2 ? AUDSTRM_LOOP : 400;
                item.fadeOut = 100;
                item.flags = i == 3 ? AUDSTRM_POSITIONAL : 0;
                AUDSTRM_queue(streams[i], &item);
            }
        }
        AUDSTRM_startSideChainCompression(1500, 2000, 115, 65);
        AUDSYS_setSCC(65, 150);
    }
    ~Setup() {
        SYNCTASK_del(AUDSTRM_update);
        AUDSTRM_resetAll();
        gAudSys = AUDSYSSTATE{};
    }
};

void frames() {
    for (int32_t f = 0; f < FRAMES; ++f) {
        KERNELENV_stepTicks(1);
        AUDSYS_update();
    }
}

void libraryQueries(const Setup &s) {
    for (int32_t f = 0; f < FRAMES; ++f) {
        for (const AUDSTRMREC *stream : s.streams) {
            SNDSTRMSTATUS status;
            SNDSTRMREQSTATUS request;
            benchmark::DoNotOptimize(SNDSTRM_status(stream->channel, &status));
            benchmark::DoNotOptimize(SNDSTRM_requeststatus(stream->request, &request));
        }
    }
}

void BM_AudioFrame(benchmark::State &state) {
    using Clock = std::chrono::steady_clock;
    Setup s;
    gAllocs = 0;
    double ours = 0, theirs = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        frames();
        const auto t1 = Clock::now();
        libraryQueries(s);
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        ours += a;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    const double n = static_cast<double>(state.iterations()) * FRAMES;
    const double us = n > 0 ? ours * 1e6 / n : 0;
    state.counters["us_per_frame"] = us;
    state.counters["frame_share"] = us / 16700.0;
    state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["allocs_per_frame"] = n > 0 ? static_cast<double>(gAllocs) / n : 0;
}

}  // namespace

BENCHMARK(BM_AudioFrame)->UseManualTime()->Unit(benchmark::kMillisecond);
