// Stands in for the team tactics until they are built (see tact.h).
#include "cmn/src/ai/tact/tact.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

int32_t TACTIC_onBreakAway(const PLAYER *) { return CALLLOG_result("TACTIC_onBreakAway", 0); }
int32_t TACTIC_openShot(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_openShot", 0); }
int32_t TACTIC_breakAwayPos(int32_t, const void *, int32_t *) { return CALLLOG_result("TACTIC_breakAwayPos", 0); }
