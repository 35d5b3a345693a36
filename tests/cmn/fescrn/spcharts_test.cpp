// The player charts screen over a running demo season with statistics set
// by the test: the first rows of the team and competition charts, the
// competition tabs' statistics slots, the 50-row cap, the packed titles,
// the objects each tab shows and the tab count outside the season modes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/spcharts.h"
#include "cmn/src/lang/language.h"
#include "core/ustr.h"
#include "tests/cmn/db/dbfixture.h"
#include "tests/cmn/fescrn/fecompseason.h"

namespace {

struct STAT {
    uint16_t team, player;
    int32_t slot;
    uint16_t goals;
    uint8_t yellow, red;
};

// Squads are resolved against the demo formations, loaded as the match
// data would load them.
class Charts : public CompetitionScreens {
protected:
    void season() {
        startSeason();
        DBTEST_loadFormations(FORMWRITER_demo());
    }
    void TearDown() override {
        DBTEST_unloadFormations();
        VZDB_clearAllStats();
        CompetitionScreens::TearDown();
    }
    static std::vector<uint16_t> squad(uint16_t teamId) {
        static VZDBTEAM team;
        std::vector<uint16_t> out;
        if (!VZDB_readTeam(&team, teamId, 2)) return out;
        VZDBLISTENTRY entries[DBMANAGE_LISTMAX];
        const int32_t n = std::min<int32_t>(VZDB_getListOfTeamPlayers(&team.manage, entries, 0), DBMANAGE_LISTMAX);
        for (int32_t i = 0; i < n; ++i)
            if (entries[i].playerId) out.push_back(entries[i].playerId);
        return out;
    }
    static void set(const STAT &s) {
        VZDBPLAYERSTATS now{};
        const int32_t index = VZDB_readPlayerStats(&now, s.team, s.player, s.slot);
        now.goals = s.goals;
        now.yellow = s.yellow;
        now.red = s.red;
        ASSERT_EQ(VZDB_writePlayerStats(&now, s.team, s.player, index, s.slot), 1);
    }
    static std::string name(uint16_t player) {
        VZDBPLAYER p{};
        VZDB_readPlayer(&p, player);
        return plain(p.displayName);
    }
    static std::string abbreviation(uint16_t team) {
        VZDBTEAM t{};
        VZDB_readTeam(&t, team, 0);
        return plain(t.shortName);
    }
    void open() {
        fe.send(FEMODE_SCREEN, nullptr, 15);
        fe.run(3);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 15);
    }
    static std::vector<std::string> lines(FEOBJID id, int32_t n) {
        std::vector<std::string> out;
        for (int32_t i = 0; i < n; ++i) out.push_back(item(id, i));
        return out;
    }
};

