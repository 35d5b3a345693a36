/*
 * Keeps the state of one team-management visit in file-wide variables that the pages read and set
 * through small accessors. TMMENU_enterTeamManagementMenu finds the driving side and team, then
 * takes copies and record counts that the change tests later compare with the database.
 * TMMENU_exitTeamManagementScreen passes a changed line-up to the running match and releases the
 * form data and the list widget. The selected team must be set before the copies are taken, since
 * they are read for that team.
 */
#include "cmn/src/fescrn/tmmenu.h"

#include <cstring>

#include "cmn/src/ai/lineup.h"
#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/fescrn/tmform.h"
#include "cmn/src/fescrn/tmlist.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tminfo.h"
#include "core/print.h"

namespace {

enum : int32_t {
    CONTROLLERS = 8,
    INPUT_LOCK = 30,
    INPUT_UNLOCK = 31,
    ALLCOMPETITIONS = 4,
    MINFREEMANAGE = 3,
};

// Taken once at entry, so the whole visit keeps the same answer.
int32_t TMisingame;
int32_t g_ControllerIndex;
int32_t gTMFilterMode = TMFILTER_NONE;
int32_t TMselectedTeamID;
int32_t TM_selectedLeagueID;
int32_t TMcurrentCompetitionID = ALLCOMPETITIONS;
TMBUYSELLCHOICE buySell = {0, 1, 0};
// Line-up of the team that was selected when TMMENU_initTeamManageChanged last ran.
VZDBMANAGE manageAtEntry;
int32_t transferChanged;
int32_t manageCountAtEntry, transferCountAtEntry;
int32_t gbTMIsManageCustom;
// 0 makes TMMENU_writeManage refuse to store anything.
int32_t manageRecordsSaved = 1;
TEAMLIST *TMleagueteamlist;

int32_t internalGameMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }

int32_t sideOfHardware(int32_t hardware) { return INPUTSEL_padHardwareIndexToPadSide(hardware); }

// Controller slot to pad to hardware index to side (0 home, 1 away).
int32_t sideOfSlot(int32_t slot) {
    const int32_t hardware = INPUTSEL_padIDToPadHardwareIndex(INPUTSEL_slotIDToPadID(slot));
    // A slot without a pad gives -1, which is neither side.
    return hardware < 0 ? -1 : sideOfHardware(hardware);
}

// Team records are keyed by 16 bits; a negative index from the search means the team has no record
// of its own.
int32_t hasCustomRecord(int32_t teamId) {
    return VZDB_findRecordNext(&DBLists[DB_TEAMMANAGE], static_cast<uint16_t>(teamId), nullptr) >= 0;
}

}  // namespace

void FESCREEN_TMMENU_init() {}
int32_t FESCREEN_TMMENU_messageProc() { return 1; }

void TMMENU_setSideControl(int32_t slot) { g_ControllerIndex = slot; }
int32_t TMMENU_getSelectedTeam() { return TMselectedTeamID; }
void TMMENU_setSelectedTeam(int32_t teamId) { TMselectedTeamID = teamId; }
int32_t TMMENU_getSelectedLeague() { return TM_selectedLeagueID; }
void TMMENU_setSelectedLeague(int32_t groupId) { TM_selectedLeagueID = groupId; }
int32_t TMMENU_isInGame() { return TMisingame; }
int32_t TMMENU_getFilterMode() { return gTMFilterMode; }
int32_t TMMENU_getControllerIndex() { return g_ControllerIndex; }
TMBUYSELLCHOICE *TMMENU_buySellChoice() { return &buySell; }
TEAMLIST *TMMENU_getTeamList() { return TMleagueteamlist; }
void TMMENU_setTeamList(TEAMLIST *list) { TMleagueteamlist = list; }

void TMMENU_enterTeamManagementMenu() {
    TMisingame = FEENGINE_isIngame() ? 1 : 0;
    if (TMisingame) {
        TMMENU_setSideControl(FEENGINE_getLastControllerPressed());
        const int32_t side = sideOfSlot(g_ControllerIndex);
        // Devices on the other side are locked so that only the driver's side can edit. Leaving
        // unlocks all eight, whether or not they were locked here.
        for (int32_t n = 0; n < CONTROLLERS; ++n)
            if (INPUTDEV_isDeviceActive(n) && sideOfHardware(n) != side) INPUTSYS_message(INPUT_LOCK, nullptr, n);
        // Side 0 gives the home filter, 1 the away filter and -1 none; without a side the first
        // team entry is used below, as for home.
        gTMFilterMode = side == 0 ? TMFILTER_HOME : side == 1 ? TMFILTER_AWAY : TMFILTER_NONE;
        const VZDBTEAM *team = FEteaminfo[gTMFilterMode == TMFILTER_AWAY ? 1 : 0].team;
        if (team) TMselectedTeamID = team->teamId;
        LINEUP_updateDBStats();
    }
    // From here on everything depends on TMselectedTeamID, which is final only after the block
    // above.
    TMMENU_initTeamManageChanged();
    TMMENU_initTransferChanged();
    TMMENU_initManageRecords();
    TMFORM_init();
    buySell = {0, 1, 0};
    TMMENU_setdbflags();
}

