// PLACEHOLDER of the pause-menu mode; see pmmode.h.
#include "cmn/src/fescrn/pmmode.h"

#include "cmn/src/arch/calllog.h"

void PMMODE_gotoScreenHack(const char *name) { CALLLOG_add("PMMODE_gotoScreenHack(%s)", name ? name : ""); }
