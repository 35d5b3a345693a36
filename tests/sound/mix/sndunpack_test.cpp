/*
 * Checks how mixer voices unpack 16-bit samples and ZVXA blocks by calling the unpacker node's
 * process directly instead of rendering sound. MIX_playinit sets up voice 0, the test takes the
 * node from MIXI_voice, and successive requests carry on from the position the voice has reached.
 * The ZVXA tests build on one another: decodexac is checked against the filter formula, and its
 * output is then the reference for the CZVXABLKDecf class and for whole voices.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "sound/mix/sndunpack.h"
#include "tests/sound/mix/mixfixture.h"
#include "tools/lib/zvxaencoder.h"

using namespace mixtest;

namespace {

// Each sample equals its own index, so a wrong read position shows directly in the value; n must
// not exceed 32768, or int16_t can no longer hold the index.
std::vector<int16_t> ramp(int32_t n) {
    std::vector<int16_t> s(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) s[static_cast<size_t>(i)] = static_cast<int16_t>(i);
    return s;
}

}  // namespace

TEST_F(Mixer, SixteenBitUnpackersDeliverTheirFramesInOrder) {
    const std::vector<uint8_t> data = pcm16(ramp(100));
    struct Request {
        int32_t frames;
        int32_t result;
        std::vector<int32_t> want;  // -2: anything (not delivered)
    };
    struct Case {
        const char *what;
        int32_t loopstart, loopend, from;
        uint32_t bytes;
        std::vector<Request> requests;
        int32_t endsat;
    };
    auto run = [](int32_t a, int32_t b) {
        std::vector<int32_t> v;
        for (int32_t i = a; i <= b; i++) v.push_back(i);
        return v;
    };
    auto cat = [](std::vector<std::vector<int32_t>> parts) {
        std::vector<int32_t> v;
        for (auto &p : parts) v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // A one-shot returns 1 even for a request it only partly fills, and -1 on the next: of 100
    // samples, the second 64 get 36 and 28 zeros. Loop 10..19, both ends included, gives 5 + 10 +
    // 10 samples from 15 and is back at 10 afterwards. In the last row 20 bytes hold 10 samples,
    // which overrides the length of 100.
    const std::vector<Case> cases = {
        {"one-shot of 100", 0, 0, 0, 200,
         {{64, 1, run(0, 63)}, {64, 1, cat({run(64, 99), std::vector<int32_t>(28, 0)})}, {64, -1, {}}}, 100},
        {"loop 10..19 from 15", 10, 19, 15, 200, {{25, 1, cat({run(15, 19), run(10, 19), run(10, 19)})}}, 10},
        {"one-shot clipped to its data", 0, 0, 0, 20, {{16, 1, cat({run(0, 9), std::vector<int32_t>(6, 0)})}, {16, -1, {}}}, 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const bool looped = c.loopend > 0;
        ASSERT_EQ(MIX_playinit(0, 8, 1, data.data(), 0, nullptr, 1, 100, c.loopstart, c.loopend, c.bytes, 0, 0), 0);
        SFILTERNODE *u = MIXI_voice(0)->unpacker;
        ASSERT_NE(u, nullptr);
        if (looped) reinterpret_cast<UNPACK16LSTATE *>(u)->position = c.from;
        for (const Request &r : c.requests) {
            // The filler is a value no case expects, so a sample left unwritten cannot pass for a
            // padding zero.
            std::vector<float> out(static_cast<size_t>(r.frames), -999.0f);
            EXPECT_EQ(u->process(u, r.frames, nullptr, out.data(), 0), r.result);
            for (size_t i = 0; i < r.want.size(); i++) ASSERT_EQ(out[i], static_cast<float>(r.want[i])) << i;
        }
        EXPECT_EQ(MIX_getframe(0), c.endsat);
        MIX_stop(0);
    }
}

TEST(ZvxaBlocks, HeadersScaleTheNibblesAndFiltersPredict) {
    // Nibbles 0, 1, ..., 7, -8, ..., -1, then again: high nibble first.
    uint8_t block[15] = {};
    int32_t nibs[28];
    for (int32_t i = 0; i < 28; i++) nibs[i] = (i % 16) < 8 ? i % 16 : i % 16 - 16;
    for (int32_t i = 0; i < 14; i++) block[1 + i] = static_cast<uint8_t>((nibs[2 * i] & 15) << 4 | (nibs[2 * i + 1] & 15));
    // The low header nibble n scales by 2 to the power 12 - n (0x36 gives 64, 0x1B gives 2), and
    // the high nibble picks the pair of filter coefficients.
    struct Case {
        uint8_t header;
        float scale, c1, c2;
    } cases[] = {{0x0C, 1.0f, 0.0f, 0.0f}, {0x00, 4096.0f, 0.0f, 0.0f}, {0x2C, 1.0f, 1.796875f, -0.8125f},
                 {0x36, 64.0f, 1.53125f, -0.859375f}, {0x1B, 2.0f, 0.9375f, 0.0f}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.header);
        block[0] = c.header;
        float out[28];
        // Non-zero history makes both coefficients count from the first sample: header 0x2C gives
        // 0 + 1.796875 * 3 + 0.8125 * 2 = 7.015625.
        SND::MXAPACKET p = {28, 3.0f, -2.0f, block, out};
        SND::decodexac(&p);
        float y1 = 3.0f, y2 = -2.0f;
        for (int32_t i = 0; i < 28; i++) {
            const float y = static_cast<float>(nibs[i]) * c.scale + c.c1 * y1 + c.c2 * y2;
            ASSERT_EQ(out[i], y) << i;
            y2 = y1;
            y1 = y;
        }
        EXPECT_EQ(p.y1, y1);
        EXPECT_EQ(p.y2, y2);
        EXPECT_EQ(p.dest, out + 28);
    }
}

// Three blocks hold 28 samples in 15 bytes each. Asking for 40 takes block one and 12 samples of
// block two, so 16 stay pending and the source stands at byte 30. The later request for 100 gets
// the 6 still pending plus 28 from block three.
TEST_F(Mixer, TheZvxaDecoderKeepsAPartBlockPending) {
    std::vector<int16_t> s(84);
    for (size_t i = 0; i < s.size(); i++) s[i] = static_cast<int16_t>(300 * std::sin(0.3 * static_cast<double>(i)));
    const std::vector<uint8_t> data = ZVXA_encode(s.data(), s.size());
    SND::CZVXABLKDecf *d = new SND::CZVXABLKDecf;
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->Feed(data.data(), 84 * 4, 84), 0);
    float all[84], *out = all;
    EXPECT_EQ(d->Decode(&out, 40), 40);
    EXPECT_EQ(d->Pending(), 16);
    EXPECT_EQ(d->Source(), data.data() + 30);
    EXPECT_EQ(d->Feed(data.data(), 4, 1), -1);  // samples remain: refused
    out = all + 40;
    EXPECT_EQ(d->Decode(&out, 10), 10);
    EXPECT_EQ(d->Source(), data.data() + 30);  // from the pending samples only
    EXPECT_EQ(d->Pending(), 6);
    out = all + 50;
    EXPECT_EQ(d->Decode(&out, 100), 34);
    EXPECT_EQ(d->Decode(&out, 100), 0);
    // The same samples as one decode of all three blocks.
    float whole[84];
    SND::MXAPACKET p = {84, 0.0f, 0.0f, data.data(), whole};
    SND::decodexac(&p);
    for (int32_t i = 0; i < 84; i++) ASSERT_EQ(all[i], whole[i]) << i;
    delete d;
}

TEST_F(Mixer, AZvxaLoopReplaysFromItsBlockWithTheSavedHistory) {
    std::vector<int16_t> s(84);
    for (size_t i = 0; i < s.size(); i++) s[i] = static_cast<int16_t>(2000 * std::sin(0.21 * static_cast<double>(i)));
    const std::vector<uint8_t> data = ZVXA_encode(s.data(), s.size());
    float whole[84];
    SND::MXAPACKET p = {84, 0.0f, 0.0f, data.data(), whole};
    SND::decodexac(&p);
    // Loop start 15 lies inside the first block, so each pass must decode from that block's start,
    // with the history that stood there, and drop 15 samples. History taken from the loop end
    // would change the predicted values.
    ASSERT_EQ(MIX_playinit(0, 10, 1, data.data(), 0, nullptr, 1, 84, 15, 83, static_cast<uint32_t>(data.size()), 0, 0), 0);
    SFILTERNODE *u = MIXI_voice(0)->unpacker;
    // The first request ends exactly on the loop end; the looped voice goes on.
    std::vector<float> out(84);
    EXPECT_EQ(u->process(u, 84, nullptr, out.data(), 0), 84);
    for (int32_t i = 0; i < 84; i++) ASSERT_EQ(out[i], whole[i]) << i;
    // The position is one past the loop end, 84 and not 15: the wrap waits for the next request.
    EXPECT_EQ(MIX_getframe(0), 84);
    // Then round the loop twice: 15..83 each time, as first decoded.
    std::vector<float> again(69 * 2);
    EXPECT_EQ(u->process(u, 69 * 2, nullptr, again.data(), 0), 69 * 2);
    for (int32_t i = 0; i < 69 * 2; i++) ASSERT_EQ(again[i], whole[15 + i % 69]) << i;
    EXPECT_EQ(u->process(u, 0, nullptr, again.data(), 0), 0);
    MIX_stop(0);

    // A one-shot ends after its length.
    ASSERT_EQ(MIX_playinit(0, 10, 1, data.data(), 0, nullptr, 1, 84, 0, 0, static_cast<uint32_t>(data.size()), 0, 0), 0);
    u = MIXI_voice(0)->unpacker;
    EXPECT_EQ(u->process(u, 64, nullptr, out.data(), 0), 64);
    EXPECT_EQ(u->process(u, 64, nullptr, out.data(), 0), 64);  // 20 decoded, 44 zeros
    EXPECT_EQ(out[19], whole[83]);
    EXPECT_EQ(out[20], 0.0f);
    EXPECT_EQ(u->process(u, 64, nullptr, out.data(), 0), -1);
    // Data shorter than the length: the sound stops at the last whole block.
    ASSERT_EQ(MIX_playinit(0, 10, 1, data.data(), 0, nullptr, 1, 84, 0, 0, 44, 0, 0), 0);
    u = MIXI_voice(0)->unpacker;
    EXPECT_EQ(u->process(u, 84, nullptr, out.data(), 0), 84);
    EXPECT_EQ(out[55], whole[55]);
    EXPECT_EQ(out[56], 0.0f);
    EXPECT_EQ(u->process(u, 16, nullptr, out.data(), 0), -1);
}
