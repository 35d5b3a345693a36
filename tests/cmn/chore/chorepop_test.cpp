/*
 * Checks how a pop-up number and the match state are turned into the contents of m_popup, and when
 * the show and hide events are sent. The fixture builds fact tables and layout archives in memory,
 * serves the tables through a replaced file loader and then runs CHOREPOP_init, which reads them.
 * The tests set the global match, statistics and fault records, call CHOREO_configurePopup or
 * CHOREO_runPopup, and read m_popup or the list of recorded events. Because that state is global,
 * the order of steps inside a test matters.
 */
#include "cmn/src/chore/chorepop.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/be/bepopio.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/unidataparser.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "tests/support/ramclass.h"
#include "tools/lib/popupwriter.h"
#include "tools/lib/unidatawriter.h"

namespace {

std::map<std::string, std::vector<uint8_t>> files;  // what the facts loader serves
std::vector<int32_t> events;

// Hands out a fresh heap copy on each call, which unloadFile frees with the matching delete[]; the
// map keeps its own bytes. A name not in the map gives null and leaves size untouched, which is
// how a missing file is played.
void *loadFile(const char *name, uint32_t, int32_t *size) {
    auto it = files.find(name);
    if (it == files.end()) return nullptr;
    auto *image = new uint8_t[it->second.size()];
    std::copy(it->second.begin(), it->second.end(), image);
    *size = static_cast<int32_t>(it->second.size());
    return image;
}
void unloadFile(void *image) { delete[] static_cast<uint8_t *>(image); }
int32_t record(int32_t id, void *) {
    events.push_back(id);
    return 0;
}

// A failed build is reported but does not stop the test, as EXPECT_TRUE carries on and whatever is
// in out is returned.
std::vector<uint8_t> table(const std::vector<UNIDATAGROUPW> &groups) {
    std::vector<uint8_t> out;
    EXPECT_TRUE(UNIDATAWRITER_build(groups, out));
    return out;
}

// Gives each test two teams (ids 245 and 9) with one player each: players[0] is side 0 in slot 0,
// players[1] is side 1 in slot 1. The globals point into these members, so the fixture owns what
// the tested code reads.
class Configure : public testing::Test {
protected:
    VZDBTEAM teams[2]{};
    STATSPLAYER stats[2]{};
    PLAYER players[2]{};
    std::vector<uint8_t> archive;
    void SetUp() override {
        TESTRAM_init();
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        EVENTMGR_purge();
        // Event 159 shows a pop-up and 160 hides it; recording both lets a test see what reached
        // the screen side without any drawing. The handlers go in after the purge, which would
        // remove them.
        EVENTMGR_registerEvent(159, 4, record);
        EVENTMGR_registerEvent(160, 4, record);
        events.clear();
        Game = GAME{};
        GameTime = GAMETIME{};
        AIstats = AISTATS{};
        Fault = FAULT{};
        for (int32_t side = 0; side < 2; ++side) {
            FEteaminfo[side] = FETEAMINFO{};
            FEteaminfo[side].team = &teams[side];
            teams[side].teamId = side ? 9 : 245;
            players[side].team = side;
            players[side].slot = side;
            players[side].stats = &stats[side];
            stats[side].statsIndex = static_cast<uint32_t>(side);
        }
        FEteaminfo[0].playerId[0] = 20001;
        FEteaminfo[0].playerId[1] = 20002;
        FEteaminfo[0].playerId[2] = 30000;  // not in the players file
        files.clear();
        // Rows are keyed by team id, and 245 and 9 are the two teams playing. Row 77 belongs to
        // neither, so its 50 wins must not turn up in any block.
        files["data\\cmn\\fe\\engClubs.csv"] =
            table({{u"245",
                    {{u"ClubNickname", u"The Reds"}, {u"Overall_Wins", u"10"}, {u"Overall_Draws", u"5"},
                     {u"Overall_Losses", u"2"}, {u"Wins_in_domestic_matches", u"4"}, {u"Draws_in_domestic_matches", u"1"},
                     {u"Losses_in_domestic_matches", u"0"}, {u"Rank in League", u"3"}}},
                   {u"9", {{u"Overall_Wins", u"1"}, {u"Overall_Draws", u"many"}, {u"Rank in League", u"12"}}},
                   {u"77", {{u"Overall_Wins", u"50"}}}});
        files["data\\cmn\\fe\\engPlayr.csv"] =
            table({{u"20001", {{u"InternationalApperances", u"12"}, {u"DebutForCurrentTeam", u"1999"}}},
                   {u"20002", {{u"InternationalApperances", u"0"}, {u"DebutForCurrentTeam", u"2004"}}},
                   {u"20003", {{u"InternationalApperances", u"7"}}}});
        // The loader has to be in place before CHOREPOP_init runs at the end, since the facts are
        // read there.
        UNIDATA_setFileLoader(loadFile, unloadFile);
        languageInfo.language = 0;
        BEPOPIO_init();
        archive = POPUPWRITER_archive(POPUPWRITER_demo());
        BEPOPIO_loadFromArchive(archive.data(), static_cast<int32_t>(archive.size()));
        // Every type the tests configure has a layout.
        std::vector<POPW_LAYOUT> more;
        // The demo archive does not cover these types, and a type without a layout is never shown,
        // so a second archive adds bare layouts for them.
        for (const char *f : {"pusshot.lay", "pusbio.lay", "puspast.lay", "putop.lay", "pulastyr.lay"})
            more.push_back({f, {{12, 0, "", {}}}});
        std::vector<uint8_t> second = POPUPWRITER_archive(more);
        BEPOPIO_loadFromArchive(second.data(), static_cast<int32_t>(second.size()));
        CHOREPOP_init();
    }
    void TearDown() override {
        BEPOPIO_purge();
        UNIDATA_setFileLoader(nullptr, nullptr);
        languageInfo.language = -1;
        EVENTMGR_purge();
        // The entries hold pointers into the fixture's teams array, which is destroyed after the
        // test, so they must not outlive it.
        for (auto &t : FEteaminfo) t = FETEAMINFO{};
    }
};

TEST_F(Configure, GoalsAreClassifiedOwnGoalFirstThenWinningHatTrickAndLate) {
    const struct {
        int32_t home, away, clock, periodType, ownGoal, playerGoals, expected;
    } cases[] = {
        {1, 1, 84, PERIOD_FIRST, 0, 1, 3},     // level at 84 % of the period: a goal
        {1, 1, 85, PERIOD_SECOND, 0, 1, 7},    // level at 85 %: the late equaliser
        {2, 1, 99, PERIOD_SECOND, 0, 1, 3},    // not level
        {3, 0, 10, PERIOD_FIRST, 0, 3, 6},     // a hat-trick
        {2, 2, 10, PERIOD_SHOOTOUT, 0, 3, 3},  // no hat-trick in a shoot-out
        {2, 1, 10, PERIOD_EXTRA, 1, 1, 5},     // an own goal in extra time stays an own goal
        {2, 1, 10, PERIOD_EXTRA, 0, 1, 4},     // extra time: the winning goal
    };
    // The period is set to 100 seconds, so clock reads as a percentage of it: 84 with a level
    // score is still a plain goal and 85 is the late equaliser. The expected types are 3 for a
    // plain goal, 4 winning goal, 5 own goal, 6 hat-trick and 7 late equaliser.
    for (const auto &c : cases) {
        AIstats.goals[0] = c.home;
        AIstats.goals[1] = c.away;
        AIstats.goalCount = 1;
        // Emptied for each case, so that no flag from the case before can make this goal an own
        // goal.
        AIstats.goalList[0] = STATSGOAL{};
        AIstats.goalList[0].flags = c.ownGoal ? STATSGOAL_OWNGOAL : 0;
        GameTime.periodSecs = 100;
        GameTime.clockSecs = static_cast<uint32_t>(c.clock);
        GameTime.periodType = c.periodType;
        stats[0].goals = static_cast<uint16_t>(c.playerGoals);
        Game.scorer = &players[0];
        Game.ownGoalPlayer = c.ownGoal ? &players[1] : nullptr;
        ASSERT_EQ(CHOREO_configurePopup(3, nullptr), 1) << c.clock;
        EXPECT_EQ(m_popup.type, c.expected) << c.home << "-" << c.away << " at " << c.clock << " in " << c.periodType;
        // For an own goal the block belongs to the player who put it in, here side 1, although
        // side 0 gets the goal.
        EXPECT_EQ(m_popup.block[0].side, c.ownGoal ? 1 : 0);
        EXPECT_EQ(m_popup.matchTime, 60);  // at least a minute
    }
    // Without a goal or a scorer there is nothing to show.
    Game.scorer = nullptr;
    // With the own-goal flag off the pop-up needs Game.scorer, which is null now, so configuring
    // gives 0.
    AIstats.goalList[0].flags = 0;
    EXPECT_EQ(CHOREO_configurePopup(3, nullptr), 0);
    AIstats.goalCount = 0;
    EXPECT_EQ(CHOREO_configurePopup(3, nullptr), 0);
}

TEST_F(Configure, CardsTimersAndTheCommentaryMap) {
    Fault.fouler = &players[1];
    AIstats.bookingCount = 1;
    AIstats.bookingList[0].flags = STATSBOOKING_YELLOW;
    ASSERT_EQ(CHOREO_configurePopup(9, nullptr), 1);
    EXPECT_EQ(m_popup.type, 10);
    // Pop-up 9 stands for either card and is resolved to 10 (yellow) or 11 (red). The booking's
    // flag is cleared first, so the red card can only come from the player's own statistics flags.
    AIstats.bookingList[0].flags = 0;
    stats[1].flags = STATSFLAG_RED;
    ASSERT_EQ(CHOREO_configurePopup(9, nullptr), 1);
    EXPECT_EQ(m_popup.type, 11);
    EXPECT_EQ(m_popup.block[0].bookingCount[1], 1);
    const struct {
        int32_t type, delay, show;
    } timers[] = {{30, 0, 59940}, {2, 90, 240}, {31, 15, 150}, {60, 0, 360}};
    for (const auto &t : timers) {
        // Both start at -1, a value no row expects, so a timer that was not written would show up.
        int32_t delay = -1, show = -1;
        CHOREO_getPopupTimers(t.type, &delay, &show);
        EXPECT_EQ(delay, t.delay) << t.type;
        EXPECT_EQ(show, t.show) << t.type;
    }
    // Id 0 is a real one and maps to 44, so "no pop-up" has to be -1 and not 0.
    const int32_t map[][2] = {{5, -1}, {24, 58}, {0, 44}, {17, 2}, {25, -1}, {-1, -1}};
    for (const auto &m : map) EXPECT_EQ(CHOREO_roderaIDtoPopupType(m[0]), m[1]) << m[0];
}

TEST_F(Configure, PossessionGivesTheRemainderToOneSide) {
    const struct {
        uint32_t home[3], away[3];
        int32_t h, a;
    } cases[] = {
        {{1, 1, 1}, {1, 1, 2}, 43, 57},  // 42 and 57: the home share exceeds the remainder 1
        {{0, 0, 0}, {1, 1, 1}, 0, 100},
        {{0, 0, 0}, {0, 0, 0}, 0, 0},
        {{1, 0, 0}, {0, 0, 2}, 34, 66},  // 33 and 66: the remainder to the home side
        {{0, 0, 1}, {0, 0, 0}, 100, 0},
    };
    // Shares are whole percentages rounded down: 3 against 4 gives 42 and 57, and the missing 1
    // makes the home side 43. With no possession on either side both stay 0, and no remainder of
    // 100 is handed out.
    for (const auto &c : cases) {
        int32_t h = -1, a = -1;
        _CHOREO_calcPossession(c.home, c.away, &h, &a);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(a, c.a);
    }
}

TEST_F(Configure, FactsOfClubsAndPlayersComeFromTheLanguagesTables) {
    // SetUp has already run CHOREPOP_init, so the facts are there without a call. Index 3 holds
    // points, three for a win and one for a draw: 10 * 3 + 5 = 35 overall and 4 * 3 + 1 = 13 at
    // home level.
    EXPECT_EQ(m_popup.block[0].overall[3], 35);  // 10 wins and 5 draws
    EXPECT_EQ(m_popup.block[0].domestic[3], 13);
    EXPECT_EQ(m_popup.block[0].leagueRank, 3);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(m_popup.block[0].nickname)), u"The Reds");
    EXPECT_EQ(m_popup.block[1].overall[0], 1);
    EXPECT_EQ(m_popup.block[1].overall[1], 0);  // a text where a number belongs counts as none
    EXPECT_EQ(m_popup.block[1].overall[3], 3);
    EXPECT_EQ(m_popup.block[1].leagueRank, 12);
    EXPECT_TRUE(m_popup.facts[0].valid);
    EXPECT_EQ(m_popup.facts[0].caps, 12);
    EXPECT_EQ(m_popup.facts[0].fixed, 99);
    EXPECT_TRUE(m_popup.facts[1].valid);
    EXPECT_FALSE(m_popup.facts[2].valid);  // not in the file
    EXPECT_FALSE(m_popup.facts[3].valid);  // nobody in the slot
    // The biography and accomplishment pop-ups show them.
    ASSERT_EQ(CHOREO_configurePopup(44, &players[0]), 1);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t *>(m_popup.block[0].factText)), u"1999");
    ASSERT_EQ(CHOREO_configurePopup(47, &players[0]), 1);
    EXPECT_EQ(m_popup.block[0].factWord[0], 99);
    EXPECT_EQ(m_popup.block[0].factWord[1], 12);
    // Missing files leave everything unset.
    files.clear();
    // Running it again must also wipe the facts of the first run: every load now returns null, and
    // old values left in place would pass for current ones.
    CHOREPOP_init();
    EXPECT_EQ(m_popup.block[0].overall[3], 0);
    EXPECT_FALSE(m_popup.facts[0].valid);
}

