/*
 * Builds a small speech bank and walks the output byte by byte: the phrase index, the sound
 * streams it points to, and the team and player tables inside the archive. Offsets read from one
 * output are followed into another, so the index and the samples must agree. A second test gives
 * the writer banks that break one limit each and expects 0 and an emptied index.
 */
#include "tools/lib/speechwriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/big.h"

namespace {

uint32_t le32(const std::vector<uint8_t> &b, size_t at) {
    // The top byte is made unsigned before the shift, because 0x80 or more shifted by 24 would not
    // fit a signed int.
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(SpeechWriter, LaysOutTheIndexClipsAndNameTables) {
    SPEECHBANK bank;
    bank.language = 3;
    // The phrases come out of id order and skip 1 and 3, so the writer has to sort them and fill
    // the gaps.
    bank.phrases = {{2, 5, {SPEECHCLIP(5, 7)}}, {0, 0, {SPEECHCLIP(20, -1), SPEECHCLIP(1, 2)}}, {4, -3, {}}};
    bank.teams = {{1318, {SPEECHCLIP(3, 1), SPEECHCLIP(4, 1), SPEECHCLIP(40, 1)}}};
    bank.players = {{20001, {SPEECHCLIP(2, 1), SPEECHCLIP(2, 1)}}};
    SPEECHFILES f;
    ASSERT_EQ(SPEECHWRITER_build(bank, f), 1);

    EXPECT_EQ(le32(f.inf, 16), 3u);
    const uint32_t events = f.inf[20] | f.inf[21] << 8;
    EXPECT_EQ(events, 6u) << "ids 0 to 4 and the word past the last";
    // The top byte is the phrase's type, -3 being 0xFD, and the low part is the number of its
    // first sample. The next word's number ends the range: id 0 has 2 - 0 = 2 variants, id 2 has 3
    // - 2 = 1, and id 4 has 3 - 3 = 0.
    const uint32_t words[6] = {0x00000000, 0x00000002, 0x05000002, 0x00000003, 0xFD000003, 0x00000003};
    for (uint32_t i = 0; i < events; ++i) EXPECT_EQ(le32(f.inf, 24 + 4 * i), words[i]) << i;
    // Each sample adds a 3-byte offset, so the size is 24 + 24 + 9 = 57 bytes.
    ASSERT_EQ(f.inf.size(), 24 + 4 * events + 3 * 3);
    // Each sample is a sound-stream image starting on a 32-byte boundary (its
    // offset in units of 32 in the index): a header, data chunks holding the
    // clip's mono samples, and the end chunk where playback stops.
    ASSERT_EQ(f.sampleOffsets.size(), 3u);
    const uint8_t *units = f.inf.data() + 24 + 4 * events;
    const struct {
        uint32_t frames;
        int16_t value;
    } clips[3] = {{20, -1}, {1, 2}, {5, 7}};  // phrase 0's two variants, then phrase 2
    for (size_t k = 0; k < 3; ++k) {
        const uint32_t at = f.sampleOffsets[k];
        EXPECT_EQ(at % SPEECHWRITER_ALIGN, 0u);
        EXPECT_EQ((units[3 * k] << 16 | units[3 * k + 1] << 8 | units[3 * k + 2]) * 32u, at) << k;
        EXPECT_EQ(std::memcmp(f.speech.data() + at, "SCHl", 4), 0) << k;
        uint32_t o = at, frames = 0;
        bool ended = false, same = true;
        while (!ended && o + 8 <= f.speech.size()) {
            const uint32_t size = le32(f.speech, o + 4);
            // The size counts the chunk's own 8-byte header; a size of 0 would keep this loop in
            // place forever.
            ASSERT_GE(size, 8u);
            if (std::memcmp(f.speech.data() + o, "SCDl", 4) == 0) {
                // The word at 12 says how far past byte 16 the samples begin.
                const uint32_t n = le32(f.speech, o + 8), data = o + 16 + le32(f.speech, o + 12);
                for (uint32_t i = 0; i < n; ++i)
                    same &= static_cast<int16_t>(f.speech[data + 2 * i] | f.speech[data + 2 * i + 1] << 8) == clips[k].value;
                frames += n;
            }
            ended = std::memcmp(f.speech.data() + o, "SCEl", 4) == 0;
            o += size;
        }
        EXPECT_TRUE(ended) << k;
        EXPECT_EQ(frames, clips[k].frames) << k;
        EXPECT_TRUE(same) << k;
        if (k + 1 < 3) { EXPECT_LE(o, f.sampleOffsets[k + 1]) << k; }
    }
    EXPECT_EQ(f.speech.size() % SPEECHWRITER_ALIGN, 0u);

    uint32_t offset = 0, size = 0;
    ASSERT_NE(BIG_locateentry(f.big.data(), "teams.off", 0, &offset, &size), nullptr);
    std::vector<uint8_t> teams(f.big.begin() + offset, f.big.begin() + offset + size);
    // The table holds the number of teams, the clips per team, then for each team its id and one
    // offset per clip.
    EXPECT_EQ(le32(teams, 0), 1u);
    EXPECT_EQ(le32(teams, 4), 3u);
    EXPECT_EQ(le32(teams, 8), 1318u);
    // The team's three clips one after the other in teams.str.
    EXPECT_EQ(le32(teams, 12), 0u);
    EXPECT_GT(le32(teams, 16), 0u);
    EXPECT_GT(le32(teams, 20), le32(teams, 16));
    for (size_t v = 0; v < 3; ++v) EXPECT_EQ(std::memcmp(f.teams.data() + le32(teams, 12 + 4 * v), "SCHl", 4), 0) << v;
    ASSERT_NE(BIG_locateentry(f.big.data(), "players.off", 0, &offset, &size), nullptr);
    // Two counts, one id and two clip offsets make 20 bytes.
    EXPECT_EQ(size, 8u + 4 + 8);
}

TEST(SpeechWriter, RefusesBanksTheFormatsCannotHold) {
    // The bank with 2 as its second value has 1 as its highest id, which needs three words: 0, 1
    // and the one past the last.
    struct Row {
        const char *what;
        SPEECHBANK bank;
    } rows[] = {
        {"a repeated id", {0, 0, {{1, 0, {}}, {1, 0, {}}}, {}, {}}},
        {"a type beyond a byte", {0, 0, {{1, 128, {}}}, {}, {}}},
        {"256 variants", {0, 0, {{1, 0, std::vector<SPEECHCLIP>(256)}}, {}, {}}},
        {"E without the word past the last", {0, 2, {{1, 0, {}}}, {}, {}}},
        {"E beyond 16 bits", {0, 70000, {}, {}, {}}},
        {"a team with two clips", {0, 0, {}, {{5, {SPEECHCLIP(1), SPEECHCLIP(1)}}}, {}}},
        {"a player with three clips", {0, 0, {}, {}, {{5, {SPEECHCLIP(1), SPEECHCLIP(1), SPEECHCLIP(1)}}}}},
    };
    for (const Row &r : rows) {
        SPEECHFILES f;
        f.inf = {1};
        EXPECT_EQ(SPEECHWRITER_build(r.bank, f), 0) << r.what;
        EXPECT_TRUE(f.inf.empty()) << r.what;
    }
}

}  // namespace
