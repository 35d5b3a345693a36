// PLACEHOLDER (until the script camera is built): recorded camera commands.
#include "cmn/src/ai/script/scriptcam.h"

#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/arch/calllog.h"

void SCRIPTCAM_reset() {}

void _SCRIPT_updateCameraCommands() {
    const uint8_t *stream = ScriptControl.variant;
    if (!stream || SCRIPTBLOB_u16(stream) <= 2) return;  // a stream of its length alone
    CALLLOG_add("_SCRIPT_interpretCameraCommand(%d)", static_cast<int>(ScriptControl.frame));
}

void SCRIPT_changeFocusObject(int32_t simulated) {
    CALLLOG_add("SCRIPT_changeFocusObject(%d)", static_cast<int>(simulated));
}

void SCRIPTCAM_depthOfFieldOff() { CALLLOG_add("SGRDOF_setParam(0,0)"); }
