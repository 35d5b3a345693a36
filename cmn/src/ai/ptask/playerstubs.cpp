// Stands in for the player-control queries the rules use until they are
// built (see ptask.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/arch/calllog.h"

namespace {
int32_t indexOf(const PLAYER *p) { return p ? static_cast<int32_t>(p - MEM_Players) : -1; }
}  // namespace

int32_t PLAYER_getDistOffside(const PLAYER *player) {
    if (!player || !player->side || !player->side->opponent) return 0;
    const PLAYER *last = player->side->opponent->lastMan;
    const int32_t z = PLAYER_position(player)[2];
    // His own half: his goal's end (1 at +z) on the same side as he stands.
    if (player->side->end == (z >= 0 ? 1 : 0)) return 0;
    const int32_t beyond = z - (last ? PLAYER_position(last)[2] : 0);
    return player->side->end == 0 ? beyond : -beyond;
}

void PLAYER_switchToBest(PLAYER *player, int32_t flag) {
    CALLLOG_add("PLAYER_switchToBest(%d,%d)", static_cast<int>(indexOf(player)), static_cast<int>(flag));
}

