// Match menus; see bemenu.h.
#include "cmn/src/be/bemenu.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/beinput.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/chore/chorerules.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/fescrn/tmmenu.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/pauseMenus/pmcoach.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "core/calllog.h"

BEMENU bemenu;

namespace {

enum {
    FEMSG_SCREEN = 10006,
    FEMSG_CLOSE = 10008,
    FEMSG_MODE = 10010,
    SIDE_NONE = 2,
};

// Clearing exiting cancels a close still in progress, so BEMENU_updateSynched does not treat the
// new screen as one that is going away.
void openScreen(int32_t n) {
    FEMESSAGE_sendMessage(0, FEMSG_SCREEN, nullptr, n);
    bemenu.exiting = 0;
}

// Active controllers not on the coach owner's side get message 30. Of those on that side, only the
// first found is given side control.
void openCoachMenu() {
    int32_t given = 0;
    for (int32_t c = 0; c < INPUTDEV_MAXDEVICES; ++c) {
        if (!INPUTDEV_isDeviceActive(c)) continue;
        if (INPUTSEL_padHardwareIndexToPadSide(c) != gCurCoachOwner) INPUTSYS_message(30, 0, c);
        else if (!given) TMMENU_setSideControl(c), given = 1;
    }
    // Indexed by sub-screen, and the last two are not in ascending order: 2 opens 106 and 3 opens
    // 105. A result outside 0 to 3 opens no screen.
    static const int32_t screens[4] = {103, 104, 106, 105};
    const int32_t sub = pmcoach_whichSubScreen(gCurCoachOwner);
    if (sub >= 0 && sub < 4) openScreen(screens[sub]);
}

}  // namespace

// The steps before the switch prepare for an open menu: play paused, screens shifted by -16, input
// message 6 sent. They run for menu 0 as well, and its case then reverses them.
void BEMENU_gotoMenu(int32_t menu, int32_t flag) {
    CALLLOG_add("BEMENU_gotoMenu(%d,%d)", menu, flag);
    bemenu.current = menu;
    bemenu.hotkeyScreen = flag;
    WV_setPauseMode(2);
    FER_setScreenOffset(0.0f, -16.0f);
    // Opening a menu drops an exit state left over from before. Menu 0 keeps it, since
    // BEMENU_updateSynched applies it once the screens have closed.
    if (menu != 0) bemenu.exitState = 0;
    INPUTSYS_message(6, 0, 0);
    switch (menu) {
    case 0:
        FER_setScreenOffset(0.0f, 0.0f);
        INPUTSYS_message(6, 0, 2);
        INPUTSYS_message(8, 0, 0);
        FEMESSAGE_sendMessage(0, FEMSG_CLOSE, nullptr, 0);
        WV_setPauseMode(0);
        // current is already 0 here, so this flag is what keeps BEMENU_updateSynched working until
        // the last screen is gone.
        bemenu.exiting = 1;
        break;
    case 1:
        SYSVIBRATE_cancelAll();
        // Once the match is over the same menu id opens the post-match screen 101 instead of the
        // pause screen 94.
        if (GameTime.flags & GAMETIME_MATCHOVER) {
            INPUTSYS_message(8, 0, 0);
            openScreen(101);
        } else {
            openScreen(94);
        }
        break;
    case 7: openScreen(98); break;
    case 11:
        INPUTSYS_message(8, 0, 0);
        openScreen(102);
        break;
    case 16: openScreen(95); break;
    case 17: {
        const int32_t controller = FEENGINE_getLastControllerPressed();
        // A controller that belongs to neither side cannot manage a team, so no mode is opened for
        // it.
        if (INPUTSEL_padHardwareIndexToPadSide(controller) == SIDE_NONE) break;
        TMMENU_setSideControl(controller);
        FEMESSAGE_sendMessage(0, FEMSG_MODE, "teamManagementInGame", 0);
        bemenu.exiting = 0;
        break;
    }
    case 18: openScreen(107); break;
    case 21: openCoachMenu(); break;
    case 23: openScreen(83); break;
    case 24: openScreen(44); break;
    case 25: openScreen(81); break;
    case 26: openScreen(84); break;
    default: break;
    }
}

void BEMENU_exit() {
    CALLLOG_add("BEMENU_exit");
    WV_setPauseMode(0);
    INPUTSYS_message(6, 0, 2);
    BEMENU_gotoMenu(0, 0);
    // Cleared last, so that presses made in the menu do not carry over into play.
    INPUTSYS_clearInput();
}

int32_t BEMENU_currentMenu() { return bemenu.current; }
int32_t BEMENU_isHotkeyScreen() { return bemenu.hotkeyScreen; }

