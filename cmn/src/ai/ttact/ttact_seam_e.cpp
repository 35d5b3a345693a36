// Stands in until the team control module provides it.
#include "cmn/src/ai/ttact/ttact_seam_e.h"

#include "cmn/src/arch/calllog.h"

int32_t TEAM_getRealOffsideZ(int32_t side, int32_t *out) {
    CALLLOG_tally("TEAM_getRealOffsideZ(%d)", static_cast<int>(side));
    *out = CALLLOG_result("TEAM_getRealOffsideZ.z", 0);
    return 1;
}
