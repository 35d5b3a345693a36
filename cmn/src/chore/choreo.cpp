// Stands in for the choreography until match presentation is built: records
// its calls, and answers the rules' hand-over of a stoppage (event 168) at
// its next update by continuing the stoppage at once.
#include "cmn/src/chore/choreo.h"

#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

namespace {
enum { EVENT_STOPPAGEPRESENTED = 168 };
int32_t stoppagePending;

int32_t onStoppage(int32_t, void *) {
    stoppagePending = 1;
    return 0;
}
}  // namespace

void CHOREO_update(int32_t ticks) {
    CALLLOG_add("CHOREO_update(%d)", ticks);
    if (!stoppagePending) return;
    stoppagePending = 0;
    REFEREE_continueOOP(0);
}

void CHOREO_reset() {
    CALLLOG_add("CHOREO_reset");
    stoppagePending = 0;
}

void CHOREO_registerEvents() { EVENTMGR_registerEvent(EVENT_STOPPAGEPRESENTED, 0, onStoppage); }

void CHOREO_init() {
    CALLLOG_add("CHOREO_init");
    stoppagePending = 0;
    CHOREO_registerEvents();
}

void CHOREO_purge() {
    CALLLOG_add("CHOREO_purge");
}

int32_t CHOREO_PrimaryActive() { return CALLLOG_result("CHOREO_PrimaryActive", 0); }
int32_t CHOREO_getAutoReplaySpeed() { return CALLLOG_result("CHOREO_getAutoReplaySpeed", 0x10000); }
