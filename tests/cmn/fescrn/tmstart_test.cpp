// The starting line-up module: the rules for exchanging two players and the
// reset of every team edit.
#include "cmn/src/fescrn/tmstart.h"

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/fescrn/tmlist.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/fescrn/tmfixture.h"
#include "tests/cmn/db/lineupfixture.h"
#include "cmn/src/fescrn/scrutil.h"
#include "tests/support/fe/fescreens.h"

namespace {

TEST(LineupSwap, Rules) {
    enum : int32_t { GK = 0, DF = 4, BENCH = 32, RESERVE = 33 };
    const struct {
        int32_t inMatch, codeA, codeB, rowA, rowB, subsLeft, allowed;
        int32_t answer, message;
    } rows[] = {
        // A goalkeeper with an outfield player.
        {1, GK, DF, 0, 3, 3, 1, 1, 10016},
        {1, GK, BENCH, 0, 12, 3, 1, 1, 10016},
        {0, GK, BENCH, 0, 12, 3, 1, 1, 10016},
        {0, GK, RESERVE, 13, 12, 3, 1, 0, 0},  // outside the starters outside a match
        {0, GK, GK, 0, 12, 3, 1, 0, 0},
        // No substitution left.
        {1, DF, BENCH, 3, 12, 0, 1, 2, 10017},
        {1, DF, RESERVE, 3, 20, 0, 0, 2, 10017},
        {1, DF, DF, 3, 4, 0, 1, 0, 0},
        {0, DF, BENCH, 3, 12, 0, 1, 0, 0},
        // The database's answer.
        {1, DF, BENCH, 3, 12, 1, 0, 1, 0},
        {0, DF, BENCH, 3, 12, 1, 1, 0, 0},
    };
    for (const auto &r : rows) {
        int32_t message = -1;
        EXPECT_EQ(TMSTART_swapAnswer(r.inMatch, r.codeA, r.codeB, r.rowA, r.rowB, r.subsLeft, r.allowed, &message),
                  r.answer)
            << r.inMatch << " " << r.codeA << "/" << r.codeB << " rows " << r.rowA << "/" << r.rowB;
        EXPECT_EQ(message, r.message);
    }
}

// Choosing rows on the page: the first choice, dropping it, and the marks
// that keep two players from being exchanged in and out of a match.
TEST(LineupPick, ChoosingTwoRows) {
    enum : uint32_t { SUS = TLSTATUS_SUSPENDED, INJ = TLSTATUS_INJURED, UNAV = TLSTATUS_UNAVAILABLE };
    const struct {
        int32_t inMatch, firstRow;
        uint32_t firstStatus;
        int32_t firstUnavailable, row;
        uint32_t status;
        int32_t rowUnavailable, result;
    } rows[] = {
        {0, -1, 0, 0, 3, 0, 0, TMSTART_PICKFIRST},
        {1, -1, 0, 0, 12, 0, 0, TMSTART_PICKFIRST},
        {0, -1, 0, 0, 3, 0, 1, TMSTART_PICKNONE},   // an unavailable row cannot be chosen
        {0, 3, 0, 0, 3, 0, 0, TMSTART_PICKDROP},    // the chosen row again
        {0, 3, 0, 0, 12, 0, 0, TMSTART_PICKSWAP},
        {1, 3, 0, 0, 12, 0, 0, TMSTART_PICKSWAP},
        // Outside a match any mark drops the choice, an injury among them.
        {0, -1, 0, 0, 12, INJ, 0, TMSTART_PICKDROP},
        {0, 3, INJ, 0, 12, 0, 0, TMSTART_PICKDROP},
        {0, 3, 0, 0, 12, INJ, 0, TMSTART_PICKDROP},
        // Inside a match an injured player may be chosen and replaced.
        {1, -1, 0, 0, 4, INJ, 0, TMSTART_PICKFIRST},
        {1, 4, INJ, 0, 12, 0, 0, TMSTART_PICKSWAP},
        // ... but a suspended or marked one does not go in for a starter.
        {1, 3, 0, 0, 14, SUS, 0, TMSTART_PICKDROP},
        {1, 14, UNAV, 0, 3, 0, 0, TMSTART_PICKDROP},
        {1, 14, SUS, 0, 15, 0, 0, TMSTART_PICKSWAP},  // two bench rows
        {0, 14, 0, 1, 15, 0, 0, TMSTART_PICKDROP},    // the first became unavailable
    };
    for (const auto &r : rows)
        EXPECT_EQ(TMSTART_pickResult(r.inMatch, r.firstRow, r.firstStatus, r.firstUnavailable, r.row, r.status,
                                     r.rowUnavailable),
                  r.result)
            << "match " << r.inMatch << " rows " << r.firstRow << "/" << r.row;
}

TEST(LineupPick, RowMarksAndBoxes) {
    EXPECT_EQ(TMSTART_rowUnavailable(TLSTATUS_SUSPENDED, TLGROUP_STARTER, 0), 1);
    EXPECT_EQ(TMSTART_rowUnavailable(TLSTATUS_UNAVAILABLE, TLGROUP_RESERVE, 0), 1);
    EXPECT_EQ(TMSTART_rowUnavailable(TLSTATUS_INJURED, TLGROUP_STARTER, 0), 0);
    EXPECT_EQ(TMSTART_rowUnavailable(0, TLGROUP_SUBSTITUTE, 1), 1);  // already named in a request
    EXPECT_EQ(TMSTART_rowUnavailable(0, TLGROUP_STARTER, 1), 0);
    EXPECT_EQ(TMSTART_boxColour(0, TLGROUP_STARTER), 0x80375B7Eu);
    EXPECT_EQ(TMSTART_boxColour(0, TLGROUP_SUBSTITUTE), 0x8024D1CFu);
    EXPECT_EQ(TMSTART_boxColour(0, TLGROUP_RESERVE), 0x80A7D1CFu);
    EXPECT_EQ(TMSTART_boxColour(TLSTATUS_LONGTERM | TLSTATUS_INJURED, TLGROUP_STARTER), 0x80ABABABu);
    EXPECT_EQ(TMSTART_boxColour(TLSTATUS_INJURED, TLGROUP_SUBSTITUTE), 0x8024D1CFu);
}

// A row's card and injury marks from the list widget's flags: the injury
// first, a card beside it.
TEST(LineupPick, RowIcons) {
    const FEOBJID YC = FE_ID("TMYC"), RC = FE_ID("TMRC"), NI = FE_ID("TMNI"), SI = FE_ID("TMSI");
    enum : uint32_t { INJ = TLSTATUS_INJURED, LONG = TLSTATUS_LONGTERM, SUS = TLSTATUS_SUSPENDED };
    const struct {
        uint32_t status, yellow, red;
        FEOBJID cr, cd;
    } rows[] = {
        {0, 0, 0, 0, 0},          {0, 1, 0, YC, 0},          {SUS, 0, 1, RC, 0},
        {INJ, 0, 0, NI, 0},       {INJ | LONG, 1, 0, SI, YC}, {INJ, 1, 1, NI, RC},
        {LONG, 0, 0, 0, 0},  // a long-term mark without the injury shows none
    };
    for (const auto &r : rows) {
        const TMKICKICONS icons = TMSTART_rowIcons(r.status, r.yellow, r.red);
        EXPECT_EQ(icons.cr, r.cr) << r.status << " " << r.yellow << " " << r.red;
        EXPECT_EQ(icons.cd, r.cd) << r.status << " " << r.yellow << " " << r.red;
    }
}

// The page shows the marks on the rows of the players they belong to: the
// list scrolled to its last eleven rows (an injured starter leaves the
// starters for the end of the list).
int32_t lineupListObject(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == 1024) return 7;  // the top row shown
    if (message == 1012) return 0;
    return FETEST_objectHandler(o, message, p1, p2);
}

