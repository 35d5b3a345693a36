// PLACEHOLDERS; see fescrnstubs.h.
#include "cmn/src/fescrn/fescrnstubs.h"

#include "cmn/src/arch/calllog.h"

// Only records the call, with its team id, in the call log.
void FESCREEN_SPCHARTS_setUserTeam(int32_t teamId) {
    CALLLOG_add("FESCREEN_SPCHARTS_setUserTeam(%d)", static_cast<int>(teamId));
}
