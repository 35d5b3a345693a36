// Stands in for the match pop-ups until they are built: records its calls.
#include "cmn/src/be/bepopup.h"

#include "cmn/src/arch/calllog.h"

void BEPOPUP_update() { CALLLOG_add("BEPOPUP_update"); }
