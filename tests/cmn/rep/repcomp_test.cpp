/*
 * Checks the replay delta codec by building deltas from known frames, comparing their bytes and
 * applying them in both directions. A delta holds a 16-bit length, a 16-bit data byte count, the
 * data padded to an even size, code words of five 3-bit codes each, and the length again at the
 * end. The split helper reads this layout without the decoder, so a mistake shared by coder and
 * decoder still shows. The last test covers the conversion between a frame and its words.
 */
#include "cmn/src/rep/repcomp.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Words = std::vector<uint32_t>;
using Bytes = std::vector<uint8_t>;

Bytes build(const Words &previous, const Words &current) {
    // The 0xEE filling makes a counted but unwritten byte visible, such as padding that should be
    // 0.
    Bytes out(REPLAY_MAXDELTABYTES, 0xEE);
    out.resize(static_cast<size_t>(REPLAY_buildDelta(previous.data(), current.data(), out.data())));
    return out;
}

// The codes of a delta frame in order, and its data bytes.
struct Decoded {
    std::vector<int> codes;
    Bytes data;
};
Decoded split(const Bytes &d) {
    Decoded r;
    const int32_t dataBytes = d[2] | d[3] << 8;
    r.data.assign(d.begin() + 4, d.begin() + 4 + dataBytes);
    // Stops before the trailing length. Unused places in the last code word come out as zeros, so
    // the tests compare only the leading codes.
    for (size_t w = 4 + dataBytes; w + 2 < d.size(); w += 2) {
        const int cw = d[w] | d[w + 1] << 8;
        EXPECT_EQ(cw & 0x8000, 0);
        for (int m = 0; m < 5; ++m) r.codes.push_back((cw >> (12 - 3 * m)) & 7);
    }
    return r;
}

TEST(ReplayCodec, EachDifferenceTakesTheFirstCodeThatFits) {
    struct Case {
        uint32_t previous, current;
        // The difference is current minus previous, modulo 2^32. Codes 1, 3 and 4 store one, three
        // or four low bytes of it; there is no two-byte form, so 256 takes code 3. Codes 5, 6 and
        // 7 store one, two or three bytes whose missing upper bytes are 0xFF: 256 to 0 gives
        // 0xFFFFFF00, stored as the single byte 0.
        int code;
        Bytes data;
    } cases[] = {
        {0, 1, 1, {1}},
        {0, 255, 1, {255}},
        {0, 256, 3, {0, 1, 0}},
        {0, 0xFFFFFF, 3, {0xFF, 0xFF, 0xFF}},
        {0, 0x1000000, 4, {0, 0, 0, 1}},
        {5, 4, 5, {0xFF}},
        {256, 0, 5, {0}},
        {257, 0, 6, {0xFF, 0xFE}},
        {0, 0xFFFF0000u, 6, {0, 0}},
        {0, 0xFFFEFFFFu, 7, {0xFF, 0xFF, 0xFE}},
        {0, 0xFF000000u, 7, {0, 0, 0}},
        {0, 0x80000000u, 4, {0, 0, 0, 0x80}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.previous << " -> " << c.current);
        Words previous(REPLAY_FRAMEWORDS, 7), current(REPLAY_FRAMEWORDS, 7);
        previous[0] = c.previous, current[0] = c.current;
        const Bytes d = build(previous, current);
        const Decoded s = split(d);
        ASSERT_GE(s.codes.size(), 3u);
        EXPECT_EQ(s.codes[0], c.code);
        // Then 540 unchanged words: runs of 255, 255 and 30.
        EXPECT_EQ((std::vector<int>(s.codes.begin() + 1, s.codes.begin() + 4)), (std::vector<int>{2, 2, 2}));
        Bytes expect = c.data;
        expect.insert(expect.end(), {255, 255, 30});
        if (expect.size() & 1) expect.push_back(0);
        EXPECT_EQ(s.data, expect);
        Words back = previous;
        // The last argument picks the direction: 1 turns previous into current, 0 goes back using
        // the same bytes.
        ASSERT_EQ(REPLAY_applyDelta(back.data(), d.data(), static_cast<int32_t>(d.size()), 1), int32_t(d.size()));
        EXPECT_EQ(back, current);
        ASSERT_TRUE(REPLAY_applyDelta(back.data(), d.data(), static_cast<int32_t>(d.size()), 0));
        EXPECT_EQ(back, previous);
    }
}

