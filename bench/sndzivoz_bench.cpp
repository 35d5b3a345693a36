// Speech and the wet bus.  (1) Decoding one 432-sample speech frame (bit
// reading, excitation, long-term prediction, coefficient steps and the
// 12th-order synthesis) beside a plain 12th-order LPC synthesis loop over
// the same 432 samples; "realtime" is audio seconds decoded per second at
// 24 kHz (the aim is at least 100).  (2) The default reverb over one
// 512-frame slice of the wet bus beside a plain loop of the same four
// allpass lines; "realtime" at 48 kHz.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/versus.h"
#include "sound/cmn/sndmem.h"
#include "sound/mix/sndfx.h"
#include "sound/mix/sndmix.h"
#include "sound/mix/sndzivoz.h"
#include "tools/lib/zivozwriter.h"

namespace {

// Builds a stream of the given number of frames from pseudo-random fields. The seed is fixed, so
// each run decodes the same bytes, and every field is kept in a small range by a remainder.
std::vector<uint8_t> speech(int32_t frames) {
    std::vector<zivoz::Frame> f;
    uint32_t seed = 99;
    // The upper 16 bits are used because the low bits of such a generator repeat after short
    // periods.
    const auto next = [&seed]() { return (seed = seed * 1103515245u + 12345u) >> 16; };
    for (int32_t k = 0; k < frames; k++) {
        zivoz::Frame fr = zivoz::silentframe(20);
        // The first four codes fall in 22 to 41, the other eight in 6 to 25.
        for (int32_t i = 0; i < 12; i++) fr.codes[i] = i < 4 ? 22 + next() % 20 : 6 + next() % 20;
        for (zivoz::Subframe &s : fr.sub) {
            s.lag = next() % 60;
            s.ltpgain = next() % 12;
            s.gainindex = next() % 20;
            s.grid = next() & 1;
            s.sparse = false;
            // Pulses run from -2 to 2. The cast comes before the subtraction, which would
            // otherwise wrap as unsigned for 0 and 1.
            for (int32_t &p : s.pulses) p = static_cast<int32_t>(next() % 5) - 2;
        }
        f.push_back(fr);
    }
    return zivoz::stream(zivoz::Header{}, f);
}

}  // namespace

static void BM_SpeechFrameVersusPlainLpcSynthesis(benchmark::State &state) {
    constexpr int32_t FRAMES = 64;
    static const std::vector<uint8_t> data = speech(FRAMES);
    static UTALKSTATE s;
    // Starting at FRAMES makes the first call open the stream before it decodes. The benchmark
    // library may run this function several times, and as a local this forces a fresh start each
    // time although s is static.
    int32_t done = FRAMES;
    static float x[ZIVOZ_FRAME], mem[12];
    static const float a[12] = {0.5f, -0.3f, 0.2f, -0.1f, 0.05f, 0.04f, -0.03f, 0.02f, 0.01f, -0.01f, 0.005f, 0.002f};
    uint32_t noise = 1;
    // Noise from -100 to 99, made once; the peer filters the same 432 inputs on each call while
    // mem carries over.
    for (float &v : x) v = static_cast<float>(((noise = noise * 1664525u + 1013904223u) >> 20) % 200) - 100.0f;
    BENCH_versus(
        state,
        [&] {
            // After 64 frames, 1.152 s of speech, the stream is opened again, so decodemut is not
            // called past its end. The cost of opening is part of the timing, spread over 64
            // calls.
            if (done == FRAMES) {
                initmut(data.data(), static_cast<uint32_t>(data.size()), &s);
                done = 0;
            }
            decodemut(&s);
            done++;
            benchmark::DoNotOptimize(s.frame[431]);
        },
        [&] {
            static float y[ZIVOZ_FRAME];
            for (int32_t n = 0; n < ZIVOZ_FRAME; n++) {
                float v = x[n];
                for (int32_t i = 0; i < 12; i++) v += a[i] * mem[i];
                // Shifts from the oldest end down, so each value is copied before it is
                // overwritten; mem[0] is the latest output.
                for (int32_t i = 11; i > 0; i--) mem[i] = mem[i - 1];
                mem[0] = v;
                y[n] = v;
            }
            benchmark::DoNotOptimize(y[431]);
        });
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(ZIVOZ_FRAME) / 24000.0, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_SpeechFrameVersusPlainLpcSynthesis)->UseManualTime();