class LineupPage : public LineupTest {
protected:
    FESCREENREC *screen = nullptr;

    void SetUp() override {
        LineupTest::SetUp();
        ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(18))));
        TMTEST_enterTeamManagement(LINEUP_CLUB);
        FETEST_start();
        screen = FETEST_pushScreen("tmstart", 34, FE_ID("TMNM"));
        FETEST_addObject(screen, FE_ID("PLYR"))->handler = lineupListObject;
        for (int32_t v = 1; v <= 11; ++v)
            for (const char *prefix : {"CR", "CD"}) FETEST_addObject(screen, utilGetIdFromStrAndNum(prefix, v));
    }
    void TearDown() override {
        FETEST_clearScreens();
        FEENGINE_purge();
        TMMENU_exitTeamManagementScreen();
        LineupTest::TearDown();
    }
    static void stats(uint32_t playerId, bool injured, bool booked) {
        if (injured) LINEUPTEST_injure(playerId);
        VZDBPLAYERSTATS s;
        const int32_t i = VZDB_readPlayerStats(&s, LINEUP_CLUB, playerId, 0);
        s.yellow = booked ? 1 : 0;
        ASSERT_EQ(VZDB_writePlayerStats(&s, LINEUP_CLUB, playerId, i, 0), 1);
    }
    // The last shape each mark was sent, 0 when it was last hidden.
    static FEOBJID shown(FEOBJID mark) {
        FEOBJID shape = 0;
        bool seen = false;
        for (const FETESTMSG &m : gFeTestMsgs) {
            if (m.object != mark) continue;
            if (m.message == 700) shape = m.p2;
            if (m.message == 273) shape = 0;
            seen |= m.message == 272 || m.message == 273;
        }
        EXPECT_TRUE(seen) << "no mark sent to " << std::hex << mark;
        return shape;
    }
};

