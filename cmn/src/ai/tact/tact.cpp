// Stands in for the team tactics until they are built (see tact.h).
#include "cmn/src/ai/tact/tact.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

int32_t GameTactic;
int32_t g_tacticalFocus[2][3];

void TACTEV_recalcTacticalFocus(int32_t) {
    CALLLOG_tally("TACTEV_recalcTacticalFocus");
    for (int32_t team = 0; team < 2; ++team) {
        g_tacticalFocus[team][0] = Ball.pos[0];
        g_tacticalFocus[team][1] = 0;
        g_tacticalFocus[team][2] = Ball.pos[2];
    }
}

int32_t MANAGER_getReasonForSub() { return CALLLOG_result("MANAGER_getReasonForSub", 0); }
void MANAGER_init(int32_t side) { CALLLOG_add("MANAGER_init(%d)", static_cast<int>(side)); }
int32_t MANAGER_getCurrAttackBias(int32_t) { return CALLLOG_result("MANAGER_getCurrAttackBias", 2); }
void MANAGER_setReasonForSub(int32_t reason) { CALLLOG_add("MANAGER_setReasonForSub(%d)", static_cast<int>(reason)); }
void MANAGER_determineTeamAttackBias(int32_t side) {
    CALLLOG_tally("MANAGER_determineTeamAttackBias(%d)", static_cast<int>(side));
}
void TACTEV_initGameTacticalInfo() { CALLLOG_add("TACTEV_initGameTacticalInfo"); }

void TACTEV_updateGameTacticalInfo(int32_t state, int32_t flag) {
    CALLLOG_tally("TACTEV_updateGameTacticalInfo(%d,%d)", static_cast<int>(state), static_cast<int>(flag));
}

void AIPOSITION_Init() { CALLLOG_add("AIPOSITION_Init"); }
void AIPOSITION_Update() { CALLLOG_tally("AIPOSITION_Update"); }
void AIPOSITION_placeToMarkBallCarrier(COORD3 *place, COORD3 *threat, int32_t *breakaway) {
    CALLLOG_tally("AIPOSITION_placeToMarkBallCarrier");
    *place = *threat = COORD3{static_cast<float>(Ball.pos[0]), 0.0f, static_cast<float>(Ball.pos[2])};
    *breakaway = 0;
}
void RUN_init() { CALLLOG_add("RUN_init"); }

int32_t RUN_load(void *, int32_t count, const char *file) {
    CALLLOG_add("RUN_load(%d,%s)", static_cast<int>(count), file);
    return CALLLOG_result("RUN_load", 0);
}
