// The software mixer: one 512-frame slice of 32 looped voices (16 of 16-bit
// PCM, 16 of ZVXA), each resampled at its own pitch and mixed to stereo,
// beside (a) libsamplerate's linear converter over the same voices' float
// samples, mixed and converted alike, and (b) a plain float loop doing the
// same linear interpolation and mix.  "realtime" is audio seconds rendered
// per second of the mixer's time (at least 200 is the aim).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "bench/versus.h"
#include "sound/cmn/sndmem.h"
#include "sound/cmn/sndsys.h"
#include "sound/mix/sndmix.h"
#include "sound/mix/sndunpack.h"
#include "tools/lib/zvxaencoder.h"
#if QURO_BENCH_SAMPLERATE
#include <samplerate.h>
#endif

namespace {

// Each voice holds one second of sound: 48,000 samples at 48,000 a second. A slice of 512 output
// frames is about 10.7 ms.
constexpr int32_t VOICES = 32, FRAMES = 512, RATE = 48000, LENGTH = 48000;

// The mixer and its peers share this one set of voices. Source bytes go to the mixer, decoded
// floats to the peers, and both sides write their result to l and r. The object carries a 256 KB
// pool inside it, so it belongs on the heap or in static storage rather than on the stack.
struct Setup {
    alignas(64) uint8_t pool[0x40000];
    std::vector<std::vector<uint8_t>> data;
    std::vector<std::vector<float>> floats;  // the same samples, decoded
    // Source samples consumed per output frame, so above 1 a voice plays faster than recorded.
    std::vector<double> ratio;
    // Read positions of plain() alone, in source samples; the mixer keeps its own, so neither side
    // moves the other's voices.
    std::vector<double> phase;
    std::vector<int16_t> l, r;
    Setup() : data(VOICES), floats(VOICES), ratio(VOICES), phase(VOICES, 0.0), l(FRAMES), r(FRAMES) {
        std::memset(pool, 0, sizeof(pool));
        SNDMEMI_init(pool, sizeof(pool));
        const MIXCONFIG c = {RATE, VOICES, 2, 0, 0, nullptr};
        MIX_create(&c);
        for (int32_t v = 0; v < VOICES; v++) {
            std::vector<int16_t> s(LENGTH);
            // The two sines peak at 8000 + 3000 = 11000 together, so the cast to 16 bits cannot
            // overflow. The first sine's frequency rises with v, which gives each voice different
            // data.
            for (int32_t i = 0; i < LENGTH; i++)
                s[static_cast<size_t>(i)] = static_cast<int16_t>(8000 * std::sin(0.01 * (v + 1) * i) + 3000 * std::sin(0.137 * i));
            // Odd voices are ZVXA and even ones 16-bit PCM. The decode benchmarks below rely on
            // this when they pick data[1] and data[2 * v + 1].
            const bool xa = v % 2 == 1;
            if (xa) {
                data[v] = ZVXA_encode(s.data(), s.size());
                // 48,000 samples need 1,715 blocks of 28, so the buffer holds 48,020 floats; one
                // of exactly LENGTH would be 20 short.
                floats[v].resize((LENGTH + 27) / 28 * 28);  // whole blocks are decoded
                // The floats come from decoding the encoded bytes, not from s, so the peers mix
                // the codec's result with its coding error included.
                SND::MXAPACKET p = {LENGTH, 0.0f, 0.0f, data[v].data(), floats[v].data()};
                SND::decodexac(&p);
            } else {
                for (int16_t x : s) {
                    // Low byte first: -2 is 0xFFFE and is stored as FE, FF.
                    data[v].push_back(static_cast<uint8_t>(x & 0xFF));
                    data[v].push_back(static_cast<uint8_t>((x >> 8) & 0xFF));
                }
                // The floats keep the 16-bit scale and are not brought to the range of -1 to 1;
                // the clamps in the peers count on that.
                floats[v].assign(s.begin(), s.end());
            }
            // Runs from 0.75 for voice 0 to 1.9125 for voice 31. The product with 1.2 is taken
            // first, so the division is not an integer one.
            ratio[v] = 0.75 + 1.2 * v / VOICES;
            // Code 10 goes with the ZVXA voices and 8 with the 16-bit ones. The byte size comes
            // from the vector because it differs between the two; a PCM voice has 96,000 bytes.
            MIX_playinit(v, xa ? 10 : 8, 1, data[v].data(), 0, nullptr, 1, LENGTH, 0, LENGTH - 1,
                         static_cast<uint32_t>(data[v].size()), 0, 0);
            // Pitch is 16.16 fixed point: 0.75 becomes 49152. The cast drops the rest, so the
            // mixer may run up to 1/65536 slower than the ratio the peers use.
            MIX_setpitch(v, static_cast<int32_t>(ratio[v] * 65536));
            // The same two gains are written out in plain() and in the libsamplerate peer; change
            // them together or the sides no longer do equal work. At 0.03, 32 voices peaking at
            // 11000 sum to 10560 at most, coding error aside, well inside 16 bits.
            SNDMIX_setdrygain(v, 0, 0.03f);
            SNDMIX_setdrygain(v, 1, 0.02f);
            MIX_play(v);
        }
    }
    void mix() {
        int16_t *planes[2] = {l.data(), r.data()};
        MIX_audio(planes, FRAMES);
    }
    // The plain loop: linear interpolation, two gains, clamp and convert.
    void plain() {
        // Static, so plain() is not reentrant, and cleared on each call because the voices are
        // added into them.
        static float bl[FRAMES], br[FRAMES];
        std::memset(bl, 0, sizeof(bl));
        std::memset(br, 0, sizeof(br));
        for (int32_t v = 0; v < VOICES; v++) {
            const std::vector<float> &f = floats[v];
            double p = phase[v];
            for (int32_t j = 0; j < FRAMES; j++, p += ratio[v]) {
                // Wrapping before the index is taken keeps i at LENGTH - 2 or below, so reading i
                // + 1 stays on the sample. A position of 47999.5 becomes 0.5. One subtraction is
                // enough because a step is below 2.
                if (p >= LENGTH - 1) p -= LENGTH - 1;
                const int32_t i = static_cast<int32_t>(p);
                const float s = f[static_cast<size_t>(i)] + (f[static_cast<size_t>(i) + 1] - f[static_cast<size_t>(i)]) * static_cast<float>(p - i);
                bl[j] += s * 0.03f;
                br[j] += s * 0.02f;
            }
            // Saved so that the next slice goes on where this one stopped.
            phase[v] = p;
        }
        for (int32_t j = 0; j < FRAMES; j++) {
            // The clamp has to come before the cast, since converting a float outside the 16-bit
            // range is undefined.
            l[static_cast<size_t>(j)] = static_cast<int16_t>(std::fmax(-32768.0f, std::fmin(32767.0f, bl[j])));
            r[static_cast<size_t>(j)] = static_cast<int16_t>(std::fmax(-32768.0f, std::fmin(32767.0f, br[j])));
        }
    }
};

Setup &setup() {
    // Built on the first call, which each benchmark makes before its timed part, and never
    // deleted, so the buffers handed to the mixer stay valid until the program ends.
    static Setup *s = new Setup;
    return *s;
}

void report(benchmark::State &state) {
    // An iteration counts for 512 / 48000 = 0.01067 s of audio; at 0.05 ms an iteration the
    // counter reads about 213.
    state.counters["realtime"] = benchmark::Counter(static_cast<double>(FRAMES) / RATE,
                                                    benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

static void BM_MixAudioVersusPlainFloatMix(benchmark::State &state) {
    Setup &s = setup();
    BENCH_versus(state, [&] { s.mix(); }, [&] { s.plain(); });
    report(state);
}
BENCHMARK(BM_MixAudioVersusPlainFloatMix)->UseManualTime();

#if QURO_BENCH_SAMPLERATE
static void BM_MixAudioVersusLibsamplerateLinear(benchmark::State &state) {
    Setup &s = setup();
    std::vector<SRC_STATE *> src(VOICES);
    int err = 0;
    // One converter per voice, because a converter carries its history from one call to the next.
    for (auto &p : src) p = src_new(SRC_LINEAR, 1, &err);
    std::vector<float> out(FRAMES), bl(FRAMES), br(FRAMES);
    std::vector<long> at(VOICES, 0);
    auto peer = [&] {
        std::fill(bl.begin(), bl.end(), 0.0f);
        std::fill(br.begin(), br.end(), 0.0f);
        for (int32_t v = 0; v < VOICES; v++) {
            SRC_DATA d = {};
            // Input for 512 output frames plus 4 to spare, so the converter does not run dry
            // early: 388 samples for voice 0, 983 for voice 31.
            const long need = static_cast<long>(FRAMES * s.ratio[v]) + 4;
            // Restarts the sample when the slice would reach its end, which keeps the read inside
            // floats[v].
            if (at[v] + need >= LENGTH) at[v] = 0;
            d.data_in = s.floats[v].data() + at[v];
            d.input_frames = need;
            d.data_out = out.data();
            d.output_frames = FRAMES;
            // libsamplerate wants output over input, the inverse of ratio: 0.75 becomes 1.333.
            d.src_ratio = 1.0 / s.ratio[v];
            src_process(src[static_cast<size_t>(v)], &d);
            // Advances by what was consumed, not by need, which includes the spare samples.
            at[v] += d.input_frames_used;
            // Only the frames produced are mixed; beyond them, out may still hold the previous
            // voice's samples.
            for (long j = 0; j < d.output_frames_gen; j++) {
                bl[static_cast<size_t>(j)] += out[static_cast<size_t>(j)] * 0.03f;
                br[static_cast<size_t>(j)] += out[static_cast<size_t>(j)] * 0.02f;
            }
        }
        for (int32_t j = 0; j < FRAMES; j++) {
            s.l[static_cast<size_t>(j)] = static_cast<int16_t>(std::fmax(-32768.0f, std::fmin(32767.0f, bl[static_cast<size_t>(j)])));
            s.r[static_cast<size_t>(j)] = static_cast<int16_t>(std::fmax(-32768.0f, std::fmin(32767.0f, br[static_cast<size_t>(j)])));
        }
    };
    BENCH_versus(state, [&] { s.mix(); }, peer);
    report(state);
    for (auto &p : src) src_delete(p);
}
BENCHMARK(BM_MixAudioVersusLibsamplerateLinear)->UseManualTime();
#endif

// ZVXA decoding: 48,000 samples a call, beside the 16-bit conversion of the
// same number of samples.
static void BM_ZvxaDecode(benchmark::State &state) {
    Setup &s = setup();
    std::vector<float> out((LENGTH + 27) / 28 * 28);
    for (auto _ : state) {
        // Made anew each round, so every decode starts from the same values.
        SND::MXAPACKET p = {LENGTH, 0.0f, 0.0f, s.data[1].data(), out.data()};
        SND::decodexac(&p);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["samples_per_s"] = benchmark::Counter(LENGTH, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ZvxaDecode);

// The mixer's way of decoding: sixteen voices' blocks planned ahead and
// decoded side by side (the same samples as the one-voice decode above).
static void BM_ZvxaDecodeSideBySide(benchmark::State &state) {
    Setup &s = setup();
    static SND::XAAHEAD plans[16];
    SND::XAAHEAD *list[16];
    for (int32_t v = 0; v < 16; v++) {
        // The plans are filled once, outside the timed loop, so only the decoding is measured.
        // Block k starts ZVXA_BLOCKBYTES * k into the voice's data, and XAAHEAD_BLOCKS must not
        // exceed the 1,715 blocks a voice has.
        SND::XAAHEAD &a = plans[v];
        a.n = SND::XAAHEAD_BLOCKS;
        for (int32_t k = 0; k < a.n; k++) a.at[k] = s.data[static_cast<size_t>(2 * v + 1)].data() + ZVXA_BLOCKBYTES * k;
        a.before[0] = {0.0f, 0.0f};
        list[v] = &a;
    }
    for (auto _ : state) {
        SND::decodeahead(list, 16);
        benchmark::DoNotOptimize(plans[15].pcm[0]);
    }
    // Counts the samples of all sixteen voices, so the figure compares directly with the one from
    // BM_ZvxaDecode.
    state.counters["samples_per_s"] = benchmark::Counter(16.0 * static_cast<double>(SND::XAAHEAD_BLOCKS) * static_cast<double>(ZVXA_BLOCKFRAMES),
                                                         benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ZvxaDecodeSideBySide);
