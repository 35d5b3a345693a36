// Stands in for the secondary animation until the actors and motion system is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/mo/mosecondary.h"

#include "cmn/src/arch/calllog.h"

void MOSECONDARY_init() {
    CALLLOG_add("MOSECONDARY_init");
}

void MOSECONDARY_initData(void *image) {
    (void)image;
    CALLLOG_add("MOSECONDARY_initData");
}

void MOX_sysInitVEXO() {
    CALLLOG_add("MOX_sysInitVEXO");
}

void MOSECONDARY_resetAll(int32_t full) {
    CALLLOG_add("MOSECONDARY_resetAll %d", full);
}

int32_t MOSECONDARY_getAnimationID(const char *name, int32_t face) {
    CALLLOG_add("MOSECONDARY_getAnimationID %s %d", name, face);
    return CALLLOG_result("MOSECONDARY_getAnimationID", -1);
}
