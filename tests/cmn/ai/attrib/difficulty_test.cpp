// Difficulty parameters: loading the AI archive's two entries, the current
// row, and the adjustments by simulation rank and by rating.
#include "cmn/src/ai/attrib/difficulty.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "cmn/src/ai/actors.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "ps2/src/fs/fs.h"
#include "tests/ps2/main/hostdata.h"
#include "tests/support/inibuilder.h"
#include "tools/lib/bigwriter.h"

namespace {

// Builds small AI archives in memory, writes them to the path the loader reads, and compares the
// difficulty table with values worked out in advance. The index of a name in LEVELS is its level:
// rows 0 to 3 of the table come from "cpudiff.ini", and rows 4 to 7 hold the same levels for
// "userdiff.ini". Table, level count, options, team records and variable store are globals, so the
// fixture resets them before each test. Tests that check the blending arithmetic skip the archive:
// they set the level count first and then write rows directly.
const char *const LEVELS[4] = {"BG", "AM", "PR", "WC"};

// Every keyed column with its key.
const struct {
    int32_t column;
    const char *key;
} COLUMNS[] = {
    {0, "CPU_BAD_DRIBBLE_PERCENT"},
    {1, "CPU_BAD_PASS_PERCENT"},
    {2, "CPU_BAD_SHOT_PERCENT"},
    {3, "CPU_TACKLE_DIST"},
    {4, "CPU_CLOSEDOWN_RATE_OWNTHIRD"},
    {5, "CPU_CLOSEDOWN_RATE_THEIRTHIRD"},
    {6, "CPU_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD"},
    {7, "CPU_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD"},
    {9, "CPU_GOALIE_SKILL"},
    {10, "CPU_BAD_MARKBALL_PERCENT"},
    {11, "CPU_BAD_MARKPLAYER_PERCENT"},
    {12, "CPU_MARKDIST_HALF"},
    {13, "CPU_MARKDIST_THIRD"},
    {14, "CPU_MARKDIST_18YARDS"},
    {15, "CPU_MARKDIST_GOAL"},
    {18, "HUMAN_TACKLE_DIST"},
    {20, "HUMAN_CLOSEDOWN_RATE_OWNTHIRD"},
    {21, "HUMAN_CLOSEDOWN_RATE_THEIRTHIRD"},
    {22, "HUMAN_CLOSEDOWN_DIST_PER_SECOND_OWNTHIRD"},
    {23, "HUMAN_CLOSEDOWN_DIST_PER_SECOND_THEIRTHIRD"},
    {24, "HUMAN_GOALIE_SKILL"},
    {25, "HUMAN_BAD_MARKBALL_PERCENT"},
    {26, "HUMAN_BAD_MARKPLAYER_PERCENT"},
    {27, "HUMAN_MARKDIST_HALF"},
    {28, "HUMAN_MARKDIST_THIRD"},
    {29, "HUMAN_MARKDIST_18YARDS"},
    {30, "HUMAN_MARKDIST_GOAL"},
};

// The value "cpudiff.ini" gives a column at a level: unique to both.
int32_t cpuValue(int32_t column, int32_t level) { return 100 * column + 10 * level + 1; }

class Difficulty : public HostData {
protected:
    alignas(4) uint8_t varMemory[16384];
    // FEteaminfo points into this array, so changing teams[side].rank in a test changes the rank
    // the lookups see for that side.
    VZDBTEAM teams[2]{};

