// The DTS encoder: one frame of five channels and the LFE (512 samples
// each, quality 100: the 512-tap prototype) into its burst, beside a plain
// analysis bank that filters each of the 24 subbands with its own full
// 512-tap modulated filter (no polyphase folding) over the same channels,
// and, when the system's media library is found, beside its encoder for the
// same format on the same PCM.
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

#if QURO_BENCH_AVCODEC
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

namespace {

// The media library's encoder for the same format on the same five channels
// and LFE, at the same 1,536 kbit/s and 512 samples a frame (it takes 32-bit
// interleaved samples: ours shifted up by 16).
struct LibraryEncoder {
    AVCodecContext *ctx = nullptr;
    AVFrame *frame = nullptr;
    AVPacket *packet = nullptr;
    bool ready = false;
    explicit LibraryEncoder(const Setup &s) {
        const AVCodec *codec = avcodec_find_encoder(AV_CODEC_ID_DTS);
        if (!codec || !(ctx = avcodec_alloc_context3(codec))) return;
        ctx->sample_rate = 48000;
        ctx->sample_fmt = AV_SAMPLE_FMT_S32;
        ctx->bit_rate = 1536000;
        ctx->strict_std_compliance = FF_COMPLIANCE_EXPERIMENTAL;
        const AVChannelLayout layout = AV_CHANNEL_LAYOUT_5POINT1;
        if (av_channel_layout_copy(&ctx->ch_layout, &layout) < 0 || avcodec_open2(ctx, codec, nullptr) < 0) return;
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        frame->format = AV_SAMPLE_FMT_S32;
        frame->nb_samples = 512;
        frame->sample_rate = 48000;
        av_channel_layout_copy(&frame->ch_layout, &ctx->ch_layout);
        if (av_frame_get_buffer(frame, 0) < 0) return;
        // The library's 5.1 order: L R C LFE SL SR; ours: C L R SL SR LFE.
        static const int32_t from[6] = {1, 2, 0, 5, 3, 4};
        int32_t *out = reinterpret_cast<int32_t *>(frame->data[0]);
        for (int32_t n = 0; n < 512; n++)
            for (int32_t c = 0; c < 6; c++) out[6 * n + c] = static_cast<int32_t>(s.pcm[from[c]][n]) * 65536;
        ready = true;
    }
    ~LibraryEncoder() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&ctx);
    }
    // Bytes of the frames that came out.
    int32_t encode() {
        int32_t bytes = 0;
        if (avcodec_send_frame(ctx, frame) < 0) return -1;
        while (avcodec_receive_packet(ctx, packet) == 0) {
            bytes += packet->size;
            av_packet_unref(packet);
        }
        return bytes;
    }
};

}  // namespace

// The same frame beside the media library's encoder: "time_ratio" below 1
// means ours is faster.
static void BM_DtsFrameVersusMediaLibraryEncoder(benchmark::State &state) {
    static Setup s;
    static LibraryEncoder peer(s);
    if (!peer.ready || peer.encode() <= 0) {
        state.SkipWithError("the media library's DTS encoder does not open");
        return;
    }
    BENCH_versus(
        state, [&] { benchmark::DoNotOptimize(DTS_encode(s.channels, s.burst, s.scratch.data())); },
        [&] { benchmark::DoNotOptimize(peer.encode()); });
    state.counters["frame_share"] = benchmark::Counter(
        512.0 / 48000.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DtsFrameVersusMediaLibraryEncoder)->UseManualTime();
#endif
