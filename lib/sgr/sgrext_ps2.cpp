// Platform extensions of the render layer; see sgrext_ps2.h.
#include "lib/sgr/sgrext_ps2.h"

#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/gs.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

int32_t gbPS2PALModeEnabled;

void SGREXT_enablePALMode(int32_t value) {
    gbPS2PALModeEnabled = value > 0;
    gResolution.height = gbPS2PALModeEnabled ? 512.0f : 448.0f;
    GS_setVideoMode(gbPS2PALModeEnabled ? GS_MODE_PAL : GS_MODE_NTSC);
}

void SGREXT_setScreenOffset(int32_t, int32_t) {}

void SGREXT_setModelKValue(SGR_Model *model, int32_t k) {
    if (model) model->kValue = k;
}

void SGREXT_setModelMaxLevelUploaded(SGR_Model *model, int32_t level) {
    if (model && level > 0) model->mipLevel = level;
}

int32_t SGREXT_takeSnapShot(char *dest) {
    return gpRenderContext ? gpRenderContext->Extension().TakeSnapShot(dest) : 0;
}
