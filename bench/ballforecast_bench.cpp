// The ball's forecast: records per second over a table of launches beside a
// plain per-tick stepper of the same model, and the costliest tick (a
// motion start of 180 records).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "bench/versus.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// One in 16.16 fixed point.
constexpr int32_t FX = 0x10000;

// Velocity per tick in 16.16, with v[1] pointing up.
struct LAUNCH {
    int32_t v[3];
    int32_t spin;
};

// The two launches with v[1] = 0 roll from the first tick; the others fly and bounce, one of them
// with spin and the last almost straight up.
const LAUNCH LAUNCHES[] = {
    {{2 * FX, 0, 3 * FX}, 0},       {{FX, 3 * FX, 8 * FX}, 0},   {{FX / 2, 5 * FX / 2, 10 * FX}, 900},
    {{6 * FX, 0, -5 * FX}, 0},      {{FX / 4, 17 * FX, FX / 8}, 0},
};

void setUp() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    // Static, since the variable table goes on using this storage after the call returns.
    static uint8_t table[64 * 1024];
    VAR_initAt(256, table, sizeof table);
    VAR_setInt("BUMPY_GROUND_MIN_XZ_VEL", 131072);
    VAR_setInt("BUMPY_GROUND_TESTS_X", 977);
    VAR_setInt("BUMPY_GROUND_TESTS_Z", 1031);
    VAR_setInt("BUMPY_GROUND_MAX_VEL_UP", 32768);
    VAR_setFloat("BALL_ROTATION_MAX_KICK_STRENGTH", 1966080.0f);
    FIELD_initField(3552, 5520);
    Ball.radius = 7;
    // Both sides read these fields, so they run on the same constants. In 16.16 the air
    // resistances are about 0.005 and 0.002, gravity -0.143, bounce 0.8 and rolling 0.98.
    Ball.airResXZFixed = 327, Ball.airResYFixed = 131, Ball.gravityFixed = -9371;
    Ball.bounceXZ = 52428, Ball.rolling = 64225;
}

// The same physics, one tick at a time, with no ring and no events.
int32_t naiveFlight(const LAUNCH &l, int32_t ticks) {
    int32_t p[3] = {0, 0, 0}, v[3] = {l.v[0], l.v[1], l.v[2]}, spin = l.spin, sum = 0;
    for (int32_t t = 0; t < ticks; ++t) {
        for (int32_t i = 0; i < 3; ++i) p[i] += v[i];
        if (p[1] < 0) {
            p[1] = 0;
            v[0] = fixmul(v[0], Ball.bounceXZ), v[2] = fixmul(v[2], Ball.bounceXZ);
            // Slow impacts lose proportionally more. At a downward speed of 1.0, a is 1.5 and r is
            // 0.6, so the ball rises at 0.36; at 4.0 it rises at about 2.94.
            const int32_t a = fixmul(std::abs(v[1]), 98304), r = fixeddiv(a, a + FX);
            v[1] = -fixmul(fixmul(v[1], r), r);
            // Ends the bouncing below about 0.05 per tick; with height and v[1] both zero, the
            // rolling branch takes over and gravity is no longer added.
            if (v[1] < 3276) v[1] = 0;
        }
        if (p[1] > 0 || v[1] != 0) {
            v[0] -= fixmul(v[0], Ball.airResXZFixed), v[2] -= fixmul(v[2], Ball.airResXZFixed);
            v[1] -= fixmul(v[1], Ball.airResYFixed);
            if (spin) {
                v[0] += fixmul(fixmul(spin, v[2]), 10000);
                // Reads the v[0] just changed by the line above, so swapping the two lines would
                // alter the path.
                v[2] -= fixmul(fixmul(spin, v[0]), 10000);
                spin = fixmul(spin, 63963);
            }
            v[1] += Ball.gravityFixed;
        } else if (v[0] || v[2]) {
            v[0] = fixmul(v[0], Ball.rolling), v[2] = fixmul(v[2], Ball.rolling);
            // The component tests come first to keep the squares within 32 bits: at 2.0 per tick a
            // single square would be 2^34. The limit is 6553 squared less one, a speed of just
            // under 0.1.
            if (std::abs(v[0]) < 6553 && std::abs(v[2]) < 6553 && v[0] * v[0] + v[2] * v[2] <= 42941808) v[0] = v[2] = 0;
        }
        // Folds each position into the result so that the loop cannot be optimised away.
        sum += p[0] ^ p[1] ^ p[2];
    }
    return sum;
}

void forecast(const LAUNCH &l, int32_t n) {
    // Each launch starts from the origin, not from where the previous forecast left the ball.
    Ball.fixedPos[0] = Ball.fixedPos[1] = Ball.fixedPos[2] = 0;
    BALL_forecastInitiateMotion(&Ball.forecast, l.v[0], l.v[1], l.v[2], l.spin, n, -1025);
}

void BM_ForecastRecordsVersusPlainStepper(benchmark::State &state) {
    setUp();
    BENCH_versus(
        state,
        [] {
            for (const LAUNCH &l : LAUNCHES) forecast(l, 480);
            benchmark::DoNotOptimize(Ball.forecast.ring[479]);
        },
        [] {
            for (const LAUNCH &l : LAUNCHES) benchmark::DoNotOptimize(naiveFlight(l, 480));
        });
    // Five launches of 480 records make 2,400 items per iteration.
    state.SetItemsProcessed(state.iterations() * 480 * static_cast<int64_t>(std::size(LAUNCHES)));
}
BENCHMARK(BM_ForecastRecordsVersusPlainStepper)->UseManualTime();

// A kick: the motion start with its 180 records, the worst tick's work.
void BM_MotionStartOf180Records(benchmark::State &state) {
    setUp();
    for (auto _ : state) {
        // Passes -1 in place of an explicit record count such as the 480 above.
        forecast(LAUNCHES[1], -1);
        benchmark::DoNotOptimize(Ball.forecast.count);
    }
}
BENCHMARK(BM_MotionStartOf180Records)->Unit(benchmark::kMicrosecond);

}  // namespace
