// The ball's kick path: the table-driven exponential and logarithm beside the
// C library's, the costliest single kicks against a 16.7 ms tick, and a full
// rebuild of the ball tables beside copying in their image.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "bench/versus.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/util/var.h"
#include "tests/support/curlphases.h"

namespace {

constexpr int32_t FX = 0x10000;
constexpr double TICK_SECONDS = 1.0 / 60.0;

void setUp() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    static uint8_t table[64 * 1024];
    if (!VAR_isInitialized()) VAR_initAt(256, table, sizeof table);
    VAR_setInt("BUMPY_GROUND_MIN_XZ_VEL", 131072);
    VAR_setInt("BUMPY_GROUND_TESTS_X", 977);
    VAR_setInt("BUMPY_GROUND_TESTS_Z", 1031);
    VAR_setInt("BUMPY_GROUND_MAX_VEL_UP", 32768);
    VAR_setFloat("BALL_ROTATION_MAX_KICK_STRENGTH", 1966080.0f);
    VAR_setFloat("PRETTY_LOB_MAX_Y_VELOCITY", 10.0f);
    FIELD_initField(3552, 5520);
    Ball.radius = 7;
    Ball.maxSpeedXZ = static_cast<int32_t>(29.8f * 65536.0f);
    Ball.maxSpeedY = static_cast<int32_t>(17.5f * 65536.0f);
    Ball.airResXZFixed = 327, Ball.airResYFixed = 131, Ball.gravityFixed = -9371;
    Ball.bounceXZ = 52428, Ball.rolling = 64225;
    BALL_calcPhysicalConstants(0.002f, -0.143f, 0.98f);
    BALL_calculateDistanceTable();
    BALL_calculateOffsetTable(Ball.airResXZFixed, 0xF9DB, 0x2710);
    BALL_calcPassTables();
}

std::vector<int32_t> arguments() {
    std::vector<int32_t> xs;
    for (int32_t x = -8 * FX; x <= 10 * FX; x += 4099) xs.push_back(x);
    return xs;
}

void BM_FixedExpVersusExpf(benchmark::State &state) {
    const std::vector<int32_t> xs = arguments();
    BENCH_versus(
        state,
        [&] {
            for (int32_t x : xs) benchmark::DoNotOptimize(BALL_fixedexp(x));
        },
        [&] {
            for (int32_t x : xs) benchmark::DoNotOptimize(std::exp(static_cast<float>(x) / 65536.0f));
        });
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}
BENCHMARK(BM_FixedExpVersusExpf)->UseManualTime();

void BM_FixedLnVersusLogf(benchmark::State &state) {
    std::vector<int32_t> xs;
    for (int32_t x : arguments()) xs.push_back(BALL_fixedexp(x));
    BENCH_versus(
        state,
        [&] {
            for (int32_t x : xs) benchmark::DoNotOptimize(BALL_fixedln(x));
        },
        [&] {
            for (int32_t x : xs) benchmark::DoNotOptimize(std::log(static_cast<float>(x) / 65536.0f));
        });
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(xs.size()));
}
BENCHMARK(BM_FixedLnVersusLogf)->UseManualTime();

// Times one kick per iteration and reports its share of a 16.7 ms tick.
template <class Kick>
void BENCH_kickOfATick(benchmark::State &state, Kick kick) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        kick();
        const double s = std::chrono::duration<double>(Clock::now() - t0).count();
        total += s;
        state.SetIterationTime(s);
    }
    state.counters["tick_share"] = state.iterations() ? total / static_cast<double>(state.iterations()) / TICK_SECONDS : 0;
}

void place(int32_t x, int32_t y, int32_t z) {
    const int32_t at[3] = {x, y, z};
    BALL_resetPosition(at, 0, 0);
}

// The goalkeeper adjustment's worst case: 30 trial kicks and the final one,
// each a curled target-time kick forecasting at least 180 records.
void BM_GoalkeeperAdjustmentOf31Kicks(benchmark::State &state) {
    setUp();
    const int32_t save[3] = {-90, 70, 2730};
    BENCH_kickOfATick(state, [&] {
        for (int32_t k = 0; k < 31; ++k) {
            place(0, 0, 1700);
            BALL_initiateMotionTargetTime(nullptr, save, 180, 5000, KICKFLAG_ADJUSTED, 0, 1.0f + 0.001f * k);
        }
        benchmark::DoNotOptimize(Ball.forecast.count);
    });
}
BENCHMARK(BM_GoalkeeperAdjustmentOf31Kicks)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The curled free kick's worst case: a curl no aim can follow, so all 25
// trials run before the plain kick.
void BM_LaminarFreeKickOf25Trials(benchmark::State &state) {
    setUp();
    setCurlPhases(0.0f, 0.9f, 400, 400, 40.0f, -3.0f);
    const int32_t target[3] = {100, 40, 2400};
    BENCH_kickOfATick(state, [&] {
        place(0, 0, 1000);
        BALL_initiateMotionTargetSpeedLaminar(nullptr, target, 25 * FX, 9000, 4);
        benchmark::DoNotOptimize(Ball.forecast.count);
    });
}
BENCHMARK(BM_LaminarFreeKickOf25Trials)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A rebuild of every table beside copying the 61,920-byte image in, as the
// load mode does once the file is read.
void BM_TableRebuildVersusImageCopy(benchmark::State &state) {
    setUp();
    static BALLTABLES image;
    image = BallTables;
    BENCH_versus(
        state,
        [] {
            BALL_calculateDistanceTable();
            BALL_calculateOffsetTable(Ball.airResXZFixed, 0xF9DB, 0x2710);
            BALL_calcPassTables();
            benchmark::DoNotOptimize(BallTables.pass[4][0].key);
        },
        [] {
            std::memcpy(&BallTables, &image, sizeof image);
            benchmark::DoNotOptimize(BallTables.pass[4][0].key);
        });
}
BENCHMARK(BM_TableRebuildVersusImageCopy)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
