// Stands in for the world view until rendering is built: records its calls.
#include "cmn/src/wv/wv.h"

#include "cmn/src/arch/calllog.h"

int32_t WV_setState(int32_t which, int32_t value) {
    CALLLOG_add("WV_setState(%d,%d)", which, value);
    return 0;
}

int32_t WV_setStadiumOptions(int32_t *, int32_t *, int32_t *) {
    CALLLOG_add("WV_setStadiumOptions");
    return 0;
}

int32_t WV_getStadiumModelFromOptions() { return 0; }
int32_t WV_isSunset() { return CALLLOG_result("WV_isSunset", 0); }
int32_t WV_isOvercast() { return CALLLOG_result("WV_isOvercast", 0); }

void WV_initOnce() {
    CALLLOG_add("WV_initOnce");
}

void WV_init() {
    CALLLOG_add("WV_init");
}

void WV_purge() {
    CALLLOG_add("WV_purge");
}

void WV_purgeOnce() {
    CALLLOG_add("WV_purgeOnce");
}

void WV_resetPlayers() {
    CALLLOG_add("WV_resetPlayers");
}

void WV_update() {
    CALLLOG_add("WV_update");
}

void WV_setPauseMode(int32_t mode) { CALLLOG_add("WV_setPauseMode(%d)", mode); }
