// The encoder's bursts through an independent decoder: the system's media
// library takes the frame found behind each burst's preamble, as a receiver
// on the digital output would, and must give back every channel's tone at
// its frequency and level.  Built only when the library is found.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <cmath>
#include <cstring>
#include <vector>

#include "tests/sound/dts/dtsfixture.h"

namespace {

using dtstest::Encoder;
using dtstest::Pcm;

// The bursts of `frames` encoder frames laid end to end, as the digital
// output carries them.
std::vector<uint8_t> encodestream(Encoder &enc, const double *freq, const double *amp, int32_t inputs,
                                  int32_t frames) {
    std::vector<uint8_t> stream;
    alignas(16) uint8_t burst[DTS_BURSTBYTES] = {};
    for (int32_t f = 0; f < frames; f++) {
        Pcm pcm;
        for (int32_t c = 0; c < inputs; c++) pcm.tone(c, freq[c], amp[c], 512 * f);
        EXPECT_EQ(enc.encode(pcm, burst), 0);
        stream.insert(stream.end(), burst, burst + DTS_BURSTBYTES);
    }
    return stream;
}

// A receiver: finds each burst by its sync words, takes its data type and
// payload length from Pc and Pd, and hands the payload (as it lies in the
// stream, 16-bit little-endian words) to the decoder.  Each channel's
// samples, as floats with 1.0 full scale, in the decoder's channel order.
struct Decoded {
    std::vector<std::vector<float>> channel;
    AVChannelLayout layout{};
    int32_t rate = 0, frames = 0, rejected = 0;
    Decoded() = default;
    Decoded(const Decoded &) = delete;
    ~Decoded() { av_channel_layout_uninit(&layout); }
};
void decodestream(const std::vector<uint8_t> &stream, Decoded &out) {
    const AVCodec *codec = avcodec_find_decoder(AV_CODEC_ID_DTS);
    EXPECT_NE(codec, nullptr);
    if (!codec) return;
    AVCodecContext *ctx = avcodec_alloc_context3(codec);
    EXPECT_EQ(avcodec_open2(ctx, codec, nullptr), 0);
    AVPacket *packet = av_packet_alloc();
    AVFrame *frame = av_frame_alloc();
    const auto word = [&](size_t at) { return static_cast<uint32_t>(stream[at] | stream[at + 1] << 8); };
    for (size_t at = 0; at + 8 <= stream.size(); at += 2) {
        if (word(at) != 0xF872 || word(at + 2) != 0x4E1F) continue;
        EXPECT_EQ(word(at + 4) & 0x1F, 11u) << "data type at " << at;
        const size_t bytes = (word(at + 6) + 7) / 8, padded = (bytes + 1) & ~size_t{1};
        if (at + 8 + padded > stream.size()) break;
        EXPECT_EQ(av_new_packet(packet, static_cast<int>(padded)), 0);
        std::memcpy(packet->data, stream.data() + at + 8, padded);
        if (avcodec_send_packet(ctx, packet) < 0) out.rejected++;
        av_packet_unref(packet);
        while (avcodec_receive_frame(ctx, frame) == 0) {
            out.frames++;
            out.rate = frame->sample_rate;
            av_channel_layout_uninit(&out.layout);
            av_channel_layout_copy(&out.layout, &frame->ch_layout);
            const int32_t channels = frame->ch_layout.nb_channels;
            out.channel.resize(static_cast<size_t>(channels));
            for (int32_t c = 0; c < channels; c++)
                for (int32_t n = 0; n < frame->nb_samples; n++) {
                    float v = 0;
                    if (frame->format == AV_SAMPLE_FMT_FLTP)
                        v = reinterpret_cast<const float *>(frame->extended_data[c])[n];
                    else if (frame->format == AV_SAMPLE_FMT_S32P)
                        v = static_cast<float>(reinterpret_cast<const int32_t *>(frame->extended_data[c])[n] /
                                               2147483648.0);
                    else if (frame->format == AV_SAMPLE_FMT_S16P)
                        v = reinterpret_cast<const int16_t *>(frame->extended_data[c])[n] / 32768.0f;
                    else
                        ADD_FAILURE() << "sample format " << frame->format;
                    out.channel[static_cast<size_t>(c)].push_back(v);
                }
            av_frame_unref(frame);
        }
        at += padded + 6;  // on to the next burst
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&ctx);
}

// The least-squares fit of a sine at f Hz over x: its amplitude, and the
// RMS of what is left beside it over that amplitude.
struct Fit {
    double amplitude, residual;
};
Fit fit(const std::vector<float> &x, size_t from, double f) {
    double ss = 0, sc = 0, cc = 0, xs = 0, xc = 0, xx = 0;
    const size_t n = x.size() - from;
    for (size_t i = from; i < x.size(); i++) {
        const double w = 2 * M_PI * f * static_cast<double>(i) / 48000, s = std::sin(w), c = std::cos(w), v = x[i];
        ss += s * s, sc += s * c, cc += c * c, xs += v * s, xc += v * c, xx += v * v;
    }
    const double det = ss * cc - sc * sc, a = (xs * cc - xc * sc) / det, b = (xc * ss - xs * sc) / det;
    const double amplitude = std::hypot(a, b), left = std::fmax(0.0, xx - (a * xs + b * xc));
    return {amplitude, std::sqrt(left / static_cast<double>(n)) / (amplitude / std::sqrt(2.0))};
}

TEST(DtsDecode, AnIndependentDecoderGivesEveryChannelsToneBackAtItsFrequencyAndLevel) {
    // The encoder's channel order, and where the decoder puts each channel
    // (a surround channel as a side or back one).  Each channel has its own
    // level, so a channel in the wrong place shows.  The LFE carries a 20 Hz
    // tone: the decoder's LFE interpolation passes little above 50 Hz.
    const AVChannel four[] = {AV_CHAN_FRONT_LEFT, AV_CHAN_FRONT_RIGHT, AV_CHAN_SIDE_LEFT, AV_CHAN_SIDE_RIGHT};
    const AVChannel five[] = {AV_CHAN_FRONT_CENTER, AV_CHAN_FRONT_LEFT, AV_CHAN_FRONT_RIGHT,
                              AV_CHAN_SIDE_LEFT,    AV_CHAN_SIDE_RIGHT, AV_CHAN_LOW_FREQUENCY};
    const double amp[] = {3000, 6000, 9000, 12000, 15000, 10000};
    // A 1 kHz tone in every channel; and, with the three prototypes, tones
    // on a band edge (where two subbands share the tone) and half way into
    // the next band (where the aliasing of their split is largest).
    const struct {
        int32_t mode, quality;
        double tone;
    } cases[] = {{1, 100, 1000}, {2, 100, 1000}, {2, 50, 1000}, {2, 10, 1000}, {2, 100, 750},
                 {2, 50, 750},   {2, 10, 750},   {2, 100, 937.5}, {2, 50, 937.5}, {2, 10, 937.5}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " quality " << c.quality << ", " << c.tone << " Hz");
        const int32_t inputs = c.mode == 1 ? 4 : 6, frames = 24;
        const double freq[] = {c.tone, c.tone, c.tone, c.tone, c.tone, 20};
        Encoder enc(c.mode, c.quality);
        Decoded d;
        decodestream(encodestream(enc, freq, amp, inputs, frames), d);
        EXPECT_EQ(d.rejected, 0);
        ASSERT_EQ(d.frames, frames);
        EXPECT_EQ(d.rate, 48000);
        // Every channel of the mode and the LFE (silent with four channels).
        ASSERT_EQ(d.layout.nb_channels, c.mode == 1 ? 5 : 6);
        for (int32_t i = 0; i < inputs; i++) {
            const AVChannel want = (c.mode == 1 ? four : five)[i];
            int32_t at = av_channel_layout_index_from_channel(&d.layout, want);
            if (at < 0 && want == AV_CHAN_SIDE_LEFT)
                at = av_channel_layout_index_from_channel(&d.layout, AV_CHAN_BACK_LEFT);
            if (at < 0 && want == AV_CHAN_SIDE_RIGHT)
                at = av_channel_layout_index_from_channel(&d.layout, AV_CHAN_BACK_RIGHT);
            ASSERT_GE(at, 0) << "input " << i;
            const std::vector<float> &x = d.channel[static_cast<size_t>(at)];
            ASSERT_EQ(x.size(), static_cast<size_t>(512 * frames));
            // After the filters' delay: the tone at its level (the coarse
            // quantiser and the prototypes' ripple within 0.7 dB), and
            // little else beside it (aliasing and noise below -28 dB).
            const Fit got = fit(x, 4 * 512, freq[i]);
            EXPECT_NEAR(got.amplitude, amp[i] / 32768, amp[i] / 32768 * 0.08) << "input " << i;
            EXPECT_LT(got.residual, 0.04) << "input " << i;
        }
        if (c.mode == 1) {
            const int32_t lfe = av_channel_layout_index_from_channel(&d.layout, AV_CHAN_LOW_FREQUENCY);
            ASSERT_GE(lfe, 0);
            for (const float v : d.channel[static_cast<size_t>(lfe)]) ASSERT_EQ(v, 0.0f);
        }
    }
}

}  // namespace
