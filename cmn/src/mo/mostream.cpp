// Stands in for the motion stream until the actors and motion system is
// built: the real subscriptions, with handlers that load nothing yet.
#include "cmn/src/mo/mostream.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/event/eventmgr.h"

int32_t mostream_load(int32_t, void *) { return 0; }
int32_t mostream_purge(int32_t, void *) { return 0; }

void MOSTREAM_registerEvents() {
    EVENTMGR_registerEvent(44, 0, mostream_purge);
    EVENTMGR_registerEvent(192, 9, mostream_load);
}

void MOSTREAM_init() { CALLLOG_add("MOSTREAM_init"); }
