#include "tools/lib/speechwriter.h"

#include <gtest/gtest.h>

#include <cstring>

#include "core/big.h"

namespace {

uint32_t le32(const std::vector<uint8_t> &b, size_t at) {
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}

TEST(SpeechWriter, LaysOutTheIndexClipsAndNameTables) {
    SPEECHBANK bank;
    bank.language = 3;
    bank.phrases = {{2, 5, {SPEECHCLIP(5, 7)}}, {0, 0, {SPEECHCLIP(20, -1), SPEECHCLIP(1, 2)}}, {4, -3, {}}};
    bank.teams = {{1318, {SPEECHCLIP(3, 1), SPEECHCLIP(4, 1), SPEECHCLIP(40, 1)}}};
    bank.players = {{20001, {SPEECHCLIP(2, 1), SPEECHCLIP(2, 1)}}};
    SPEECHFILES f;
    ASSERT_EQ(SPEECHWRITER_build(bank, f), 1);

    EXPECT_EQ(le32(f.inf, 16), 3u);
    const uint32_t events = f.inf[20] | f.inf[21] << 8;
    EXPECT_EQ(events, 6u) << "ids 0 to 4 and the word past the last";
    const uint32_t words[6] = {0x00000000, 0x00000002, 0x05000002, 0x00000003, 0xFD000003, 0x00000003};
    for (uint32_t i = 0; i < events; ++i) EXPECT_EQ(le32(f.inf, 24 + 4 * i), words[i]) << i;
    ASSERT_EQ(f.inf.size(), 24 + 4 * events + 3 * 3);
    // Samples start on 32-byte boundaries: 40 bytes of PCM and 8 of end chunk take 64.
    EXPECT_EQ(f.sampleOffsets, (std::vector<uint32_t>{0, 64, 96}));
    const uint8_t *units = f.inf.data() + 24 + 4 * events;
    EXPECT_EQ(units[3 * 1 + 2], 2) << "big-endian, in units of 32 bytes";
    EXPECT_EQ(std::memcmp(f.speech.data() + 40, "SCEl", 4), 0);
    EXPECT_EQ(le32(f.speech, 44), 8u);
    EXPECT_EQ(f.speech[0], 0xFF);
    EXPECT_EQ(f.speech.size() % SPEECHWRITER_ALIGN, 0u);

    uint32_t offset = 0, size = 0;
    ASSERT_NE(BIG_locateentry(f.big.data(), "teams.off", 0, &offset, &size), nullptr);
    std::vector<uint8_t> teams(f.big.begin() + offset, f.big.begin() + offset + size);
    EXPECT_EQ(le32(teams, 0), 1u);
    EXPECT_EQ(le32(teams, 4), 3u);
    EXPECT_EQ(le32(teams, 8), 1318u);
    EXPECT_EQ(le32(teams, 12), 0u);
    EXPECT_EQ(le32(teams, 16), 32u);
    EXPECT_EQ(le32(teams, 20), 64u);
    ASSERT_NE(BIG_locateentry(f.big.data(), "players.off", 0, &offset, &size), nullptr);
    EXPECT_EQ(size, 8u + 4 + 8);
}

TEST(SpeechWriter, RefusesBanksTheFormatsCannotHold) {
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
