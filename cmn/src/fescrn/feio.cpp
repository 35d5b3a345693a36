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

// PLACEHOLDERS; see feio.h.
int32_t LOADSAVEFSM_getTask() { return CALLLOG_result("LOADSAVEFSM_getTask", 0); }
int32_t LOADSAVEFSM_getState() { return CALLLOG_result("LOADSAVEFSM_getState", 0); }
void LOADSAVEFSM_sendEvent(int32_t event) { CALLLOG_add("LOADSAVEFSM_sendEvent(%d)", static_cast<int>(event)); }
void LOADSAVEFSM_passAnswer(int32_t task, int32_t message) {
    CALLLOG_add("LOADSAVEFSM_passAnswer(%d,%d)", static_cast<int>(task), static_cast<int>(message));
}
void LOADSAVEFSM_saveSettings() { CALLLOG_add("LOADSAVEFSM_saveSettings"); }
void LOADSAVEFSM_getDialogText(LOADSAVEDIALOG *request) {
    if (request) *request = LOADSAVEDIALOG{};
}
