// The loose-ball chooser's worst case against its budget of 50
// microseconds: a slow ball rolling through a crowd of all 20 outfield
// players, so that every candidate stays in the search to the end of the
// coarse pass and most are listed for the fine one.
#include <benchmark/benchmark.h>

#include <chrono>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/player/loose.h"
#include "cmn/src/util/var.h"
#include "bench/benchrunner.h"

namespace {

void crowd() {
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) {
        PLAYER &p = MEM_Players[i];
        if (!p.actor || p.slot == 0) continue;
        const int32_t at[3] = {-600 + 60 * (i % 11) + 13 * (i / 11), 0, -300 + 55 * (i % 7) + 200 * (i / 11)};
        _ACTOR_hardBlip__X(p.actor, at);
        _ACTOR_blipFaceAngle__X(p.actor, (i * 97) & 1023);
        p.task = 4;
    }
}

// A ball rolling at one unit a tick, its forecast ring full.
void slowBall() {
    BALLFORECAST &fc = Ball.forecast;
    fc.start = 0;
    fc.count = BALLFORECAST_RECORDS;
    fc.restOffset = -1;
    Ball.vel[0] = 1 << 16;
    for (int32_t t = 1; t <= BALLFORECAST_RECORDS; ++t)
        fc.ring[t - 1] = {(-700 + t) << 16, 0, (t / 2) << 16, 0};
}

void BM_FreeSeekThroughACrowd(benchmark::State &state) {
    SIMRUNNER &runner = BENCH_runner();
    runner.start(20260101);
    VAR_setInt("EVALBALL_MAX_PLAYABLE_HEIGHT", 10);
    VAR_setInt("EVALBALL_BESTCASEDELAY", 4);
    VAR_setFloat("EVALBALL_BESTCASESPEED", 7.0f);
    VAR_setInt("EVALBALL_WORSTCASEDELAY", 12);
    VAR_setFloat("EVALBALL_WORSTCASESPEED", 5.0f);
    crowd();
    slowBall();
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        freeseek();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        total += s;
        state.SetIterationTime(s);
    }
    state.counters["budget_share"] = state.iterations() ? total / static_cast<double>(state.iterations()) / 50e-6 : 0;
}
BENCHMARK(BM_FreeSeekThroughACrowd)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace
