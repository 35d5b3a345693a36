// Stands in for the player-control queries the rules use until they are
// built (see ptask.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/arch/calllog.h"

namespace {
int32_t indexOf(const PLAYER *p) { return p ? static_cast<int32_t>(p - MEM_Players) : -1; }
}  // namespace

int32_t PLAYER_doCollisionDetection(PLAYER *player) {
    CALLLOG_tally("PLAYER_doCollisionDetection(%d)", static_cast<int>(indexOf(player)));
    return 0;
}


