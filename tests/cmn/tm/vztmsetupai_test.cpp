// The set-up flags written from the competition's records: prefab league
// and cup, round type and leg, the title-deciding marks, the play-off
// series flags and the season history bits.
#include "cmn/src/tm/vztmsetupai.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"

namespace {

// The functions under test read and write globals (gSeason, FEteaminfo, the options), so each test
// starts from cleared ones. Within a test the cases run on without a reset, and each loop sets the
// inputs its cases vary.
class SetUpFlags : public testing::Test {
protected:
    void SetUp() override {
        OPTIONS_init();
        OPTIONS_ResetToDefaults(o(), 0xFFFFFFFFu);
        std::memset(&gSeason, 0, sizeof gSeason);
        // Assigned from a fresh value, so that the members get their own defaults.
        for (FETEAMINFO &info : FEteaminfo) info = FETEAMINFO{};
        std::memset(&group, 0, sizeof group);
        std::memset(&fixture, 0, sizeof fixture);
        group.noGroup = 1;  // no current group: the statistics queries find nothing
    }
    static GAMEOPTIONS *o() { return OPTIONS_getCurrActiveOptions(); }
    TMGROUPINFO group;
    TMMATCHINFO fixture;
};

TEST_F(SetUpFlags, PrefabLeagueAndCup) {
    // The expected league and cup depend on the mode, and in mode 5 the cup on the competition
    // too: competitions 0 to 3 give 5, 3, 2 and 1. Modes 18 and 19 are the ones here with a league
    // other than 0.
    struct CASE {
        int32_t mode, competition, league, cup;
    } cases[] = {
        {5, 0, 0, 5},       {5, 1, 0, 3},  {5, 2, 0, 2},  {5, 3, 0, 1},  // a domestic season by competition
        {27, 0, 0, 3},      {18, 1, 10, 3}, {19, 0, 19, 3}, {21, 2, 0, 2}, {20, 0, 0, 1},
        {22, 1, 0, 5},  // any other mode
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " competition " << c.competition);
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        fixture.competition = static_cast<uint8_t>(c.competition);
        VZTMSETUPAI_setPrefabType(&fixture);
        EXPECT_EQ(OPTIONS_getInternalPreFabLeague(o()), c.league);
        EXPECT_EQ(OPTIONS_getInternalPreFabCup(o()), c.cup);
    }
}

TEST_F(SetUpFlags, RoundTypeByModeAndStage) {
    // Knock-out rounds 2 to 5 give the round id plus 2 and round 7 gives 8, while ids 1 and 6 give
    // 0. Mode 26 looks at neither stage type nor round: stage 31 gives 8 even for a league stage
    // type's number in place of a knock-out's, and stage 6 gives 4.
    struct CASE {
        int32_t mode, stageType, roundId, competition, stage, roundType;
    } cases[] = {
        {5, 2, 0, 0, 0, 1},   // a league stage keeps 1
        {5, 3, 0, 2, 1, 2},   {5, 3, 0, 1, 1, 1}, {20, 3, 0, 2, 1, 2},
        {21, 3, 0, 0, 1, 2},  {21, 3, 0, 0, 2, 1}, {21, 5, 0, 0, 0, 1},
        {23, 3, 0, 0, 3, 3},  {23, 3, 0, 0, 2, 2}, {23, 3, 0, 0, 5, 1}, {23, 5, 0, 0, 0, 0},
        {22, 3, 0, 2, 1, 1},  {22, 5, 0, 0, 0, 0},
        // Knock-out rounds by their round id.
        {22, 4, 2, 0, 0, 4},  {22, 4, 3, 0, 0, 5}, {5, 4, 4, 0, 0, 6}, {21, 4, 5, 0, 0, 7}, {22, 4, 7, 0, 0, 8},
        {22, 4, 6, 0, 0, 0},  {22, 4, 1, 0, 0, 0},
        // Every stage of mode 26 by the fixture's stage.
        {26, 2, 0, 0, 0, 0},  {26, 4, 7, 0, 31, 8}, {26, 5, 0, 0, 6, 4},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " stage type " << c.stageType << " round "
                                        << c.roundId << " stage " << c.stage);
        // All five inputs are written for each case, since a value left from the case before could
        // pick another branch.
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        group.stageType = static_cast<uint8_t>(c.stageType);
        group.roundId = static_cast<uint8_t>(c.roundId);
        fixture.competition = static_cast<uint8_t>(c.competition);
        fixture.stage = static_cast<uint8_t>(c.stage);
        VZTMSETUPAI_setRoundType(&group, &fixture);
        EXPECT_EQ(OPTIONS_getInternalRoundType(o()), c.roundType);
    }
}

