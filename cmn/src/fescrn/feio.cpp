// Stands in for the load/save state machines until they are built: records
// their calls in the call log.
#include "cmn/src/fescrn/feio.h"

#include "cmn/src/arch/calllog.h"

void loadsaveInit() {
    CALLLOG_add("loadsaveInit");
}

void LOADSAVEFSM_enter() {
    CALLLOG_add("LOADSAVEFSM_enter");
}

void LOADSAVEFSM_leave() {
    CALLLOG_add("LOADSAVEFSM_leave");
}
