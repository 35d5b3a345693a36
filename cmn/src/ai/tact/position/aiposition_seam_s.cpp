// SEAM: stands in until the team positioning module provides it (see
// aiposition_seam_s.h).
#include "cmn/src/ai/tact/position/aiposition_seam_s.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/player/playerrules.h"
#include "cmn/src/ai/tact/formzone.h"

namespace {
// Gives null for a team other than 0 or 1 or a slot outside the roster, so callers test the result
// before they read the player.
PLAYER *at(int32_t team, int32_t slot) {
    if (team < 0 || team > 1 || slot < 0 || slot >= TEAM_PLAYERS) return nullptr;
    return Team[team].roster[slot];
}
}  // namespace

void AIPOSITION_GetCurrentTargetExternal(int32_t team, int32_t slot, int32_t *out) {
    // Cleared first, so that an early return below still leaves the caller a defined point, the
    // origin.
    out[0] = out[1] = out[2] = 0;
    PLAYER *p = at(team, slot);
    // formationSlot indexes g_formationPositions on the next line, so a player whose slot is out
    // of range keeps the zero target.
    if (!p || p->formationSlot < 0 || p->formationSlot >= FORMATION_SLOTS) return;
    PLAYER_keepOnside_noProf(p, g_formationPositions[team][p->formationSlot], out);
}

void AIPOSITION_GetCurrentFacingExternal(int32_t, int32_t, int32_t *out) {
    out[0] = Ball.pos[0], out[1] = Ball.pos[1], out[2] = Ball.pos[2];
}

int32_t AIPOSITION_GetCurrentSpeedExternal(int32_t team, int32_t slot) {
    const PLAYER *p = at(team, slot);
    // An absent player, or one without an actor, gets speed 0.
    return p && p->actor ? _ACTOR_getMaxNormSpeed__X(p->actor) : 0;
}

int32_t AIPOSITION_GetCurrentShouldTackle(int32_t, int32_t) { return 0; }
int32_t AIPOSITION_GetCurrentShouldSpecialTurn(int32_t, int32_t) { return 0; }
