// Stands in for the AI context manager until the match simulation is built:
// the real subscriptions (the first of the event table), with a handler that
// records nothing yet.
#include "cmn/src/ai/contextmgr.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

int32_t CONTEXTMGR_poiEventHandler(int32_t, void *) { return 0; }

void CONTEXTMGR_init() {
    CALLLOG_add("CONTEXTMGR_init");
    EVENTMGR_registerEvent(130, 68, CONTEXTMGR_poiEventHandler);
    EVENTMGR_registerEvent(26, 32, CONTEXTMGR_poiEventHandler);
    EVENTMGR_registerEvent(147, 32, CONTEXTMGR_poiEventHandler);
}

void CONTEXTMGR_onGameEnd() {
    CALLLOG_add("CONTEXTMGR_onGameEnd");
}

void CONTEXTMGR_purge() {
    CALLLOG_add("CONTEXTMGR_purge");
}

void CONTEXTMGR_update() {
    CALLLOG_add("CONTEXTMGR_update");
}
