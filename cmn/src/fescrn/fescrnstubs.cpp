// PLACEHOLDERS; see fescrnstubs.h.
#include "cmn/src/fescrn/fescrnstubs.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/feeng/engine/fescreen.h"

void FOPTION_initOptionsPointer() { CALLLOG_add("FOPTION_initOptionsPointer"); }
void FOPTION_copyOptionsToSavedDataImage() { CALLLOG_add("FOPTION_copyOptionsToSavedDataImage"); }
int32_t FESCREEN_FOPTION_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2) {
    if (message != FESMSG_TICK)
        CALLLOG_add("FESCREEN_FOPTION_messageProc(%d,%u)", static_cast<int>(message), static_cast<unsigned>(p2));
    return FESCREEN_defMessageProc(screen, message, p1, p2);
}
