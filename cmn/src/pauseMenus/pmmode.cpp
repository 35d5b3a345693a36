// The pause-menu mode and its flow; see pmmode.h.
#include "cmn/src/pauseMenus/pmmode.h"

#include <cstring>

#include "core/calllog.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/femodes.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/pauseMenus/pmcamera.h"
#include "cmn/src/pauseMenus/pmpausg.h"
#include "cmn/src/pauseMenus/pmcoach.h"
#include "cmn/src/pauseMenus/pmreplay.h"
#include "cmn/src/pauseMenus/pmstats.h"
#include "cmn/src/pauseMenus/pmtie.h"
#include "cmn/src/pauseMenus/pmwrap.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/tm/teaminfo.h"

namespace {

// Turns the mode messages of the pause screens into the next screen, a pushed team management mode
// or an exit state for the match. _pauseMenuMode receives them and hands those it does not settle
// itself to PMMODE_flow, which reads the same number differently according to the screen type
// shown. The main and post-match screens go through the mainChoices table, several sub-screens
// return to 94, and the dialogs have cases of their own. Registration builds one static table,
// which PMMODE_gotoScreenHack later searches by layout name, and then attaches the screen
// procedures.
enum {
    CHOICE_FIRST = 10016,
    SCREEN_MAIN = 94,
    SCREEN_POSTMATCH = 101,
};

void showScreen(int32_t type) { FEMESSAGE_sendMessage(0, FEMODE_SCREEN, nullptr, type); }
void closeDialog() { FEMESSAGE_sendMessage(0, FEMODE_REMOVEDIALOG, nullptr, 0); }
// Team management is pushed as a mode of its own, so it has no screen type here; mainChoices marks
// it with 0 instead.
void enterTeamManagement() { FEMESSAGE_sendMessage(0, FEMODE_PUSH, "teamManagementInGame", 0); }

// The table the mode is registered with: the front end's own message boxes
// in a match ("message", "message2", "pmover1", "pmover2", shown by name
// through PMMODE_gotoScreenHack) come first, so that a box asked for by name
// gets the box procedure and not that of a dialog sharing the "pmover2"
// layout; then the rows of pauseMenu and its end row.
const FEMODESCREEN boxRows[] = {{47, "none", "message"}, {48, "none", "message2"}, {117, "none", "pmover1"},
                                {118, "none", "pmover2"}};
enum { BOXROWS = sizeof boxRows / sizeof boxRows[0] };
// Static because the registered mode keeps being read through it: PMMODE_gotoScreenHack walks
// these rows long after buildTable has returned.
FEMODESCREEN registeredTable[FEMODE_TABLEROWS];

const FEMODESCREEN *buildTable() {
    int32_t n = 0;
    for (const FEMODESCREEN &row : boxRows) registeredTable[n++] = row;
    // The four box rows fill slots 0 to 3, so pauseMenu[0] lands in slot 4. Copying stops one slot
    // short of FEMODE_TABLEROWS to keep room for the end row, and rows beyond that are dropped.
    for (int32_t i = 0; n < FEMODE_TABLEROWS - 1 && pauseMenu[i].type != 0; ++i) registeredTable[n++] = pauseMenu[i];
    // A row of type 0 ends the table; the search in PMMODE_gotoScreenHack stops on it.
    registeredTable[n] = FEMODESCREEN{};
    return registeredTable;
}

// The multiplayer link does not exist in this build: leaving it is empty.
void PMCOMM_quitMultiplayer(int32_t) {}

// The main screen's choices 10016 to 10026: the screen each opens (0: the
// in-game team management), and whether the post-match screen offers it.
const struct {
    int32_t screen;
    bool postMatch;
} mainChoices[] = {{113, true}, {99, false},  {0, false}, {95, false}, {107, false}, {98, true},
                   {96, true},  {97, true},   {46, true}, {45, false}, {44, true}};

// The message number is the index into mainChoices: 10016 gives row 0 and opens 113, 10018 gives
// row 2, whose 0 means team management, and 10026 gives row 10 and opens 44. The row order must
// therefore match the messages that onActivate in pmpausg.cpp sends. Numbers outside the table are
// ignored.
void mainChoice(int32_t active, int32_t message) {
    const int32_t n = message - CHOICE_FIRST;
    if (n < 0 || n >= static_cast<int32_t>(sizeof mainChoices / sizeof mainChoices[0])) return;
    // The post-match screen shares the numbers but not all the choices: 10017 is row 1, marked
    // false, so it does nothing on 101.
    if (active == SCREEN_POSTMATCH && !mainChoices[n].postMatch) return;
    if (mainChoices[n].screen) showScreen(mainChoices[n].screen);
    else enterTeamManagement();
}

// Preselects the team of one side before team management opens. The dialog is closed first, and
// league and team are set before the push so that the new mode finds them. A side above 1, or one
// without a team, selects team id 0.
void pickTeam(uint32_t side) {
    closeDialog();
    TMMENU_setSelectedLeague(0);
    const VZDBTEAM *team = side < 2 ? FEteaminfo[side].team : nullptr;
    TMMENU_setSelectedTeam(team ? team->teamId : 0);
    enterTeamManagement();
}

}  // namespace

