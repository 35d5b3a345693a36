// Stands in for the team tactics until they are built (see tact.h).
#include "cmn/src/ai/tact/tact.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/tact/position/aidata.h"
#include "cmn/src/arch/calllog.h"

// The positioning itself stands in; its input records are live.
void AIPOSITION_Init() {
    CALLLOG_add("AIPOSITION_Init");
    AIDATA_InitInputData();
}
void AIPOSITION_Update() {
    CALLLOG_tally("AIPOSITION_Update");
    if (Game.state == GAMESTATE_INPLAY) AIDATA_UpdateInputData();
}
void AIPOSITION_placeToMarkBallCarrier(COORD3 *place, COORD3 *threat, int32_t *breakaway) {
    CALLLOG_tally("AIPOSITION_placeToMarkBallCarrier");
    *place = *threat = COORD3{static_cast<float>(Ball.pos[0]), 0.0f, static_cast<float>(Ball.pos[2])};
    *breakaway = 0;
}
