// The kick-takers page over a small database: the taker lists it fills,
// placing a picked player, moving between the lists, the captain marker,
// and what leaving the page stores.
#include <gtest/gtest.h>

#include <map>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/fescrn/tmkick.h"
#include "cmn/src/fescrn/tmmenu.h"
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

const FEOBJID PLYR = FE_ID("PLYR"), KIKR = FE_ID("KIKR"), PNNM = FE_ID("PNNM");
std::map<FEOBJID, int32_t> gRows;

int32_t listObject(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == 1012) return gRows[o->id];
    if (message == 1011 || message == 1014) gRows[o->id] = static_cast<int32_t>(p2);
    return FETEST_objectHandler(o, message, p1, p2);
}

class KickPage : public LineupTest {
protected:
    FESCREENREC *screen = nullptr;

    void SetUp() override {
        LineupTest::SetUp();
        ASSERT_TRUE(bind(LINEUPTEST_database(LINEUPTEST_squad(18))));
        TMTEST_enterTeamManagement(LINEUP_CLUB);
        TMMENU_setManageRecordsSaved(1);
        TMFORM_init();
        FETEST_start();
        gRows.clear();
        screen = FETEST_pushScreen("tmkick", 37, FE_ID("TMNM"));
        for (FEOBJID id : {PLYR, KIKR, PNNM}) FETEST_addObject(screen, id)->handler = listObject;
        FETEST_addObject(screen, FE_ID("CAPT"));
        FESCREEN_TMKICKRS_messageProc(screen, FESMSG_MODESPECIFICS, 0, 0);
        CALLLOG_clear();
    }
    void TearDown() override {
        FETEST_clearScreens();
        FEENGINE_purge();
        TMFORM_purge();
        TMMENU_exitTeamManagementScreen();
        LineupTest::TearDown();
    }
    void proc(int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
        FESCREEN_TMKICKRS_messageProc(screen, message, p1, p2);
    }
    static int32_t rowsAdded(FEOBJID list) {
        int32_t n = 0;
        for (const FETESTMSG &m : gFeTestMsgs) {
            if (m.object != list) continue;
            if (m.message == 1005) n = 0;
            if (m.message == 1003) ++n;
        }
        return n;
    }
    static std::vector<std::string> modeMessages() {
        std::vector<std::string> out;
        for (const std::string &c : CALLLOGVIEW_calls("FEMESSAGE_sendMessage(0,100")) out.push_back(c.substr(24));
        return out;
    }
    static VZDBMANAGE stored() {
        VZDBMANAGE m;
        VZDB_readManage(&m, LINEUP_CLUB, 0);
        return m;
    }
};

TEST_F(KickPage, ListsAndAnUnchangedVisit) {
    EXPECT_EQ(rowsAdded(PLYR), 18);
    EXPECT_EQ(rowsAdded(KIKR), 4);
    EXPECT_EQ(rowsAdded(PNNM), 5);
    const int32_t records = DBLists[DB_TEAMMANAGE].count;
    proc(FESMSG_FORWARD);
    EXPECT_EQ(DBLists[DB_TEAMMANAGE].count, records) << "nothing changed, nothing written";
    EXPECT_EQ(modeMessages(), std::vector<std::string>{"10014)"});
}

// A player picked in the player list and placed on penalty row 2 becomes
// buffer entry 6; leaving backwards stores it.
TEST_F(KickPage, PlacingAPickedPlayer) {
    int32_t before[DBMANAGE_ROLES];
    TMFORM_getKickTakers(before);
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    VZDB_getListOfTeamPlayers(&TMFORM_get()->working, list, 0);
    // A starter who takes no penalty yet (the line-up keeps its takers
    // among the starters).
    int32_t row = -1;
    for (int32_t r = 0; r < 11 && row < 0; ++r) {
        bool taker = false;
        for (int32_t i = 4; i <= 8; ++i) taker |= before[i] == list[r].playerId;
        if (!taker) row = r;
    }
    ASSERT_GE(row, 0);
    gRows[PLYR] = row;
    const uint16_t picked = list[row].playerId;
    proc(FESMSG_CONSOLEACT, named(PLYR));
    gRows[PNNM] = 2;
    proc(FESMSG_CONSOLEACT, named(PNNM));
    int32_t after[DBMANAGE_ROLES];
    TMFORM_getKickTakers(after);
    EXPECT_EQ(after[6], picked);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
    proc(FESMSG_BACK);
    EXPECT_EQ(stored().roles[6], picked);
    EXPECT_EQ(modeMessages(), std::vector<std::string>{"10015)"});
}

// Down on the last dead-ball row reaches the first penalty row only when
// the highlight was there at the last release.
TEST_F(KickPage, JumpToThePenalties) {
    gRows[KIKR] = 3;
    gFeTestMsgs.clear();
    proc(20, named(KIKR));
    EXPECT_TRUE(FETEST_messages(268).empty());
    proc(FESMSG_BUTTONUP);
    proc(20, named(KIKR));
    const std::vector<FETESTMSG> hilites = FETEST_messages(268);
    ASSERT_EQ(hilites.size(), 1u);
    EXPECT_EQ(hilites[0].object, PNNM);
    EXPECT_EQ(gRows[PNNM], 0);
}

TEST_F(KickPage, CaptainMarker) {
    const VZDBMANAGE &m = TMFORM_get()->working;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    const int32_t n = VZDB_getListOfTeamPlayers(&m, list, 0);
    int32_t row = -1;
    for (int32_t r = 0; r < n; ++r)
        if (list[r].playerId == m.captain) row = r;
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 11);
    EXPECT_EQ(FEOBJ_findObj(screen, FE_ID("CAPT"))->y, static_cast<float>(155 + 18 * row));
}

}  // namespace

// An injured player's row mark: the picture is told the shape by its id in
// the second parameter, where the picture object reads it (in the first it
// chose no shape and the mark stayed blank).
TEST_F(KickPage, InjuryMarkNamesItsShape) {
    const FEOBJID cr = FE_ID("CR01"), cd = FE_ID("CD01");
    FETEST_addObject(screen, cr);
    FETEST_addObject(screen, cd);
    for (uint32_t id = 1; id <= 18; ++id) LINEUPTEST_injure(id);
    gFeTestMsgs.clear();
    proc(FESMSG_TICK);
    std::vector<FETESTMSG> shapes;
    for (const FETESTMSG &m : FETEST_messages(700))
        if (m.object == cr || m.object == cd) shapes.push_back(m);
    EXPECT_EQ(shapes, (std::vector<FETESTMSG>{{cr, 700, 0, FE_ID("TMNI")}}));
}
