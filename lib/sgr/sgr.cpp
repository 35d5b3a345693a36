// Stands in for the render layer until rendering is built; see sgr.h.
#include "lib/sgr/sgr.h"

#include "cmn/src/arch/calllog.h"
#include "platform/gs/gs.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
int32_t palMode;
int32_t syncToVBL = 1;
uint32_t frames;
VEXO::RenderContext *context;  // the screen's, once the render layer made it
VEXO::ViewPort *viewPort;      // the screen's viewport
// Viewport clear flags of a frame begun with clear set: colour and depth.
constexpr int32_t CLEAR_FLAGS = 7;
// Render masks: every frame-buffer bit writable; the alpha byte kept.
constexpr uint32_t MASK_NONE = 0, MASK_ALPHA = 0xFF000000u;
}  // namespace

void SGR_setViewPort(VEXO::ViewPort *view) { viewPort = view; }

int32_t SGREXT_takeSnapShot(char *dest) { return context ? context->Extension().TakeSnapShot(dest) : 0; }

void SGR_setRenderContext(VEXO::RenderContext *rc) {
    context = rc;
    if (context) context->SetSyncToVBL(syncToVBL != 0);
}

void SGREXT_enablePALMode(int32_t value) {
    palMode = value > 0;
    GS_setVideoMode(palMode ? GS_MODE_PAL : GS_MODE_NTSC);
}

float SGR_getRefreshRate() { return palMode ? 50.0f : 59.94f; }

void SGR_beginFrame(int32_t clear) {
    CALLLOG_add("SGR_beginFrame(%d)", static_cast<int>(clear));
    if (!context) return;
    context->BeginFrame();
    if (!viewPort) return;
    viewPort->BeginView();
    context->Extension().SetRenderMask(MASK_NONE);
    if (clear) viewPort->ClearViewPort(CLEAR_FLAGS);
    context->Extension().SetRenderMask(MASK_ALPHA);
}

void SGR_endFrame() {
    CALLLOG_add("SGR_endFrame");
    ++frames;
    // The frame cycle waits for the blank; without a render context the
    // wait is here.
    if (context) {
        if (viewPort) viewPort->EndView();
        context->EndFrame();
    } else if (syncToVBL) {
        sceGsSyncV(0);
    }
}

void SGR_enableScreenSpaceMatrix(int32_t) {}
void SGR_setSyncToVBL(int32_t value) {
    syncToVBL = value != 0;
    if (context) context->SetSyncToVBL(syncToVBL != 0);
}
uint32_t SGR_getFrameCount() { return frames; }

void SGRIM_enableZWrite(int32_t) {}
void SGRIM_flushTextureCache() { CALLLOG_add("SGRIM_flushTextureCache"); }
void SGRIM_setMatrix(const float *matrix) {
    bool identity = matrix != nullptr;
    for (int i = 0; identity && i < 16; ++i) identity = matrix[i] == (i % 5 == 0 ? 1.0f : 0.0f);
    CALLLOG_add("SGRIM_setMatrix(%s)", identity ? "identity" : "other");
}
void SGRIM_setBlendFunc(int32_t mode) { CALLLOG_add("SGRIM_setBlendFunc(%d)", static_cast<int>(mode)); }
void SGRIM_setTextureFilterMode(int32_t mode) { CALLLOG_add("SGRIM_setTextureFilterMode(%d)", static_cast<int>(mode)); }

void SGRIM_drawSprite(int32_t w, int32_t h, float x, float y, float width, float height, float u0, float v0, float u1,
                      float v1, const uint8_t *rgba) {
    CALLLOG_add("SGRIM_drawSprite(%dx%d,%g,%g,%g,%g,%g,%g,%g,%g,%d)", static_cast<int>(w), static_cast<int>(h),
                static_cast<double>(x), static_cast<double>(y), static_cast<double>(width), static_cast<double>(height),
                static_cast<double>(u0), static_cast<double>(v0), static_cast<double>(u1), static_cast<double>(v1),
                rgba ? rgba[3] : 255);
}

int32_t SGR_getWindowWidth() { return 640; }
int32_t SGR_getWindowHeight() { return palMode ? 512 : 448; }

const float *SGR_getModelViewMatrix() {
    static const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    return identity;
}
