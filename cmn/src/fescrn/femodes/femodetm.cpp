// The team-management modes: "teamManagement" (front-end pages) and
// "teamManagementInGame" (the in-match pages) share one procedure.  A visit
// starts on entry and ends on leaving (tmmenu.h); the pages are shown by
// their front-end types, translated to the in-match types inside a match.
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/feio.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/feio.h"
#include "cmn/src/fescrn/scrtab.h"
#include "cmn/src/fescrn/tmstart.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/options/options.h"

// Runs a team-management visit, in the front end or inside a match, with one procedure registered
// for two screen tables. Entry prepares the team data and the tabs and shows the first page; later
// messages go to flow, which decides by the active screen, and leaving undoes the set-up. Pages
// are requested by front-end type and translated in gotoScreen, so flow must recognise both
// numbers of a page. Entry has to build the tabs before any paging, since that also sets
// gSkipTransfer, which decides whether the transfer pages are part of the round.
int16_t gSkipTransfer;

// Pairs of front-end and in-match type. In a match gotoScreen(34) shows 110, while a type without
// a pair, such as dialog 57, is sent unchanged. The -1 row matches no page.
const int32_t feToBeScreens[][2] = {{34, 110}, {36, 112}, {37, 111}, {-1, -1}};

namespace {

enum : int32_t {
    PAGE_LINEUP = 34,
    PAGE_STRATEGY = 36,
    PAGE_KICKERS = 37,
    PAGE_BUY = 38,
    PAGE_SELL = 39,
    INGAME_LINEUP = 110,
    INGAME_KICKERS = 111,
    INGAME_STRATEGY = 112,
    DLG_KEEPERSUB = 57,
    DLG_NOSUBS = 58,
    DLG_NORECORDS = 59,
    DLG_RESETALL = 60,
    DLG_FORFEIT = 65,
    FULL_LINEUP = 11,
};

// Goes with frontEndTexts index by index. The menu without transfers passes the same arrays with a
// count of 3, so the transfer tab has to stay last.
const FEOBJID frontEndTabs[] = {FE_ID("TA01"), FE_ID("TA02"), FE_ID("TA03"), FE_ID("TA05")};
const int32_t frontEndTexts[] = {6255, 6387, 5333, 166};
const FEOBJID inGameTabs[] = {FE_ID("TYPP"), FE_ID("TYPP"), FE_ID("TYPP")};
const FEOBJID tabIcons[] = {FE_ID("TI02"), FE_ID("TI01"), FE_ID("TI00"), 0};

int32_t internalGameMode() { return OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()); }
void closeDialog() { FEMESSAGE_sendMessage(0, FEMODE_REMOVEDIALOG, nullptr, 0); }
void leave() { FEMESSAGE_sendMessage(0, FEMODE_POP, nullptr, 0); }

void gotoScreen(int32_t type) {
    if (FEENGINE_isIngame())
        for (const auto &pair : feToBeScreens)
            if (pair[0] == type) {
                type = pair[1];
                break;
            }
    FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, type);
}

int32_t readEditedTeam(VZDBTEAM *team) {
    *team = VZDBTEAM{};
    // The team was cleared above, so after a failed read the caller does not see values of an
    // earlier one. The result tells whether the read worked.
    return VZDB_readTeam(team, static_cast<uint32_t>(TMMENU_getSelectedTeam()), 0);
}

// A screen message to the top screen (not to one of its objects).
void menuTabsCallback(FESCREENREC *, int32_t) {
    // Picking a tab acts as forward on whichever screen is on top; with no active screen it does
    // nothing.
    if (FESCREENREC *screen = FESCREEN_getActiveScreen()) FESCREEN_messageProc(screen, FESMSG_FORWARD, 0, 0);
}

void passLoadSaveAnswer(int32_t message) {
    closeDialog();
    if (LOADSAVEFSM_getTask() == LSTASK_MACHINE) LOADSAVEFSM_passAnswer(LSTASK_MACHINE, message);
}

