// Stands in until the simulation pads provide it.
#include "cmn/src/ai/pad/aipad_seam_g.h"

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/arch/calllog.h"

int32_t AIPAD_getAngle(AIPAD *pad, int32_t *angle) {
    CALLLOG_add("AIPAD_getAngle(%d)", pad ? static_cast<int>(pad->index) : -1);
    const int32_t scripted = pad ? CALLLOG_result("AIPAD_getAngle", -1) : -1;
    *angle = scripted < 0 ? 0 : scripted;
    return scripted >= 0;
}
