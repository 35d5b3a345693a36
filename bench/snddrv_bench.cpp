// The sound processor stand-in's frame: all 48 hardware voices playing
// looped ADPCM at varied pitches into stereo, reverb off and on, all on one
// sample or each on a sample of its own (48 loops of 400 blocks, all of
// which the mixer's cache of decoded blocks holds).  Beside it a
// plain float sum of 48 pre-decoded 512-sample buffers (the memory-bandwidth
// floor) and, when built with it, libsamplerate's linear converter on the
// same voices.  "realtime_x" is how many times faster than real time one
// core mixes (one frame is 1/93.75 s).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/versus.h"
#include "platform/audio/audio.h"
#include "platform/snddrv/mix.h"
#include "platform/snddrv/snddrv.h"
#include "tests/support/tonegen.h"
#include "tools/lib/spuadpcm.h"

#ifdef QURO_BENCH_SAMPLERATE
#include <samplerate.h>
#endif

namespace {

constexpr uint32_t SAMPLE_AT = 0x10000;
constexpr int32_t SAMPLE_LEN = 28 * 400;

uint16_t pitchOf(int32_t v) { return static_cast<uint16_t>(2048 + v * 211); }

struct Setup {
    MIXSTATE mix;
    AUDIOSINK *sink;
    std::vector<int16_t> decoded;

    // Every voice on one looped sample, or (own) each on a sample of its own.
    explicit Setup(bool reverb, bool own = false) {
        uint32_t at[SNDDRV_HWVOICES];
        for (int32_t v = 0, to = SAMPLE_AT; v < SNDDRV_HWVOICES; v++) {
            at[v] = static_cast<uint32_t>(to);
            if (v && !own) {
                at[v] = SAMPLE_AT;
                continue;
            }
            const std::vector<int16_t> pcm = TONE_sine(SAMPLE_LEN, 750.0 + 7.0 * v, 48000.0, 900.0);
            const std::vector<uint8_t> blocks = SPUADPCM_encode(pcm.data(), SAMPLE_LEN, SPUADPCMOPTS{1, 0});
            std::memcpy(SNDDRV_spuram() + to, blocks.data(), blocks.size());
            to += static_cast<int32_t>(blocks.size());
            if (v == 0) decoded = pcm;
        }
        SPUMIXCONFIG c = {};
        c.rate = c.ioprate = 48000;
        c.channels = 2;
        c.spuram = SNDDRV_spuram();
        MIX_init(&mix, &c);
        uint8_t vb[MIX_VOICEBLOCK] = {};
        const uint64_t all = 0xFFFFFFFFFFFFull;
        std::memcpy(vb, &all, 8);
        std::memcpy(vb + 8, &all, 8);
        if (reverb) vb[16] = 5, vb[17] = 80, vb[18] = 64, vb[20] = vb[22] = 0xFF, vb[21] = vb[23] = 0x3F;
        for (int32_t v = 0; v < SNDDRV_HWVOICES; v++) {
            const uint32_t key = at[v] | 0x800000u;
            const uint16_t pitch = pitchOf(v);
            std::memcpy(vb + 32 + 8 * v, &key, 4);
            std::memcpy(vb + 36 + 8 * v, &pitch, 2);
            vb[38 + 8 * v] = static_cast<uint8_t>(40 + v);
            vb[39 + 8 * v] = static_cast<uint8_t>(127 - v);
        }
        MIX_beginframe(&mix);
        MIX_applyvoiceblock(&mix, vb);
        sink = AUDIO_opennull(48000, 2);
    }
    ~Setup() {
        AUDIO_close(sink);
        MIX_free(&mix);
    }
    void frame() {
        MIX_beginframe(&mix);
        MIX_render(&mix, sink);
    }
};

// The peers' stereo sum: voice v's buffer at the volumes the setup gave it.
float left[512], right[512];
void addVoice(int32_t v, const float *b, long n) {
    const float gl = (40.0f + v) / 127.0f, gr = (127.0f - v) / 127.0f;
    for (long i = 0; i < n; i++) left[i] += b[i] * gl, right[i] += b[i] * gr;
}
void clearSum() {
    std::memset(left, 0, sizeof left);
    std::memset(right, 0, sizeof right);
}

void report(benchmark::State &state) {
    const double perFrame = state.iterations() ? 1.0 / 93.75 : 0;
    state.counters["realtime_x"] = benchmark::Counter(perFrame, benchmark::Counter::kIsIterationInvariantRate);
}

// Arguments: reverb off or on, then one sample for all voices or one each.
void BM_SpuMixVsFloatSum(benchmark::State &state) {
    Setup s(state.range(0) != 0, state.range(1) != 0);
    std::vector<std::vector<float>> buffers(SNDDRV_HWVOICES, std::vector<float>(512));
    for (int32_t v = 0; v < SNDDRV_HWVOICES; v++)
        for (int32_t i = 0; i < 512; i++) buffers[static_cast<size_t>(v)][static_cast<size_t>(i)] = s.decoded[static_cast<size_t>(i + v)];
    BENCH_versus(
        state, [&] { s.frame(); },
        [&] {
            clearSum();
            for (int32_t v = 0; v < SNDDRV_HWVOICES; v++) addVoice(v, buffers[static_cast<size_t>(v)].data(), 512);
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        });
    report(state);
}
BENCHMARK(BM_SpuMixVsFloatSum)->Args({0, 0})->Args({1, 0})->Args({0, 1})->UseManualTime();

#ifdef QURO_BENCH_SAMPLERATE
void BM_SpuMixVsSamplerateLinear(benchmark::State &state) {
    Setup s(false);
    std::vector<float> source(s.decoded.begin(), s.decoded.end());
    std::vector<SRC_STATE *> conv(SNDDRV_HWVOICES);
    std::vector<long> at(SNDDRV_HWVOICES, 0);
    int err = 0;
    for (SRC_STATE *&c : conv) c = src_new(SRC_LINEAR, 1, &err);
    static float out[512];
    BENCH_versus(
        state, [&] { s.frame(); },
        [&] {
            clearSum();
            for (int32_t v = 0; v < SNDDRV_HWVOICES; v++) {
                const double step = pitchOf(v) / 4096.0;
                const long need = static_cast<long>(512 * step) + 4;
                if (at[static_cast<size_t>(v)] + need > SAMPLE_LEN) at[static_cast<size_t>(v)] = 0;
                SRC_DATA d = {};
                d.data_in = source.data() + at[static_cast<size_t>(v)];
                d.input_frames = need;
                d.data_out = out;
                d.output_frames = 512;
                d.src_ratio = 1.0 / step;
                src_process(conv[static_cast<size_t>(v)], &d);
                at[static_cast<size_t>(v)] += d.input_frames_used;
                addVoice(v, out, d.output_frames_gen);
            }
            benchmark::DoNotOptimize(left);
            benchmark::DoNotOptimize(right);
        });
    for (SRC_STATE *c : conv) src_delete(c);
    report(state);
}
BENCHMARK(BM_SpuMixVsSamplerateLinear)->UseManualTime();
#endif

}  // namespace