void TMMENU_exitTeamManagementScreen() {
    for (int32_t n = 0; n < CONTROLLERS; ++n) INPUTSYS_message(INPUT_UNLOCK, nullptr, n);
    // The comparison needs the copy made at entry; an untouched line-up is not handed to the
    // match.
    if (TMisingame && TMMENU_isTeamManageChanged()) LINEUP_updateAIwithDBdata();
    TMFORM_purge();
    TEAMLIST_purge(TMleagueteamlist);
    // Cleared so that the next visit's page makes a new widget instead of using the freed one.
    TMleagueteamlist = nullptr;
}

void TMMENU_setdbflags() {
    if (FEENGINE_isIngame()) return;
    // The competition id can stay as it is here, because TMMENU_getCompetition returns 4 in this
    // mode whatever it holds.
    if (internalGameMode() == 0) {
        VZDB_setDefaultFlags(0);
        return;
    }
    TMGLOBALSTATUS status{};
    TOURN_getGlobalStatus(&status);
    if (status.seasonComplete) {
        VZDB_setDefaultFlags(0);
        TMcurrentCompetitionID = ALLCOMPETITIONS;
        return;
    }
    TMMATCHINFO next{};
    TOURN_getNextMatchInfo(&next);
    // Competitions up to 3 have a slot of their own: competition 2 sets the flag DBM_SLOT0 shifted
    // by 2 and slot 2. A higher value leaves flags and slot as they were.
    if (next.competition <= 3) {
        VZDB_setDefaultFlags(DBM_SLOT0 << next.competition);
        TMcurrentCompetitionID = next.competition;
    }
}

int32_t TMMENU_getCompetition() { return internalGameMode() != 0 ? TMcurrentCompetitionID : ALLCOMPETITIONS; }

void TMMENU_initTeamManageChanged() {
    // The copy and the later reading both start zeroed, because memcmp also compares bytes the
    // read may leave alone.
    std::memset(&manageAtEntry, 0, sizeof manageAtEntry);
    VZDB_readManage(&manageAtEntry, static_cast<uint32_t>(TMselectedTeamID), DBM_APPLYSUBS);
}

int32_t TMMENU_isTeamManageChanged() {
    VZDBMANAGE now{};
    VZDB_readManage(&now, static_cast<uint32_t>(TMselectedTeamID), DBM_APPLYSUBS);
    return std::memcmp(&now, &manageAtEntry, sizeof now) != 0 ? 1 : 0;
}

void TMMENU_initTransferChanged() { transferChanged = 0; }
void TMMENU_setTransferChanged() { transferChanged = 1; }

int32_t TMMENU_isTransferChanged() {
    const int32_t now = DBLists[DB_TRANSFER].count;
    // With no transfers at entry and none now nothing has changed, even if the flag was set in
    // between. Past this test the flag catches what the counts miss, such as one transfer removed
    // and another added.
    if (transferCountAtEntry == 0 && now == 0) return 0;
    if (transferChanged) return 1;
    return now != transferCountAtEntry ? 1 : 0;
}

void TMMENU_initManageRecords() {
    manageCountAtEntry = DBLists[DB_TEAMMANAGE].count;
    transferCountAtEntry = DBLists[DB_TRANSFER].count;
    gbTMIsManageCustom = hasCustomRecord(TMselectedTeamID);
    manageRecordsSaved = 1;
    // Outside a match, a team without a record needs at least 3 free ones: with 2 left writing is
    // refused, with 3 it is allowed. A team that already has a record keeps the permission.
    if (!TMisingame && VZDB_getNumNodesFree(&DBLists[DB_TEAMMANAGE]) < MINFREEMANAGE && !gbTMIsManageCustom)
        manageRecordsSaved = 0;
}

// Removes a record that came into being during the visit although the line-up equals the one at
// entry. A record that existed at entry, or one that holds a change, is kept.
void TMMENU_cleanupManageRecords() {
    if (gbTMIsManageCustom || TMMENU_isTeamManageChanged() || !hasCustomRecord(TMselectedTeamID)) return;
    VZDB_eraseRecordBackup(&DBLists[DB_TEAMMANAGE], static_cast<uint16_t>(TMselectedTeamID));
    VZDB_clearUndo(&DBLists[DB_TEAMMANAGE]);
}

int32_t TMMENU_isManageRecordsChanged() {
    // The cleanup has to come first, or a record without any change in it would raise the count;
    // the question therefore can erase a record.
    TMMENU_cleanupManageRecords();
    return DBLists[DB_TEAMMANAGE].count != manageCountAtEntry || DBLists[DB_TRANSFER].count != transferCountAtEntry
               ? 1
               : 0;
}

int32_t TMMENU_isManageRecordsSaved() { return manageRecordsSaved; }
void TMMENU_setManageRecordsSaved(int32_t flag) { manageRecordsSaved = flag; }

int32_t TMMENU_writeManage(VZDBMANAGE *manage, uint32_t teamId, int32_t flags) {
    if (!manageRecordsSaved) {
        PRINT_alert("TMMENU_writeManage: team %u not written, too few free line-up records\n",
                    static_cast<unsigned>(teamId));
        return 1;
    }
    return VZDB_writeManage(manage, teamId, flags);
}
