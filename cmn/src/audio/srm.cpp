// Stands in for the stream request manager until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/srm.h"

#include "cmn/src/arch/calllog.h"

void SRM_init() {
    CALLLOG_add("SRM_init");
}

void SRM_update() {
    CALLLOG_add("SRM_update");
}

void SRM_stop() {
    CALLLOG_add("SRM_stop");
}

void SRM_purge() {
    CALLLOG_add("SRM_purge");
}
