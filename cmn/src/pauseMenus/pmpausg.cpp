// The main pause screen; see pmpausg.h.
#include "cmn/src/pauseMenus/pmpausg.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bepopup.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/femode.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/engine/fetexmgr.h"
#include "cmn/src/feeng/feres.h"
#include "cmn/src/feeng/objects/feosnd.h"
#include "cmn/src/fescrn/fedialogs.h"
#include "cmn/src/fescrn/jukebox.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/lang/vzstr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rep/repstate.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/ustr.h"

// Runs the main pause screen: it draws the clock and score, keeps the choices enabled or greyed
// out, and turns a chosen button into a mode message, a resume or an exit state.
// PMPAUSG_messageProc sends each screen message to a handler, and the handlers share the state in
// pm. Opening the screen enables the buttons and leaves a request that the next tick carries out,
// and only that tick applies the availability rules. Activations are held back until the buttons
// are released and a short countdown has run out. The messages sent for the choices are numbered
// to match the table in pmmode.cpp.
const char *const PMPAUSG_choiceIds[PMPAUSG_CHOICES] = {"RESM", "RPLY", "CAMS", "TEAM", "CONS", "OPTN",
                                                       "FACT", "SCOR", "BOOK", "RSTM", "QUIT"};

namespace {

enum {
    MSG_SETTEXT = 601,
    MSG_SETPICTURE = 700,
    MSG_SETTEXTURE = 705,
    SIDE_NONE = 2,
    POPUP_KEEP = 60,
};

struct {
    // Set when the screen becomes active and cleared by either way of resuming; PMPAUSG_inPause
    // reports it.
    int32_t b_inPause;
    // The wanted state of the buttons, while bButtonsActive is the state last applied. They can
    // differ until the next tick.
    int32_t bMainMenuActive;
    // A request for onTick to apply bMainMenuActive and the availability rules once.
    int32_t bSetObjectsFirstTick;
    int32_t bButtonsActive;
    uint32_t menuActiveTick;
    // A button was already down when the screen opened; activations are dropped until it is
    // released.
    int32_t bWaitButUp;
    // Ticks left during which activations are dropped.
    int32_t gSkipTicks;
    // Asks the next tick for one more camera and picture refresh.
    int32_t b_updateCamera;
    FEOBJECT *m_pBackgroundObject;
} pm;

// Looks the object up first, so ids missing from the layout and a null screen are skipped. That
// lets the callers send one fixed list of ids whichever layout is shown.
void send(FESCREENREC *screen, FEOBJID id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    if (screen && FEOBJ_findObj(screen, id)) FESCREEN_sendMessage(screen, id, message, p1, p2);
}
void send(FESCREENREC *screen, const char *id, int32_t message, uint32_t p1 = 0, uint32_t p2 = 0) {
    send(screen, FEOBJ_strToID(id), message, p1, p2);
}

// The row art of choice row (0 to 10): "BR" + row character + 'a' or 'c'.
FEOBJID rowArt(int32_t row, char end) {
    static const char rows[] = "1234567890A";
    const char id[5] = {'B', 'R', rows[row], end, 0};
    return FEOBJ_strToID(id);
}

void sendRow(FESCREENREC *screen, int32_t row, int32_t message) {
    send(screen, rowArt(row, 'a'), message);
    send(screen, rowArt(row, 'c'), message);
}

// Rows and choices share an index: row 1 belongs to "RPLY" and row 2 to "CAMS", which
// applyAvailability relies on.
void sendChoicesAndRows(FESCREENREC *screen, int32_t message) {
    for (const char *id : PMPAUSG_choiceIds) send(screen, id, message);
    for (int32_t row = 0; row < PMPAUSG_CHOICES; ++row) sendRow(screen, row, message);
}

// A demo counts as over at the end of a period, a normal match only at the final whistle. onButton
// uses this to refuse to resume.
bool matchOver() {
    const uint32_t bit = VAR_getInt("DEMO_MODE") ? GAMETIME_PERIODOVER : GAMETIME_MATCHOVER;
    return (GameTime.flags & bit) != 0;
}

bool languageSwapsButtons() {
    const int32_t language = OPTIONS_getLocalInstalledLanguage();
    return language == 11 || language == 12;
}

void disable(FESCREENREC *screen, const char *id) { send(screen, id, FEMSG_DISABLE); }

// The rules that grey out choices which do not apply now.
void applyAvailability(FESCREENREC *screen) {
    // These rules only disable, so they need every choice enabled beforehand; a choice that has
    // become available again returns through PMPAUSG_enableMainMenuButtons.
    const bool shootOut = GameTime.periodType == PERIOD_SHOOTOUT;
    if (Game.state != GAMESTATE_INPLAY && Game.state != GAMESTATE_KICKOFF) {
        disable(screen, "CAMS");
        sendRow(screen, 2, FEMSG_DISABLE);
    }
    // A replay needs at least four buffered frames: with 3 the choice is greyed out, with 4 this
    // part of the test lets it through.
    if (shootOut || (GameTime.clockSecs == 0 && (Game.flags & GAMETIME_PERIODOVER)) || REPLAY_numFramesInBuffer() < 4) {
        disable(screen, "RPLY");
        sendRow(screen, 1, FEMSG_DISABLE);
    }
    if (shootOut) disable(screen, "TEAM");
    if (OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) == 12) disable(screen, "RSTM");
    if (VAR_getInt("DEMO_MODE")) {
        if (GameTime.flags & GAMETIME_PERIODOVER) disable(screen, "RESM");
        for (const char *id : {"RPLY", "CAMS", "TEAM", "FACT", "SCOR", "BOOK", "RSTM"}) disable(screen, id);
        if (VAR_getInt("DISABLE_OPTIONS_MENU")) disable(screen, "OPTN");
        if (VAR_getInt("DEMO_ONE_GAME_ONLY")) disable(screen, "QUIT");
    }
}

