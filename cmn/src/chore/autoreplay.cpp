// PLACEHOLDER (until the automatic-replay director is built): its answers
// are scripted through the call log.
#include "cmn/src/chore/autoreplay.h"

#include "cmn/src/arch/calllog.h"

void AUTOREPLAY_getCamFocus(int32_t out[3]) {
    out[0] = CALLLOG_result("AUTOREPLAY_getCamFocus.x", 0);
    out[1] = CALLLOG_result("AUTOREPLAY_getCamFocus.y", 0);
    out[2] = CALLLOG_result("AUTOREPLAY_getCamFocus.z", 0);
}

int32_t AUTOREPLAY_getEndOfInterest() { return CALLLOG_result("AUTOREPLAY_getEndOfInterest", 0); }

int32_t AUTOREPLAY_isGoalieFocus() { return CALLLOG_result("AUTOREPLAY_isGoalieFocus", 0); }
