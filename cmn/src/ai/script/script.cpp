// Stands in for the scripted-sequence player until it is built: its state
// field, which a test sets, and the motion-loading routine it polls.
#include "cmn/src/ai/script/script.h"

#include "cmn/src/arch/calllog.h"

SCRIPTCONTROL ScriptControl;

void SCRIPT_initScriptPlayer() { CALLLOG_add("SCRIPT_initScriptPlayer"); }
void SCRIPT_control() { CALLLOG_tally("SCRIPT_control"); }
void SCRIPT_updateBall() { CALLLOG_tally("SCRIPT_updateBall"); }
void SCRIPT_advanceTimer(int32_t ticks) { CALLLOG_tally("SCRIPT_advanceTimer(%d)", static_cast<int>(ticks)); }

void SCRIPT_endScript(int32_t flag) {
    CALLLOG_add("SCRIPT_endScript(%d)", static_cast<int>(flag));
    ScriptControl.state = 0;
}

int32_t SCRIPT_defaultMotionLoading() { return 1; }

SCRIPTMOTIONLOADINGFN SCRIPT_motionLoading = SCRIPT_defaultMotionLoading;

void SCRIPT_registerMotionLoadingCallback(SCRIPTMOTIONLOADINGFN fn) {
    CALLLOG_add("SCRIPT_registerMotionLoadingCallback %s", fn ? "routine" : "default");
    SCRIPT_motionLoading = fn ? fn : SCRIPT_defaultMotionLoading;
}

void SCRIPT_resetAllMotion() { CALLLOG_add("SCRIPT_resetAllMotion"); }
