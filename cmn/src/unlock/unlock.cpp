// Stands in for the unlockables until the competitions is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/unlock/unlock.h"

#include "cmn/src/arch/calllog.h"

void UNLOCK_initUnlockables() {
    CALLLOG_add("UNLOCK_initUnlockables");
}
