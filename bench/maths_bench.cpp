// Table-driven integer maths beside the C library's float functions over the
// same inputs, and the point pipe over 10,000 points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/intmath.h"
#include "core/matrix.h"
#include "core/pipe.h"
#include "core/rotation.h"

namespace {

// Elements in each input array. A benchmark iteration is one pass over all of them, which is why
// the loops report iterations times N as items: the reported rate is per call, not per pass.
constexpr int N = 4096;
constexpr float TWOPI = 6.28318530717958647692f;

// One set of inputs, held both as integers and as the floats they stand for.
struct INPUTS {
    int32_t angle[N];  // fixed angles
    float radians[N];
    int32_t x[N], y[N];  // components below 65536 in magnitude
    float fx[N], fy[N];
    int32_t fixedvalue[N];  // positive 16.16 values
    float floatvalue[N];

    // A linear congruential generator with a fixed seed fills the arrays, so runs see identical
    // inputs. Its unsigned arithmetic wraps by definition. The draws are interleaved (angle, x, y,
    // fixedvalue), so adding or reordering one changes the values that follow.
    INPUTS() {
        uint32_t s = 1;
        auto next = [&s]() {
            s = s * 1664525u + 1013904223u;
            return s;
        };
        for (int i = 0; i < N; ++i) {
            // The low bits of such a generator repeat quickly, so the top 16 are kept, giving 0 to
            // 65535. A full turn is 65536: 16384 becomes a quarter turn, about 1.5708 radians, on
            // the next line.
            angle[i] = static_cast<int32_t>(next() >> 16);
            radians[i] = static_cast<float>(angle[i]) * TWOPI / 65536.0f;
            x[i] = static_cast<int32_t>(next() >> 16) - 32768;
            y[i] = static_cast<int32_t>(next() >> 16) - 32768;
            fx[i] = static_cast<float>(x[i]);
            fy[i] = static_cast<float>(y[i]);
            // The shift clears the sign bit and the OR rules out zero, leaving 1 to 2147483647. As
            // 16.16, 98305 is just over 1.5.
            fixedvalue[i] = static_cast<int32_t>(next() >> 1) | 1;
            floatvalue[i] = static_cast<float>(fixedvalue[i]) / 65536.0f;
        }
    }
};

const INPUTS &inputs() {
    // Built on the first call and then shared. The benchmarks call this before their timing loop,
    // so the generation is not measured, and static storage keeps the 128 KB off the stack.
    static const INPUTS in;
    return in;
}

void BM_fixedsin(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        int32_t sum = 0;
        for (int i = 0; i < N; ++i) sum += fixedsin(in.angle[i]);
        // Uses the sum so that the compiler cannot drop the loop as dead code. Doing it once per
        // pass keeps its cost out of the per-call figure.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_fixedsin);

void BM_sinf(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < N; ++i) sum += std::sin(in.radians[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_sinf);

void BM_fixedatan(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        int32_t sum = 0;
        for (int i = 0; i < N; ++i) sum += fixedatan(in.x[i], in.y[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_fixedatan);

void BM_atan2f(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        float sum = 0;
        // The arguments keep the order given to fixedatan. The first is the one atan2 treats as y,
        // so fx = 1, fy = 0 gives a quarter turn.
        for (int i = 0; i < N; ++i) sum += std::atan2(in.fx[i], in.fy[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_atan2f);

void BM_fixedsqrt(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        int32_t sum = 0;
        for (int i = 0; i < N; ++i) sum += fixedsqrt(in.fixedvalue[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_fixedsqrt);

void BM_sqrtf(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        float sum = 0;
        for (int i = 0; i < N; ++i) sum += std::sqrt(in.floatvalue[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_sqrtf);

void BM_inthypot(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        int32_t sum = 0;
        for (int i = 0; i < N; ++i) sum += inthypot(in.x[i], in.y[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_inthypot);

void BM_hypotf(benchmark::State &state) {
    const INPUTS &in = inputs();
    for (auto _ : state) {
        float sum = 0;
        // std::hypot also avoids overflow and underflow in the intermediate squares, so it does
        // more than a bare square root of a sum.
        for (int i = 0; i < N; ++i) sum += std::hypot(in.fx[i], in.fy[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * N);
}
BENCHMARK(BM_hypotf);

// Transform, translate and project 10,000 points into 32-byte records, with
// and without clip codes; and the 3x3 transform alone (m3xform).
void BM_pointpipe(benchmark::State &state) {
    constexpr int POINTS = 10000;
    const uint32_t mode = static_cast<uint32_t>(state.range(0));
    std::vector<COORD3> in(POINTS);
    // A 100 by 100 grid in the plane z = 5: point 1234 is (-16, -38, 5).
    for (int i = 0; i < POINTS; ++i)
        in[i] = {static_cast<float>(i % 100) - 50, static_cast<float>(i / 100) - 50, 5};
    // Eight floats make one 32-byte output record.
    std::vector<float> out(POINTS * 8);
    std::vector<uint8_t> clip(POINTS);
    MATRIX3 m;
    xyzrottom3(&m, 0.1f, 0.2f, 0.3f);
    // Grid points lie within about 71 of the origin, so after rotation this shift leaves z between
    // roughly 129 and 271, positive for the projection.
    const COORD3 t = {0, 0, 200};
    rsetprojxy(0, 0, 640, 448, 1, 1000, 0.125f, 0.125f);
    rmpipexform(&m);
    rmpipexlate(&t);
    rmpipeclipbuf(clip.data());
    for (auto _ : state) {
        rmpipe(mode, POINTS, in.data(), out.data());
        benchmark::DoNotOptimize(out.data());
    }
    // The matrix, translation and clip buffer are locals, so the pipe's settings are cleared
    // before they go out of scope.
    rmpipeclipbuf(nullptr);
    rmpipexlate(nullptr);
    rmpipexform(nullptr);
    state.SetItemsProcessed(state.iterations() * POINTS);
}
// The two runs differ only in RMP_SETCLIP, so the gap between their times is the cost of the clip
// codes.
BENCHMARK(BM_pointpipe)
    ->Arg(RMP_XFORM | RMP_XLATE | RMP_PROJ)
    ->Arg(RMP_XFORM | RMP_XLATE | RMP_PROJ | RMP_SETCLIP);

void BM_m3xform(benchmark::State &state) {
    constexpr int POINTS = 10000;
    // Separate output keeps the input unchanged, so passes repeat the same work instead of
    // compounding the rotation.
    std::vector<COORD3> in(POINTS), out(POINTS);
    for (int i = 0; i < POINTS; ++i) in[i] = {static_cast<float>(i), 1, 2};
    MATRIX3 m;
    xyzrottom3(&m, 0.1f, 0.2f, 0.3f);
    for (auto _ : state) {
        m3xform(POINTS, in.data(), &m, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * POINTS);
}
BENCHMARK(BM_m3xform);

}  // namespace

