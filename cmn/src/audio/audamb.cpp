// Stands in for the ambience stream until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/audamb.h"

#include "cmn/src/arch/calllog.h"

void AUDAMB_stop() {
    CALLLOG_add("AUDAMB_stop");
}
