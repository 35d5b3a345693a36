// Stands in for the loading-screen music until match audio is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/audio/audload.h"

#include "cmn/src/arch/calllog.h"

void AUDLOAD_next() {
    CALLLOG_add("AUDLOAD_next");
}

void AUDLOAD_play() {
    CALLLOG_add("AUDLOAD_play");
}

void AUDLOAD_stop() {
    CALLLOG_add("AUDLOAD_stop");
}

void AUDLOAD_purge() {
    CALLLOG_add("AUDLOAD_purge");
}

void AUDLOAD_init() {
    CALLLOG_add("AUDLOAD_init");
}