// The competition emblem on "LEAG"; a missing file leaves it.
void setEmblem(FESCREENREC *screen) {
    // Goes from file name to descriptor, to the name of its first shape, to the texture. If either
    // lookup gives null, the layout's own picture stays.
    const char *file = PMPAUSG_emblemFile(OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()));
    FERESFILE *descriptor = FERES_getFileDescriptor(file);
    if (!descriptor) return;
    char shape[5] = {};
    FERES_getShapeName(descriptor, 0, shape);
    FETEXDESC *texture = FETEXMGR_getDescriptor(file, FESUB_strToID(shape));
    if (texture) send(screen, "LEAG", MSG_SETTEXTURE, FE_WORD(texture));
}

// The way out for console buttons. The "RESM" choice has its own steps in onActivate, without the
// sound and with a different flag test, so a change to resuming has two places to consider.
void resume() {
    FEOSND_play(nullptr, 5, 2);
    BE_postEvent(BEEVENT_LEAVE);
    pm.b_inPause = 0;
    // Masking both flags and comparing with one demands frozen and not over: with both set the
    // result differs from GAMETIME_FROZEN and no next half is requested.
    if ((GameTime.flags & (GAMETIME_MATCHOVER | GAMETIME_FROZEN)) == GAMETIME_FROZEN) BE_setExitState(BEEXIT_NEXTHALF);
}

void onActive(FESCREENREC *screen) {
    waitingForPauseMenu = 0;
    pm.b_inPause = 1;
    // An active popup of type POPUP_KEEP is left alone; in the other cases the popup call is made
    // with -1.
    if (bepopup.content.type != POPUP_KEEP || !bepopup.state) CHOREO_runPopup(-1, 0);
    pm.bWaitButUp = INPUTDEV_getAnybutton();
    pm.gSkipTicks = PMPAUSG_SKIPTICKS;
    PMPAUSG_SetMainMenuActive(1);
    pm.menuActiveTick = FEENGINE_getTick();
    PMPAUSG_setCommonObjects(screen);
    // Cleared before the enabling call so that "RESM" gets the highlight each time the screen
    // opens. Availability is not applied here but by the first tick, through the request left by
    // PMPAUSG_SetMainMenuActive.
    pm.bButtonsActive = 0;
    PMPAUSG_enableMainMenuButtons(screen);
    send(screen, "BTPX", MSG_SETPICTURE, 0, FESUB_strToID(languageSwapsButtons() ? "BTPC" : "BTPX"));
    setEmblem(screen);
}

