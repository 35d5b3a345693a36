// Stands in for the coach and team-management screens until the pause-menu
// flows are built: records its calls; the sub-screen is scripted.
#include "cmn/src/fescrn/pmcoach.h"

#include "cmn/src/arch/calllog.h"

int32_t gCurCoachOwner;

void TMMENU_setSideControl(int32_t controller) { CALLLOG_add("TMMENU_setSideControl(%d)", controller); }
int32_t pmcoach_whichSubScreen(int32_t) { return CALLLOG_result("pmcoach_whichSubScreen", 0); }
