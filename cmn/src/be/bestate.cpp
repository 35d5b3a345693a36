/*
 * Requests for menus, automatic replays and leaving them wait in a small queue that
 * be_updateSynched drains first in each update. A drain that changes the state ends that update;
 * otherwise the choreography runs and the state decides whether the match, a menu or only the
 * camera advances. The side effects of a change, such as pausing the simulation and the audio,
 * happen during the drain, so they come before the new state is stored. The exit state does not go
 * through the queue: BE_setExitState writes it at once.
 */
#include "cmn/src/be/bestate.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/audio/audsys.h"
#include "cmn/src/be/beevents.h"
#include "cmn/src/be/beinput.h"
#include "cmn/src/be/bemenu.h"
#include "cmn/src/be/bepopup.h"
#include "cmn/src/be/berep.h"
#include "cmn/src/be/besim.h"
#include "cmn/src/be/betime.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/rm/rmtrans.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvevent.h"
#include "core/calllog.h"

BESTATE be;
int32_t bFirstTimeCheck;

void BESLE_init(float scale) { CALLLOG_add("BESLE_init(%.1f)", static_cast<double>(scale)); }

int32_t BE_pauseMenuDisabled() {
    if (VAR_getInt("DISABLE_PAUSE_MENU")) return 1;
    return VAR_getInt("DEMO_MODE") && !BEINPUT_anyControllerConnected() ? 1 : 0;
}

namespace {
enum { GAMEMODE_SEASON = 4 };

// Opens a menu, or (with the pause menu disabled) reports it closed at once.
// wasPaused and lastMenu belong to the whole drain.
int32_t openMenu(const BEEVENT &ev, bool wasPaused, int32_t &lastMenu) {
    // The closed event is still sent, so whoever waits for the menu to close gets its answer
    // although none opened.
    if (BE_pauseMenuDisabled()) {
        EVENTMGR_sendEvent(EV_MENU_CLOSED, nullptr);
        return BESTATE_NORMAL;
    }
    int32_t next = BESTATE_PAUSEMENU;
    if (ev.first != BEMENU_ID_NOPAUSE) BESIM_pause();
    if (ev.first == BEMENU_ID_REPLAY) {
        BESIM_pause();
        next = BESTATE_REPLAYMENU;
        BEREP_begin();
    }
    if (!wasPaused) {
        AUDOOP_stop();
        AUDSYS_pause();
        BEINPUT_setHotKeyControlMachine();
    }
    // Once the tie menu has been opened, later requests in the same drain do not replace it on the
    // screen.
    if (lastMenu != BEMENU_ID_TIE) {
        lastMenu = ev.first;
        BEMENU_gotoMenu(ev.first, ev.second);
    }
    return next;
}

// Leaves a menu or replay; the side effects follow the state before the drain.
void leave(int32_t old) {
    if (old == BESTATE_AUTOREPLAY) {
        BESIM_resume();
    } else if (old == BESTATE_PAUSEMENU) {
        // The current menu has to be asked before BEMENU_exit below. GAME_resetAIMode comes ahead
        // of the final resume, which reads the update frequency again.
        if (BEMENU_currentMenu() == BEMENU_ID_REPLAY) {
            BEREP_end();
            BESIM_resume();
        }
        AUDSYS_resume();
        EVENTMGR_sendEvent(EV_MENU_CLOSED, nullptr);
        GAME_resetAIMode(0);
        BESIM_resume();
        BEMENU_exit();
    }
}
}  // namespace

BEEVENT *be_postEvent(int32_t type, int32_t first, int32_t second) {
    if (be.count >= BESTATE_MAXEVENTS) return nullptr;
    // The returned pointer is into the queue itself, so it is good only until the next drain or
    // withdrawal; after that the slot may hold another request.
    BEEVENT *ev = &be.events[be.count++];
    ev->type = type;
    ev->first = first;
    ev->second = second;
    return ev;
}

void BE_postEvent(int32_t type) { be_postEvent(type, 0, 0); }

int32_t be_withdrawEvents(int32_t type) {
    const int32_t count = be.count < 0 ? 0 : be.count > BESTATE_MAXEVENTS ? BESTATE_MAXEVENTS : be.count;
    // Compacts in place: kept never passes i, so no unread event is overwritten. Withdrawing type
    // 2 from types 2, 3, 2 leaves 3 and returns 2.
    int32_t kept = 0;
    for (int32_t i = 0; i < count; ++i)
        if (be.events[i].type != type) be.events[kept++] = be.events[i];
    be.count = kept;
    return count - kept;
}

void BE_gotoMenu(int32_t menu, int32_t parameter) { be_postEvent(BEEVENT_GOTOMENU, menu, parameter); }

void BE_setExitState(int32_t exit) {
    be.exit = exit;
    // openMenu may have paused the audio, and the restart path of BESIM_startGame does not call
    // AUDSYS_resume.
    if (exit == BEEXIT_RESTART) AUDSYS_resume();
}

