// Stands in for player control's controller records until player control is
// built: swaps the pads' frame buffers and records the calls.
#include "cmn/src/ctl/control.h"

#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/arch/calllog.h"

void CONTROL_swapBuffer(int32_t pad) {
    AIPAD *p = AIPAD_getPad(pad);
    if (!p) return;
    AIPADFRAME *front = p->front;
    p->front = p->back;
    p->back = front;
    CALLLOG_add("CONTROL_swapBuffer(%d)", static_cast<int>(pad));
}

void CONTROL_setupController(int32_t index) {
    CALLLOG_add("CONTROL_setupController(%d)", static_cast<int>(index));
}

AIPADFRAME *CONTROL_getBackBuffer(int32_t pad) {
    AIPAD *p = AIPAD_getPad(pad);
    return p ? p->back : nullptr;
}
