// Stands in for the chant streams until match audio is built: records its
// calls.
#include "cmn/src/audio/audcht.h"

#include "cmn/src/arch/calllog.h"

void AUDCHT_stop(int32_t which) { CALLLOG_add("AUDCHT_stop(%d)", which); }

void AUDCHT_loadBigFiles() {
    CALLLOG_add("AUDCHT_loadBigFiles");
}

void AUDCHT_initAnnouncer() {
    CALLLOG_add("AUDCHT_initAnnouncer");
}

void AUDCHT_update() {
    CALLLOG_add("AUDCHT_update");
}
