// Stands in for the simulation pads until player control is built: records its calls in the call log;
// results are scripted by tests (CALLLOG_setResult) where a function has one.
#include "cmn/src/ai/pad/aipad.h"

#include "cmn/src/arch/calllog.h"

void AIPAD_setVibrationCallback(AIPADVIBRATEFN callback) {
    (void)callback;
    CALLLOG_add("AIPAD_setVibrationCallback");
}
