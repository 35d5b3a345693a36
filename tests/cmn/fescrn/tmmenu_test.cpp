// A team-management visit over a small database: the permission to create
// line-up records, the records a visit leaves behind, the change queries,
// the controllers of a visit inside a match and the team sheet edits.
#include "cmn/src/fescrn/tmmenu.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzdbtransfer.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/calllog.h"
#include "tests/cmn/calllogview.h"
#include "tests/cmn/db/dbstate.h"
#include "tests/cmn/db/lineupfixture.h"
#include "tests/support/inputenv.h"

namespace {

enum : uint32_t { AWAY_CLUB = 304 };

class Visit : public LineupTest {
protected:
    VZDBTEAM home{}, away{};

    void SetUp() override {
        LineupTest::SetUp();
        DBWDATABASE db = LINEUPTEST_database(LINEUPTEST_squad(18));
        LINEUPTEST_addAway(db, AWAY_CLUB, 500);
        ASSERT_TRUE(bind(db));
        OPTIONS_init();
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), 0);
        INPUTENV_start();
        FEENGINE_setIngame(0);
        ASSERT_EQ(VZDB_readTeam(&home, LINEUP_CLUB, 0), 1);
        ASSERT_EQ(VZDB_readTeam(&away, AWAY_CLUB, 0), 1);
        FEteaminfo[0] = FETEAMINFO{};
        FEteaminfo[1] = FETEAMINFO{};
        FEteaminfo[0].team = &home;
        FEteaminfo[1].team = &away;
        TMMENU_setSelectedTeam(LINEUP_CLUB);
        CALLLOG_clear();
    }
    void TearDown() override {
        TMMENU_exitTeamManagementScreen();
        FEENGINE_setIngame(0);
        FEteaminfo[0] = FETEAMINFO{};
        FEteaminfo[1] = FETEAMINFO{};
        LineupTest::TearDown();
    }
    static int32_t manageCount() { return DBLists[DB_TEAMMANAGE].count; }
    static bool hasCustom(uint32_t teamId) {
        return VZDB_findRecordNext(&DBLists[DB_TEAMMANAGE], teamId, nullptr) >= 0;
    }
    // The club's line-up with another captain.
    VZDBMANAGE edited() {
        VZDBMANAGE m = read();
        m.captain = m.captain == 5 ? 6 : 5;
        return m;
    }
};

TEST_F(Visit, WritePermissionAndTheRecordsWritten) {
    const struct {
        int32_t free;
        bool custom, ingame;
        int32_t permitted;
    } rows[] = {{2, false, false, 0}, {3, false, false, 1}, {2, true, false, 1}, {2, false, true, 1}};
    for (const auto &r : rows) {
        SCOPED_TRACE(testing::Message() << r.free << " free, custom " << r.custom << ", in match " << r.ingame);
        VZDB_deleteTeamCustomManageData(LINEUP_CLUB);
        if (r.custom) {
            VZDBMANAGE m = read();
            ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
        }
        DBLIST &table = DBLists[DB_TEAMMANAGE];
        const int32_t capacity = table.capacity;
        table.capacity = table.count + r.free;
        FEENGINE_setIngame(r.ingame ? 1 : 0);
        TMMENU_enterTeamManagementMenu();
        EXPECT_EQ(TMMENU_isManageRecordsSaved(), r.permitted);
        const DBTESTDUMP before = DBTEST_dumpTable(DB_TEAMMANAGE);
        VZDBMANAGE m = edited();
        const uint16_t captain = m.captain;
        EXPECT_EQ(TMMENU_writeManage(&m, LINEUP_CLUB, 0), 1);
        if (r.permitted) {
            EXPECT_EQ(read().captain, captain);
        } else {
            EXPECT_EQ(DBTEST_dumpTable(DB_TEAMMANAGE).bytes, before.bytes);
            EXPECT_NE(read().captain, captain);
        }
        TMMENU_exitTeamManagementScreen();
        FEENGINE_setIngame(0);
        table.capacity = capacity;
    }
}

