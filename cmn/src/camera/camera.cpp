// The camera record, its stack of two copies, the settings and the output
// view.
#include "cmn/src/camera/camera.h"

#include <cstring>

#include "cmn/src/camera/campipe.h"
#include "cmn/src/camera/camtools.h"
#include "cmn/src/chore/choreo.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"

// Holds the match camera's one record and the functions through which it is reset, updated and
// read. A reset clears it, marks it active and selects a scheme; an update then advances the
// clock, runs the pipe and copies the pipe's view to the output, corrected for readers. The view,
// scheme and stack functions check the active flag, so before the first reset they report nothing
// or a neutral value.
CAM_DATA camData;

namespace {

CAM_DATA stackData[2];
// Number of saved copies, 0 to 2, and so also the index of the next free slot.
int32_t stackCurrent;
// Kept outside camData, so pushing and popping the camera does not rewind the random sequence.
uint32_t randomState[6];

constexpr float CLAMP_MIN = 0.0001f;

}  // namespace

void CAM_seedRandom(uint32_t seed) { AIMATH_seedState(randomState, seed); }

uint32_t CAM_random() { return AIMATH_stepState(randomState); }

void CAM_init() {
    CALLLOG_add("CAM_init");
    CAMTOOLS_initLibrary();
    CAMTOOLS_initScripts();
}

void CAM_cleanup() {
    CALLLOG_add("CAM_cleanup");
    CAMTOOLS_cleanLibrary();
    CAMTOOLS_cleanScripts();
    CAMPIPE_cleanup();
}

void CAM_resetSettings() {
    CALLLOG_add("CAM_resetSettings");
    // The clearing must come before CAMPIPE_init, or it would wipe what that sets in the record.
    std::memset(&camData, 0, sizeof camData);
    CAMPIPE_init();
    // Must be set before CAM_setScheme below, which does nothing while inactive.
    camData.active = 1;
    stackCurrent = 0;
    camData.camera = 0;
    CAM_seedRandom(0);
    int32_t scheme = 0;
    if (VAR_exists("CAMERA_SCHEME")) {
        // As an unsigned number a negative value becomes huge and fails the test: -1 ends as
        // scheme 0, just as 10 does.
        const uint32_t value = static_cast<uint32_t>(VAR_getInt("CAMERA_SCHEME"));
        scheme = value < 10 ? static_cast<int32_t>(value) : 0;
    } else if (const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions()) {
        scheme = options->Camera;
    }
    CAM_setScheme(scheme);
    CAM_checkLibrary();
}

void CAM_update(float elapsed) {
    CALLLOG_add("CAM_update(%.4f)", static_cast<double>(elapsed));
    if (!camData.active) return;
    // 65536 makes one second. Step and clock are set first so that the pipe runs on the new time.
    camData.step = elapsed / 65536.0f;
    camData.clock += camData.step;
    CAMPIPE_run();
    // The corrections below touch only this copy; pipeView keeps what the pipe computed.
    camData.output = camData.pipeView;
    // Written as a negation so that a NaN is replaced as well as zero and negative angles.
    if (!(camData.output.fov > 0.0f)) camData.output.fov = CLAMP_MIN;
    if (camData.output.pos[1] < 0.0f) camData.output.pos[1] = CLAMP_MIN;
    CHOREO_setPitchKValue(camData.pitchK);
}

const CAM_VIEW *CAM_getInfo() { return camData.active ? &camData.output : nullptr; }

float CAM_getYaw() { return camData.active ? camData.output.heading : 0.0f; }

int32_t CAM_isReverseAngle() { return camData.active && camData.pipeView.pos[0] < -400.0f; }

int32_t CAM_stackPush() {
    if (!camData.active || stackCurrent >= 2) return 0;
    stackData[stackCurrent++] = camData;
    return 1;
}

int32_t CAM_stackPop() {
    if (!camData.active || stackCurrent <= 0) return 0;
    // Brings back the whole record, clock and settings included, so changes made since the push
    // are lost.
    camData = stackData[--stackCurrent];
    return 1;
}

int32_t CAM_stackDepth() { return camData.active ? stackCurrent : 0; }

void CAM_stackReset() {
    if (camData.active) stackCurrent = 0;
}

int32_t CAM_getScheme() { return camData.active ? camData.scheme : -1; }

int32_t CAM_getCamera() { return camData.active ? camData.camera : -1; }

int32_t CAM_setScheme(int32_t scheme) {
    if (!camData.active) return 0;
    camData.scheme = scheme;
    // Selects the same camera again, in the mode that does so unconditionally, because its number
    // has not changed though the scheme has.
    CAM_setCamera(camData.camera, 0);
    return 1;
}

void CAMX_setUserCam(int32_t mode, int32_t targetId, int32_t targetP1, int32_t targetP2, int32_t postTargetId,
                     int32_t postTargetP1, int32_t postTargetP2, int32_t positionId, int32_t positionP1,
                     int32_t positionP2, int32_t postPositionId, int32_t postPositionP1, int32_t postPositionP2) {
    // Reordered from the arguments: the four stage ids come first, then their parameter pairs, so
    // stage i has its pair at 4 + 2 * i. The position stage, 2, uses entries 8 and 9.
    const int32_t values[12] = {targetId,     postTargetId, positionId,   postPositionId, targetP1,   targetP2,
                                postTargetP1, postTargetP2, positionP1,   positionP2,     postPositionP1, postPositionP2};
    std::memcpy(camData.userCam, values, sizeof values);
    CAM_setCamera(12, mode);
}

int32_t CAM_getSetting(int32_t index) {
    return index >= 0 && index < CAM_SETTINGS ? camData.settings[index] : 0;
}

int32_t CAM_setSetting(int32_t index, int32_t value) {
    CALLLOG_tally("CAM_setSetting(%d,%d)", static_cast<int>(index), static_cast<int>(value));
    if (index < 0 || index >= CAM_SETTINGS) return 0;
    camData.settings[index] = value;
    return 1;
}

// Height and zoom are fixed: the setters drop their value and the getters report 50.
void CAM_setHeight(int32_t) {}
void CAM_setZoom(int32_t) {}
int32_t CAM_getHeight() { return 50; }
int32_t CAM_getZoom() { return 50; }
