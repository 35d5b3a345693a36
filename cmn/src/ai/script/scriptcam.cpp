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

uint16_t SCRIPTCAM_mirrorHeading(uint16_t heading) {
    uint32_t h = heading;
    if (ScriptControl.mirrorZ == -1) h = (h <= 0x8000 ? 0x8000u - h : 0x8050u - h) & 0xFFFFu;
    if (ScriptControl.mirrorX == -1) h = (0u - h) & 0xFFFFu;
    return static_cast<uint16_t>(h);
}
