// The strategy page over a small database: the style choice offered by the
// formation and the line-up's size, and what leaving the page stores.
#include <gtest/gtest.h>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/fescrn/tmstrat.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/fescrn/tmfixture.h"
#include "tests/cmn/db/lineupfixture.h"
#include "tests/support/fe/fescreens.h"

namespace {

// A record naming the object, as the engine passes one with a screen
// message.
uint32_t named(FEOBJID id) {
    static FEOBJECT records[8];
    static int32_t next;
    FEOBJECT &r = records[next++ % 8];
    r = FEOBJECT{};
    r.id = id;
    return FE_WORD(&r);
}

const FEOBJID FRM2 = FE_ID("FRM2"), ATK2 = FE_ID("ATK2"), ARL3 = FE_ID("ARL3"), ARR3 = FE_ID("ARR3");
int32_t gFormationRow, gStyleRow;

// The two lists answer their highlighted rows and take new ones.
int32_t listObject(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    int32_t &row = o->id == FRM2 ? gFormationRow : gStyleRow;
    if (message == 1012) return row;
    const int32_t answer = FETEST_objectHandler(o, message, p1, p2);
    if (message == 1011) row = static_cast<int32_t>(p2);
    return answer;
}

class StrategyPage : public LineupTest {
protected:
    FESCREENREC *screen = nullptr;

    void open(int32_t squad) {
        ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(squad))));
        TMTEST_enterTeamManagement(LINEUP_CLUB);
        TMMENU_setManageRecordsSaved(1);
        FETEST_start();
        screen = FETEST_pushScreen("tmstrat", 36, FE_ID("STAT"));
        for (FEOBJID id : {FRM2, ATK2}) FETEST_addObject(screen, id)->handler = listObject;
        for (FEOBJID id : {ARL3, ARR3, FE_ID("TMFL")}) FETEST_addObject(screen, id);
        FESCREEN_TMSTRATG_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
    }
    void TearDown() override {
        FETEST_clearScreens();
        FEENGINE_purge();
        TMMENU_exitTeamManagementScreen();
        LineupTest::TearDown();
    }
    // The last show (272) or hide (273) an object got.
    static int32_t lastShown(FEOBJID id) {
        int32_t last = 0;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == id && (m.message == 272 || m.message == 273)) last = m.message;
        return last;
    }
    static int32_t lastEnable(FEOBJID id) {
        int32_t last = 0;
        for (const FETESTMSG &m : gFeTestMsgs)
            if (m.object == id && (m.message == 270 || m.message == 271)) last = m.message;
        return last;
    }
    void choose(int32_t formation, int32_t style) {
        gFormationRow = formation;
        gStyleRow = style;
        FESCREEN_TMSTRATG_messageProc(screen, FESMSG_CONSOLEACT, named(FRM2), 0);
    }
    static int32_t storedIndex() {
        VZDBMANAGE m;
        VZDB_readManage(&m, LINEUP_CLUB, 0);
        return m.formation;
    }
};

TEST_F(StrategyPage, ShortLineupPlaysTheNormalStyle) {
    open(10);
    VZDBMANAGE m;
    VZDB_readManage(&m, LINEUP_CLUB, 0);
    ASSERT_LT(MANAGE_countPos(m.lineCounts), 11);
    for (int32_t f = 0; f < TMSTRAT_FORMATIONS; ++f) {
        choose(f, 2);
        EXPECT_EQ(gStyleRow, 1) << f;
        EXPECT_EQ(lastEnable(ATK2), 270) << f;
        EXPECT_EQ(lastShown(ARL3), 273) << f;
        EXPECT_EQ(lastShown(ARR3), 273) << f;
    }
}

TEST_F(StrategyPage, StylesAndStoring) {
    open(18);
    const int32_t records = DBLists[DB_TEAMMANAGE].count;
    // The fixture's record holds an index that names no pair.
    const int32_t start = storedIndex();
    ASSERT_EQ(start, 0);
    FESCREEN_TMSTRATG_messageProc(screen, FESMSG_FORWARD, 0, 0);
    EXPECT_EQ(DBLists[DB_TEAMMANAGE].count, records) << "an unchanged page writes nothing";
    choose(3, 2);
    EXPECT_EQ(gStyleRow, 1) << "4-3-3 has no style choice";
    choose(4, 2);
    EXPECT_EQ(gStyleRow, 2);
    EXPECT_EQ(lastEnable(ATK2), 271);
    EXPECT_EQ(lastShown(ARL3), 272);
    const struct {
        int32_t formation, style, index;
    } rows[] = {{4, 2, 19}, {4, 1, 24}, {1, 0, 5}, {6, 1, 30}};
    for (const auto &r : rows) {
        choose(r.formation, r.style);
        FESCREEN_TMSTRATG_messageProc(screen, FESMSG_BACK, 0, 0);
        EXPECT_EQ(storedIndex(), r.index) << r.formation << "/" << r.style;
    }
}

}  // namespace