TEST_F(Configure, PlayerStatisticsShowOnlyWithTheStoredPlayer) {
    stats[0].shots = 4;
    stats[0].shotsOnTarget = 2;
    // This call shows nothing but stores the player pointer. Passing the stored pointer to
    // CHOREO_configurePopup then fills the block, here with 4 shots and 2 on target.
    CHOREO_runPopup(38, &players[0]);
    EXPECT_TRUE(events.empty());  // configured without the player: nothing shown
    EXPECT_EQ(CHOREO_getPopupDataPointer(), &players[0]);
    ASSERT_EQ(CHOREO_configurePopup(38, CHOREO_getPopupDataPointer()), 1);
    EXPECT_EQ(m_popup.block[0].shotCounter[0], 4);
    EXPECT_EQ(m_popup.block[0].shotCounter[1], 2);
    CHOREO_runPopup(2, nullptr);
    // Type -1 hides the pop-up, hence the 160 after the 159 of type 2.
    CHOREO_runPopup(-1, nullptr);
    EXPECT_EQ(events, (std::vector<int32_t>{159, 160}));
    // A type without a layout is never shown.
    events.clear();
    CHOREO_runPopup(22, nullptr);
    EXPECT_TRUE(events.empty());
}

TEST_F(Configure, TopScorerTiesGoToTheLaterPlayer) {
    FEteaminfo[0].playerCount = 2;
    FEteaminfo[1].playerCount = 2;
    // The search goes through side 0 before side 1, and an equal total replaces the earlier find.
    // Two goals each therefore give side 1, slot 0.
    AIstats.team[0].players[1].goals = 2;
    AIstats.team[1].players[0].goals = 2;  // the same total later on: he wins
    AIstats.goals[0] = 2;
    ASSERT_EQ(CHOREO_configurePopup(26, nullptr), 1);
    EXPECT_EQ(m_popup.block[0].side, 1);
    EXPECT_EQ(m_popup.block[0].slot, 0);
    EXPECT_EQ(m_popup.block[0].goalTotal, 2);
    // Nobody scored and no figure: nobody.
    AIstats = AISTATS{};
    // Configuring still succeeds when nobody has scored; the reader has to look at side, where -1
    // means no player.
    ASSERT_EQ(CHOREO_configurePopup(26, nullptr), 1);
    EXPECT_EQ(m_popup.block[0].side, -1);
}