// Changing the line-up and changing it back leaves no custom record for a
// team that had none; a team that had one keeps it.
TEST_F(Visit, ANetUnchangedVisitLeavesNoRecord) {
    for (bool hadCustom : {false, true}) {
        SCOPED_TRACE(hadCustom);
        VZDB_deleteTeamCustomManageData(LINEUP_CLUB);
        if (hadCustom) {
            VZDBMANAGE m = read();
            ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
        }
        VZDB_clearUndo(&DBLists[DB_TEAMMANAGE]);
        const int32_t count = manageCount();
        TMMENU_enterTeamManagementMenu();
        VZDBMANAGE original = read(LINEUP_CLUB, 2), m = edited();
        ASSERT_EQ(TMMENU_writeManage(&m, LINEUP_CLUB, 0), 1);
        EXPECT_EQ(TMMENU_isTeamManageChanged(), 1);
        EXPECT_EQ(TMMENU_isManageRecordsChanged(), hadCustom ? 0 : 1);
        ASSERT_EQ(TMMENU_writeManage(&original, LINEUP_CLUB, 0), 1);
        EXPECT_EQ(TMMENU_isTeamManageChanged(), 0);
        EXPECT_EQ(TMMENU_isManageRecordsChanged(), 0);
        EXPECT_EQ(hasCustom(LINEUP_CLUB), hadCustom);
        EXPECT_EQ(manageCount(), count);
        EXPECT_EQ(DBLists[DB_TEAMMANAGE].undoMark, count);
        TMMENU_exitTeamManagementScreen();
    }
}

TEST_F(Visit, TransferChangeQuery) {
    TMMENU_enterTeamManagementMenu();
    TMMENU_setTransferChanged();
    EXPECT_EQ(TMMENU_isTransferChanged(), 0) << "no transfer records then or now";
    ASSERT_EQ(VZDB_transferPlayer(3, LINEUP_CLUB, AWAY_CLUB, 1), 1);
    TMMENU_initTransferChanged();
    EXPECT_EQ(TMMENU_isTransferChanged(), 1) << "the count differs";
    TMMENU_exitTeamManagementScreen();

    TMMENU_enterTeamManagementMenu();
    EXPECT_EQ(TMMENU_isTransferChanged(), 0);
    TMMENU_setTransferChanged();
    EXPECT_EQ(TMMENU_isTransferChanged(), 1) << "the flag sticks with the count as at entry";
}

TEST_F(Visit, ReadFlagsOutsideAMatchOnly) {
    VZDB_setDefaultFlags(DBM_SLOT2);
    FEENGINE_setIngame(1);
    TMMENU_setdbflags();
    EXPECT_EQ(VZDB_getDefaultFlags(), DBM_SLOT2) << "in a match nothing changes";
    FEENGINE_setIngame(0);
    TMMENU_setdbflags();
    EXPECT_EQ(VZDB_getDefaultFlags(), 0u);
    EXPECT_EQ(TMMENU_getCompetition(), 4) << "the plain front end counts every competition";
}

// Inside a match the driving controller's side picks the team; the other
// side's connected controllers are locked for the visit and all eight slots
// are unlocked at its end; the match's line-ups are reloaded only after a
// change.
TEST_F(Visit, InsideAMatch) {
    const struct {
        int32_t driverSide, filter;
        uint32_t team;
        const char *locks[2];
    } rows[] = {{1, TMFILTER_AWAY, AWAY_CLUB, {"INPUTSYS_message(30,0,2)", "INPUTSYS_message(30,0,3)"}},
                {0, TMFILTER_HOME, LINEUP_CLUB, {"INPUTSYS_message(30,0,3)", "INPUTSYS_message(30,0,5)"}}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.driverSide);
        INPUTENV_start();
        for (int32_t c : {0, 2, 3, 5}) gInputEnvPads[c].connected = 1;
        INPUTENV_fetch(INPUTMODE_MENU);
        INPUTENV_bind(0, r.driverSide);  // the last controller pressed: slot 0
        INPUTENV_bind(2, 0);
        INPUTENV_bind(5, 1);
        FEENGINE_setIngame(1);
        CALLLOG_clear();
        TMMENU_enterTeamManagementMenu();
        EXPECT_EQ(TMMENU_getFilterMode(), r.filter);
        EXPECT_EQ(TMMENU_getSelectedTeam(), static_cast<int32_t>(r.team));
        EXPECT_EQ(CALLLOGVIEW_calls("INPUTSYS_message(30,"), (std::vector<std::string>{r.locks[0], r.locks[1]}));

        std::memset(&Team[0].sheet, 0x5A, sizeof Team[0].sheet);
        const VZDBMANAGE sentinel = Team[0].sheet;
        CALLLOG_clear();
        TMMENU_exitTeamManagementScreen();
        for (int32_t n = 0; n < 8; ++n)
            EXPECT_EQ(CALLLOG_countOf(("INPUTSYS_message(31,0," + std::to_string(n) + ")").c_str()), 1) << n;
        EXPECT_EQ(std::memcmp(&Team[0].sheet, &sentinel, sizeof sentinel), 0) << "nothing changed: no reload";

        TMMENU_enterTeamManagementMenu();
        VZDBMANAGE m = read(r.team);
        m.captain = m.captain == m.starters[1].playerId ? m.starters[2].playerId : m.starters[1].playerId;
        ASSERT_EQ(TMMENU_writeManage(&m, r.team, 0), 1);
        TMMENU_exitTeamManagementScreen();
        EXPECT_EQ(Team[0].sheet.teamId, LINEUP_CLUB) << "both line-ups reloaded after the change";
        VZDB_deleteTeamCustomManageData(r.team);
        FEENGINE_setIngame(0);
    }
}

