// Stands in until the goalie module provides it.
#include "cmn/src/ai/goalie/goaliedata_seam_j.h"

#include "cmn/src/arch/calllog.h"

int32_t GOALIEDATA_GetOpponentShotInProgress(const PLAYER *) {
    CALLLOG_add("GOALIEDATA_GetOpponentShotInProgress");
    return CALLLOG_result("GOALIEDATA_GetOpponentShotInProgress", 0);
}