// The screen type is tested before the message because numbers are reused: 10016 is a replay
// request on 94 but the confirming button on dialogs 44 to 46. Pairs without a case are ignored.
void PMMODE_flow(int32_t active, int32_t message, uint32_t, uint32_t p2) {
    if (active < 44 || active > 119) return;
    switch (active) {
    case SCREEN_MAIN:
    case SCREEN_POSTMATCH: mainChoice(active, message); return;
    case 95:
    case 96:
    case 97:
    case 98:
    case 107:
        if (message == FEMODE_BACK) showScreen(SCREEN_MAIN);
        return;
    case 44:
        if (message == 10016) {
            BE_setExitState(BEEXIT_QUIT);
            INPUTSYS_message(8, 0, 0);
        } else if (message == 10017) {
            closeDialog();
        }
        return;
    case 45:
        if (message == 10016) {
            BE_setExitState(BEEXIT_MATCHOVER);
            FEOSND_play(nullptr, 10, 2);
        } else if (message == 10017) {
            closeDialog();
        }
        return;
    // Confirming a restart posts the leave event before setting the exit state, unlike dialogs 44
    // and 45, which set only the state and add an input message or a sound.
    case 46:
        if (message == 10016) {
            BE_postEvent(BEEVENT_LEAVE);
            BE_setExitState(BEEXIT_RESTART);
        } else if (message == 10017) {
            closeDialog();
        }
        return;
    // Here p2 carries the side whose team is to be managed; pickTeam checks its range.
    case 53:
        if (message == FEMODE_FORWARD) pickTeam(p2);
        else if (message == FEMODE_BACK) closeDialog();
        return;
    case 81:
        if (message >= 10016 && message <= 10018) PMCOMM_quitMultiplayer(2);
        return;
    // Three buttons end in the same input message; 10017 also closes the dialog and posts the
    // leave event first.
    case 83:
        if (message == 10016 || message == 10018) {
            INPUTSYS_message(8, 0, 0);
        } else if (message == 10017) {
            closeDialog();
            BE_postEvent(BEEVENT_LEAVE);
            INPUTSYS_message(8, 0, 0);
        }
        return;
    default: return;
    }
}

// Resuming shows the main screen again, while entering and leaving need no work. The active screen
// type is fetched as the message is handled, so a message is judged by the screen shown at that
// moment.
int32_t _pauseMenuMode(FEMODEREC *mode, int32_t, int32_t message, uint32_t p1, uint32_t p2) {
    // The mode messages (not the ticks) go to the call log as
    // "FEFLOW(name,message,p1,p2)".
    if (message != FEMODE_TICK)
        CALLLOG_add("FEFLOW(%s,%d,%u,%u)", mode ? mode->name : "pauseMenu", static_cast<int>(message),
                    static_cast<unsigned>(p1), static_cast<unsigned>(p2));
    switch (message) {
    case FEMODE_ENTER:
    case FEMODE_LEAVE: break;
    case FEMODE_RESUME: showScreen(SCREEN_MAIN); break;
    default: PMMODE_flow(FEMODE_getActiveScreenID(), message, p1, p2); break;
    }
    return 0;
}

void FEMODE_pauseMenuRegister() {
    FEMODE_registerMode(buildTable(), "pauseMenu", _pauseMenuMode);
    PMMODE_registerScreens();
}

// Screens 94 and 101 share one procedure, as do 98 and 100. Dialogs 44, 45 and 46 get none here,
// since PMMODE_flow handles their buttons. The three init calls belong to the same set-up;
// PMCOACH_init registers 103 to 106.
void PMMODE_registerScreens() {
    FESCREEN_registerScreenMsgProc(94, 0, PMPAUSG_messageProc);
    FESCREEN_registerScreenMsgProc(101, 0, PMPAUSG_messageProc);
    FESCREEN_registerScreenMsgProc(95, 0, PMMSG_CONTROL_messageProc);
    FESCREEN_registerScreenMsgProc(98, 0, PMSTATS_messageProc);
    FESCREEN_registerScreenMsgProc(100, 0, PMSTATS_messageProc);
    FESCREEN_registerScreenMsgProc(113, 0, PMREPLAY_messageProc);
    FESCREEN_registerScreenMsgProc(102, 0, PMTIE_messageProc);
    FESCREEN_registerScreenMsgProc(119, 0, PMCHAT_messageProc);
    FESCREEN_registerScreenMsgProc(107, 0, PMMSG_OPTIONS_messageProc);
    FESCREEN_registerScreenMsgProc(108, 0, PMMSG_TEAMMENU_messageProc);
    PMREPLAY_init();
    PMCAMERA_init();
    PMCOACH_init();
}

void PMMODE_gotoScreenHack(const char *name) {
    CALLLOG_add("PMMODE_gotoScreenHack(%s)", name ? name : "");
    const FEMODEREC *pause = FEMODE_findRegistered("pauseMenu");
    if (!name || !pause || !pause->table) return;
    // The first match wins, so the order made by buildTable decides: "pmover2" gives type 118 from
    // the box rows, even if a later row uses that layout.
    for (int32_t i = 0; i < FEMODE_TABLEROWS && pause->table[i].type != 0; ++i) {
        if (std::strcmp(pause->table[i].layout, name) != 0) continue;
        FEMODE_sendMessage(0, FEMODE_SCREEN, 0, static_cast<uint32_t>(pause->table[i].type));
        return;
    }
}
