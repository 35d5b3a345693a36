// Stands in for the scripted-sequence player until it is built (see
// script.h).
#include "cmn/src/ai/script/script.h"

#include "cmn/src/arch/calllog.h"

SCRIPTCONTROL ScriptControl;

namespace {
SCRIPTMOTIONFN motionCallback;
}

void SCRIPT_initScriptPlayer() { CALLLOG_add("SCRIPT_initScriptPlayer"); }
void SCRIPT_control() { CALLLOG_tally("SCRIPT_control"); }
void SCRIPT_updateBall() { CALLLOG_tally("SCRIPT_updateBall"); }
void SCRIPT_advanceTimer(int32_t ticks) { CALLLOG_tally("SCRIPT_advanceTimer(%d)", static_cast<int>(ticks)); }

void SCRIPT_endScript(int32_t flag) {
    CALLLOG_add("SCRIPT_endScript(%d)", static_cast<int>(flag));
    ScriptControl.state = 0;
}

void SCRIPT_registerMotionLoadingCallback(SCRIPTMOTIONFN routine) {
    CALLLOG_add("SCRIPT_registerMotionLoadingCallback(%s)", routine ? "routine" : "default");
    motionCallback = routine;
}

void SCRIPT_resetAllMotion() { CALLLOG_add("SCRIPT_resetAllMotion"); }
