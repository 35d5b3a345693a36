// Stands in for the player-control queries the rules use until they are
// built (see ptask.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/arch/calllog.h"

namespace {
int32_t indexOf(const PLAYER *p) { return p ? static_cast<int32_t>(p - MEM_Players) : -1; }
int32_t scriptedPlayer(const char *name, const PLAYER *p) { return p && CALLLOG_result(name, -1) == indexOf(p) ? 1 : 0; }
}  // namespace

int32_t PLAYER_doCollisionDetection(PLAYER *player) {
    CALLLOG_tally("PLAYER_doCollisionDetection(%d)", static_cast<int>(indexOf(player)));
    return 0;
}

TACKLECONTACT tackle_info;

int32_t TACKLE_isSlideTackling(const PLAYER *p) { return scriptedPlayer("TACKLE_isSlideTackling", p); }
int32_t TACKLE_isConservativeTackling(const PLAYER *p) { return scriptedPlayer("TACKLE_isConservativeTackling", p); }
int32_t TACKLE_isFouling(const PLAYER *p) { return scriptedPlayer("TACKLE_isFouling", p); }
