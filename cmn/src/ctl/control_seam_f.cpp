// Stands in until the pad module provides these (see control_seam_f.h).
#include "cmn/src/ctl/control_seam_f.h"

#include "cmn/src/arch/calllog.h"

// Every call is tallied and answered with the value scripted in the call log; a null pad or a
// negative angle means an idle stick, while angle 0 means pushed.
int32_t AIPAD_getAngle(AIPAD *pad, int32_t *angle) {
    CALLLOG_tally("AIPAD_getAngle");
    const int32_t a = pad ? CALLLOG_result("AIPAD_getAngle", -1) : -1;
    *angle = a < 0 ? 0 : a;
    return a < 0 ? 0 : 1;
}

int32_t CONTROL_isSprinting(PLAYER *) {
    CALLLOG_tally("CONTROL_isSprinting");
    return CALLLOG_result("CONTROL_isSprinting", 0);
}

int32_t CONTROL_isPoweringUp(PLAYER *) {
    CALLLOG_tally("CONTROL_isPoweringUp");
    return CALLLOG_result("CONTROL_isPoweringUp", 0);
}
