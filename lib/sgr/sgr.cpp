// Stands in for the render layer until rendering is built; see sgr.h.
#include "lib/sgr/sgr.h"

#include "platform/gs/gs.h"

namespace {
int32_t palMode;
int32_t syncToVBL = 1;
uint32_t frames;
}  // namespace

void SGREXT_enablePALMode(int32_t value) {
    palMode = value > 0;
    GS_setVideoMode(palMode ? GS_MODE_PAL : GS_MODE_NTSC);
}

float SGR_getRefreshRate() { return palMode ? 50.0f : 59.94f; }

void SGR_beginFrame(int32_t) {}

void SGR_endFrame() {
    ++frames;
    if (syncToVBL) sceGsSyncV(0);
}

void SGR_enableScreenSpaceMatrix(int32_t) {}
void SGR_setSyncToVBL(int32_t value) { syncToVBL = value != 0; }
uint32_t SGR_getFrameCount() { return frames; }

void SGRIM_enableZWrite(int32_t) {}
void SGRIM_flushTextureCache() {}
