// Stands in for the team tactics until they are built: answers are scripted.
#include "cmn/src/ai/tact/tact.h"

#include "cmn/src/arch/calllog.h"

int32_t TACTIC_onBreakAway(const PLAYER *) { return CALLLOG_result("TACTIC_onBreakAway", 0); }
