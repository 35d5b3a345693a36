// Stands in for the scripted-sequence set-up until the match input and scripts is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/be/bescript.h"

#include "cmn/src/arch/calllog.h"

void BESCRIPT_init() {
    CALLLOG_add("BESCRIPT_init");
}

void BESCRIPT_purge() {
    CALLLOG_add("BESCRIPT_purge");
}
