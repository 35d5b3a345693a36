// The voice renderer against a plain sample-by-sample resampler: the same
// samples bit for bit, the same end of a one-shot sample and the same
// counters, at every pitch and render length.
#include "platform/snddrv/voice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "tests/support/tonegen.h"
#include "tools/lib/spuadpcm.h"

namespace {

// One source sample at a time, as the hardware steps: the four samples
// around the play position move on whenever the position passes a whole
// sample, blocks decode as they are reached (the decoder's history runs on
// into the loop), and the voice ends when the third sample past its end
// arrives.
struct Reference {
    const std::vector<uint8_t> &blocks;
    bool loops;
    int32_t loopBlock;
    int32_t block = 0, at = 28, tail = 0;
    int16_t pcm[28] = {};
    ADPCMSTATE state{};  // carried across blocks, also into the loop
    float p[4] = {};
    uint32_t frac = 0, played = 0;
    bool on = true;

    Reference(const std::vector<uint8_t> &b, bool l, int32_t loopStart) : blocks(b), loops(l), loopBlock(loopStart / 28) {
        for (int32_t k = 1; k < 4; k++) p[k] = take();
    }
    float take() {
        if (at == 28) {
            if (block == static_cast<int32_t>(blocks.size() / 16)) {
                if (!loops) return ++tail, 0.0f;
                block = loopBlock;
            }
            ADPCM_decodeblock(&blocks[16 * static_cast<size_t>(block++)], pcm, &state);
            at = 0;
        }
        return pcm[at++];
    }
    void render(uint32_t step, float *out, int32_t n) {
        int32_t i = 0;
        for (; i < n && on; i++) {
            const float a = -0.5f * p[0] + 1.5f * p[1] - 1.5f * p[2] + 0.5f * p[3];
            const float b = p[0] - 2.5f * p[1] + 2.0f * p[2] - 0.5f * p[3];
            const float c = -0.5f * p[0] + 0.5f * p[2];
            const float t = static_cast<float>(static_cast<int32_t>(frac)) * (1.0f / 65536.0f);
            out[i] = ((a * t + b) * t + c) * t + p[1];
            for (frac += step; frac >= 65536u && on; frac -= 65536u) {
                p[0] = p[1], p[1] = p[2], p[2] = p[3], p[3] = take();
                played++;
                if (tail >= 3) on = false;
            }
        }
        for (; i < n; i++) out[i] = 0.0f;
    }
};

// The decoder as the format defines it, sample by sample.
void referenceDecode(const uint8_t *block, int16_t *out, int32_t *y1, int32_t *y2) {
    static const int32_t c1[4] = {0, 60, 115, 98}, c2[4] = {0, 0, -52, -55};
    int32_t filter = block[0] >> 4, shift = block[0] & 15;
    if (filter > 3) filter = 0;
    if (shift > 12) shift = 12;
    for (int32_t i = 0; i < 28; i++) {
        int32_t nibble = (i & 1) ? (block[2 + i / 2] & 15) : (block[2 + i / 2] >> 4);
        if (nibble >= 8) nibble -= 16;
        int32_t s = ((nibble * 4096) >> shift) + ((c1[filter] * *y1 + c2[filter] * *y2 + 32) >> 6);
        s = s > 32767 ? 32767 : s < -32768 ? -32768 : s;
        out[i] = static_cast<int16_t>(s);
        *y2 = *y1, *y1 = s;
    }
}

TEST(SpuVoice, DecoderMatchesTheFormatOnEveryHeader) {
    std::mt19937 rng(3);
    for (int32_t header = 0; header < 256; header++) {
        for (int32_t trial = 0; trial < 8; trial++) {
            uint8_t block[16];
            for (uint8_t &b : block) b = static_cast<uint8_t>(rng());
            block[0] = static_cast<uint8_t>(header);
            // Histories near both ends of the range drive the clamps.
            const int32_t y1 = static_cast<int32_t>(rng() % 65536) - 32768, y2 = trial & 1 ? -y1 : y1;
            ADPCMSTATE state{y1, y2};
            int32_t r1 = y1, r2 = y2;
            int16_t got[28], want[28];
            ADPCM_decodeblock(block, got, &state);
            referenceDecode(block, want, &r1, &r2);
            ASSERT_EQ(std::memcmp(got, want, sizeof got), 0) << header << " " << trial;
            ASSERT_EQ(state.y1, r1);
            ASSERT_EQ(state.y2, r2);
        }
    }
}

TEST(SpuVoice, RendersAsTheSampleBySampleResampler) {
    std::mt19937 rng(11);
    const std::vector<int16_t> pcm = TONE_chirp(28 * 60, 200.0, 9000.0, 48000.0, 12000.0);
    struct Case {
        bool loops;
        int32_t loopStart;
    } cases[] = {{false, 0}, {true, 0}, {true, 28 * 17}};
    for (const Case &c : cases) {
        const std::vector<uint8_t> blocks = SPUADPCM_encode(pcm.data(), static_cast<int32_t>(pcm.size()),
                                                            SPUADPCMOPTS{c.loops ? 1 : 0, c.loopStart});
        std::vector<uint8_t> mem(blocks.size() + 64, 0);
        std::memcpy(mem.data() + 16, blocks.data(), blocks.size());
        for (uint32_t pitchStep : {0x10000u, 0x4000u, 0x1C3A7u, 0x3FFF0u, 0x8000u * 7, 0x123u, 0u}) {
            SCOPED_TRACE(testing::Message() << "loops " << c.loops << " step " << pitchStep);
            SPUVOICE v;
            SPUVOICE_keyon(&v, mem.data(), static_cast<uint32_t>(mem.size()), 16);
            Reference ref(blocks, c.loops, c.loopStart);
            for (int32_t frame = 0; frame < 40; frame++) {
                // Varied render lengths, and a step that changes now and then.
                const int32_t n = 1 + static_cast<int32_t>(rng() % 700);
                const uint32_t step = frame % 9 == 8 ? static_cast<uint32_t>(rng() % 0x40000) : pitchStep;
                std::vector<float> got(static_cast<size_t>(n)), want(static_cast<size_t>(n));
                SPUVOICE_render(&v, step, got.data(), n);
                ref.render(step, want.data(), n);
                ASSERT_EQ(std::memcmp(got.data(), want.data(), sizeof(float) * static_cast<size_t>(n)), 0) << frame;
                ASSERT_EQ(v.on != 0, ref.on) << frame;
                if (v.on) { ASSERT_EQ(v.played, ref.played) << frame; }
            }
            if (!c.loops && pitchStep >= 0x8000u) { EXPECT_FALSE(ref.on) << "a one-shot sample ends"; }
        }
    }
}

}  // namespace
