// The scripted-sequence player's side of the script camera: the camera
// commands of the chosen variant's stream, frame by frame, and the focus
// objects' switch between the simulated and the presentation ball.
#include "cmn/src/ai/script/scriptcam.h"

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/script/scriptblob.h"
#include "cmn/src/camera/camscript.h"
#include "core/calllog.h"
#include "lib/sgr/sgrdof.h"

void SCRIPTCAM_reset() { CAMSCRIPT_reset(); }

void _SCRIPT_updateCameraCommands() {
    SCRIPTCONTROL &s = ScriptControl;
    const uint8_t *stream = s.variant;
    if (!stream || s.cameraCommandsDone) return;
    const int32_t bytes = SCRIPTBLOB_u16(stream);
    int32_t at = s.variantCursor;
    if (at + 4 > bytes || SCRIPTBLOB_u16(stream + at) != s.frame) return;
    int32_t count = SCRIPTBLOB_u16(stream + at + 2);
    at += 4;
    while (count-- > 0 && !s.cameraCommandsDone) {
        at = _SCRIPT_interpretCameraCommand(stream, bytes, at);
        if (at < 0) {
            at = bytes;  // a stream that ran short ends here
            break;
        }
    }
    s.variantCursor = static_cast<uint16_t>(at);
}

void SCRIPT_changeFocusObject(int32_t simulated) {
    CALLLOG_add("SCRIPT_changeFocusObject(%d)", static_cast<int>(simulated));
    SCRIPT_CAMERA &c = ScriptCamera;
    const bool parented = (c.mode & CAMSCRIPT_PARENTED) != 0;
    if (simulated) {
        if (parented && c.parent == ScriptControl.ballPos) c.parent = Ball.fixedPos;
        if (c.focusMarker == -2) c.focusObject = Ball.fixedPos;
    } else if (ScriptControl.scaleFlags) {
        if (parented && c.parent == Ball.fixedPos) c.parent = ScriptControl.ballPos;
        if (c.focusMarker == -2) c.focusObject = ScriptControl.ballPos;
    }
}

void SCRIPTCAM_depthOfFieldOff() { SGRDOF_setParam(0, 0.0f); }

uint16_t SCRIPTCAM_mirrorHeading(uint16_t heading) {
    uint32_t h = heading;
    if (ScriptControl.mirrorZ == -1) h = (h <= 0x8000 ? 0x8000u - h : 0x8050u - h) & 0xFFFFu;
    if (ScriptControl.mirrorX == -1) h = (0u - h) & 0xFFFFu;
    return static_cast<uint16_t>(h);
}
