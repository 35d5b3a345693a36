// Stands in until the team control module provides it: records the call
// (tallied, as the linesmen ask every tick) and answers the halfway line.
#include "cmn/src/ai/team_seam_b.h"

#include "cmn/src/arch/calllog.h"

int32_t TEAM_getOffsideZ(int32_t side, int32_t *out) {
    CALLLOG_tally("TEAM_getOffsideZ(%d)", static_cast<int>(side));
    if (out) *out = 0;
    return 1;
}