void onTick(FESCREENREC *screen) {
    PMPAUSG_renderPauseClockInfo(screen);
    // Enabling reaches every choice and would undo the greying, so applyAvailability has to come
    // after it.
    if (pm.bSetObjectsFirstTick) {
        if (pm.bMainMenuActive) PMPAUSG_enableMainMenuButtons(screen);
        else PMPAUSG_disableMainMenuButtons(screen);
        pm.bSetObjectsFirstTick = 0;
        // Comes after the enabling or disabling step, so with this flag set both objects are shown
        // even if the disabling has just hidden them.
        if (g_bShowSelectButton) {
            send(screen, "SLCT", FEMSG_SHOW);
            send(screen, "BTPX", FEMSG_SHOW);
        }
        applyAvailability(screen);
    }
    PMPAUSG_checkControllers();
    if (pm.b_updateCamera) {
        PMPAUSG_cameraUpdate(screen);
        // PMPAUSG_cameraUpdate sets this flag itself, so it must be cleared after the call or the
        // refresh would repeat on every tick.
        pm.b_updateCamera = 0;
    }
    if (pm.bWaitButUp) {
        pm.bWaitButUp = INPUTDEV_getAnybutton();
        // The countdown starts afresh on release. It becomes 10 and drops to 9 in this same tick,
        // so activations are accepted after nine more ticks.
        if (!pm.bWaitButUp) pm.gSkipTicks = PMPAUSG_SKIPTICKS;
    }
    if (pm.gSkipTicks > 0) --pm.gSkipTicks;
}

void onButton(int32_t message, uint32_t p2) {
    // With the screen opened at tick 1000, a back button at 1060 leaves p2 as it came, while at
    // 1061 it sets p2 to 1 and so counts. The difference is taken as a signed number, which keeps
    // it right when the tick counter wraps.
    if ((message == FESMSG_FORWARD || message == FESMSG_BACK) &&
        static_cast<int32_t>(FEENGINE_getTick() - pm.menuActiveTick) >= PMPAUSG_BACKTICKS &&
        !(GameTime.flags & GAMETIME_MATCHOVER))
        p2 = 1;
    if (INPUTSYS_message(10, 0, 0) != INPUTSYS_message(14, 0, 0)) return;
    // A press counts when p2 is 1, or on button-up when its upper half is 1: 0x00010005 shifted
    // right by 16 gives 1.
    const bool counted = p2 == 1 || (message == FESMSG_BUTTONUP && (p2 >> 16) == 1);
    if (counted && !matchOver()) resume();
}

