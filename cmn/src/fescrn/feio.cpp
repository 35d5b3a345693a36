// Stands in for the save-game layer until the front-end flows is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/fescrn/feio.h"

#include "cmn/src/arch/calllog.h"

void FEIO_init() {
    CALLLOG_add("FEIO_init");
}

void FEIO_enter() {
    CALLLOG_add("FEIO_enter");
}

void FEIO_leave() {
    CALLLOG_add("FEIO_leave");
}

void FEIO_purge() {
    CALLLOG_add("FEIO_purge");
}

int32_t FEIO_useHDD() {
    CALLLOG_add("FEIO_useHDD");
    return CALLLOG_result("FEIO_useHDD", 0);
}

int32_t FEIO_checkDevice(int32_t slot, void *callback) {
    CALLLOG_add("FEIO_checkDevice(%d)", static_cast<int>(slot));
    (void)callback;
    return CALLLOG_result("FEIO_checkDevice", 0);
}

int32_t FEIO_loadSettings(int32_t slot, void *callback) {
    CALLLOG_add("FEIO_loadSettings(%d)", static_cast<int>(slot));
    (void)callback;
    return 0;
}

int32_t FEIO_loadTM(int32_t slot, void *callback) {
    CALLLOG_add("FEIO_loadTM(%d)", static_cast<int>(slot));
    (void)callback;
    return 0;
}

void loadsaveInit() {
    CALLLOG_add("loadsaveInit");
}

void LOADSAVEFSM_enter() {
    CALLLOG_add("LOADSAVEFSM_enter");
}

void LOADSAVEFSM_leave() {
    CALLLOG_add("LOADSAVEFSM_leave");
}

void FEIO_tick() {}

// PLACEHOLDERS; see feio.h.
int32_t FEIO_getDirectory(int32_t device, FEIODIRECTORY *directory, void *callback) {
    CALLLOG_add("FEIO_getDirectory(%d)", static_cast<int>(device));
    (void)callback;
    const int32_t settings = CALLLOG_result("FEIO_getDirectory", 0);
    if (directory) *directory = FEIODIRECTORY{settings ? 1 : -4, settings ? 1 : 0};
    return settings ? 1 : -4;
}

void FEIO_saveSettingsVZDB() { CALLLOG_add("FEIO_saveSettingsVZDB"); }
void FEIO_restoreSettingsVZDB() { CALLLOG_add("FEIO_restoreSettingsVZDB"); }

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
