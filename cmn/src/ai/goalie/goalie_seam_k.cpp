// Stands in until the goalie module provides it.
#include "cmn/src/ai/goalie/goalie_seam_k.h"

#include "cmn/src/arch/calllog.h"

int32_t GOALIEDATA_GetPredictedBallReceiveLocationIfValid(int32_t *, PLAYER **) {
    CALLLOG_tally("GOALIEDATA_GetPredictedBallReceiveLocationIfValid");
    return CALLLOG_result("GOALIEDATA_GetPredictedBallReceiveLocationIfValid", 0);
}
