// SEAM: stands in until the human actions module provides it (see aicntrl_seam_h.h).
#include "cmn/src/ctl/aicntrl_seam_h.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

PLAYER *AICNTRL_findRunPlayer(PLAYER *player) {
    CALLLOG_tally("AICNTRL_findRunPlayer(%d)", static_cast<int>(player - MEM_Players));
    const int32_t index = CALLLOG_result("AICNTRL_findRunPlayer", -1);
    return index >= 0 && index < MEM_PLAYERCOUNT ? &MEM_Players[index] : nullptr;
}
