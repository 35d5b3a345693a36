// Stands in for the penalty shoot-out until it is built (see rules.h):
// records its calls.
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/arch/calllog.h"

void RULES_processShootOut() { CALLLOG_add("RULES_processShootOut"); }
void RULES_processShootOutGoal(int32_t side) { CALLLOG_add("RULES_processShootOutGoal(%d)", static_cast<int>(side)); }
void RULES_processShootOutMiss(int32_t id) { CALLLOG_add("RULES_processShootOutMiss(%d)", static_cast<int>(id)); }
