// The replay recorder per tick (snapshot, transpose, delta code and ring)
// beside a plain copy of the frame and LZ4 on it; and the ring rotation of
// a wrapped ring beside memmove of the same bytes.  Aim: well below 20 us
// per tick.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "bench/versus.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/rep/replay.h"
#include "core/calllog.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"

#ifdef QURO_BENCH_LZ4
#include <lz4.h>
#endif

namespace {

ACTOR actors[MEM_PLAYERCOUNT];
std::mt19937 rng{3};

void setup() {
    if (!memclass[0])
        MEM_initadr(EEMAP_ptr(EEMAP_ramBase()), static_cast<int32_t>(EEMAP_ramEnd() - EEMAP_ramBase()));
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i) MEM_Players[i].actor = &actors[i];
    Team[0].playerCount = Team[1].playerCount = TEAM_PLAYERS;
    REPLAY_init(0x55000, 0);
}

// Everybody walks a little, as in play.
void walk() {
    std::uniform_int_distribution<int32_t> step(-0x6000, 0x6000);
    for (ACTOR &a : actors) a.fixedX += step(rng), a.fixedZ += step(rng), a.facing += step(rng) & 0xFF;
    Ball.pos[0] += step(rng) * 4;
    // The recorder notes each call in the call log: keep it short.
    if ((++GameTime.ticks & 4095) == 0) CALLLOG_clear();
}

void BM_ReplayRecordVsCopy(benchmark::State &state) {
    setup();
    REPLAY_FRAME frame{}, copy{};
    BENCH_versus(
        state,
        [] {
            walk();
            REPLAY_recordFrame();
        },
        [&] {
            walk();
            std::memcpy(&copy, &frame, sizeof frame);
            benchmark::DoNotOptimize(copy);
        });
    REPLAY_purge();
}
BENCHMARK(BM_ReplayRecordVsCopy)->UseManualTime();

#ifdef QURO_BENCH_LZ4
void BM_ReplayRecordVsLz4(benchmark::State &state) {
    setup();
    REPLAY_FRAME frame{};
    std::vector<char> out(LZ4_compressBound(sizeof frame));
    BENCH_versus(
        state,
        [] {
            walk();
            REPLAY_recordFrame();
        },
        [&] {
            walk();
            frame.gameTime = GameTime.ticks;
            frame.pos[0].x = actors[0].fixedX;
            benchmark::DoNotOptimize(LZ4_compress_default(reinterpret_cast<const char *>(&frame), out.data(),
                                                          sizeof frame, static_cast<int>(out.size())));
        });
    REPLAY_purge();
}
BENCHMARK(BM_ReplayRecordVsLz4)->UseManualTime();
#endif

// Starting playback of a wrapped ring rotates it into order; both sides
// record the same 300 ticks first, then rotate or memmove 320 KiB.
void BM_ReplayRotateVsMemmove(benchmark::State &state) {
    setup();
    std::vector<uint8_t> a(0x50000), b(0x50000);
    BENCH_versus(
        state,
        [] {
            for (int32_t i = 0; i < 300; ++i) walk(), REPLAY_recordFrame();
            REPLAY_startPlayback(nullptr, -1, 0);
            REPLAY_endPlayback(-1);
        },
        [&] {
            for (int32_t i = 0; i < 300; ++i) walk(), REPLAY_recordFrame();
            std::memmove(a.data(), b.data(), a.size());
            benchmark::DoNotOptimize(a.data());
        });
    REPLAY_purge();
}
BENCHMARK(BM_ReplayRotateVsMemmove)->UseManualTime();

}  // namespace