int32_t be_updateState() {
    const int32_t old = be.state;
    int32_t next = old;
    if (be.count <= 0) {
        be.count = 0;
        return 0;
    }
    const bool wasPaused = old == BESTATE_PAUSEMENU || old == BESTATE_REPLAYMENU;
    int32_t lastMenu = 0;
    const int32_t count = be.count > BESTATE_MAXEVENTS ? BESTATE_MAXEVENTS : be.count;
    // Events are handled in posting order and the last one that sets a state wins. be.state keeps
    // its old value meanwhile, and since the count is fixed here and cleared afterwards, a request
    // posted by a handler would be dropped.
    for (int32_t i = 0; i < count; ++i) {
        const BEEVENT &ev = be.events[i];
        switch (ev.type) {
        case BEEVENT_AUTOREPLAY:
            next = BESTATE_AUTOREPLAY;
            BESIM_pause();
            break;
        case BEEVENT_GOTOMENU: next = openMenu(ev, wasPaused, lastMenu); break;
        case BEEVENT_LEAVE:
            next = BESTATE_NORMAL;
            leave(old);
            break;
        default: break;
        }
    }
    be.count = 0;
    be.state = next;
    return next != old;
}

void be_startGame(int32_t restart) {
    BESIM_startGame(restart);
    if (OPTIONS_getInternalGameMode(OPTIONS_getCurrActiveOptions()) == GAMEMODE_SEASON) {
        // Only queued here; the menu opens at the next be_updateState.
        be_postEvent(BEEVENT_GOTOMENU, 2, 1);
        WV_setState(1, 0);
    }
    if (!restart) bFirstTimeCheck = 1;
    if (!VAR_getInt("DEMO_MODE")) VAR_setInt("START_WITH_SIDE_SELECT", 0);
}

int32_t be_updateSynched(int32_t remaining) {
    const int32_t t = BETIME_getTicksPerSynchUpdate() << 16;
    // SKUBE_preUpdate counts remaining down, so this is 0 for the last synch tick of a render
    // frame.
    gReplay_updatePose = remaining > 0;
    BEINPUT_updateSynched();
    if (be_updateState()) return 0;
    // Sampled before CHOREO_update so that the automatic replay case can tell a replay ending in
    // this very update from one that ended earlier.
    const int32_t replayHeld = CHOREO_replayHoldsMatch();
    CHOREO_update(t >> 16);
    RMTRANS_update(t >> 16);
    // One tick gives 65536 / 60, about 1092.27: a sixtieth of a second on the 16.16 scale.
    const float cameraStep = static_cast<float>(t) / 60.0f;
    switch (be.state) {
    case BESTATE_NORMAL:
        // A replay the choreography has just started holds the match from
        // this update on (the replay state follows at the next drain).
        if (CHOREO_replayHoldsMatch()) CAM_update(cameraStep);
        else BESIM_updateSynchedInterpolate(t);
        BESLE_update();
        BEPOPUP_update();
        break;
    // Neither the match nor the camera is advanced here, so the picture stands still behind the
    // menu.
    case BESTATE_PAUSEMENU: BEMENU_updateSynched(t); break;
    case BESTATE_REPLAYMENU:
        BEMENU_updateSynched(t);
        BEREP_updateSynched(t);
        CAM_update(cameraStep);
        BESLE_update();
        break;
    case BESTATE_AUTOREPLAY:
        if (replayHeld && !CHOREO_replayHoldsMatch()) {
            // The replay ended in this update: the match takes the tick it
            // waited with now, as it would have taken it without the replay.
            BESIM_resume();
            BESIM_updateSynchedInterpolate(t);
        } else {
            CAM_update(cameraStep);
        }
        BESLE_update();
        BEPOPUP_update();
        break;
    default: break;
    }
    BEWORLDTIME_updateSynched(t);
    WVEVENT_updateSynched();
    return 1;
}

int32_t BE_inNormalGameplayState() { return be.state == BESTATE_NORMAL; }
int32_t BE_inPauseState() { return be.state == BESTATE_PAUSEMENU || be.state == BESTATE_REPLAYMENU; }
int32_t BE_inPauseMenuState() { return be.state == BESTATE_PAUSEMENU; }
// The replay menu counts as both a pause and a replay state, the automatic replay only as a
// replay.
int32_t BE_inReplayState() { return be.state == BESTATE_REPLAYMENU || be.state == BESTATE_AUTOREPLAY; }
int32_t BE_inAutoReplayState() { return be.state == BESTATE_AUTOREPLAY; }
int32_t BE_isGameExited() { return be.exit > 0; }
// Any exit value but BEEXIT_OVER gives 1, BEEXIT_RUNNING included, so BE_isGameExited is needed to
// tell a match still running.
int32_t BE_didUserQuit() { return be.exit != BEEXIT_OVER; }
int32_t BE_ballInPlay() { return Game.state == GAMESTATE_INPLAY; }
int32_t BE_goalScored() { return Game.state == GAMESTATE_GOAL; }
