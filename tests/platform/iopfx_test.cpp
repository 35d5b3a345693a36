// The I/O-processor voices' effect: taps, pans, feedback and the descriptor
// checks, alone and in the driver's mix.
#include "platform/snddrv/iopfx.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/iop/iop.h"
#include "platform/snddrv/mix.h"
#include "tests/support/tonegen.h"
#include "tools/lib/spuadpcm.h"

namespace {

// The library's default descriptor: four taps at 100, 70, 49 and 34 ms.
const uint8_t kDefault[24] = {0x46, 0x58, 0, 0, 4, 0, 0, 0xFA, 0, 0x64, 0x40, 0,    0, 0x46, 0x40, 0x5F,
                              0,    0x31, 0x4C, 0, 0, 0x22, 0x4C, 0x5F};

struct Out {
    std::vector<float> left, right;
};
// Feeds the input in pieces of 512 samples, the last one shorter (48000 leaves 384), so fx must
// carry its delay line from call to call: a 4800-sample delay spans more than nine of them.
Out run(IOPFX &fx, const std::vector<float> &in) {
    Out o{std::vector<float>(in.size()), std::vector<float>(in.size())};
    for (size_t at = 0; at < in.size(); at += 512) {
        const int32_t n = static_cast<int32_t>(std::min<size_t>(512, in.size() - at));
        IOPFX_run(&fx, in.data() + at, n, o.left.data() + at, o.right.data() + at);
    }
    return o;
}

TEST(IopFx, TapsDelayAndPanAnImpulse) {
    static IOPFX fx;
    IOPFX_set(&fx, kDefault, sizeof kDefault, 48000);
    ASSERT_TRUE(fx.on);
    std::vector<float> in(48000, 0.0f);
    in[0] = 1.0f;
    const Out o = run(fx, in);
    // Each tap is four bytes: delay in ms (two bytes, high first), level and pan, the last two out
    // of 127. 0, 0x46, 0x40, 0x5F is 70 ms, or 3360 samples, at level 64 with 95/127 to the right
    // and the remaining 32/127 to the left.
    struct Tap {
        int32_t at;
        float left, right;
    } taps[] = {{4800, 64 / 127.0f, 0}, {3360, 64 / 127.0f * (32 / 127.0f), 64 / 127.0f * (95 / 127.0f)},
                {2352, 76 / 127.0f, 0}, {1632, 76 / 127.0f * (32 / 127.0f), 76 / 127.0f * (95 / 127.0f)}};
    // Byte 7 of the head, 0xFA, scales the whole output: the first tap comes out at 64/127 *
    // 250/255, about 0.494.
    const float out = 250 / 255.0f;
    for (const Tap &t : taps) {
        EXPECT_NEAR(o.left[static_cast<size_t>(t.at)], t.left * out, 1e-6f) << t.at;
        EXPECT_NEAR(o.right[static_cast<size_t>(t.at)], t.right * out, 1e-6f) << t.at;
    }
    // The sum can be compared with exact zero because nothing but the taps may sound: the impulse
    // itself, at sample 0, must not pass through either.
    float elsewhere = 0;
    for (size_t i = 0; i < in.size(); i++)
        if (i != 4800 && i != 3360 && i != 2352 && i != 1632) elsewhere += std::fabs(o.left[i]) + std::fabs(o.right[i]);
    EXPECT_EQ(elsewhere, 0.0f);
}

TEST(IopFx, FeedbackDecaysAndDescriptorsAreChecked) {
    static IOPFX fx;
    // One output tap and two feedback taps whose levels add up past 1: the
    // feedback is held below 1, so the echoes die away.
    const uint8_t loud[20] = {0x46, 0x58, 0, 0, 1, 2, 0, 0xFF, 0, 10, 127, 64, 0, 10, 127, 0, 0, 20, 127, 0};
    // Bytes 4 and 5 count the output and feedback taps. The two feedback taps, at 10 and 20 ms,
    // have the full level 127 each, so unchecked they would add up to 2 and the echoes would grow.
    IOPFX_set(&fx, loud, sizeof loud, 48000);
    ASSERT_TRUE(fx.on);
    std::vector<float> in(48000 * 4, 0.0f);
    in[0] = 1.0f;
    const Out o = run(fx, in);
    auto energy = [&](size_t from, size_t to) {
        float e = 0;
        for (size_t i = from; i < to; i++) e += o.left[i] * o.left[i];
        return e;
    };
    EXPECT_GT(energy(0, 48000), 0.0f);
    // The fourth second must hold less than a thousandth of the energy of the first.
    EXPECT_LT(energy(3 * 48000, 4 * 48000), 1e-3f * energy(0, 48000));

    struct Case {
        const char *what;
        std::vector<uint8_t> d;
    } off[] = {
        {"another type", {0x46, 0x58, 10, 0, 0, 0, 0, 24, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"no output tap", {0x46, 0x58, 0, 0, 0, 1, 0, 0xFF, 0, 10, 127, 0}},
        {"shorter than its counts", {0x46, 0x58, 0, 0, 2, 0, 0, 0xFF, 0, 10, 127, 0}},
        {"a head alone", {0x46, 0x58, 0, 0}},
    };
    // fx is still on from the descriptor above, so the first case also shows that a refused one
    // switches the effect off. The third case announces two taps, 8 + 2 * 4 = 16 bytes, but has
    // only 12.
    for (const Case &c : off) {
        IOPFX_set(&fx, c.d.data(), static_cast<int32_t>(c.d.size()), 48000);
        EXPECT_FALSE(fx.on) << c.what;
    }
    // A delay beyond the line is held to it.
    const uint8_t far[12] = {0x46, 0x58, 0, 0, 1, 0, 0, 0xFF, 0xFF, 0xFF, 127, 0};
    // 0xFFFF is 65535 ms, over three million samples at 48000 Hz. Unlimited, it would index
    // outside the line.
    IOPFX_set(&fx, far, sizeof far, 48000);
    ASSERT_TRUE(fx.on);
    EXPECT_EQ(fx.tap[0].delay, IOPFX_LINE - 1);
}

// An I/O-processor voice sending to the effect is heard again 34 ms later.
TEST(IopFx, ASendingVoiceEchoesInTheMix) {
    const std::vector<int16_t> pcm = TONE_sine(28 * 20, 1000.0, 48000.0, 8000.0);
    const std::vector<uint8_t> blocks = SPUADPCM_encode(pcm.data(), static_cast<int32_t>(pcm.size()));
    constexpr uint32_t AT = 0x1000;
    // The voice finds its blocks by their address in the processor's arena, so they are copied
    // there before a voice is keyed on.
    std::memcpy(IOP_mem(AT, static_cast<uint32_t>(blocks.size())), blocks.data(), blocks.size());
    // Plays the same voice with a given effect send and returns the left bus. Byte 428 is the only
    // input that differs between calls, so a difference in the result comes from the effect. The
    // state is static and therefore set up anew and freed on each call.
    auto play = [&](uint8_t send) {
        static MIXSTATE m;
        SPUMIXCONFIG c = {};
        c.rate = c.ioprate = 48000;
        c.channels = 2;
        c.iopvoices = 16;
        MIX_init(&m, &c);
        MIX_setiopfx(&m, kDefault, sizeof kDefault);
        AUDIOSINK *sink = AUDIO_opennull(48000, 2);
        uint8_t vb[MIX_VOICEBLOCK] = {};
        const uint32_t key = AT | 0x800000u;
        const uint16_t pitch = 4096;
        std::memcpy(vb + 416, &key, 4);
        std::memcpy(vb + 420, &pitch, 2);
        vb[422] = vb[423] = 100;  // right, left
        vb[428] = send;
        std::vector<float> left;
        for (int32_t f = 0; f < 8; f++) {
            MIX_beginframe(&m);
            // The voice block goes in once, after the first frame has begun, and the voice then
            // carries on by itself.
            if (f == 0) MIX_applyvoiceblock(&m, vb);
            MIX_render(&m, sink);
            // The bus is copied after every frame. Eight frames make 4096 samples, enough for the
            // taps at 1632, 2352 and 3360 but not for the one at 4800.
            left.insert(left.end(), m.bus[1], m.bus[1] + 512);
        }
        AUDIO_close(sink);
        MIX_free(&m);
        return left;
    };
    const std::vector<float> dry = play(0), wet = play(127);
    float before = 0, after = 0;
    // Subtracting the dry run leaves the effect alone. Up to sample 1632, the shortest delay of 34
    // ms, the two runs must be identical.
    for (size_t i = 0; i < dry.size(); i++) (i < 1632 ? before : after) += std::fabs(wet[i] - dry[i]);
    EXPECT_EQ(before, 0.0f);
    EXPECT_GT(after, 1000.0f);
}

}  // namespace
