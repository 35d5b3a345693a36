// The controller watch of a match; see sysinput.h.
#include "ps2/src/sys/sysinput.h"

#include <cstring>

#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beinput.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/fescrn/feflow.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/options/options.h"
#include "ps2/src/sys/sysdevice.h"

// Set when a missing controller raises the pause event; while it is set, SYSINPUT_output counts
// towards the next repeat.
int32_t waitingForPauseMenu;

namespace {

int32_t lastConnected;
int32_t timeWaitingForPause;

// 1 while a screen that needs a side's controller is up.
int32_t onControllerScreen() {
    static const char *const screens[] = {"pmform", "pmsubs", "pmkick", "pmstrat"};
    const FESCREEN *screen = FESCREEN_getActiveScreen();
    if (!screen) return 0;
    for (const char *name : screens)
        if (!std::strcmp(screen->name, name)) return 1;
    return 0;
}

}  // namespace

int32_t SYSINPUT_output() {
    // Pads are not counted during side selection, so a change made there shows up at the first
    // check afterwards.
    if (gInSideSelect) {
        INPUTSYS_message(3, 0, 0);
        return 1;
    }
    int32_t n = 0;
    int32_t sideMissing = 0;
    for (int32_t pad = 0; pad < SYSDEVICE_PADS; ++pad) {
        if (SYSDEVICE_isDeviceConnected(pad))
            ++n;
        else if (INPUTSEL_padHardwareIndexToPadSide(pad) != 2)
            sideMissing = 1;
    }
    int32_t missing = sideMissing;
    // A change either way counts, 2 to 1 as well as 1 to 2. The first check has no earlier count
    // to compare with, so it is exempt.
    if (n != lastConnected && !bFirstTimeCheck) missing = 1;
    lastConnected = n;
    bFirstTimeCheck = 0;

    if (bReturnToPauseMenu && !BE_inPauseState()) {
        EVENTMGR_sendEvent(SYSINPUT_PAUSEEVENT, nullptr);
        bReturnToPauseMenu = 0;
        return 0;
    }
    // The 31st call sends the event and starts the count again. This comes before the test for a
    // missing pad, so repeats go on even if the controller is back.
    if (waitingForPauseMenu && ++timeWaitingForPause >= SYSINPUT_REPEAT) {
        timeWaitingForPause = 0;
        EVENTMGR_sendEvent(SYSINPUT_PAUSEEVENT, nullptr);
        return 0;
    }
    if (!missing || OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) == 1) {
        INPUTSYS_message(3, 0, 0);
        return 1;
    }
    BEMENU_signalPadDisconnect();
    // The event is already out and its repeats are timed above, so none is sent here.
    if (waitingForPauseMenu) {
        INPUTSYS_message(3, 0, 0);
        return 1;
    }
    if (!BE_inPauseState()) {
        waitingForPauseMenu = 1;
        timeWaitingForPause = 0;
        EVENTMGR_sendEvent(SYSINPUT_PAUSEEVENT, nullptr);
        return 0;
    }
    // The menu is closing but the pause state still holds. The request is remembered, and a later
    // call sends the event once that state has ended.
    if (BEMENU_exitingMenu() == 1)
        bReturnToPauseMenu = 1;
    else if (sideMissing && onControllerScreen())
        FEMESSAGE_sendMessage(0, SYSINPUT_BACKMSG, nullptr, 0);
    INPUTSYS_message(3, 0, 0);
    return 1;
}

void SYSINPUT_testControllerReset() {
    INPUTSYS_message(6, 0, 1);
    INPUTSEL_initControllers();
    INPUTSYS_message(6, 0, 0);
}

void SYSINPUT_reset() {
    lastConnected = 0;
    waitingForPauseMenu = 0;
    timeWaitingForPause = 0;
}

void SYSINPUT_exit() {}
void SYSINPUT_processLocalHotkey() {}
void SYSINPUT_processGlobalHotkey() {}