    void SetUp() override {
        FS_init();
        // The store is purged before it is set up over this fixture's own buffer, and again in
        // TearDown, because the buffer ends with the fixture.
        VAR_purge();
        ASSERT_NE(VAR_initAt(200, varMemory, sizeof varMemory), nullptr);
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        std::memset(gDLP, 0, sizeof gDLP);
        gCurrNumDiffLevel = 0;
        Team[0] = TEAM{};
        Team[1] = TEAM{};
        for (int32_t side = 0; side < 2; ++side) {
            FEteaminfo[side] = FETEAMINFO{};
            // Rank 20 leaves a value unadjusted, so tests that don't set a rank can expect the
            // plain row values from the SimRank calls.
            teams[side].rank = 20;
            FEteaminfo[side].team = &teams[side];
        }
        // An archive left by an earlier test would otherwise be picked up by DIFFICULTY_init.
        removeFile(archive);
    }
    void TearDown() override {
        FS_purge();
        VAR_purge();
    }
    // Writes every keyed column at all four levels. Column 9 at level 2 becomes 921, for example;
    // no value is 0, so a key that was not loaded can't pass for one that was.
    static std::string cpuText() {
        INIBUILDER ini;
        for (int32_t level = 0; level < 4; ++level) {
            ini.section(LEVELS[level]);
            for (const auto &c : COLUMNS) ini.key(c.key, cpuValue(c.column, level));
        }
        return ini.text();
    }
    // A few keys of two levels only.
    static std::string userText() {
        // Overrides level 1, column 1 (111 in the cpu text) with 7 and level 3, column 30 (3031)
        // with -3. Neither number can come out of cpuValue.
        return INIBUILDER().section("AM").key("CPU_BAD_PASS_PERCENT", 7).section("WC").key("HUMAN_MARKDIST_GOAL", -3).text();
    }
    // With damage set, the high byte of the first entry's size becomes 0x7F, a size of at least
    // 0x7F000000 bytes, far past the end of the image. Only the first member is hit, so the order
    // of members decides which one is lost. A failing ASSERT leaves this helper only, not the
    // calling test.
    static void writeArchive(const std::vector<BIGMEMBER> &members, bool damage = false) {
        std::vector<uint8_t> image;
        ASSERT_EQ(BIGWRITER_build(members, BIGWRITEROPTIONS{}, image), 1);
        // The first entry's size field (big-endian, after its offset).
        if (damage) image[20] = 0x7F;
        writeBytes(archive, std::string(image.begin(), image.end()));
    }
    static BIGMEMBER member(const char *name, const std::string &text) {
        return BIGMEMBER{name, std::vector<uint8_t>(text.begin(), text.end())};
    }
    // The option is stored in 8 signed bits, so out-of-range levels used in tests must stay within
    // -128 to 127.
    static void setOption(int32_t level) { OPTIONS_getCurrActiveOptions()->DifficultyLevel = static_cast<int8_t>(level); }
    static constexpr const char *archive = "data/cmn/be/aicpu.big";
};

TEST_F(Difficulty, BeforeLoadingEveryQueryReadsZero) {
    // At rank 0 the adjustment is strongest, and a first level with equal neighbours is blended
    // from 100: a 0 would become 40. Reading 0 here shows that nothing is blended while no levels
    // are loaded.
    teams[0].rank = 0;
    for (int32_t column = 0; column < DIFFICULTY_COLUMNS; ++column) {
        EXPECT_EQ(DIFFICULTY_getParameter(column), 0);
        EXPECT_EQ(DIFFICULTY_getParameterTeamSimRank(column, 0), 0);
        EXPECT_EQ(DIFFICULTY_getParameterAttribute(column, 0), 0);
    }
    // Both ends of the loop lie outside the table. A row that isn't available reads -1 here,
    // unlike the 0 of the current-row queries, and writing to it is refused with 0.
    for (int32_t level = -1; level <= DIFFICULTY_ROWS; ++level) {
        EXPECT_EQ(DIFFICULTY_getParameterForLevel(level, 0), -1) << level;
        EXPECT_EQ(DIFFICULTY_setParameter(level, 0, 5), 0) << level;
    }
    EXPECT_EQ(DIFFICULTY_getCurrNumDiffLevels(), 0);
    // Without the archive the table stays empty.
    DIFFICULTY_init();
    EXPECT_EQ(DIFFICULTY_getCurrNumDiffLevels(), 0);
}

TEST_F(Difficulty, TheArchiveFillsEightRowsTheUserEntryOverAFewKeys) {
    writeArchive({member("cpudiff.ini", cpuText()), member("userdiff.ini", userText())});
    DIFFICULTY_init();
    ASSERT_EQ(DIFFICULTY_getCurrNumDiffLevels(), 8);
    for (int32_t level = 0; level < 4; ++level) {
        // These are the columns without a key in COLUMNS.
        for (int32_t column : {8, 16, 17, 19}) {
            EXPECT_EQ(DIFFICULTY_getParameterForLevel(level, column), 0);
            EXPECT_EQ(DIFFICULTY_getParameterForLevel(level + 4, column), 0);
        }
        for (const auto &c : COLUMNS) {
            EXPECT_EQ(DIFFICULTY_getParameterForLevel(level, c.column), cpuValue(c.column, level)) << c.key << level;
            // A user row takes the user entry's value where it names the key and the cpu entry's
            // value everywhere else.
            int32_t user = cpuValue(c.column, level);
            if (level == 1 && c.column == 1) user = 7;
            if (level == 3 && c.column == 30) user = -3;
            EXPECT_EQ(DIFFICULTY_getParameterForLevel(level + 4, c.column), user) << c.key << level;
        }
    }
    EXPECT_EQ(DIFFICULTY_getParameterForLevel(8, 0), -1);
    // The variables stay behind.
    EXPECT_EQ(VAR_getInt("PR/CPU_GOALIE_SKILL"), cpuValue(9, 2));
}

TEST_F(Difficulty, AMissingOrDamagedEntryLeavesItsRowsAtZero) {
    // The full text is stored under the user name alone, so row 6 (4 + level 2) gets 321 while row
    // 2 stays 0. The count is 8 all the same.
    writeArchive({member("userdiff.ini", cpuText())});
    DIFFICULTY_init();
    EXPECT_EQ(DIFFICULTY_getCurrNumDiffLevels(), 8);
    EXPECT_EQ(DIFFICULTY_getParameterForLevel(2, 3), 0);
    EXPECT_EQ(DIFFICULTY_getParameterForLevel(6, 3), cpuValue(3, 2));

    // Variables outlive a load, so the store has to be emptied along with the table; values from
    // the first half could otherwise fill the rows expected to be 0.
    std::memset(gDLP, 0, sizeof gDLP);
    VAR_purge();
    ASSERT_NE(VAR_initAt(200, varMemory, sizeof varMemory), nullptr);
    writeArchive({member("cpudiff.ini", cpuText()), member("userdiff.ini", userText())}, true);
    DIFFICULTY_init();
    EXPECT_EQ(DIFFICULTY_getParameterForLevel(2, 3), 0);
    // The user entry alone: only its own keys.
    EXPECT_EQ(DIFFICULTY_getParameterForLevel(5, 1), 7);
    EXPECT_EQ(DIFFICULTY_getParameterForLevel(5, 0), 0);

    // Bytes that are no archive, or a directory running past the image's
    // end, leave the table as it was.
    DIFFICULTY_setCurrNumDiffLevels(0);
    const uint8_t text[] = "[BG]\nCPU_BAD_PASS_PERCENT=5\n";
    EXPECT_EQ(DIFFICULTY_loadImage(text, sizeof text), 0);
    std::vector<uint8_t> image;
    ASSERT_EQ(BIGWRITER_build({member("cpudiff.ini", cpuText())}, BIGWRITEROPTIONS{}, image), 1);
    // Twenty bytes end just before the first entry's size field, so the directory itself is cut
    // off.
    EXPECT_EQ(DIFFICULTY_loadImage(image.data(), 20), 0);
    EXPECT_EQ(DIFFICULTY_getCurrNumDiffLevels(), 0);
    // One of the two entries is enough for success and for the full count of 8.
    EXPECT_EQ(DIFFICULTY_loadImage(image.data(), static_cast<int32_t>(image.size())), 1);
    EXPECT_EQ(DIFFICULTY_getCurrNumDiffLevels(), 8);
}

TEST_F(Difficulty, TheCurrentRowFollowsTheOptionAndWhoIsHuman) {
    writeArchive({member("cpudiff.ini", cpuText()), member("userdiff.ini", userText())});
    DIFFICULTY_init();
    // A side counts as human from one player up, so counts 2 and 1 also select rows 4 to 7.
    const struct {
        int32_t option, human0, human1;
        int32_t level;     // row used, less 4 for two human sides
        bool bothHuman;
    } cases[] = {
        {0, 0, 0, 0, false}, {1, 0, 0, 1, false}, {3, 1, 0, 3, false},
        {1, 1, 1, 1, true},  {3, 2, 1, 3, true},
        // An option outside 0 .. 3 is taken as the nearest level.
        {9, 0, 0, 3, false}, {-2, 0, 0, 0, false}, {120, 1, 1, 3, true},
    };
    for (const auto &c : cases) {
        setOption(c.option);
        Team[0].humanCount = c.human0;
        Team[1].humanCount = c.human1;
        int32_t want = cpuValue(1, c.level);
        // Column 1 differs between the two groups at level 1 only: 111 in row 1, 7 in row 5.
        if (c.bothHuman && c.level == 1) want = 7;
        EXPECT_EQ(DIFFICULTY_getParameter(1), want) << c.option << c.human0 << c.human1;
    }
    // One human side: rows 0 to 3 for both sides, HUMAN_ columns for his.
    setOption(2);
    Team[0].humanCount = 1;
    Team[1].humanCount = 0;
    int32_t tackle = 0, own = 0, their = 0, distOwn = 0, distTheir = 0, ball = 0, man = 0;
    // The last value, column 26, comes back as the result and the other seven through the
    // pointers.
    EXPECT_EQ(DIFFICULTY_getDefendParametersSimRank(0, &tackle, &own, &their, &distOwn, &distTheir, &ball, &man),
              cpuValue(26, 2));
    EXPECT_EQ(tackle, cpuValue(18, 2));
    EXPECT_EQ(own, cpuValue(20, 2));
    EXPECT_EQ(their, cpuValue(21, 2));
    EXPECT_EQ(distOwn, cpuValue(22, 2));
    EXPECT_EQ(distTheir, cpuValue(23, 2));
    EXPECT_EQ(ball, cpuValue(25, 2));
    // The variables still hold side 0's values. The CPU columns differ from them, so an output
    // left unwritten would show in those checked below.
    EXPECT_EQ(DIFFICULTY_getDefendParametersSimRank(1, &tackle, &own, &their, &distOwn, &distTheir, &ball, &man),
              cpuValue(11, 2));
    EXPECT_EQ(tackle, cpuValue(3, 2));
    EXPECT_EQ(distTheir, cpuValue(7, 2));
    EXPECT_EQ(ball, cpuValue(10, 2));
    int32_t half = 0, third = 0, yards = 0, goal = 0;
    EXPECT_EQ(DIFFICULTY_getMarkDistSimRank(0, &half, &third, &yards, &goal), cpuValue(30, 2));
    EXPECT_EQ(half, cpuValue(27, 2));
    EXPECT_EQ(yards, cpuValue(29, 2));
    EXPECT_EQ(DIFFICULTY_getMarkDistSimRank(1, &half, &third, &yards, &goal), cpuValue(15, 2));
    EXPECT_EQ(third, cpuValue(13, 2));
}

TEST_F(Difficulty, TheRankMovesAValueTowardTheLevelBelow) {
    DIFFICULTY_setCurrNumDiffLevels(8);
    // The result is the value moved toward the row below by a share that depends on rank: 0.4 at
    // rank 0, 0.25 at rank 10, nothing at 20. The worked example gives 20 + 0.4 x (30 - 20) = 24,
    // and rank 10 gives 50 - 0.25 x (50 - 30) = 45. The first level has no row below and starts
    // from 0 if the next level is higher, otherwise from 100: 40 + 0.4 x 60 = 64.
    const struct {
        const char *what;
        int32_t level, rank;
        int32_t below, value, above;  // rows level - 1, level, level + 1
        int32_t result;
    } cases[] = {
        {"rank 20: the level itself", 2, 20, 30, 20, 10, 20},
        {"the worked example", 2, 0, 30, 20, 10, 24},
        {"rank 0, first level, rising: 60 per cent", 0, 0, 0, 50, 60, 30},
        {"first level, falling: from 100", 0, 0, 0, 40, 30, 64},
        {"first level, level: from 100", 0, 0, 0, 40, 40, 64},
        {"rank 10", 3, 10, 30, 50, 0, 45},
        {"truncated toward zero", 1, 9, 0, 7, 0, 4},
        {"a rank above 20 counts as 20", 2, 127, 30, 20, 10, 20},
        // Huge values of the data stop at the ends of the 32-bit range
        // (the largest rounds up to 2^31 as a float).
        {"the largest value", 2, 20, 0, INT32_MAX, 0, INT32_MAX},
        {"just below the largest", 2, 19, INT32_MAX - 100, INT32_MAX, 0, INT32_MAX},
        {"a difference wider than 32 bits", 2, 10, INT32_MAX, -2000000000, 0, -963129088},
    };
    for (const auto &c : cases) {
        setOption(c.level);
        teams[1].rank = static_cast<uint8_t>(c.rank);
        if (c.level > 0) DIFFICULTY_setParameter(c.level - 1, 5, c.below);
        DIFFICULTY_setParameter(c.level, 5, c.value);
        DIFFICULTY_setParameter(c.level + 1, 5, c.above);
        EXPECT_EQ(DIFFICULTY_getParameterTeamSimRank(5, 1), c.result) << c.what;
        // The adjustment is worked out per call and is not written back to the table.
        EXPECT_EQ(DIFFICULTY_getParameter(5), c.value) << c.what;
    }
    // Two human sides use rows 4 to 7, row 4 first of its group.
    Team[0].humanCount = Team[1].humanCount = 1;
    setOption(0);
    // Row 5 is higher than row 4, so the blend starts from 0: 50 - 0.4 x 50 = 30.
    teams[0].rank = 0;
    DIFFICULTY_setParameter(4, 5, 50);
    DIFFICULTY_setParameter(5, 5, 60);
    EXPECT_EQ(DIFFICULTY_getParameterTeamSimRank(5, 0), 30);
}

TEST_F(Difficulty, TheRatingMovesAValueFromZeroOnTheFirstLevel) {
    DIFFICULTY_setCurrNumDiffLevels(8);
    DIFFICULTY_setParameter(0, 2, 50);
    DIFFICULTY_setParameter(1, 2, 40);
    DIFFICULTY_setParameter(2, 2, 70);
    // The share falls by 0.06 for each rating point, from 0.36 at 0 to nothing at 6. The clamped
    // rating -4 gives 70 - 0.36 x 30 = 59.2, cut to 59.
    const struct {
        int32_t level, rating, result;
    } cases[] = {
        {0, 0, 32},  // 50 - 0.36 x 50, though the next level falls
        {0, 6, 50},
        {1, 0, 43},  // 40 - 0.36 x (40 - 50), truncated
        {2, 3, 64},  // 70 - 0.18 x 30, truncated
        {2, 9, 70},  // ratings beyond 6 count as 6
        {2, -4, 59}, // and below 0 as 0
    };
    for (const auto &c : cases) {
        setOption(c.level);
        EXPECT_EQ(DIFFICULTY_getParameterAttribute(2, c.rating), c.result) << c.level << " " << c.rating;
    }
}

TEST_F(Difficulty, TheFootSizeIsReadAtEveryCall) {
    EXPECT_EQ(DIFFICULTY_getFootSize(), 0);
    // No load follows the change, so a value cached by DIFFICULTY_init would still read 0.
    VAR_setInt("AGGRESSIVE_TACKLE_TACKLEE_FOOT_SIZE", 14);
    EXPECT_EQ(DIFFICULTY_getFootSize(), 14);
    // A count above the table's size is cut to DIFFICULTY_ROWS.
    DIFFICULTY_setCurrNumDiffLevels(400);
    EXPECT_EQ(DIFFICULTY_getCurrNumDiffLevels(), DIFFICULTY_ROWS);
}

}  // namespace
