// Stands in for the scripted-sequence player until it is built: its state
// field, which a test sets, and the motion-loading routine it polls.
#include "cmn/src/ai/script/script.h"

#include "cmn/src/arch/calllog.h"

SCRIPTCONTROL ScriptControl;

int32_t SCRIPT_defaultMotionLoading() { return 1; }

SCRIPTMOTIONLOADINGFN SCRIPT_motionLoading = SCRIPT_defaultMotionLoading;

void SCRIPT_registerMotionLoadingCallback(SCRIPTMOTIONLOADINGFN fn) {
    CALLLOG_add("SCRIPT_registerMotionLoadingCallback %s", fn ? "routine" : "default");
    SCRIPT_motionLoading = fn ? fn : SCRIPT_defaultMotionLoading;
}

void SCRIPT_resetAllMotion() { CALLLOG_add("SCRIPT_resetAllMotion"); }
