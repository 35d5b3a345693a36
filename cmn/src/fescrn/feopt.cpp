// Stands in for the options screens' audio hooks until the front-end flows is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/fescrn/feopt.h"

#include "cmn/src/arch/calllog.h"

void FEOPT_setVolumeChangeCallback(FEOPTVOLUMEFN function) {
    (void)function;
    CALLLOG_add("FEOPT_setVolumeChangeCallback");
}

void FEOPT_updateAudioSettings(GAMEOPTIONS *options) {
    (void)options;
    CALLLOG_add("FEOPT_updateAudioSettings");
}