bool isPage(int32_t screen, int32_t frontEnd, int32_t inGame) { return screen == frontEnd || screen == inGame; }

void flow(int32_t message) {
    const int32_t screen = FEMODE_getActiveScreenID();
    if (message == 10028) {
        leave();
        return;
    }
    // Back on a page goes through _tmDefaultBack, which may have to save first. On a dialog it
    // falls through to the switch, where only the reset question reacts to it.
    if (message == FEMODE_BACK && (isPage(screen, PAGE_LINEUP, INGAME_LINEUP) ||
                                   isPage(screen, PAGE_STRATEGY, INGAME_STRATEGY) ||
                                   isPage(screen, PAGE_KICKERS, INGAME_KICKERS) || screen == PAGE_BUY ||
                                   screen == PAGE_SELL)) {
        _tmDefaultBack(0, message);
        return;
    }
    const bool choice = message >= 10016 && message <= 10020;
    switch (screen) {
    case PAGE_LINEUP:
    case INGAME_LINEUP:
        if (message == FEMODE_FORWARD) gotoScreen(PAGE_STRATEGY);
        else if (message == 10016) gotoScreen(DLG_KEEPERSUB);
        else if (message == 10017) gotoScreen(DLG_NOSUBS);
        else if (message == 10018) gotoScreen(DLG_RESETALL);
        return;
    case PAGE_STRATEGY:
    case INGAME_STRATEGY:
        if (message == FEMODE_FORWARD) gotoScreen(PAGE_KICKERS);
        return;
    case PAGE_KICKERS:
    case INGAME_KICKERS:
        // The round is 34, 36, 37 and back to 34; the buying page 38 comes before the return only
        // in the front end with gSkipTransfer at 0.
        if (message == FEMODE_FORWARD)
            gotoScreen(FEENGINE_isIngame() || gSkipTransfer == 1 ? PAGE_LINEUP : PAGE_BUY);
        return;
    case PAGE_BUY:
    case PAGE_SELL: {
        if (message == FEMODE_FORWARD) {
            gotoScreen(PAGE_LINEUP);
            return;
        }
        // Limits the message to 10016 to 10020, so that the index below stays within the five
        // targets. From the buying page 10016 gives 39 and from the selling page 38; 10018 gives
        // dialog 62 from both.
        if (!choice) return;
        static const int32_t buyTargets[] = {PAGE_SELL, 61, 62, 63, 64};
        static const int32_t sellTargets[] = {PAGE_BUY, 61, 62, 63, 64};
        gotoScreen((screen == PAGE_BUY ? buyTargets : sellTargets)[message - 10016]);
        return;
    }
    case 41:
    case 42:
    case 43:
        if (message >= 10016 && message <= 10018) passLoadSaveAnswer(message);
        return;
    case DLG_KEEPERSUB:
    case DLG_NOSUBS:
    case 61:
    case 62:
    case 63:
    case 64:
        if (message == 10016) closeDialog();
        return;
    case DLG_NORECORDS:
        if (message == 10016) gotoScreen(PAGE_LINEUP);
        return;
    case DLG_RESETALL:
        if (message == 10016) {
            TMSTART_resetAllTeams();
            closeDialog();
        } else if (message == FEMODE_BACK || message == 10017) {
            closeDialog();
        }
        return;
    case DLG_FORFEIT:
        if (message == 10016) {
            closeDialog();
            // Leaves directly and not through _tmDefaultBack, so this way out starts no card save.
            leave();
        }
        return;
    default: return;
    }
}