TEST(ReplayCodec, RunsAndExactLengths) {
    const Words same(REPLAY_FRAMEWORDS, 3);
    // Identical frames: three runs in one code word, 12 bytes in all.
    EXPECT_EQ(build(same, same), (Bytes{12, 0, 4, 0, 255, 255, 31, 0, 0x80, 0x24, 12, 0}));

    struct Case {
        int changedAt;  // -1 none; words before it are unchanged
        std::vector<int> codes;
    } cases[] = {
        {3, {0, 0, 0, 1}},  // a run of 3 is three codes 0
        {4, {2, 1}},        // a run of 4 is one run
        {255, {2, 1}},
        {256, {2, 0, 1}},   // the cap of 255, then one code 0
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.changedAt);
        Words current = same;
        current[static_cast<size_t>(c.changedAt)] += 1;
        const Decoded s = split(build(same, current));
        EXPECT_EQ((std::vector<int>(s.codes.begin(), s.codes.begin() + static_cast<long>(c.codes.size()))), c.codes);
    }
    // A run reaching the frame end: every word changed by 1 except the last 4.
    Words current = same;
    for (int i = 0; i < REPLAY_FRAMEWORDS - 4; ++i) current[static_cast<size_t>(i)] += 1;
    const Bytes d = build(same, current);
    const Decoded s = split(d);
    // The 537 changed words take one code and one byte each, so index 537 is the final run in both
    // lists. The 538 codes fill 108 words, giving 760 bytes.
    EXPECT_EQ(s.codes[REPLAY_FRAMEWORDS - 4], 2);
    EXPECT_EQ(s.data[REPLAY_FRAMEWORDS - 4], 4);
    // L = 4 + D (538 rounded to even) + 2 x 108 code words + 2, to a multiple of 4.
    EXPECT_EQ(d.size(), size_t((4 + 538 + 2 * 108 + 2 + 3) & ~3));
    EXPECT_EQ(d[0] | d[1] << 8, int(d.size()));
    EXPECT_EQ(d[d.size() - 2] | d[d.size() - 1] << 8, int(d.size()));
}

TEST(ReplayCodec, LargestDeltaFitsTheReserve) {
    // This difference fits no shorter code, so each of the 541 words costs four bytes: 4 + 2164 +
    // 2 x 109 + 2 = 2388.
    Words previous(REPLAY_FRAMEWORDS, 0), current(REPLAY_FRAMEWORDS, 0x40000000u);
    EXPECT_EQ(build(previous, current).size(), size_t(REPLAY_MAXDELTABYTES));
}

TEST(ReplayCodec, DamagedDeltaIsRefused) {
    Words previous(REPLAY_FRAMEWORDS, 1), current(REPLAY_FRAMEWORDS, 1);
    current[10] = 900;
    // The data is a run of 10, the difference 899 in three bytes, runs of 255, 255 and 20, and one
    // padding byte. Offset 4 + 6 is therefore the last run; raised to 255 it would reach word 776
    // of 541.
    const Bytes good = build(previous, current);
    struct Case {
        const char *what;
        size_t at;
        uint8_t value;
        int32_t available;
    } cases[] = {
        {"cut short", 0, good[0], int32_t(good.size()) - 4},
        {"trailer differs", good.size() - 2, uint8_t(good.back() + 4), int32_t(good.size())},
        {"odd length", 0, uint8_t(good[0] + 1), int32_t(good.size())},
        {"data count too large", 2, 200, int32_t(good.size())},
        {"run past the frame end", 4 + 6, 255, int32_t(good.size())},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bad = good;
        bad[c.at] = c.value;
        Words w = previous;
        EXPECT_EQ(REPLAY_applyDelta(w.data(), bad.data(), c.available, 1), 0);
    }
}

TEST(ReplayCodec, PositionsKeepElevenBitsLess) {
    REPLAY_FRAME f{}, back{};
    // Positions lose their low 11 bits and round down: -1 becomes -2048 and 0x12345 becomes
    // 0x12000. Facing, game time and misc words are kept whole.
    f.pos[0] = {-1, 0x12345, -0x10000, 77};
    f.ball[2] = 0x7FF;
    f.gameTime = 1234;
    f.misc[6] = 99;
    uint32_t words[REPLAY_FRAMEWORDS];
    REPLAY_regular2Optimized(&f, words);
    EXPECT_EQ(words[487], 0xFFFFFFFFu);  // x of actor 0, shifted arithmetically
    EXPECT_EQ(words[540], 1234u);
    EXPECT_EQ(words[6], 99u);
    EXPECT_EQ(words[33], 77u);
    REPLAY_optimized2Regular(words, &back);
    EXPECT_EQ(back.pos[0].x, -2048);
    EXPECT_EQ(back.pos[0].y, 0x12000);
    EXPECT_EQ(back.pos[0].z, -0x10000);
    EXPECT_EQ(back.ball[2], 0);
    EXPECT_EQ(back.pos[0].facing, 77);
}

}  // namespace
