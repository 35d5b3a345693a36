// Stands in for the match replay control until it is built: records its
// calls; activity, speed and frame step are scripted by tests.
#include "cmn/src/be/berep.h"

#include "cmn/src/arch/calllog.h"

void BEREP_begin() { CALLLOG_add("BEREP_begin"); }
void BEREP_end() { CALLLOG_add("BEREP_end"); }
void BEREP_updateSynched(int32_t ticks) { CALLLOG_add("BEREP_updateSynched(%d)", ticks); }
int32_t BEREP_isActive() { return CALLLOG_result("BEREP_isActive", 0); }
int32_t BEREP_getSpeed() { return CALLLOG_result("BEREP_getSpeed", 0x10000); }
int32_t BEREP_getFrameDelta() { return CALLLOG_result("BEREP_getFrameDelta", 0x10000); }
