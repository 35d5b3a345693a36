// Stands in for the coach screens until the pause-menu flows are built: the
// sub-screen is scripted.
#include "cmn/src/fescrn/pmcoach.h"

#include "cmn/src/arch/calllog.h"

int32_t gCurCoachOwner;

int32_t pmcoach_whichSubScreen(int32_t) { return CALLLOG_result("pmcoach_whichSubScreen", 0); }
