// Stands in for the crowd sounds until match audio is built: records its
// calls.
#include "cmn/src/audio/audcrd.h"

#include "cmn/src/arch/calllog.h"

void AUDCRD_stop() { CALLLOG_add("AUDCRD_stop"); }
