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

int32_t TACTIC_onBreakAway(const PLAYER *) { return CALLLOG_result("TACTIC_onBreakAway", 0); }
int32_t TACTIC_openShot(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_openShot", 0); }
int32_t TACTIC_breakAwayPos(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_breakAwayPos", 0); }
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
