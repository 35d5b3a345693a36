// The DTS encoder: one frame of five channels and the LFE (512 samples
// each, quality 100: the 512-tap prototype) into its burst, beside a plain
// analysis bank that filters each of the 24 subbands with its own full
// 512-tap modulated filter (no polyphase folding) over the same channels.
// "frame_share" is the encoder's time over the 10.67 ms of audio a frame
// holds (the aim is below 0.19: 2 ms).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/versus.h"
#include "sound/dts/src/dts.h"
#include "sound/dts/src/dtsi.h"

namespace {

struct Setup {
    alignas(16) int16_t pcm[6][512];
    const int16_t *channels[6];
    std::vector<uint8_t> memory, scratch;
    alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
    std::vector<float> filters, history;  // the plain bank's 24 x 512 filters and 6 x 1024 inputs
    Setup() {
        for (int32_t c = 0; c < 6; c++) {
            for (int32_t n = 0; n < 512; n++)
                pcm[c][n] =
                    static_cast<int16_t>(std::lround(8000 * std::sin(0.01 * (c + 1) * n) + 2000 * std::sin(1.3 * n)));
            channels[c] = pcm[c];
        }
        int32_t p = 0, s = 0;
        DTS_querymemsize(2, 100, &p, &s);
        memory.resize(static_cast<size_t>(p));
        scratch.resize(static_cast<size_t>(s));
        DTS_init(2, 100, memory.data());
        const float *h = DTSI_prototype(512);
        filters.resize(24 * 512);
        for (int32_t k = 0; k < 24; k++)
            for (int32_t n = 0; n < 512; n++)
                filters[static_cast<size_t>(k * 512 + n)] =
                    h[n] *
                    static_cast<float>(std::sqrt(2.0) * std::cos((2 * k + 1) * (2 * (n % 64) + 33) * M_PI / 128));
        history.assign(6 * 1024, 0.0f);
    }
};

}  // namespace

static void BM_DtsFrameVersusPlainAnalysisBank(benchmark::State &state) {
    static Setup s;
    BENCH_versus(
        state, [&] { benchmark::DoNotOptimize(DTS_encode(s.channels, s.burst, s.scratch.data())); },
        [&] {
            float out[24][16];
            for (int32_t c = 0; c < 5; c++) {
                float *x = s.history.data() + 1024 * c;
                for (int32_t n = 0; n < 512; n++) x[n] = x[n + 512], x[n + 512] = s.pcm[c][n] * 256.0f;
                for (int32_t k = 0; k < 24; k++)
                    for (int32_t t = 0; t < 16; t++) {
                        const float *f = s.filters.data() + 512 * k, *w = x + 32 * t;
                        float sum = 0;
                        for (int32_t n = 0; n < 512; n++) sum += f[n] * w[n];
                        out[k][t] = sum;
                    }
            }
            benchmark::DoNotOptimize(out[23][15]);
        });
    state.counters["frame_share"] = benchmark::Counter(
        512.0 / 48000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DtsFrameVersusPlainAnalysisBank)->UseManualTime();