// ---- the team sheet ----

class Sheet : public Visit {
protected:
    void SetUp() override {
        Visit::SetUp();
        TMMENU_enterTeamManagementMenu();
        TMFORM_setTeam(LINEUP_CLUB);
        ASSERT_NE(TMFORM_get(), nullptr);
    }
    static uint16_t *roles() { return TMFORM_get()->working.roles; }
};

TEST_F(Sheet, KickTakers) {
    for (int32_t i = 0; i < DBMANAGE_ROLES; ++i) roles()[i] = static_cast<uint16_t>(i + 1);
    // Penalty slot 6 given slot 4's player: slot 4 takes slot 6's.
    TMFORM_setKickTaker(6, 5);
    EXPECT_EQ(roles()[6], 5);
    EXPECT_EQ(roles()[4], 7);
    // Set-piece slot 1 given slot 0's player: both hold him.
    TMFORM_setKickTaker(1, 1);
    EXPECT_EQ(roles()[0], 1);
    EXPECT_EQ(roles()[1], 1);
    roles()[9] = 0xFFFF;
    int32_t out[DBMANAGE_ROLES] = {};
    TMFORM_getKickTakers(out);
    EXPECT_EQ(out[9], -1) << "an empty id stays -1";
    EXPECT_EQ(out[6], 5);
}

TEST_F(Sheet, KickerWriteOnlyWhenEdited) {
    // The database's record differs from the baseline, the sheet does not:
    // nothing is written.
    VZDBMANAGE m = edited();
    ASSERT_EQ(VZDB_writeManage(&m, LINEUP_CLUB, 0), 1);
    const DBTESTDUMP before = DBTEST_dumpTable(DB_TEAMMANAGE);
    EXPECT_EQ(TMFORM_writeTeamKickerChanges(), 0);
    EXPECT_EQ(DBTEST_dumpTable(DB_TEAMMANAGE).bytes, before.bytes);

    // An edit writes the kick takers and captain into a freshly read record,
    // nothing else of the sheet.
    TMFORM_setKickTaker(2, 9);
    TMFORM_get()->working.captain = 4;
    TMFORM_get()->working.formation = static_cast<uint8_t>(TMFORM_get()->working.formation + 1);
    EXPECT_EQ(TMFORM_writeTeamKickerChanges(), 1);
    const VZDBMANAGE now = read();
    EXPECT_EQ(now.roles[2], 9);
    EXPECT_EQ(now.captain, 4);
    EXPECT_EQ(now.formation, m.formation);
}

TEST_F(Sheet, SwapOutsideAMatch) {
    const VZDBMANAGE before = read();
    const uint16_t starter = before.starters[3].playerId, sub = before.squad[0].playerId;
    EXPECT_EQ(TMFORM_swapPlayers(starter, sub), 1);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&TMFORM_get()->working, sub), before.starters[3].position);
    const VZDBMANAGE stored = read();
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&stored, sub), before.starters[3].position);
}

// Inside a match a granted swap of a starter with a substitute is queued
// as a substitution and uses one up; an exchange of two starters is refused
// as a substitution and swaps them in the sheet.
TEST_F(Sheet, SwapInsideAMatch) {
    TMMENU_exitTeamManagementScreen();
    FEENGINE_setIngame(1);
    TMMENU_enterTeamManagementMenu();
    TMFORM_setTeam(LINEUP_CLUB);
    Lineup[0].subsLeft = 3;
    const VZDBMANAGE before = read();
    const uint16_t starter = before.starters[3].playerId, other = before.starters[4].playerId,
                   sub = before.squad[0].playerId;
    TMFORM_swapPlayers(starter, sub);
    EXPECT_EQ(VZDB_getNumOfUnresolvedSubs(LINEUP_CLUB), 1);
    EXPECT_EQ(Lineup[0].subsLeft, 2);
    TMFORM_swapPlayers(starter, other);
    EXPECT_EQ(VZDB_getNumOfUnresolvedSubs(LINEUP_CLUB), 1);
    EXPECT_EQ(Lineup[0].subsLeft, 2);
    EXPECT_EQ(VZDB_getPlayerFieldPosition(&TMFORM_get()->working, other), before.starters[3].position);
    Lineup[0] = LINEUP{};
}

}  // namespace