TEST_F(Configure, ReplayCaptionsFollowTheReverseAngle) {
    // Only the reverse-angle caption has a layout here.
    std::vector<uint8_t> reverse = POPUPWRITER_archive({{"purevers.lay", {{1, 0, "TITL", {}}}}});
    BEPOPIO_loadFromArchive(reverse.data(), static_cast<int32_t>(reverse.size()));
    camData.active = 1;
    const struct {
        int32_t phase;
        float x;
        std::vector<int32_t> sent;
    } steps[] = {
        {0, 0.0f, {}},          {1, 0.0f, {}},           // the normal angle: no change
        {1, -500.0f, {160, 159}}, {1, -500.0f, {}},       // reverse: its caption once
        {1, 0.0f, {160}},       {1, -500.0f, {160, 159}}, // back (no layout for the normal caption), reverse again
        {2, -500.0f, {160}},    {2, -500.0f, {}},        // the end hides it once
    };
    // The steps build on each other, because the code remembers which angle it last captioned. A
    // change sends 160 to hide the old caption and then 159 if the new one has a layout; a
    // repeated step sends nothing. An x of -500 puts the camera at the reverse angle, and phase 2
    // is the end of the replay.
    for (const auto &s : steps) {
        events.clear();
        camData.pipeView.pos[0] = s.x;
        CHOREPOP_autoReplayPopups(s.phase);
        EXPECT_EQ(events, s.sent) << s.phase << " " << s.x;
    }
    // TearDown does not touch the camera, so the active flag and position are cleared here for the
    // tests that follow.
    camData = CAM_DATA{};
}

}  // namespace
