// Stands in for the team tactics until they are built (see tact.h).
#include "cmn/src/ai/tact/tact.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

int32_t GameTactic;

int32_t TACTIC_onBreakAway(const PLAYER *) { return CALLLOG_result("TACTIC_onBreakAway", 0); }
int32_t TACTIC_openShot(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_openShot", 0); }
int32_t TACTIC_breakAwayPos(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_breakAwayPos", 0); }
int32_t MANAGER_getReasonForSub() { return CALLLOG_result("MANAGER_getReasonForSub", 0); }
void AIFORM_init() { CALLLOG_add("AIFORM_init"); }
void FORMATION_initializeZones() { CALLLOG_add("FORMATION_initializeZones"); }
void FORMATION_mirrorZonesAppropriately() { CALLLOG_add("FORMATION_mirrorZonesAppropriately"); }
void TACTIC_reset() { CALLLOG_add("TACTIC_reset"); }
void TACTIC_init(int32_t side) { CALLLOG_add("TACTIC_init(%d)", static_cast<int>(side)); }
void TACTEV_initGameTacticalInfo() { CALLLOG_add("TACTEV_initGameTacticalInfo"); }

void TACTEV_updateGameTacticalInfo(int32_t state, int32_t flag) {
    CALLLOG_tally("TACTEV_updateGameTacticalInfo(%d,%d)", static_cast<int>(state), static_cast<int>(flag));
}

void AIPOSITION_Init() { CALLLOG_add("AIPOSITION_Init"); }
void AIPOSITION_Update() { CALLLOG_tally("AIPOSITION_Update"); }
void RUN_init() { CALLLOG_add("RUN_init"); }

int32_t RUN_load(void *, int32_t count, const char *file) {
    CALLLOG_add("RUN_load(%d,%s)", static_cast<int>(count), file);
    return CALLLOG_result("RUN_load", 0);
}

void FORMATION_getCurrFormPosition(int32_t, const PLAYER *player, int32_t *out, int32_t) {
    // x across and depth from the halfway line of each slot.
    static const int32_t place[TEAM_PLAYERS][2] = {{0, 0},      {-1200, 1800}, {-400, 1900}, {400, 1900},
                                                   {1200, 1800}, {-1200, 900}, {-400, 1000}, {400, 1000},
                                                   {1200, 900},  {-300, 240},  {300, 240}};
    out[0] = out[1] = out[2] = 0;
    if (!player || player->slot < 0 || player->slot >= TEAM_PLAYERS) return;
    const int32_t end = player->team == 0 || player->team == 1 ? Team[player->team].end : 0;
    const int32_t sign = end == 1 ? 1 : -1;
    const int32_t depth = player->slot == 0 ? Field.halfLength - 48 : place[player->slot][1];
    out[0] = place[player->slot][0];
    out[2] = sign * depth;
}
