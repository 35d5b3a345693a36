// The pads' controllers: button registration, the per-tick bridge to the
// gesture handlers, and the moment-zoom counter.
#include "cmn/src/ai/pad/aictl.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/ctl/ctl.h"

// Links each simulation pad to the gesture controller with the same number. AICTL_init has to run
// first, since it fills this table and single buttons are cleared through it; one table serves all
// pads because each registers the same ids in the same order. After that AICTL_update passes the
// current button words on, or clears the controller when there is no mode. The rest counts down
// the moment zoom and picks the player an air-ball button acts for.
int32_t gCTLID[8];

namespace {

// Registration order: index i reads the frame's word 6 + i (triangle,
// circle, cross, square, L1, R1, L2, R2).
constexpr int32_t REGISTRATION[8] = {GAMEBUTTON_TRIANGLE, GAMEBUTTON_CIRCLE, GAMEBUTTON_CROSS, GAMEBUTTON_SQUARE,
                                     GAMEBUTTON_L1,       GAMEBUTTON_R1,     GAMEBUTTON_L2,    GAMEBUTTON_R2};

int32_t gMomentZoomExtraTime;

CTL_CONTROLLER *controllerOf(int32_t pad) { return pad >= 0 && pad < CTL_CONTROLLERS ? &gController[pad] : nullptr; }

}  // namespace

void AICTL_init(int32_t pad) {
    // Both sides' shot slots are reset before the pad number is checked, so setting up any single
    // pad, even an invalid one, drops a running power-up on either side.
    AICTL_initSpecialShot(0);
    AICTL_initSpecialShot(1);
    CTL_CONTROLLER *c = controllerOf(pad);
    if (!c) return;
    CTL_initController(c);
    for (int32_t id : REGISTRATION) gCTLID[id] = CTL_registerButton(c, id);
}

void AICTL_update(int32_t mode, PLAYER *player) {
    AIPAD *pad = player ? player->pad : nullptr;
    if (!pad) return;
    if (mode == BUTTONMODE_NONE) {
        AICTL_clearPad(pad->id);
        return;
    }
    CTL_CONTROLLER *c = controllerOf(pad->id);
    if (c) CTL_update(c, MAP_NORMAL, mode, CONTROL_getButtonStates(pad), player, GAMETIME_getFrameTime());
}

void AICTL_clearPad(int32_t pad) {
    if (CTL_CONTROLLER *c = controllerOf(pad)) CTL_clear(c);
}

void AICTL_clearButton(int32_t pad, int32_t id) {
    CTL_CONTROLLER *c = controllerOf(pad);
    // The id is checked before it indexes the table; the controller itself expects the
    // registration index, not the game button id.
    if (c && id >= 0 && id < 8) CTL_clearButton(c, gCTLID[id]);
}

void AICNTRL_resetMomentZoomExtraTime() { gMomentZoomExtraTime = 0; }
int32_t AICNTRL_getMomentZoomExtraTime() { return gMomentZoomExtraTime; }
void AICNTRL_momentZoomExtraTimeTick() {
    if (gMomentZoomExtraTime > 0) --gMomentZoomExtraTime;
}

int32_t AICNTRL_ballFlightHeight() { return Ball.pos[1] > Ball.peakHeight ? Ball.pos[1] : Ball.peakHeight; }

PLAYER *findPlayerInSyncedcontact(PLAYER *player) {
    if (!player) return nullptr;
    TEAM *team = &Team[player->team & 1];
    // A team-mate already in task 55 wins over any distance test. Empty roster slots are skipped.
    for (uint32_t i = 0; i < team->playerCount && i < TEAM_PLAYERS; ++i)
        if (team->roster[i] && team->roster[i]->task == 55) return team->roster[i];
    // Below a flight height of 97 nobody is picked. Above it, the player closest to the landing
    // point is taken, unless he is in task 39.
    if (AICNTRL_ballFlightHeight() < 97) return nullptr;
    PLAYER *closest = player_closest_to(Ball.landingPos, team, 255, nullptr);
    return closest && closest->task != 39 ? closest : nullptr;
}

PLAYER *AIRBALL_selectPlayer(PLAYER *player) {
    if (!player) return nullptr;
    // A player already busy with one of these tasks, or holding the ball, keeps the button for
    // himself. Otherwise he is also the fallback, so the result is null only for a null player.
    if (player->task == 55 || player->task == 41 || player->task == 42 || Ball.possessor == player) return player;
    PLAYER *other = findPlayerInSyncedcontact(player);
    return other ? other : player;
}