TEST_F(SetUpFlags, LegsOfTies) {
    // The fixture's leg counts from 1 and the option from 0, so leg 2 of 2 is stored as 1. The
    // value 3 means no legs; it also appears for stage type 2 with two fixtures, so the number of
    // fixtures alone does not make a tie.
    struct CASE {
        int32_t stageType, fixtures, leg, internal;
    } cases[] = {
        {4, 2, 1, 0}, {4, 2, 2, 1}, {5, 2, 2, 1}, {4, 3, 1, 0}, {4, 3, 2, 1}, {4, 3, 3, 2},
        {4, 1, 1, 3}, {4, 4, 2, 3}, {2, 2, 2, 3},  // one match, four, or no tie: no legs
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << c.fixtures << " fixtures, leg " << c.leg);
        group.stageType = static_cast<uint8_t>(c.stageType);
        group.fixtureCount = static_cast<uint32_t>(c.fixtures);
        fixture.leg = static_cast<uint8_t>(c.leg);
        VZTMSETUPAI_setPlayoffLegInfo(&group, &fixture);
        EXPECT_EQ(OPTIONS_getInternalLeg(o()), c.internal);
    }
}

TEST_F(SetUpFlags, PlayOffSeriesOfTheBestOfThreeMode) {
    struct CASE {
        const char *what;
        // The points decide only in game 3 of rounds 2 and 3: 3-3 marks both sides level, 1-4 puts
        // the home side behind. In round 7 both count as level even at 6-0, and no final game is
        // reported.
        int32_t mode, roundId, leg, homePoints, awayPoints;
        int32_t result, zuz, final, level0, level1, behind0, behind1;
    } cases[] = {
        {"another mode: nothing", 22, 2, 3, 3, 0, 0, 0, 0, 0, 0, 0, 0},
        {"the regular season", 18, 0, 3, 3, 0, 0, -1, 0, 0, 0, 0, 0},
        {"round 7: level without comparing", 18, 7, 3, 6, 0, 0, -1, 0, 1, 1, 0, 0},
        {"game 2", 18, 2, 2, 3, 0, 0, -1, 0, 0, 0, 0, 0},
        {"game 3, level", 18, 2, 3, 3, 3, 1, -1, -1, 1, 1, 0, 0},
        {"game 3, the home side behind", 18, 3, 3, 1, 4, 1, -1, -1, 0, 0, 1, 0},
        {"game 3, the away side behind", 18, 3, 3, 4, 1, 1, -1, -1, 0, 0, 0, 1},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        group.roundId = static_cast<uint8_t>(c.roundId);
        FEteaminfo[0].groupPoints = c.homePoints;
        FEteaminfo[1].groupPoints = c.awayPoints;
        // Both are expected to be 0 even in the case of another mode, so the old flags have to be
        // cleared before the mode is looked at.
        FEteaminfo[0].seriesLevel = FEteaminfo[1].seriesBehind = 7;  // stale values go
        EXPECT_EQ(VZTMSETUPAI_setMLSplayoffGame3flags(&group, c.leg), c.result);
        EXPECT_EQ(OPTIONS_getInternalZUZGame(o()), c.zuz);
        // Both options are expected to change together, with -1 for set.
        EXPECT_EQ(OPTIONS_getInternalBestOf3FinalGame(o()), c.final);
        EXPECT_EQ(OPTIONS_getInternalZUZFinalGame(o()), c.final);
        EXPECT_EQ(FEteaminfo[0].seriesLevel, c.level0);
        EXPECT_EQ(FEteaminfo[1].seriesLevel, c.level1);
        EXPECT_EQ(FEteaminfo[0].seriesBehind, c.behind0);
        EXPECT_EQ(FEteaminfo[1].seriesBehind, c.behind1);
    }
}