// p1 carries a pointer to the activated object, and its id picks the action. "RESM" and "CONT" act
// on the match directly; the rest send a mode message for PMMODE_flow to interpret.
void onActivate(uint32_t p1) {
    if (pm.gSkipTicks != 0 || pm.bWaitButUp || !p1) return;
    const FEOBJID id = FE_PTR<FEOBJECT>(p1)->id;
    if (id == FE_ID("RESM")) {
        BE_postEvent(BEEVENT_LEAVE);
        pm.b_inPause = 0;
        if (GameTime.flags & GAMETIME_PERIODOVER) BE_setExitState(BEEXIT_NEXTHALF);
        return;
    }
    if (id == FE_ID("CONT")) {
        BE_setExitState(BEEXIT_OVER);
        return;
    }
    // The numbers run from 10016 without gaps and index mainChoices in pmmode.cpp, so both tables
    // must change together. The last three lead to dialogs 46, 45 and 44, hence deactivate: the
    // buttons behind the dialog are switched off at the next tick.
    static const struct {
        FEOBJID id;
        int32_t message;
        bool deactivate;
    } choices[] = {{FE_ID("RPLY"), 10016, false}, {FE_ID("CAMS"), 10017, false}, {FE_ID("TEAM"), 10018, false},
                   {FE_ID("CONS"), 10019, false}, {FE_ID("OPTN"), 10020, false}, {FE_ID("FACT"), 10021, false},
                   {FE_ID("SCOR"), 10022, false}, {FE_ID("BOOK"), 10023, false}, {FE_ID("RSTM"), 10024, true},
                   {FE_ID("QUIT"), 10025, true},  {FE_ID("EXIT"), 10026, true}};
    for (const auto &c : choices) {
        if (c.id != id) continue;
        if (id == FE_ID("RPLY")) BE_gotoMenu(12, 1);
        // Team management needs a side. A pad that belongs to neither gets a sound and the choice
        // ends before its message is sent.
        if (id == FE_ID("TEAM") &&
            INPUTSEL_padHardwareIndexToPadSide(FEENGINE_getLastControllerPressed()) == SIDE_NONE) {
            FEOSND_play(nullptr, 0, 2);
            return;
        }
        FEMESSAGE_sendMessage(0, c.message, nullptr, 0);
        if (c.deactivate) PMPAUSG_SetMainMenuActive(0);
        return;
    }
}

}  // namespace

int32_t PMPAUSG_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    switch (message) {
    case FESMSG_MODESPECIFICS: onActive(screen); break;
    // Returns by itself because the default procedure has already run here; falling through would
    // run it twice. The jukebox call is placed after that default handling.
    case FESMSG_REMOVING:
        PMPAUSG_SetMainMenuActive(0);
        FESCREEN_defMessageProc(screen, message, p1, p2);
        JUKEBOX_resetChyronTime();
        return 1;
    case FESMSG_TICK: onTick(screen); break;
    case FESMSG_BUTTONUP:
    case FESMSG_FORWARD:
    case FESMSG_BACK:
    case 17: onButton(message, p2); break;
    case FESMSG_CONSOLE: onActivate(p1); break;
    default: break;
    }
    FESCREEN_defMessageProc(screen, message, p1, p2);
    return 1;
}

void PMPAUSG_gotoPrevScreen() {
    // The hot-key and menu tests come before BE_gotoMenu, since they ask about the menu being
    // left.
    if (BEMENU_isHotkeyScreen() && BEMENU_currentMenu() == 18)
        CAM_setScheme(OPTIONS_getCurrActiveOptions()->Camera);
    BE_gotoMenu(1, 0);
}

// Takes no screen, so it only records the wish; onTick does the work. Passing the value already
// held still makes the next tick apply the availability rules again.
void PMPAUSG_SetMainMenuActive(int32_t flag) {
    pm.bMainMenuActive = flag;
    pm.bSetObjectsFirstTick = 1;
}

void PMPAUSG_enableMainMenuButtons(FESCREENREC *screen) {
    sendChoicesAndRows(screen, FEMSG_ENABLE);
    send(screen, "BTPX", FEMSG_SHOW);
    send(screen, "SLCT", FEMSG_SHOW);
    // The highlight goes to "RESM" only when the buttons were off. Enabling them again while they
    // are on, as the first tick does, leaves the player's highlight where it is.
    if (!pm.bButtonsActive) send(screen, "RESM", FEMSG_HILITE);
    pm.bButtonsActive = 1;
}

void PMPAUSG_disableMainMenuButtons(FESCREENREC *screen) {
    sendChoicesAndRows(screen, FEMSG_DISABLE);
    send(screen, "BTPX", FEMSG_HIDE);
    send(screen, "SLCT", FEMSG_HIDE);
    // Makes the next enabling put the highlight back on "RESM".
    pm.bButtonsActive = 0;
}

