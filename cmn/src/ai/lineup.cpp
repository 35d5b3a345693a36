// Stands in for the in-match line-ups until they are built: records its
// calls.
#include "cmn/src/ai/lineup.h"

#include "cmn/src/arch/calllog.h"

void LINEUP_purgeMatch() { CALLLOG_add("LINEUP_purgeMatch"); }
