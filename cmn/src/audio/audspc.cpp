// Stands in for the speech stream until match audio is built: records its
// calls.
#include "cmn/src/audio/audspc.h"

#include "cmn/src/arch/calllog.h"

void AUDSPC_stop() { CALLLOG_add("AUDSPC_stop"); }
void AUDSPC_resume() { CALLLOG_add("AUDSPC_resume"); }
