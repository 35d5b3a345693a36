// Stands in until the statistics module provides them (see stats_seam_a.h):
// the calls are recorded in the call log.
#include "cmn/src/ai/stats/stats_seam_a.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

void STATS_addShot(int32_t team, int32_t playerIndex, int32_t onTarget) {
    CALLLOG_add("STATS_addShot(%d,%d,%d)", team, playerIndex, onTarget);
}

void STATS_addKickRecord(PLAYER *player, uint32_t kind) {
    CALLLOG_add("STATS_addKickRecord(%d,%u)", player ? player->team * TEAM_PLAYERS + player->slot : -1, kind);
}
