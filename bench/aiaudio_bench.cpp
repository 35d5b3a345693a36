// The commentary director's share of a simulation tick: 10,000 ticks of
// AiAUDIO_updateMatch on a scripted match (the ball changing hands, kicks,
// bounces, tackles, speech requests, corners with their delayed calls and
// a period start, sent through the event manager in the same ticks), beside
// the peer "dispatch only": the same events sent to a table without the
// director.  "us_per_tick" is the director's cost with its events,
// "tick_share" its share of a 16.7 ms tick, "allocs_per_tick" the
// allocator's calls during the timed ticks.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "cmn/src/aiaud/aiaudio.h"
#include "core/calllog.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "bench/benchrunner.h"
#include "tests/support/commentary/cmtrunner.h"
#include "tests/support/kernelenv.h"
#include "tests/support/ramclass.h"

namespace {

constexpr int32_t TICKS = 10000;

uint32_t word(const PLAYER *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }

void traffic(int32_t t, bool update) {
    GameTime.ticks = t;
    GameTime.frameTicks = 1;
    uint32_t w[EVENTMGR_MAXPAYLOAD / 4] = {};
    if (t % 30 == 0) Ball.possessor = cmt::player((t / 30) % MEM_PLAYERCOUNT);
    if (t % 20 == 5) {
        w[0] = word(Ball.possessor);
        w[2] = 1;
        EVENTMGR_sendEvent(106, w);
    }
    if (t % 10 == 3) EVENTMGR_sendEvent(93, w);
    if (t % 120 == 60) {
        w[0] = word(cmt::player(12));
        w[1] = word(cmt::player(3));
        EVENTMGR_sendEvent(137, w);
        w[9] = 2;
        EVENTMGR_sendEvent(139, w);
        w[13] = 5;
        EVENTMGR_sendEvent(141, w);
        EVENTMGR_sendEvent(135, w);
    }
    if (t % 50 == 25) EVENTMGR_sendAudio(14, static_cast<int32_t>(word(Ball.possessor)), 0);
    if (t % 600 == 300) EVENTMGR_sendEvent(82, w);
    if (t == 5000) EVENTMGR_sendEvent(49, w);
    if (update) AiAUDIO_updateMatch();
}

struct Setup {
    Setup() {
        BENCH_restartMemory();
        KERNELENV_start(100);
        OPTIONS_init();
        cmt::setupMatch();
        AiAUDIO_purgeSystemResources();
        AiAUDIO_allocSystemResources(nullptr);
        AiAUDIO_init();
    }
    ~Setup() {
        AiAUDIO_purgeSystemResources();
        EVENTMGR_purge();
    }
};

void BM_CommentaryTick(benchmark::State &state) {
    using Clock = std::chrono::steady_clock;
    Setup s;
    double ours = 0, theirs = 0;
    int64_t allocs = 0;
    for (auto _ : state) {
        EVENTMGR_purge();
        AiAUDIO_registerEvents();
        CALLLOG_clear();
        const int64_t before = BENCH_allocCount();
        const auto t0 = Clock::now();
        for (int32_t t = 0; t < TICKS; ++t) traffic(t, true);
        const auto t1 = Clock::now();
        allocs += BENCH_allocCount() - before;
        EVENTMGR_purge();
        for (int32_t t = 0; t < TICKS; ++t) traffic(t, false);
        const auto t2 = Clock::now();
        const double a = std::chrono::duration<double>(t1 - t0).count();
        ours += a;
        theirs += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(a);
    }
    const double n = static_cast<double>(state.iterations()) * TICKS;
    const double us = n > 0 ? ours * 1e6 / n : 0;
    state.counters["us_per_tick"] = us;
    state.counters["tick_share"] = us / 16700.0;
    state.counters["time_ratio"] = theirs > 0 ? ours / theirs : 0;
    state.counters["allocs_per_tick"] = n > 0 ? static_cast<double>(allocs) / n : 0;
}

}  // namespace

BENCHMARK(BM_CommentaryTick)->UseManualTime()->Unit(benchmark::kMillisecond);