TEST_F(LineupPage, CardAndInjuryMarks) {
    FESCREEN_TMSTART_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    TEAMLIST *widget = TMMENU_getTeamList();
    ASSERT_NE(widget, nullptr);
    ASSERT_EQ(TEAMLIST_getNumPlayers(widget), 18);
    const uint16_t injured = TEAMLIST_getPlayer(widget, 0)->player.playerId;
    const uint16_t booked = TEAMLIST_getPlayer(widget, 8)->player.playerId;
    stats(injured, true, true);
    stats(booked, false, true);
    gFeTestMsgs.clear();
    FESCREEN_TMSTART_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    for (int32_t v = 0; v < 11; ++v) {
        const uint16_t id = TEAMLIST_getPlayer(widget, 7 + v)->player.playerId;
        const FEOBJID cr = shown(utilGetIdFromStrAndNum("CR", v + 1)), cd = shown(utilGetIdFromStrAndNum("CD", v + 1));
        if (id == injured) {
            EXPECT_EQ(cr, FE_ID("TMNI"));
            EXPECT_EQ(cd, FE_ID("TMYC"));
        } else {
            EXPECT_EQ(cr, id == booked ? FE_ID("TMYC") : 0u) << "row " << 7 + v;
            EXPECT_EQ(cd, 0u) << "row " << 7 + v;
        }
    }
    // Both players are on the rows shown.
    int32_t rows = 0;
    for (int32_t r = 7; r < 18; ++r) {
        const uint16_t id = TEAMLIST_getPlayer(widget, r)->player.playerId;
        rows += id == injured || id == booked;
    }
    EXPECT_EQ(rows, 2);
}

class ResetAll : public LineupTest {
protected:
    void SetUp() override {
        LineupTest::SetUp();
        DBWDATABASE db = LINEUPTEST_database(LINEUPTEST_squad(18));
        LINEUPTEST_addAway(db, 304, 500);
        ASSERT_TRUE(bind(db));
        OPTIONS_init();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
    }
};

TEST_F(ResetAll, EmptiesEditsAndTheirUndo) {
    VZDBMANAGE m = read();
    std::swap(m.starters[1], m.starters[2]);
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    ASSERT_EQ(VZDB_transferPlayer(501, 304, LINEUP_CLUB, 1), 1);
    ASSERT_GT(DBLists[DB_TEAMMANAGE].count, 0);
    ASSERT_GT(DBLists[DB_TRANSFER].count, 0);
    TMMENU_setManageRecordsSaved(0);
    EXPECT_EQ(TMSTART_resetAllTeams(), 1);
    EXPECT_EQ(DBLists[DB_TEAMMANAGE].count, 0);
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 0);
    EXPECT_EQ(DBLists[DB_TEAMMANAGEUNDO].count, 0);
    EXPECT_EQ(DBLists[DB_TRANSFERUNDO].count, 0);
    EXPECT_EQ(TMMENU_isManageRecordsSaved(), 1);
    // Every player is back in his file team.
    EXPECT_EQ(VZDB_transferErrorQuery(501, LINEUP_CLUB, 304, 1), DBT_REFUSED);
}

}  // namespace
