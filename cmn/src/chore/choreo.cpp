// Stands in for the choreography until match presentation is built: records
// its calls.
#include "cmn/src/chore/choreo.h"

#include "cmn/src/arch/calllog.h"

void CHOREO_update(int32_t ticks) { CALLLOG_add("CHOREO_update(%d)", ticks); }
void CHOREO_reset() { CALLLOG_add("CHOREO_reset"); }

void CHOREO_init() {
    CALLLOG_add("CHOREO_init");
}

void CHOREO_purge() {
    CALLLOG_add("CHOREO_purge");
}

int32_t CHOREO_PrimaryActive() { return CALLLOG_result("CHOREO_PrimaryActive", 0); }
int32_t CHOREO_getAutoReplaySpeed() { return CALLLOG_result("CHOREO_getAutoReplaySpeed", 0x10000); }
