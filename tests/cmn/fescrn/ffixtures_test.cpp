// The fixtures screen: the first-line and cup-icon rules, then the screen
// over a running demo season (the list and its rows by language, the
// tabs, scrolling, the buttons and the clamped list record).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/fetm.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/fescrn/ffixtures.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/scrutil.h"
#include "cmn/src/lang/language.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/fescrn/fecompseason.h"

namespace {

TEST(FixturesRules, FirstLineAndCupIcons) {
    const struct {
        int32_t count, rows, current, top;
    } rows[] = {{30, 8, 3, 0}, {30, 8, 28, 22}, {30, 8, 22, 18}, {30, 8, 23, 22}, {5, 8, 0, 0}, {30, 8, 0, 0}};
    for (const auto &r : rows)
        EXPECT_EQ(FEFIXTUR_firstLine(r.count, r.rows, r.current), r.top) << r.count << " " << r.current;
    const struct {
        int32_t competition;
        FEOBJID shape;
    } cups[] = {{1, FE_ID("CUP3")}, {2, FE_ID("CUP1")}, {3, FE_ID("CUP2")}, {0, 0}, {4, 0}, {255, 0}};
    for (const auto &c : cups) EXPECT_EQ(FEFIXTUR_cupShape(c.competition), c.shape) << c.competition;
}

class Fixtures : public CompetitionScreens {
protected:
    void openFixtures() {
        fe.send(10017);
        fe.run(3);
        ASSERT_EQ(FEMODE_getActiveScreenID(), 14);
    }
    static std::string name(uint16_t teamId) {
        if (teamId == 0) return plain(LANGUAGE_getString(FEFIXTUR_UNKNOWNTEAM));
        VZDBTEAM team{};
        if (!VZDB_readTeam(&team, teamId, 0)) return "";
        const int32_t font = FER_getFont();
        FER_setFont(1);
        float width = 0;
        FER_getTextRect(team.longName, nullptr, nullptr, &width, nullptr);
        FER_setFont(font);
        return plain(width > static_cast<float>(FEFIXTUR_NAMEWIDTH) ? team.mediumName : team.longName);
    }
    // Row i of the list as the screen's row callback gives it.
    static std::string row(int32_t i) {
        FEOBJ_LIST *l = list(FE_ID("LST1"));
        _setItemCB(l, i);
        return item(FE_ID("LST1"), i);
    }
};

// The user teams' fixtures: every one listed, the current one near the
// top, its arrow alone shown; rows by language with the unplayed score and
// the current fixture's colour.
TEST_F(Fixtures, TheUserTeamsFixtures) {
    startSeason();
    openFixtures();
    EXPECT_EQ(fefixtur.listKind, 2);
    TMFIXTURESINFO *mine = static_cast<TMFIXTURESINFO *>(std::calloc(1, TMINFO_fixturesBytes(FEFIXTUR_ENTRIES)));
    TOURN_getFixturesInfo(mine, FEFIXTUR_ENTRIES, 2, 65535);
    ASSERT_GT(mine->count, 0);
    EXPECT_EQ(totalNumOfEntrys, mine->count);
    EXPECT_EQ(FEOBJ_sendMessage(object(FE_ID("LST1")), 1008, 0, 0), mine->count);
    EXPECT_EQ(topLine, FEFIXTUR_firstLine(mine->count, fefixtur.visibleRows, mine->current));
    EXPECT_EQ(fefixtur.visibleRows, 11);
    for (int32_t i = 0; i < FEFIXTUR_MARKS; ++i) {
        char id[5];
        std::snprintf(id, sizeof id, "SE%02d", i);
        EXPECT_EQ(hidden(FEOBJ_strToID(id)), topLine + i != mine->current) << id;
    }
    // The simulate button is offered while the season runs.
    EXPECT_EQ(fefixtur.simulateAllowed, 1);
    EXPECT_FALSE(hidden(FE_ID("TBT1")));
    // Rows by language; the current fixture is unplayed.
    const int32_t current = mine->current;
    ASSERT_LT(current, mine->count);
    const TMFIXTUREENTRY &e = mine->entries[current];
    const FEOBJ_LIST *l = list(FE_ID("LST1"));
    const std::string c = "{c" + std::to_string(l->currentColour) + "}";
    const std::string month = plain(LANGUAGE_getString(
        std::initializer_list<int32_t>{5352, 5351, 5355, 5348, 5356, 5354, 5353, 5349, 5359, 5358, 5357, 5350}
            .begin()[e.month % 12]));
    char date[64];
    const struct {
        int8_t language;
        const char *format;
        int order;  // 0 day, month name, year; 1 month name, day, year; 2 month, day, year; 3 year, month, day
    } languages[] = {{3, "%2d. %s  '%02d", 0}, {0, "%s %2d  '%02d", 1}, {12, "%d/%d  '%02d", 2},
                     {2, "%2d %s  %02d", 0},   {11, "'%02d  %d/%d", 3}, {5, "%2d %s  '%02d", 0}};
    GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const int8_t language = options->TextLanguage;
    for (const auto &lang : languages) {
        options->TextLanguage = lang.language;
        const int day = e.day + 1, monthNumber = e.month + 1, year = e.year + 2;
        switch (lang.order) {
        case 0: std::snprintf(date, sizeof date, lang.format, day, month.c_str(), year); break;
        case 1: std::snprintf(date, sizeof date, lang.format, month.c_str(), day, year); break;
        case 2: std::snprintf(date, sizeof date, lang.format, monthNumber, day, year); break;
        default: std::snprintf(date, sizeof date, lang.format, year, monthNumber, day); break;
        }
        EXPECT_EQ(row(current), c + date + ";;" + c + name(e.homeTeam) + ";" + c + "---;" + c + name(e.awayTeam))
            << int(lang.language);
    }
    options->TextLanguage = language;
    // A team not yet known shows string 8954; one the database lacks keeps
    // the name read before it.
    auto *entry = const_cast<TMFIXTUREENTRY *>(&FEFIXTUR_record()->entries[current]);
    const uint16_t home = entry->homeTeam, away = entry->awayTeam;
    entry->homeTeam = 0;
    entry->awayTeam = 999;
    const std::string unknown = row(current);
    EXPECT_NE(unknown.find(";" + c + plain(LANGUAGE_getString(FEFIXTUR_UNKNOWNTEAM)) + ";"), std::string::npos)
        << unknown;
    EXPECT_NE(unknown.find(";" + c + name(away)), std::string::npos) << unknown;
    entry->homeTeam = home;
    entry->awayTeam = away;
    std::free(mine);
}

// All fixtures on the second tab; scrolling by the bar; a played row in
// the played colour with its goals; the buttons.
TEST_F(Fixtures, AllFixturesScrollingAndButtons) {
    startSeason();
    // A few matches in, so that rows are played.
    for (int32_t i = 0; i < 3; ++i) {
        TOURN_simulateUserMatch();
        FETM_tournamentUpdate(0);
    }
    openFixtures();
    FESCREEN_messageProc(screen(), FESMSG_BUTTONUP, 0, TAB_BUTTONBIT);
    EXPECT_EQ(tabGetVisible(), 1);
    EXPECT_EQ(fefixtur.listKind, 0);
    const TMFIXTURESINFO *all = FEFIXTUR_record();
    ASSERT_GT(all->count, fefixtur.visibleRows);
    EXPECT_EQ(totalNumOfEntrys, all->count);
    // The first played row that is not the current one and has no user team.
    const FEOBJ_LIST *l = list(FE_ID("LST1"));
    int32_t played = -1;
    for (int32_t i = 0; i < all->count && played < 0; ++i) {
        const TMFIXTUREENTRY &e = all->entries[i];
        if (e.played && i != all->current && !e.homeIsUser && !e.awayIsUser) played = i;
    }
    ASSERT_GE(played, 0);
    const TMFIXTUREENTRY &e = all->entries[played];
    const std::string r = row(played);
    const std::string c = "{c" + std::to_string(l->unavailableColour) + "}";
    EXPECT_EQ(r.rfind(c, 0), 0u) << r;
    EXPECT_NE(r.find(";" + c + std::to_string(e.homeGoals) + "-" + std::to_string(e.awayGoals) + ";"),
              std::string::npos)
        << r;
    // The scroll bar from the top: the list follows it line by line.
    FEOBJECT *bar = object(FE_ID("SBR1"));
    ASSERT_NE(bar, nullptr);
    const int32_t most = all->count - fefixtur.visibleRows;
    FEOBJ_sendMessage(bar, 1300, 0, 0);
    FESCREEN_messageProc(screen(), 22, 0, 1208);
    EXPECT_EQ(FEOBJ_sendMessage(bar, 1301, 0, 0), 0);
    EXPECT_EQ(topLine, 0);
    FESCREEN_messageProc(screen(), 22, 0, 1209);
    EXPECT_EQ(topLine, 1);
    FEOBJ_sendMessage(bar, 1300, 0, static_cast<uint32_t>(most));
    FESCREEN_messageProc(screen(), 22, FE_WORD(bar), 0);
    EXPECT_EQ(topLine, most);
    EXPECT_EQ(FEFIXTUR_topListLine(screen()), most);
    FESCREEN_messageProc(screen(), 22, 0, 1209);
    EXPECT_EQ(FEOBJ_sendMessage(bar, 1301, 0, 0), most);
    EXPECT_EQ(topLine, most);
    // A list that holds fewer rows than the competition has fixtures: the
    // count, the item count and the scroll range stop at what it holds.
    FEOBJ_LIST *small = list(FE_ID("LST1"));
    const int16_t holds = small->maxItems;
    small->maxItems = static_cast<int16_t>(fefixtur.visibleRows + 3);
    FESCREEN_messageProc(screen(), 43, 0, 0);
    EXPECT_EQ(totalNumOfEntrys, fefixtur.visibleRows + 3);
    EXPECT_EQ(small->itemCount, fefixtur.visibleRows + 3);
    FEOBJ_sendMessage(bar, 1300, 0, 100);
    EXPECT_EQ(FEOBJ_sendMessage(bar, 1301, 0, 0), 3);
    EXPECT_LE(topLine, 3);
    small->maxItems = holds;
    FESCREEN_messageProc(screen(), 43, 0, 0);
    EXPECT_EQ(totalNumOfEntrys, all->count);
    // The simulate button: a user match that must be forfeited is settled
    // at once (and the season dialog opens); otherwise it goes on as
    // forward.
    const std::string forward = "FEMESSAGE_sendMessage(0,10014)";
    const auto sent = std::count(fe.messages.begin(), fe.messages.end(), forward);
    const int32_t forfeit = FORFIT_forfitCheck();
    TMMATCHINFO before{};
    TOURN_getNextMatchInfo(&before);
    FESCREEN_messageProc(screen(), FESMSG_CONSOLEACT, FE_WORD(object(FE_ID("TBT1"))), 0);
    fe.run(1);
    TMMATCHINFO after{};
    TOURN_getNextMatchInfo(&after);
    if (forfeit == 1) {
        EXPECT_NE(after.matchNumber, before.matchNumber);
        EXPECT_EQ(std::count(fe.messages.begin(), fe.messages.end(), forward), sent);
    } else {
        EXPECT_EQ(after.matchNumber, before.matchNumber);
        EXPECT_EQ(std::count(fe.messages.begin(), fe.messages.end(), forward), sent + 1);
    }
    for (int32_t i = 0; i < 4 && FEMODE_getActiveScreenID() != 14; ++i) {
        fe.send(FEMODE_getActiveScreenID() == 66 || FEMODE_getActiveScreenID() == 67 ? 10016 : FEMODE_BACK);
        fe.run(3);
    }
    ASSERT_EQ(FEMODE_getActiveScreenID(), 14);
    // Forward does nothing; the second action button goes on to the next
    // match (the simulate question); back returns to the central hub.
    FESCREEN_messageProc(screen(), FESMSG_FORWARD, 0, 0);
    fe.run(2);
    EXPECT_EQ(FEMODE_getActiveScreenID(), 14);
    FESCREEN_messageProc(screen(), FESMSG_BUTTONUP, 0, 0x80000);
    fe.run(3);
    EXPECT_NE(FEMODE_getActiveScreenID(), 14);
    fe.send(FEMODE_BACK);
    fe.run(3);
    if (FEMODE_getActiveScreenID() != 14) {
        // The question closed; back to the list.
        fe.send(10017);
        fe.run(3);
    }
}

}  // namespace
