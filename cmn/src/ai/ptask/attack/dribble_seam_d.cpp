// Stands in until the touch-dribbling module provides the shield query (see
// dribble_seam_d.h).
#include "cmn/src/ai/ptask/attack/dribble_seam_d.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

PLAYER *DRIBBLE_getShieldee(const PLAYER *dribbler) {
    CALLLOG_tally("DRIBBLE_getShieldee");
    const int32_t i = dribbler ? CALLLOG_result("DRIBBLE_getShieldee", -1) : -1;
    return i >= 0 && i < MEM_PLAYERCOUNT ? &MEM_Players[i] : nullptr;
}