void enter() {
    TMMENU_enterTeamManagementMenu();
    TMMENU_setdbflags();
    if (!FEENGINE_isIngame()) FEIO_saveSettingsTM();
    FESVLD_setLoadSaveMode(LSMODE_SAVETM);
    _menuTabsInit();
    gotoScreen(TMMENU_isManageRecordsSaved() ? PAGE_LINEUP : DLG_NORECORDS);
    if (!FEENGINE_isIngame()) {
        static VZDBTEAM team;
        // Sent after the page, so the dialog follows it. A line-up of 10 brings up the dialog and
        // one of 11 does not; if the team cannot be read, no dialog is shown.
        if (readEditedTeam(&team) && MANAGE_countPos(team.manage.lineCounts) < FULL_LINEUP) gotoScreen(DLG_FORFEIT);
    }
}

}  // namespace

void _menuTabsInit() {
    // Reset on each entry, because an earlier visit to a team without transfers may have left it
    // at 1.
    gSkipTransfer = 0;
    static VZDBTEAM team;
    const int32_t found = readEditedTeam(&team);
    if (FEENGINE_isIngame()) {
        tabInit(nullptr, 3, 1, inGameTabs, nullptr, tabIcons, menuTabsCallback);
        return;
    }
    // The fourth tab needs a team that was read, has a nonzero club and is not in a tournament.
    // Otherwise the tab and the matching step in flow are dropped together.
    if (found && team.club && internalGameMode() != FEGAMEMODE_TOURNAMENT) {
        tabInit(nullptr, 4, 1, frontEndTabs, frontEndTexts, tabIcons, menuTabsCallback);
    } else {
        tabInit(nullptr, 3, 1, frontEndTabs, frontEndTexts, tabIcons, menuTabsCallback);
        gSkipTransfer = 1;
    }
}

void TMMODE_cbPostSaveSetting(int32_t *, int32_t) {}

int32_t _tmDefaultBack(int32_t, int32_t) {
    const bool ingame = FEENGINE_isIngame() != 0;
    // While a card conversation runs in the front end, back is ignored, so the mode is not popped
    // in the middle of it.
    if (!ingame && LOADSAVEFSM_getState() != LS_IDLE) return 0;
    // Only unsaved changes made from the main menu hold the player here. The mode then stays
    // active and its ticks carry the save on; in the other cases it is left at once.
    if (!ingame && internalGameMode() == FEGAMEMODE_MENU &&
        (TMMENU_isTeamManageChanged() || TMMENU_isTransferChanged() || TMMENU_isManageRecordsChanged())) {
        FSMTABLE *machine = LOADSAVEFSM_getStateMachine(0);
        if (!machine) return 0;
        // The callback and the save state are set before the event is sent, so they are in place
        // when the machine starts on it.
        FSM_setCallback1(machine, TMMODE_cbPostSaveSetting, LS_SAVESETTINGSPOST);
        FSM_setSave(machine, LS_SAVESETTINGSDONE);
        LOADSAVEFSM_sendEvent(LS_SAVESETTINGS);
        return 0;
    }
    leave();
    return 0;
}

int32_t FEMODE_teamManagementMode(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t) {
    switch (message) {
    case FEMODE_ENTER:
    case FEMODE_ENTERLOADED: enter(); break;
    case FEMODE_LEAVE:
        // Ends what enter began: the visit itself, the load/save mode and the tabs.
        TMMENU_exitTeamManagementScreen();
        FESVLD_setLoadSaveMode(LSMODE_NONE);
        tabUninit();
        break;
    case FEMODE_TICK: LOADSAVEFSM_tick(); break;
    default: _teamManagementModeFlow(nullptr, 0, message, 0, 0); break;
    }
    return 0;
}

int32_t _teamManagementModeFlow(FEMODEREC *, int32_t, int32_t message, uint32_t, uint32_t) {
    flow(message);
    return 0;
}

void FEMODE_teamManagementRegister() {
    FEMODE_registerMode(teamManagementMode, "teamManagement", FEMODE_teamManagementMode);
    FEMODE_registerMode(teamManagementInGameMode, "teamManagementInGame", FEMODE_teamManagementMode);
}
