// The transfer pages over a small database: a purchase and a sale through
// the pages' buttons, and where the shortcuts lead afterwards.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/fescrn/ltplist.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/fescrn/tmtrbuy.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "tests/cmn/fescrn/tmfixture.h"
#include "tests/cmn/calllogview.h"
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

enum : uint32_t { OTHER_CLUB = 304 };
const FEOBJID PLYR = FE_ID("PLYR");
int32_t gPlayerRow;
std::map<FEOBJID, int32_t> gRows;

// Lists that keep the row they are set to (1011), answer it (1012) and
// step it (1017, 1018); the player list answers gPlayerRow.
int32_t listObject(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == 1012) return o->id == PLYR ? gPlayerRow : gRows[o->id];
    if (message == 1011) gRows[o->id] = static_cast<int32_t>(p2);
    if (message == 1017) ++gRows[o->id];
    if (message == 1018) --gRows[o->id];
    return FETEST_objectHandler(o, message, p1, p2);
}

class TransferPage : public LineupTest {
protected:
    FESCREENREC *screen = nullptr;
    int32_t type = 0;

    void SetUp() override {
        LineupTest::SetUp();
        DBWDATABASE db = LINEUPTEST_database(LINEUPTEST_squad(18));
        LINEUPTEST_addAway(db, OTHER_CLUB, 500);
        ASSERT_TRUE(bind(db));
        TMTEST_enterTeamManagement(LINEUP_CLUB);
        *TMMENU_buySellChoice() = TMBUYSELLCHOICE{OTHER_CLUB, 0, 10};
        FETEST_start();
        LTPLIST_init();
        gPlayerRow = 1;
        gRows.clear();
    }
    void open(int32_t pageType) {
        type = pageType;
        screen = FETEST_pushScreen("transfers", type, FE_ID("TTEM"));
        for (const char *id : {"PLYR", "BLEG", "BTEM"}) FETEST_addObject(screen, FEOBJ_strToID(id))->handler = listObject;
        for (const char *id : {"SAL1", "SAL2", "VAL2"}) FETEST_addObject(screen, FEOBJ_strToID(id));
        proc(FESMSG_MODESPECIFICS);
        CALLLOG_clear();
    }
    void TearDown() override {
        if (screen) proc(FESMSG_REMOVING);
        FETEST_clearScreens();
        LTPLIST_purge();
        FEENGINE_purge();
        TMMENU_exitTeamManagementScreen();
        LineupTest::TearDown();
    }
    void proc(int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
        if (type == 38) FESCREEN_TMTRBUY_messageProc(screen, message, p1, p2);
        else FESCREEN_TMTRSELL_messageProc(screen, message, p1, p2);
    }
    static std::vector<std::string> modeMessages() {
        std::vector<std::string> out;
        for (const std::string &c : CALLLOGVIEW_calls("FEMESSAGE_sendMessage(0,100")) out.push_back(c.substr(24));
        return out;
    }
    static int32_t squad(uint32_t team) {
        VZDBTEAM t;
        VZDB_readTeam(&t, team, 0);
        return MANAGE_countPos(t.manage.lineCounts) + [&] {
            int32_t n = 0;
            for (const VZDBSLOT &s : t.manage.squad) n += s.playerId != 0;
            return n;
        }();
    }
};

TEST_F(TransferPage, ShortcutsWithoutATransfer) {
    open(38);
    const struct {
        const char *shortcut, *want;
    } rows[] = {{"IBAC", "10015)"}, {"FRWD", "10014)"}, {"TRAN", "10016)"}};
    for (const auto &r : rows) {
        CALLLOG_clear();
        proc(FESMSG_CONSOLE, named(FEOBJ_strToID(r.shortcut)));
        EXPECT_EQ(modeMessages(), std::vector<std::string>{r.want}) << r.shortcut;
    }
}

// A purchase moves the player; the back shortcut then goes on to the
// next tab.
TEST_F(TransferPage, BuyThenBack) {
    open(38);
    const int32_t club = squad(LINEUP_CLUB), other = squad(OTHER_CLUB);
    proc(FESMSG_CONSOLEACT, named(FE_ID("TBT1")));
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 1);
    EXPECT_EQ(squad(LINEUP_CLUB), club + 1);
    EXPECT_EQ(squad(OTHER_CLUB), other - 1);
    EXPECT_EQ(TMMENU_isTransferChanged(), 1);
    CALLLOG_clear();
    proc(FESMSG_CONSOLE, named(FE_ID("IBAC")));
    EXPECT_EQ(modeMessages(), std::vector<std::string>{"10014)"});
}

// A sale moves one of the edited team's players to the highlighted club.
TEST_F(TransferPage, Sell) {
    open(39);
    const int32_t club = squad(LINEUP_CLUB), other = squad(OTHER_CLUB);
    proc(FESMSG_BUTTONUP, 0, 0x40000);  // the transfer button
    EXPECT_EQ(DBLists[DB_TRANSFER].count, 1);
    EXPECT_EQ(squad(LINEUP_CLUB), club - 1);
    EXPECT_EQ(squad(OTHER_CLUB), other + 1);
    CALLLOG_clear();
    proc(FESMSG_CONSOLE, named(FE_ID("IBAC")));
    EXPECT_EQ(modeMessages(), std::vector<std::string>{"10015)"}) << "the sell page's shortcuts commit nothing";
}

}  // namespace
