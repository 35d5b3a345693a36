// SEAM: stands in until the team control module provides it (see ttact_seam_h.h).
#include "cmn/src/ai/ttact/ttact_seam_h.h"

#include "cmn/src/arch/calllog.h"

int32_t TEAM_getOffsideZ(int32_t side, int32_t *out) {
    CALLLOG_tally("TEAM_getOffsideZ(%d)", static_cast<int>(side));
    *out = CALLLOG_result("TEAM_getOffsideZ", 0);
    return 1;
}

int32_t TEAM_getRealOffsideZ(int32_t side, int32_t *out) {
    CALLLOG_tally("TEAM_getRealOffsideZ(%d)", static_cast<int>(side));
    *out = CALLLOG_result("TEAM_getRealOffsideZ", 0);
    return 1;
}