// The charts' rows: the team's scorers and bookings from the totals, the
// competition's with the team abbreviation, a competition tab from its
// own statistics slot; at most 50 rows; each tab shows its own objects.
TEST_F(Charts, TheChartsRows) {
    season();
    const std::vector<uint16_t> own = squad(USER);
    ASSERT_GE(own.size(), 4u);
    uint16_t rival = 0;
    for (int32_t i = 0; i < gSeason.comp.leagueSize; ++i)
        if (gSeason.comp.leagueTeams[i] != USER) rival = gSeason.comp.leagueTeams[i];
    const std::vector<uint16_t> theirs = squad(rival);
    ASSERT_GE(theirs.size(), 2u);
    // Totals are the sum of the slots: slot 0 and slot 1 give the figures.
    // Bookings sort by points, a yellow card 1 and a red 2.
    const STAT stats[] = {
        {USER, own[0], 0, 3, 0, 0},     {USER, own[0], 1, 1, 0, 0},  // 4 in all, 1 in competition 1
        {USER, own[1], 0, 5, 2, 1},                                  // 5, bookings 2 + 1
        {USER, own[2], 1, 2, 1, 0},                                  // 2 in competition 1
        {USER, own[3], 0, 0, 5, 0},                                  // bookings only
        {rival, theirs[0], 0, 9, 0, 1}, {rival, theirs[1], 0, 1, 4, 1},
    };
    for (const STAT &s : stats) set(s);
    FESCREEN_SPCHARTS_setUserTeam(USER);
    open();
    ASSERT_TRUE(TOURN_isTrueSeasonMode(TOURN_getGameMode()));
    EXPECT_EQ(spcharts.tabCount, 12);
    const struct {
        int32_t tab;
        FEOBJID list;
        std::vector<std::string> first;
        std::vector<const char *> shown;
    } rows[] = {
        {0,
         FE_ID("LST3"),
         {"1;" + name(own[1]) + ";;5;", "2;" + name(own[0]) + ";;4;", "3;" + name(own[2]) + ";;2;"},
         {"LST3", "GOAL"}},
        {1, FE_ID("LST4"), {"1;" + name(own[3]) + ";;5;0", "2;" + name(own[1]) + ";;2;1"}, {"LST4", "YELC", "REDC"}},
        {2,
         FE_ID("LST1"),
         {"1;" + name(theirs[0]) + ";" + abbreviation(rival) + ";;9;",
          "2;" + name(own[1]) + ";" + abbreviation(USER) + ";;5;",
          "3;" + name(own[0]) + ";" + abbreviation(USER) + ";;4;"},
         {"LST1", "TEMH", "GOAL"}},
        {3,
         FE_ID("LST2"),
         {"1;" + name(theirs[1]) + ";" + abbreviation(rival) + ";;4;1",
          "2;" + name(own[3]) + ";" + abbreviation(USER) + ";;5;0"},
         {"LST2", "TEMH", "YELC", "REDC"}},
        // Tab 6: competition 1's goals (statistics slot 1).
        {6, FE_ID("LST3"), {"1;" + name(own[2]) + ";;2;", "2;" + name(own[0]) + ";;1;"}, {"LST3", "GOAL"}},
        // Tab 4: competition 0's.
        {4, FE_ID("LST3"), {"1;" + name(own[1]) + ";;5;", "2;" + name(own[0]) + ";;3;"}, {"LST3", "GOAL"}},
    };
    for (const auto &r : rows) {
        tabSetVisible(screen(), r.tab);
        EXPECT_EQ(spcharts.currentTab, r.tab);
        EXPECT_EQ(lines(r.list, static_cast<int32_t>(r.first.size())), r.first) << "tab " << r.tab;
        for (const char *id :
             {"LST1", "LST2", "LST3", "LST4", "TEMH", "GOAL", "YELC", "REDC", "GP00", "GP01", "GPG0"}) {
            ASSERT_NE(object(FEOBJ_strToID(id)), nullptr) << id;
            const bool want = std::find_if(r.shown.begin(), r.shown.end(),
                                           [&](const char *s) { return std::string(s) == id; }) != r.shown.end();
            EXPECT_EQ(!hidden(FEOBJ_strToID(id)), want) << "tab " << r.tab << " " << id;
        }
    }
    // Sixty scorers over the competition: the chart keeps the best 50.
    VZDB_clearAllStats();
    int32_t scorers = 0;
    for (int32_t i = 0; i < gSeason.comp.leagueSize && scorers < 60; ++i)
        for (uint16_t p : squad(gSeason.comp.leagueTeams[i]))
            if (scorers < 60) set({gSeason.comp.leagueTeams[i], p, 0, static_cast<uint16_t>(1 + scorers++), 0, 0});
    ASSERT_EQ(scorers, 60);
    tabSetVisible(screen(), 2);
    EXPECT_EQ(list(FE_ID("LST1"))->itemCount, 50);
    EXPECT_NE(item(FE_ID("LST1"), 0).find(";60;"), std::string::npos) << item(FE_ID("LST1"), 0);
    EXPECT_NE(item(FE_ID("LST1"), 49).find(";11;"), std::string::npos) << item(FE_ID("LST1"), 49);
    // The scroll bar spans the lines the list does not show at once.
    FEOBJECT *bar = object(FE_ID("SBR1"));
    ASSERT_NE(bar, nullptr);
    FEOBJ_sendMessage(bar, 1300, 0, 1000);
    EXPECT_EQ(FEOBJ_sendMessage(bar, 1301, 0, 0), 50 - FEOBJ_sendMessage(object(FE_ID("LST1")), 1006, 0, 0));
}

// Titles: the team's, the competition's, then two per competition played
// packed in competition order (competition 2 before 3 in the strings);
// titles past the packed ones keep their text.  Outside the season modes
// four tabs.  Forward and back both go on.
TEST_F(Charts, TitlesTabsAndButtons) {
    season();
    auto title = [](int32_t stringId, const char *team) {
        uint16_t text[SPCHARTS_TITLECHARS];
        std::u16string name(team, team + std::char_traits<char>::length(team));
        USTR_snprintf(text, SPCHARTS_TITLECHARS, LANGUAGE_getString(stringId),
                      reinterpret_cast<const uint16_t *>(name.c_str()));
        return plain(text);
    };
    const std::u16string team = u"Arlow";
    const int32_t all[4] = {1, 1, 1, 1}, some[4] = {1, 0, 1, 0};
    SPCHARTS_setTitles(reinterpret_cast<const uint16_t *>(team.c_str()), all);
    SPCHARTS_setTitles(reinterpret_cast<const uint16_t *>(team.c_str()), some);
    const int32_t want[SPCHARTS_TABS] = {8539, 8540, 8902, 8919, 8904, 8921, 8907, 8924, 8907, 8924, 8906, 8923};
    for (int32_t t = 0; t < SPCHARTS_TABS; ++t)
        EXPECT_EQ(plain(spcharts.tabTitleText[t]), title(want[t], "Arlow")) << t;
    EXPECT_EQ(plain(spcharts.tabTitleText[0]), "Arlow SCORERS");

    FESCREEN_SPCHARTS_setUserTeam(USER);
    const uint8_t mode = gSeason.gameMode;
    gSeason.gameMode = 20;
    open();
    gSeason.gameMode = mode;
    EXPECT_EQ(spcharts.tabCount, 4);
    for (int32_t c : spcharts.compPlayed) EXPECT_EQ(c, 0);
    EXPECT_EQ(tabGetVisible(), 0);
    tabSetVisible(screen(), 5);
    EXPECT_EQ(spcharts.currentTab, 1);
    for (int32_t message : {FESMSG_BACK, FESMSG_FORWARD}) {
        if (FEMODE_getActiveScreenID() != 15) open();
        const size_t before = fe.messages.size();
        FESCREEN_messageProc(screen(), message, 0, 0);
        fe.run(1);
        ASSERT_GT(fe.messages.size(), before);
        EXPECT_EQ(fe.messages[before], "FEMESSAGE_sendMessage(0,10014)") << message;
    }
}

}  // namespace
