// The pad records: set-up, accessors, angles, pads and players, vibration.
#include "cmn/src/ai/pad/aipad.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipadlog.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/player/playerswitch.h"
#include "cmn/src/ctl/control.h"
#include "cmn/src/ctl/ctl.h"

// Holds the eight pad records and answers questions about them. AIPAD_init must come first, as it
// clears and numbers the records that everything else reads. Direction queries prefer a running
// angle lock over the stick, and report through their return value whether there is a direction at
// all. Pads change players through PLAYER_movepad, and vibration goes out through a replaceable
// callback.
AIPAD AIpads[AIPAD_COUNT];

namespace {

void AIPAD_nullVibrate(int32_t, int32_t, int32_t, int32_t) {}

// Starts as a function that does nothing and never becomes null, so vibration calls need no test.
AIPADVIBRATEFN aiPAD_vibrateController = AIPAD_nullVibrate;

}  // namespace

void AIPAD_setVibrationCallback(AIPADVIBRATEFN callback) {
    if (callback) aiPAD_vibrateController = callback;
}

void AIPAD_init() {
    // Both arrays are wiped before the loop; done later, this would erase the ids and the
    // controller set-up.
    std::memset(AIpads, 0, sizeof AIpads);
    std::memset(gController, 0, sizeof gController);
    AICTL_initSpecialShot(0);
    AICTL_initSpecialShot(1);
    AIPADLOG_reset();
    for (int32_t i = 0; i < AIPAD_COUNT; ++i) {
        AIpads[i].id = i;
        CONTROL_setupController(i);
    }
}

AIPAD *AIPAD_getPad(int32_t n) { return n >= 0 && n < AIPAD_COUNT ? &AIpads[n] : nullptr; }
int32_t AIPAD_getID(const AIPAD *pad) { return pad ? pad->id : 0; }
PLAYER *AIPAD_getPlayer(const AIPAD *pad) { return pad ? pad->player : nullptr; }

void AIPAD_setPlayer(AIPAD *pad, PLAYER *player) {
    // Sets only the pad's end of the link. The player's own pad field is left alone, so the caller
    // has to keep the two in step.
    if (pad) pad->player = player;
}

int32_t AIPAD_getModeIndex(const AIPAD *pad) { return pad ? pad->modeIndex : -1; }

void AIPAD_setModeIndex(AIPAD *pad, int32_t mode) {
    if (pad) pad->modeIndex = mode;
}

int32_t AIPAD_getMagnitude(const AIPAD *pad) { return pad ? pad->magnitude : 0; }

const AIPADFRAME *AIPAD_getFrame(const AIPAD *pad) { return pad ? &pad->frames[pad->current & 1] : nullptr; }

void AIPAD_clear(AIPAD *pad) {
    if (pad) AICTL_clearPad(pad->id);
}

int32_t AIPAD_getAngleNoLock(const AIPAD *pad, int32_t *angle) {
    // Magnitude 0 means an idle stick. Angle 0 is also a real direction, so callers must go by the
    // return value.
    if (pad && pad->magnitude != 0) {
        *angle = pad->angle;
        return 1;
    }
    *angle = 0;
    return 0;
}

int32_t AIPAD_getAngle(AIPAD *pad, int32_t *angle) {
    if (pad && pad->lockEnd != 0) {
        // While the lock runs it gives a direction even if the stick is idle. Locked at tick 100
        // for 10 ticks, it holds through tick 109; the first query from tick 110 on clears it and
        // reads the stick.
        if (GAMETIME_getTimer() < pad->lockEnd) {
            *angle = pad->lockedAngle;
            return 1;
        }
        pad->lockEnd = 0;
    }
    return AIPAD_getAngleNoLock(pad, angle);
}

void AIPAD_lockAngle(AIPAD *pad, int32_t angle, int32_t ticks) {
    if (!pad) return;
    pad->lockEnd = GAMETIME_getTimer() + ticks;
    pad->lockedAngle = angle;
}

void AIPAD_unlockAngle(AIPAD *pad) {
    if (pad) pad->lockEnd = 0;
}

int32_t AIPAD_getUncompensatedAngle(const AIPAD *pad, int32_t *angle) {
    if (pad && pad->magnitude != 0) {
        *angle = pad->uncompensatedAngle;
        return 1;
    }
    *angle = 0;
    return 0;
}

// The fraction is cut off towards zero. Unlike the other angle queries, this one cannot tell the
// caller that the stick is idle.
int32_t AIPAD_getDigitalAngle(const AIPAD *pad) { return pad ? static_cast<int32_t>(pad->digitalAngle) : 0; }

AIPAD *AIPAD_getNthPad(int32_t n, int32_t team) {
    if (team != 0 && team != 1) return nullptr;
    const int32_t h = Team[team].humanCount;
    if (h <= 0) return nullptr;
    // The remainder of a negative n is negative and is brought back into range: with 2 humans, n =
    // -1 gives pad 1, and n = 5 also gives pad 1. The check above keeps the division from a zero
    // count.
    int32_t wanted = n % h;
    if (wanted < 0) wanted += h;
    for (AIPAD &pad : AIpads) {
        if (!pad.player || pad.player->team != team) continue;
        if (wanted-- == 0) return &pad;
    }
    return nullptr;
}

void AIPAD_moveNthPadToPlayer(int32_t n, PLAYER *player) {
    if (!player) return;
    AIPAD *pad = AIPAD_getNthPad(n, player->team);
    // AIPAD_getNthPad returns only pads that have a player, so there is one to move from.
    if (pad && pad != player->pad) PLAYER_movepad(pad->player, player, 0);
}

void AIPAD_assignPads() {
    for (AIPAD &pad : AIpads) {
        PLAYER *from = pad.player;
        if (!from) continue;
        // Pads are handled one after another, so each search runs after the earlier pads have
        // moved. A pad whose player is already the best choice, or for whom none is found, stays
        // put.
        PLAYER *to = TEAM_non_other_human_closest_to(Ball.pos, &Team[from->team & 1], from->role, 0);
        if (to && to != from) PLAYER_movepad(from, to, 0);
    }
}

void AIPAD_vibrate(AIPAD *pad, int32_t strength, int32_t angle, int32_t time) {
    // A full circle is 1024, so 256 is a quarter turn: an angle of 400 becomes 656 and folds to
    // -368.
    if (pad) aiPAD_vibrateController(pad->id, strength, AIPAD_fold(angle + 256), time);
}

void AIPAD_vibrateAll(int32_t strength, int32_t angle, int32_t time) {
    for (AIPAD &pad : AIpads)
        if (pad.player) PLAYER_vibrate(pad.player, strength, angle, time);
}
