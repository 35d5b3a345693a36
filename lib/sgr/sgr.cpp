// Stands in for the render layer until rendering is built; see sgr.h.
#include "lib/sgr/sgr.h"

#include "core/mem.h"
#include "platform/gs/gs.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"

// The program's call log, when one is linked in.
void CALLLOG_add(const char *format, ...) __attribute__((weak, format(printf, 1, 2)));

namespace {
// Placeholder storage of the published shading variables.
float specularColour[4], specularmapColour[4], specularConstants[4], detailConstants[4], envmapColour[4],
    shadowColour[4];

void *sgr_alloc(unsigned int size, const char *tag) { return MEM_alloc(tag, static_cast<int32_t>(size), 0); }
void sgr_free(void *block, unsigned int) { MEM_free(block); }

int32_t palMode;
int32_t syncToVBL = 1;
uint32_t frames;
}  // namespace

void SGR_init() {
    VEXO::Device::SetNewOverride(sgr_alloc);
    VEXO::Device::SetDeleteOverride(sgr_free);
    VEXO::DynamicLoader::RegisterVar("SpecularColour", specularColour);
    VEXO::DynamicLoader::RegisterVar("SpecularmapColour", specularmapColour);
    VEXO::DynamicLoader::RegisterVar("SpecularConstants", specularConstants);
    VEXO::DynamicLoader::RegisterVar("DetailConstants", detailConstants);
    VEXO::DynamicLoader::RegisterVar("EnvmapColour", envmapColour);
    VEXO::DynamicLoader::RegisterVar("gShadowColour", shadowColour);
    VEXO::DynamicLoader::RegisterVar("VEXOAnimationBuffer", EEMAP_scratchpad());
    if (CALLLOG_add) CALLLOG_add("SGR_init");
}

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