void PMPAUSG_setMainShowHide(FESCREENREC *screen, int32_t message) {
    sendChoicesAndRows(screen, message);
    for (char d = '1'; d <= '3'; ++d) {
        const char id[5] = {'B', 'R', 'T', d, 0};
        send(screen, id, message);
    }
    for (char d = '1'; d <= '9'; ++d) {
        const char id[5] = {'C', 'T', d, 'C', 0};
        send(screen, id, message);
    }
    for (const char *id : {"TIT1", "BAC0", "SLCT", "LEAG", "BTPX"}) send(screen, id, message);
}

void PMPAUSG_hideClockArt(FESCREENREC *screen) {
    for (const char *id : {"SCR1", "SCR2", "SCR3", "SCR4", "SCR5", "SCR6", "BLK1", "BLK2", "BLK3"})
        send(screen, id, FEMSG_HIDE);
}

void PMPAUSG_renderPauseClockInfo(FESCREENREC *screen) {
    // Static, so the pointers sent as message words stay valid after the return. Slots 0 and 1
    // hold the names, 2 and 3 the goals and 4 the clock, in the order of ids below.
    static uint16_t texts[5][32];
    static const uint16_t empty[1] = {0};
    for (int32_t side = 0; side < 2; ++side) {
        const VZDBTEAM *team = FEteaminfo[side].team;
        // Six characters and a zero: the cleared array ends the name even if shortName fills all
        // six. Without a team the text is empty.
        uint16_t name[7] = {};
        if (team)
            for (int32_t i = 0; i < 6 && team->shortName[i]; ++i) name[i] = team->shortName[i];
        USTR_snprintf(texts[side], 32, FESUB_A2U("%s"), name[0] ? name : empty);
        USTR_snprintf(texts[2 + side], 32, FESUB_A2U("%d"), static_cast<int>(gWVWorld.overlay.side[side].nGoals % 100));
    }
    const int32_t secs = gWVWorld.overlay.nClockSeconds;
    // 754 seconds show as 12:34 and 5 seconds as 0:05; minutes are not padded.
    USTR_snprintf(texts[4], 32, FESUB_A2U("%01d:%02d"), static_cast<int>(secs / 60), static_cast<int>(secs % 60));
    const char *ids[5] = {"TEHO", "TEAW", "SCHM", "SCAW", "TIM3"};
    for (int32_t i = 0; i < 5; ++i) send(screen, ids[i], MSG_SETTEXT, FE_WORD(texts[i]));
}

void PMPAUSG_setCommonObjects(FESCREENREC *screen) {
    pm.m_pBackgroundObject = screen ? FEOBJ_findObj(screen, FE_ID("BACK")) : nullptr;
    if (pm.m_pBackgroundObject && gWVWorld.overlay.nPauseMode == 2) send(screen, "BACK", FEMSG_HIDE);
}

void PMPAUSG_cameraUpdate(FESCREENREC *screen) {
    CAM_setCamera(CAM_getCamera(), 0);
    // A zero time step evaluates the re-selected camera without moving time on.
    CAM_update(0.0f);
    // With a null screen the picture is not refreshed here; this flag makes the main screen's next
    // tick call again with its own screen.
    pm.b_updateCamera = 1;
    if (!screen) return;
    // Pause mode 2 is held for just one world update and then set to 1, whatever it was before.
    // The snapshot follows once the update is done.
    WV_setPauseMode(2);
    WV_update();
    WV_setPauseMode(1);
    REPLAY_cameraSnapshot(1);
}

int32_t PMPAUSG_inPause() { return pm.b_inPause; }
void PMPAUSG_checkControllers() {}
void PMPAUSG_setDisconnectedMessage() {}

// Unlisted modes fall back to one common file, so setEmblem always has a name to look up: 6 gives
// "lFRIE.ssh", while 12 gives "lTOUR.ssh".
const char *PMPAUSG_emblemFile(int32_t internalMode) {
    switch (internalMode) {
    case 37:
    case 38: return "l0332.ssh";
    case 1:
    case 2:
    case 6: return "lFRIE.ssh";
    case 10: return "lSEAS.ssh";
    default: return "lTOUR.ssh";
    }
}
