// PLACEHOLDER of the shared list provider; see ltplist.h.
#include "cmn/src/fescrn/ltplist.h"

#include "cmn/src/arch/calllog.h"

void LTPLIST_init() { CALLLOG_tally("LTPLIST_init"); }
void LTPLIST_purge() { CALLLOG_tally("LTPLIST_purge"); }
