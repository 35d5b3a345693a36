// Stands in for the match camera until match presentation is built: records
// its calls with the step.
#include "cmn/src/camera/cam.h"

#include "cmn/src/arch/calllog.h"

void CAM_update(float step) { CALLLOG_add("CAM_update(%.4f)", static_cast<double>(step)); }

void CAM_init() {
    CALLLOG_add("CAM_init");
}

void CAM_cleanup() {
    CALLLOG_add("CAM_cleanup");
}

void CAM_resetSettings() {
    CALLLOG_add("CAM_resetSettings");
}

void CAM_setCamera(int camera, int flags) { CALLLOG_add("CAM_setCamera(%d,%d)", camera, flags); }

int CAM_getCamera() { return CALLLOG_result("CAM_getCamera", -1); }

const CAMINFO *CAM_getInfo() { return nullptr; }

void CAM_setSetting(int setting, int value) { CALLLOG_tally("CAM_setSetting(%d,%d)", setting, value); }
