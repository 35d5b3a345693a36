// Stands in for the linesmen until the match simulation is built: the real
// subscriptions, with a handler that does nothing yet.
#include "cmn/src/ai/rules/linesman.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

int32_t LINESMAN_ProcessEvent(int32_t, void *) { return 0; }

void LINESMAN_registerEvents() {
    static const int16_t ids[] = {0, 4, 8, 19, 73, 81, 82, 83};
    for (int16_t id : ids) EVENTMGR_registerEvent(id, 0, LINESMAN_ProcessEvent);
}

void LINESMAN_init() { CALLLOG_add("LINESMAN_init"); }
void LINESMAN_initmatch() { CALLLOG_add("LINESMAN_initmatch"); }
void LINESMAN_purge() { CALLLOG_add("LINESMAN_purge"); }
void LINESMAN_control() { CALLLOG_tally("LINESMAN_control"); }
void LINESMAN_HideLinesMan() { CALLLOG_add("LINESMAN_HideLinesMan"); }
void LINESMAN_blipToDest() { CALLLOG_add("LINESMAN_blipToDest"); }