void BEMENU_updateSynched(int32_t ticks) {
    CALLLOG_add("BEMENU_updateSynched(%d)", ticks);
    if (bemenu.current == 0 && !bemenu.exiting) return;
    // A close is complete only when no screen is active. Until then each call falls through to
    // FEENGINE_process, which lets the screens finish closing.
    if (bemenu.exiting && !FESCREEN_getActiveScreen()) {
        if (bemenu.exitState) {
            BE_setExitState(bemenu.exitState);
            bemenu.exitState = 0;
        }
        bemenu.exiting = 0;
        bemenu.returnedFromPause = 1;
        // A controller lost during the menu is dealt with only now: the pads are tested again, the
        // AI controllers are updated to match, and the flag is cleared.
        if (bemenu.padDisconnect == 1) {
            SYSINPUT_testControllerReset();
            BEINPUT_updateAIControllers();
            bemenu.padDisconnect = 0;
        }
        BE_postEvent(BEEVENT_LEAVE);
        return;
    }
    FEENGINE_process();
}

int32_t BEMENU_pauseStartCB(int32_t id, void *) {
    // A soak run has nobody to work a menu, so a raised menu restarts the match instead.
    if (VAR_getInt("SUPER_SOAK")) {
        BE_setExitState(BEEXIT_RESTART);
        return 0;
    }
    if (id == EV_RAISE_SIDE_SELECT_MENU) BE_gotoMenu(16, 1);
    else if (id == EV_RAISE_MATCH_STATS) BE_gotoMenu(7, 1);
    else if (id == EV_RAISE_PAUSE_MENU) {
        if ((Game.state == GAMESTATE_DECIDED || Game.state == GAMESTATE_WON) &&
            VAR_getInt("DEMO_MODE") && BE_pauseMenuDisabled())
            BE_setExitState(BEEXIT_RESTART);
        BE_gotoMenu(1, 0);
    }
    return 0;
}

int32_t BEMENU_tieMenuStartCB(int32_t, void *) {
    if (VAR_getInt("SUPER_SOAK")) {
        // With no one to choose, the tie is settled as a draw and the match marked over. The event
        // is the one BEMENU_updateSynched posts when a menu has closed.
        Game.state = GAMESTATE_DRAWN;
        GameTime.flags |= GAMETIME_MATCHOVER;
        BE_postEvent(BEEVENT_LEAVE);
        return 0;
    }
    BE_gotoMenu(BEMENU_ID_TIE, 1);
    return 0;
}

void BEMENU_fullTime(int32_t exit) {
    CALLLOG_add("BEMENU_fullTime(%d)", static_cast<int>(exit));
    if (BE_isGameExited()) return;
    if (CHOREO_isPresenting() && !BE_pauseMenuDisabled()) return;
    BE_setExitState(exit);
}

void BEMENU_init() {
    CALLLOG_add("BEMENU_init");
    bemenu = BEMENU{};
    // Three events share this callback, which tells them apart by the id it receives.
    EVENTMGR_registerEvent(EV_RAISE_PAUSE_MENU, 0, BEMENU_pauseStartCB);
    EVENTMGR_registerEvent(EV_RAISE_SIDE_SELECT_MENU, 0, BEMENU_pauseStartCB);
    EVENTMGR_registerEvent(EV_RAISE_MATCH_STATS, 0, BEMENU_pauseStartCB);
    EVENTMGR_registerEvent(EV_RAISE_TIE_MENU, 0, BEMENU_tieMenuStartCB);
    EVENTMGR_registerEvent(EV_PERIOD_START, 0, pmcoach_eventHandler);
    EVENTMGR_registerEvent(EV_RAISE_COACH_MENU, 0, pmcoach_eventHandler);
    EVENTMGR_registerEvent(EV_RESTART_TAKEN, 0, pmcoach_eventHandler);
}

void BEMENU_purge() {}

// Only stores the state; it takes effect when the menu has closed. Set it after opening a menu,
// because BEMENU_gotoMenu clears it for any id but 0.
void BEMENU_setExitState(int32_t exit) { bemenu.exitState = exit; }
void BEMENU_signalPadDisconnect() { bemenu.padDisconnect = 1; }
int32_t BEMENU_isPadDisconnect() { return bemenu.padDisconnect; }
int32_t BEMENU_exitingMenu() { return bemenu.exiting; }
void BEMENU_setReturnedFromPause(int32_t value) { bemenu.returnedFromPause = static_cast<int8_t>(value); }
int32_t BEMENU_isReturnedFromPause() { return bemenu.returnedFromPause; }
