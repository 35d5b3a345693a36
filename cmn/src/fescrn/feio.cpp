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