TEST_F(SetUpFlags, TitleDecidingMarks) {
    struct CASE {
        const char *what;
        // Mark 5 goes with the last match of a round and mark 2 with a title at stake. A final of
        // one match sets both, and the ladder's top rung sets mark 2 for the home side alone. In
        // mode 26 mark 5 is set in either case and mark 2 joins it at 31 wins.
        int32_t mode, stageType, roundId, fixtures, leg, ladder, userWins;
        std::vector<int32_t> home, away;
    } cases[] = {
        {"a league game that is not the last", 22, 2, 0, 6, 0, 0, 0, {-1, -1, -1, -1, -1, -1},
         {-1, -1, -1, -1, -1, -1}},
        {"the last leg of a round", 22, 4, 3, 2, 2, 0, 0, {-1, -1, -1, -1, -1, 0}, {-1, -1, -1, -1, -1, 0}},
        {"the first leg of a round", 22, 4, 3, 2, 1, 0, 0, {-1, -1, -1, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}},
        {"a one-match final", 22, 4, 7, 1, 1, 0, 0, {-1, -1, 0, -1, -1, 0}, {-1, -1, 0, -1, -1, 0}},
        {"the ladder's top rung", 24, 2, 0, 1, 1, 1, 0, {-1, -1, 0, -1, -1, -1}, {-1, -1, -1, -1, -1, -1}},
        {"mode 26", 26, 4, 0, 1, 0, 0, 0, {-1, -1, -1, -1, -1, 0}, {-1, -1, -1, -1, -1, 0}},
        {"mode 26 after 31 wins", 26, 4, 0, 1, 0, 0, 31, {-1, -1, 0, -1, -1, 0}, {-1, -1, 0, -1, -1, 0}},
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(c.what);
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        gSeason.comp.userWins = static_cast<int8_t>(c.userWins);
        group.stageType = static_cast<uint8_t>(c.stageType);
        group.roundId = static_cast<uint8_t>(c.roundId);
        group.fixtureCount = static_cast<uint32_t>(c.fixtures);
        group.ladderPosition = static_cast<uint8_t>(c.ladder);
        fixture.leg = static_cast<uint8_t>(c.leg);
        // The marks are rewritten on each call: the case with the last leg sets mark 5, and the
        // first leg after it must show -1 again.
        VZTMSETUPAI_setChampionStatus(&group, &fixture);
        EXPECT_EQ(std::vector<int32_t>(FEteaminfo[0].championStatus, FEteaminfo[0].championStatus + 6), c.home);
        EXPECT_EQ(std::vector<int32_t>(FEteaminfo[1].championStatus, FEteaminfo[1].championStatus + 6), c.away);
    }
}

TEST_F(SetUpFlags, SeasonHistoryBits) {
    // In order of sides, home first, so entry 0 belongs to FEteaminfo[0].
    const uint16_t teams[2] = {41, 42};
    gSeason.gameMode = 5;
    gSeason.seasonTeamCount = 1;
    gSeason.seasonTeams[0] = 41;  // the away team has no history
    // Ten history bits, all set, so that each bit missing from the result was held back by the
    // rule and not by the data.
    gSeason.historyFlags[0] = 0x3FF;
    // History bit n appears as 0x2000 << n in the status flags. Bits 0 to 9 together are 0x3FF <<
    // 13, which is 0x7FE000; in year 0 just bits 7 and 8 get through, 0x100000 and 0x200000.
    struct CASE {
        int32_t mode, year, home;
    } cases[] = {
        {5, 0, 0x2000 << 7 | 0x2000 << 8},  // the first season: bits 7 and 8 only
        {5, 1, 0x7FE000},                    // from the second on: all ten
        {22, 1, 0},                          // not a domestic league season
    };
    for (const CASE &c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " year " << c.year);
        gSeason.gameMode = static_cast<uint8_t>(c.mode);
        gSeason.year = static_cast<int8_t>(c.year);
        // The whole range from 0x1000 to 0x400000 starts set, so flags that are merely or-ed in
        // would leave stale bits. 0x400 and 1 lie outside it and must survive.
        FEteaminfo[0].statusFlags = FEteaminfo[1].statusFlags = 0x7FF000 | 0x400 | 1;
        VZTMSETUPAI_setSeasonAudioFlags(teams);
        EXPECT_EQ(FEteaminfo[0].statusFlags, c.home | 0x400 | 1);  // 0x1000 cleared, the match's bits kept
        // Club 42 is not among the season's teams, so its range is cleared and nothing is put in,
        // whatever the mode or year.
        EXPECT_EQ(FEteaminfo[1].statusFlags, 0x400 | 1);
    }
}

}  // namespace
