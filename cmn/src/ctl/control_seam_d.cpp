// Stands in until the controller module provides the tackle query (see
// control_seam_d.h).
#include "cmn/src/ctl/control_seam_d.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

int32_t CONTROL_isTackling(const PLAYER *player) {
    CALLLOG_tally("CONTROL_isTackling");
    return player && CALLLOG_result("CONTROL_isTackling", -1) == static_cast<int32_t>(player - MEM_Players) ? 1 : 0;
}
