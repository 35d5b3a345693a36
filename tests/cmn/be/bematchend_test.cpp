// The match end's debug lines: the final-score line from the match
// statistics, printed once when a match is over.
#include "cmn/src/be/bematchend.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/support/printlines.h"

namespace {

// Player ids tell side and slot apart in the expected text: 109 is side 0, slot 9, and 207 is side
// 1, slot 7. The globals are cleared for each test because they outlive it.
class BeMatchEnd : public testing::Test {
protected:
    void SetUp() override {
        AIstats = AISTATS{};
        GameTime = GAMETIME{};
        for (FETEAMINFO &f : FEteaminfo) f = FETEAMINFO{};
        for (int32_t i = 0; i < FETEAMINFO_SLOTS; ++i) {
            FEteaminfo[0].playerId[i] = 100 + i;
            FEteaminfo[1].playerId[i] = 200 + i;
        }
    }
    // Adds a goal the way the match would: a record in goalList plus the score. Bit 0 of flags is
    // the scorer's side.
    void goal(uint8_t flags, uint8_t statsIndex, uint16_t seconds) {
        STATSGOAL &g = AIstats.goalList[AIstats.goalCount++];
        g.flags = flags;
        g.statsIndex = statsIndex;
        g.time = seconds;
        const bool own = flags & STATSGOAL_OWNGOAL;
        // An own goal counts for the other side, so one by side 1 raises goals[0]. A shoot-out
        // goal is listed but leaves the score alone, which lets the test see that the formatter
        // skips it.
        if (!(flags & STATSGOAL_SHOOTOUT)) AIstats.goals[own ? 1 - (flags & 1) : flags & 1]++;
    }
};

TEST_F(BeMatchEnd, TheLineNamesEachScorerWithTheMinuteAndTheSideCredited) {
    char line[256];
    BEMATCHEND_formatFinalScore(line, sizeof line);
    EXPECT_STREQ(line, "FINAL SCORE 0 0 - 0 1");  // no team records: the sides' numbers
    goal(0, 9, 0);                                       // first minute
    goal(STATSGOAL_TEAM | STATSGOAL_PENALTY, 7, 2759);  // 45:59
    goal(STATSGOAL_TEAM | STATSGOAL_OWNGOAL, 3, 4800);  // an away defender's, for home
    goal(STATSGOAL_SHOOTOUT, 5, 1);                      // not a goal of the match
    // The minute is the seconds divided by 60, plus one: 2759 gives 46 and 4800 gives 81. Scorer
    // 203 has an id of side 1 but shows (0), the side credited.
    const int32_t n = BEMATCHEND_formatFinalScore(line, sizeof line);
    EXPECT_STREQ(line, "FINAL SCORE 0 2 - 1 1: 1' 109 (0), 46' 207 (1) pen, 81' 203 (0) og");
    EXPECT_EQ(n, static_cast<int32_t>(std::strlen(line)));
    // A short buffer cuts the line and still ends it.
    char shortLine[12];
    // Twelve bytes hold eleven characters and the terminator; the result is the length written,
    // not the length wanted.
    EXPECT_EQ(BEMATCHEND_formatFinalScore(shortLine, sizeof shortLine), 11);
    EXPECT_STREQ(shortLine, "FINAL SCORE");
}

TEST_F(BeMatchEnd, TheStatisticsLineGivesEachSidesCounters) {
    // Numbers differ within a side, so two swapped counters would show up.
    const uint32_t counts[2][6] = {{9, 2, 4, 1, 3, 0}, {11, 5, 0, 2, 7, 4}};
    for (int32_t side = 0; side < 2; ++side) {
        STATSSIDE &s = AIstats.team[side];
        s.shots = counts[side][0], s.saves = counts[side][1], s.fouls = counts[side][2];
        s.bookings = counts[side][3], s.corners = counts[side][4], s.offsides = counts[side][5];
    }
    char line[160];
    const int32_t n = BEMATCHEND_formatMatchStatistics(line, sizeof line);
    EXPECT_STREQ(line, "MATCH STATS 0 shots 9 saves 2 fouls 4 cards 1 corners 3 offsides 0 - "
                       "1 shots 11 saves 5 fouls 0 cards 2 corners 7 offsides 4");
    EXPECT_EQ(n, static_cast<int32_t>(std::strlen(line)));
}

TEST_F(BeMatchEnd, PrintedOnceForEachMatchOver) {
    PRINTLINES_start();
    BEMATCHEND_update();
    EXPECT_TRUE(PRINTLINES_starting("FINAL SCORE").empty());
    GameTime.flags = GAMETIME_MATCHOVER | GAMETIME_FROZEN;
    BEMATCHEND_update();
    BEMATCHEND_update();
    EXPECT_EQ(PRINTLINES_starting("FINAL SCORE").size(), 1u);
    EXPECT_EQ(PRINTLINES_starting("MATCH STATS").size(), 1u);
    // The next match (a soak restart) gets its own line.
    GameTime.flags = 0;
    // This update sees the match-over flag down. Without it the next call would look like the
    // repeat above, which printed nothing.
    BEMATCHEND_update();
    GameTime.flags = GAMETIME_MATCHOVER;
    BEMATCHEND_update();
    EXPECT_EQ(PRINTLINES_starting("FINAL SCORE").size(), 2u);
    EXPECT_EQ(PRINTLINES_starting("FINAL SCORE")[1], "FINAL SCORE 0 0 - 0 1\n");
}

}  // namespace