static void BM_ReverbSliceVersusPlainAllpassLines(benchmark::State &state) {
    alignas(64) static uint8_t pool[0x40000];
    // This set-up runs again each time the library calls the function, so the pool is cleared
    // first, and MIX_destroy at the end pairs with MIX_create.
    std::memset(pool, 0, sizeof(pool));
    SNDMEMI_init(pool, sizeof(pool));
    const MIXCONFIG c = {48000, 1, 2, 0, 0, nullptr};
    MIX_create(&c);
    MIX_initreverb(48000, fxdefault, sizeof(fxdefault));
    // A delay line used as a ring: at is the slot read and then rewritten, g the allpass gain, d
    // the damping and st the low-pass filter's last value.
    struct Line {
        std::vector<float> b;
        int32_t at = 0;
        float g, d, st = 0.0f;
    };
    static const int32_t lengths[4] = {4801, 3361, 2357, 1637};
    static const float damp[4] = {0.0f, 95.0f / 127.0f, 0.0f, 95.0f / 127.0f};
    std::vector<Line> lines(4);
    for (int32_t k = 0; k < 4; k++) {
        lines[k].b.assign(static_cast<size_t>(lengths[k]), 0.0f);
        lines[k].g = 64.0f / 127.0f;
        lines[k].d = damp[k];
    }
    static float bus[512], l[512], r[512];
    uint32_t noise = 7;
    BENCH_versus(
        state,
        [&] {
            float *w = MIX_getwetbuffer();
            // New noise from -1000 to 999 for every slice. Both sides draw it from the same
            // generator inside their timed code, so both bear its cost.
            for (int32_t i = 0; i < 512; i++) w[i] = static_cast<float>(((noise = noise * 1664525u + 1013904223u) >> 20) % 2000) - 1000.0f;
            sndfx.silence = 0;
            SNDMIXI_fxadd(512);
            benchmark::DoNotOptimize(MIXI_channel(0)[511]);
        },
        [&] {
            for (int32_t i = 0; i < 512; i++) bus[i] = static_cast<float>(((noise = noise * 1664525u + 1013904223u) >> 20) % 2000) - 1000.0f;
            // The lines run in series: each overwrites bus with its output, which the next takes
            // as input.
            for (Line &ln : lines)
                for (int32_t i = 0; i < 512; i++) {
                    const float x = bus[i];
                    // The slot is read before it is rewritten, so the delay equals the line's
                    // length. For x = 1 on an empty undamped line, y is -0.504 and 0.746 is
                    // stored, to come out one full length later.
                    const float dd = ln.b[static_cast<size_t>(ln.at)];
                    const float y = dd - ln.g * x;
                    ln.st = (1.0f - ln.d) * (ln.g * y + x) + ln.d * ln.st;
                    ln.b[static_cast<size_t>(ln.at)] = ln.st;
                    if (++ln.at == static_cast<int32_t>(ln.b.size())) ln.at = 0;
                    bus[i] = y;
                }
            for (int32_t i = 0; i < 512; i++) {
                l[i] += bus[i];
                r[i] += bus[i];
            }
            benchmark::DoNotOptimize(l[511]);
        });
    state.counters["realtime"] = benchmark::Counter(512.0 / 48000.0, benchmark::Counter::kIsIterationInvariantRate);
    MIX_destroy();
}
BENCHMARK(BM_ReverbSliceVersusPlainAllpassLines)->UseManualTime();
