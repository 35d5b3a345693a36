// SEAM: stands in until the dribbling module provides it (see dribble_seam_h.h).
#include "cmn/src/ai/ptask/attack/dribble_seam_h.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/arch/calllog.h"

namespace {
// Answers dribbling queries from the player's position, his actor's facing and the game clock,
// tallying each call under his index in MEM_Players, so the player must be an element of that
// array.
int indexOf(const PLAYER *p) { return static_cast<int>(p - MEM_Players); }
}  // namespace

const int32_t *DRIBBLE_getNextTouchCoord(const PLAYER *player) {
    CALLLOG_tally("DRIBBLE_getNextTouchCoord(%d)", indexOf(player));
    return PLAYER_position(player);
}

int32_t DRIBBLE_getNextTouchTime(const PLAYER *player) {
    CALLLOG_tally("DRIBBLE_getNextTouchTime(%d)", indexOf(player));
    // A caller that subtracts the current time gets 0 ticks to wait.
    return GAMETIME_getTimer();
}

int32_t DRIBBLE_getSprint(const PLAYER *player) {
    CALLLOG_tally("DRIBBLE_getSprint(%d)", indexOf(player));
    return 0;
}

int32_t DRIBBLE_getDribbleAngle(const PLAYER *player) {
    CALLLOG_tally("DRIBBLE_getDribbleAngle(%d)", indexOf(player));
    // Without an actor the angle is 0.
    return player->actor ? player->actor->facing : 0;
}
