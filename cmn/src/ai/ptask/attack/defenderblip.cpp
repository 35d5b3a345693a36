// PLACEHOLDER for the defender's special turn (see defenderblip.h).
#include "cmn/src/ai/ptask/attack/defenderblip.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

int32_t DRIBBLE_allowDefenderToBlip(PLAYER *player, const int32_t *) {
    CALLLOG_tally("DRIBBLE_allowDefenderToBlip(%d)", player ? static_cast<int>(player - MEM_Players) : -1);
    return 0;
}
