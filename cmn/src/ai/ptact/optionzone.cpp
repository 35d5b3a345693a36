// Pitch zones seen from a player's side (see optionzone.h).
#include "cmn/src/ai/ptact/optionzone.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"

// Places a z coordinate or a player in the pitch zones of his own side. A side with end 0 attacks
// toward +z and the zones mirror for the other, read afresh from side->end on each call.
int32_t OPTION_attackSign(const PLAYER *player) { return player->side->end == 0 ? 1 : -1; }

// Halfway itself, z 0, belongs to the side with end 1.
int32_t OPTION_inOwnHalf(const PLAYER *player, int32_t z) { return (z >= 0) == (player->side->end == 1) ? 1 : 0; }

// The comparison is strict, so a point on the third line is outside.
int32_t OPTION_inAttackingThird(const PLAYER *player, int32_t z) {
    return player->side->end == 0 ? z > Field.thirdLineZ[1] : z < Field.thirdLineZ[0];
}

int32_t OPTION_inDefensiveThird(const PLAYER *player, int32_t z) {
    return player->side->end == 0 ? z < Field.thirdLineZ[0] : z > Field.thirdLineZ[1];
}

const int32_t *OPTION_refPoint(const PLAYER *player) {
    return player->task == TASK_DRIBBLE ? DRIBBLE_getNextTouchCoord(const_cast<PLAYER *>(player)) : PLAYER_position(player);
}

uint32_t OPTION_count(const TEAM *team) { return team->playerCount < TEAM_PLAYERS ? team->playerCount : uint32_t{TEAM_PLAYERS}; }

// With o 500, z 600 is beyond but 500 and -600 are not. A line at 0 has no sign to match, so
// nothing is beyond it.
int32_t OPTION_beyondLine(int32_t o, int32_t z) {
    return std::abs(o) < std::abs(z) && OPTION_sign(z) == OPTION_sign(o) ? 1 : 0;
}

int32_t OPTION_sign(int32_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }
