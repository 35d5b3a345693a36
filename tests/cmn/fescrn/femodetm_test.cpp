// The team-management mode's flow over the real front end: its first page
// or dialog, the order of its pages and dialogs, and the back command with
// and without changes.
#include <strings.h>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"
#include "tests/cmn/arch/loopfixture.h"
#include "tests/support/fe/flowdriver.h"

namespace {

class TeamManagementFlow : public LoopTest {
protected:
    FLOWDRIVER fe;
    void TearDown() override {
        fe.shutdown();
        LoopTest::TearDown();
    }
    std::string mode() const { return FEMODE_getCurrentMode() ? FEMODE_getCurrentMode()->name : ""; }
    // The main menu with team management entered above it for the
    // database's first team.
    void enter() {
        fe.boot("topMenu");
        fe.run(3);
        const uint8_t *first = DBLists[DB_TEAM].data;
        TMMENU_setSelectedTeam(first[0] | first[1] << 8);
        fe.send(FEMODE_PUSH, "teamManagement");
        fe.run(3);
    }
};

// One page or dialog shown, one message sent: the page or dialog shown
// next, or 0 when the mode was left.
TEST_F(TeamManagementFlow, PagesAndDialogs) {
    enum : int32_t { LEFT = 0 };
    const struct {
        int32_t page, dialog, message;
        int16_t skipTransfer;
        int32_t next;
    } rows[] = {
        {34, 0, 10014, 0, 36},   {34, 0, 10016, 0, 57},   {34, 0, 10017, 0, 58},   {34, 0, 10018, 0, 60},
        {36, 0, 10014, 0, 37},   {37, 0, 10014, 0, 38},   {37, 0, 10014, 1, 34},   {38, 0, 10014, 0, 34},
        {38, 0, 10016, 0, 39},   {38, 0, 10017, 0, 61},   {38, 0, 10018, 0, 62},   {38, 0, 10019, 0, 63},
        {38, 0, 10020, 0, 64},   {39, 0, 10016, 0, 38},   {39, 0, 10014, 0, 34},   {34, 59, 10016, 0, 34},
        {34, 57, 10016, 0, 34},  {34, 60, 10017, 0, 34},  {34, 60, 10016, 0, 34},  {34, 65, 10016, 0, LEFT},
        {36, 0, 10028, 0, LEFT}, {38, 61, 10028, 0, LEFT}, {37, 0, FEMODE_BACK, 0, LEFT},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.page << "/" << r.dialog << " + " << r.message);
        for (int32_t t : {34, 36, 37, 38, 39}) FLOWDRIVER::answer(t, {});
        enter();
        ASSERT_EQ(mode(), "teamManagement");
        fe.send(FEMODE_SCREEN, nullptr, r.page);
        fe.run(2);
        if (r.dialog) {
            fe.send(FEMODE_SCREEN, nullptr, r.dialog);
            fe.run(2);
        }
        ASSERT_EQ(FEMODE_getActiveScreenID(), r.dialog ? r.dialog : r.page);
        gSkipTransfer = r.skipTransfer;
        // The reset of all teams gives back the permission to write line-ups.
        TMMENU_setManageRecordsSaved(0);
        fe.send(r.message);
        fe.run(3);
        if (r.next == LEFT) {
            EXPECT_EQ(mode(), "topMenu");
        } else {
            EXPECT_EQ(mode(), "teamManagement");
            EXPECT_EQ(FEMODE_getActiveScreenID(), r.next);
            EXPECT_EQ(TMMENU_isManageRecordsSaved(), r.dialog == 60 && r.message == 10016 ? 1 : 0);
        }
        fe.shutdown();
        fe = FLOWDRIVER();
    }
}

// Back from the main menu's team management with a changed line-up starts
// the save conversation; a back while it runs does nothing.
TEST_F(TeamManagementFlow, BackWithAChangeSavesFirst) {
    for (int32_t t : {34, 36, 37, 38, 39}) FLOWDRIVER::answer(t, {});
    enter();
    fe.send(FEMODE_SCREEN, nullptr, 34);
    fe.run(2);
    const uint32_t team = static_cast<uint32_t>(TMMENU_getSelectedTeam());
    VZDBMANAGE m;
    ASSERT_EQ(VZDB_readManage(&m, team, 0), 1);
    m.captain = static_cast<uint16_t>(m.captain + 1);
    ASSERT_EQ(TMMENU_writeManage(&m, team, 0), 1);
    ASSERT_EQ(LOADSAVEFSM_getState(), LS_IDLE);
    fe.send(FEMODE_BACK);
    fe.run(2);
    EXPECT_EQ(mode(), "teamManagement");
    EXPECT_EQ(FESVLD_getLoadSaveMode(), LSMODE_SAVETM);
    const int32_t state = LOADSAVEFSM_getState();
    EXPECT_NE(state, LS_IDLE);
    const int32_t dialog = FEMODE_getActiveScreenID();
    EXPECT_NE(dialog, 34) << "the save's question is up";
    fe.send(FEMODE_SCREEN, nullptr, 34);
    fe.run(2);
    fe.send(FEMODE_BACK);
    fe.run(2);
    EXPECT_EQ(mode(), "teamManagement");
    EXPECT_EQ(LOADSAVEFSM_getState(), state);
    VZDB_deleteTeamCustomManageData(team);
}

// The transfer pages are offered only for a team that takes part in
// transfers outside a tournament.
TEST_F(TeamManagementFlow, TransferPagesByTeamAndGameMode) {
    for (int32_t gameMode : {int32_t{0}, int32_t{FEGAMEMODE_TOURNAMENT}}) {
        SCOPED_TRACE(gameMode);
        fe.boot("topMenu");
        fe.run(3);
        const uint8_t *first = DBLists[DB_TEAM].data;
        const uint32_t team = first[0] | first[1] << 8;
        VZDBTEAM record;
        ASSERT_EQ(VZDB_readTeam(&record, team, 0), 1);
        TMMENU_setSelectedTeam(static_cast<int32_t>(team));
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), gameMode);
        fe.send(FEMODE_PUSH, "teamManagement");
        fe.run(3);
        EXPECT_EQ(gSkipTransfer, record.club && gameMode == 0 ? 0 : 1);
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
        fe.shutdown();
        fe = FLOWDRIVER();
    }
}

}  // namespace
