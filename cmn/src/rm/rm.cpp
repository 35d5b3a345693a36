// Stands in for the match renderer until rendering is built: records its
// calls; RM_render has the clock and score box drawn and begins and ends a
// frame of the render layer, so a match frame waits for the vertical blank
// like a drawn one.
#include "cmn/src/rm/rm.h"

#include "cmn/src/arch/calllog.h"
#include "cmn/src/rm/rmclock.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgrinit.h"

void RM_initOnce() {
    CALLLOG_add("RM_initOnce");
    SGR_init();
}

void RM_config() {
    CALLLOG_add("RM_config");
}

void RM_loadRenderMethods() {
    CALLLOG_add("RM_loadRenderMethods");
    SGR_loadRenderMethods();
}

void RM_init() {
    CALLLOG_add("RM_init");
    RMCLOCK_init();
}

void RM_initVFS() {
    CALLLOG_add("RM_initVFS");
}

void RM_purgeVFS() {
    CALLLOG_add("RM_purgeVFS");
}

void RM_purge() {
    CALLLOG_add("RM_purge");
    RMCLOCK_purge();
}

void RM_finalPurge() {
    CALLLOG_add("RM_finalPurge");
    SGR_purge();
}

void RM_render() {
    CALLLOG_add("RM_render");
    RMCLOCK_render();
    SGR_beginFrame(1);
    SGR_endFrame();
}

namespace {
float titleSafe[4] = {20.0f, 20.0f, 600.0f, 408.0f};
}

float *RM_initTitleSafe() {
    CALLLOG_add("RM_initTitleSafe");
    titleSafe[0] = 20.0f;
    titleSafe[1] = 20.0f;
    titleSafe[2] = static_cast<float>(SGR_getWindowWidth()) - 40.0f;
    titleSafe[3] = static_cast<float>(SGR_getWindowHeight()) - 40.0f;
    return titleSafe;
}

const float *RM_getTitleSafe() { return titleSafe; }
