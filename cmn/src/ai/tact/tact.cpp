// Stands in for the team tactics until they are built (see tact.h).
#include "cmn/src/ai/tact/tact.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/arch/calllog.h"

int32_t TACTIC_onBreakAway(const PLAYER *) { return CALLLOG_result("TACTIC_onBreakAway", 0); }
int32_t TACTIC_openShot(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_openShot", 0); }
int32_t TACTIC_breakAwayPos(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_breakAwayPos", 0); }
int32_t MANAGER_getReasonForSub() { return CALLLOG_result("MANAGER_getReasonForSub", 0); }
void MANAGER_init(int32_t side) { CALLLOG_add("MANAGER_init(%d)", static_cast<int>(side)); }
int32_t MANAGER_getCurrAttackBias(int32_t) { return CALLLOG_result("MANAGER_getCurrAttackBias", 2); }
void MANAGER_setReasonForSub(int32_t reason) { CALLLOG_add("MANAGER_setReasonForSub(%d)", static_cast<int>(reason)); }
void MANAGER_determineTeamAttackBias(int32_t side) {
    CALLLOG_tally("MANAGER_determineTeamAttackBias(%d)", static_cast<int>(side));
}
// The positioning itself stands in; its input records are live.
void AIPOSITION_Init() {
    CALLLOG_add("AIPOSITION_Init");
    AIDATA_InitInputData();
}
void AIPOSITION_Update() {
    CALLLOG_tally("AIPOSITION_Update");
    if (Game.state == GAMESTATE_INPLAY) AIDATA_UpdateInputData();
}
void RUN_init() { CALLLOG_add("RUN_init"); }

int32_t RUN_load(void *, int32_t count, const char *file) {
    CALLLOG_add("RUN_load(%d,%s)", static_cast<int>(count), file);
    return CALLLOG_result("RUN_load", 0);
}
