// The pads' frame buffers: which one is current, and their set-up.
#include "cmn/src/ctl/control.h"

#include <cstring>

#include "cmn/src/ai/pad/aipad.h"

void CONTROL_swapBuffer(int32_t pad) {
    if (AIPAD *p = AIPAD_getPad(pad)) p->current ^= 1;
}

void CONTROL_setupController(int32_t index) {
    AIPAD *p = AIPAD_getPad(index);
    if (!p) return;
    std::memset(p->frames, 0, sizeof p->frames);
    p->current = 0;
}

AIPADFRAME *CONTROL_getBackBuffer(int32_t pad) {
    AIPAD *p = AIPAD_getPad(pad);
    return p ? &p->frames[(p->current & 1) ^ 1] : nullptr;
}
