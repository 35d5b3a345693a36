// Stands in until the pad module provides these controller queries (see
// aipad_seam_d.h): per-tick calls, tallied.
#include "cmn/src/ai/pad/aipad_seam_d.h"

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/arch/calllog.h"

int32_t AIPAD_getID(const AIPAD *pad) {
    CALLLOG_tally("AIPAD_getID");
    return pad ? pad->index : -1;
}

int32_t AIPAD_getAngle(const AIPAD *pad, int32_t *angle) {
    CALLLOG_tally("AIPAD_getAngle");
    const int32_t scripted = pad ? CALLLOG_result("AIPAD_getAngle", -1) : -1;
    *angle = scripted < 0 ? 0 : scripted;
    return scripted < 0 ? 0 : 1;
}
