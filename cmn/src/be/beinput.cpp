// Match input; see beinput.h.
#include "cmn/src/be/beinput.h"

#include <cstring>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/arch/platformhooks.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bestate.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/input/inputsys.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "core/calllog.h"
#include "core/thread.h"

// Runs the match's input step: it polls the platform, ends attract play on activity or timeout,
// and turns hot keys into skip events or passes them on. Each hot key fills one shared record,
// which the skip checks then read for the pressing controller and its first byte. A separate flag,
// set through an event, lets more keys skip. BEINPUT_init subscribes that event, and
// BEINPUT_resetAttractMode must set the timer and controller mask before attract play is watched.
int32_t bReturnToPauseMenu;

namespace {

enum { GAMETIME_PROTECTED = 0x8, ATTRACT_SECONDS = 60 };

BEINPUTHOTKEY hotkey;
int32_t skipAllowed;
uint32_t tick;
uint8_t prevState;

int32_t attractPlay() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()) == PLAYMODE_ATTRACT; }

// Bit c stands for device c, so devices 0 and 2 give 0x05.
uint8_t activeMask() {
    uint8_t mask = 0;
    for (int32_t c = 0; c < INPUTDEV_MAXDEVICES; ++c)
        if (INPUTDEV_isDeviceActive(c)) mask |= static_cast<uint8_t>(1u << c);
    return mask;
}

void sendSkip() { EVENTMGR_sendEvent(EV_SKIP, nullptr); }

// The pressing controller's side decides: home and away read their skip
// permission, any other side may skip.
int32_t checkSideSkip() {
    const int32_t side = INPUTSEL_padHardwareIndexToPadSide(hotkey.controller);
    const int32_t value = side == 0 || side == 1 ? Game.skipAllowed[side] : 1;
    if (value) sendSkip();
    return value;
}

void processHotkeys() {
    if (INPUTSYS_message(12, 0, 0) && BEMENU_currentMenu() == 0) SYSINPUT_processLocalHotkey();
    const int32_t key =
        INPUTSYS_message(13, &hotkey, 0);
    if (key == 0 || BE_inPauseState()) return;
    // A key that skipped nothing falls through to the global hot keys.
    if (!beinput_processInterrupt(key)) SYSINPUT_processGlobalHotkey();
}

}  // namespace

int32_t beinput_processInterrupt(int32_t key) {
    if (BEMENU_currentMenu() != 0) return 0;
    if (REPLAY_playbackActive()) {
        if (Game.state == GAMESTATE_GOAL) return checkSideSkip();
        sendSkip();
        return 1;
    }
    // Key 1 passes without permission. Others need a driving script, the skip flag, or an active
    // primary choreography with a key from 2 to 13; under choreography alone, 5 passes and 14 does
    // not.
    if (key != 1 && ScriptControl.state != SCRIPT_STATE_DRIVING && !skipAllowed &&
        !(CHOREO_PrimaryActive() && key >= 2 && key <= 13))
        return 0;
    if (Game.state == GAMESTATE_GOAL) {
        if (!checkSideSkip()) return 0;
        // The permission is spent by one goal skip; it takes a new event to set it again.
        skipAllowed = 0;
        return 1;
    }
    if ((GameTime.flags & GAMETIME_PROTECTED) && hotkey.first != 0) return 0;
    sendSkip();
    return 1;
}

int32_t BEINPUT_updateSynched() {
    CALLLOG_add("BEINPUT_updateSynched");
    if (SYSINPUT_output() == 0) return 0;
    if (attractPlay()) {
        const uint32_t limit = static_cast<uint32_t>(TIMERhz) * ATTRACT_SECONDS;
        // The unsigned difference stays right when the timer wraps. At 100 ticks a second the
        // limit is 6000, and play ends once more than that has passed.
        if (INPUTDEV_getAnybutton() || static_cast<uint32_t>(TIMER_gettick()) - tick > limit ||
            BEINPUT_checkForControllerInsertion()) {
            BE_setExitState(BEEXIT_MATCHOVER);
            return 0;
        }
    }
    processHotkeys();
    return 1;
}

void BEINPUT_setHotKeyControlMachine() {
    CALLLOG_add("BEINPUT_setHotKeyControlMachine");
    INPUTSYS_message(9, 0, hotkey.first);
}

int32_t BEINPUT_buttonSkipCallback(int32_t, void *payload) {
    // Copies exactly the 4 bytes declared at registration; an event without payload leaves the
    // flag as it was.
    if (payload) std::memcpy(&skipAllowed, payload, sizeof skipAllowed);
    return 0;
}

void BEINPUT_updateAIControllers() { INPUTSEL_setupAIPad(1); }

void BEINPUT_reset() { skipAllowed = 0; }

void BEINPUT_init() {
    CALLLOG_add("BEINPUT_init");
    hotkey = BEINPUTHOTKEY{};
    skipAllowed = 0;
    if (!attractPlay()) {
        BEINPUT_updateAIControllers();
        INPUTSYS_message(6, 0, 2);
    }
    EVENTMGR_registerEvent(EV_ALLOW_BUTTON_SKIP, 4, BEINPUT_buttonSkipCallback);
    BEINPUT_reset();
    bReturnToPauseMenu = 0;
}

void BEINPUT_purge() { CALLLOG_add("BEINPUT_purge"); }

void BEINPUT_resetAttractMode() {
    CALLLOG_add("BEINPUT_resetAttractMode");
    tick = static_cast<uint32_t>(TIMER_gettick());
    prevState = activeMask();
}

int32_t BEINPUT_anyControllerConnected() { return activeMask() != 0 ? 1 : 0; }

int32_t BEINPUT_checkForControllerInsertion() {
    const uint8_t now = activeMask();
    const int32_t inserted = (now & ~prevState) != 0;
    // Updating the mask makes each insertion count once. Going from 0x01 to 0x03 reports 1, and a
    // repeat call reports 0; an unplugged pad is dropped from the mask, so plugging it back in
    // counts again.
    prevState = now;
    return inserted;
}
