// The render layer's frames, matrices, projection and window; see sgr.h.
#include "lib/sgr/sgr.h"

#include <cmath>
#include <cstring>

#include "core/calllog.h"
#include "core/cpu.h"
#include "core/mem.h"
#include "lib/sgr/sgr_backbuffer.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgrd.h"
#include "lib/sgr/sgrstate.h"
#include "platform/gs/gs.h"
#include "platform/kernel/kernel.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
// Owns the state behind each frame: projection, view matrix, resolution, frame timer and the
// library's memory hooks. Setters store their values in globals first and pass them on only if the
// render context or viewport exists, so they can be called before there is a screen. Drawing
// belongs between SGR_beginFrame and SGR_endFrame; the second also measures the frame time. The
// field of view is horizontal and in degrees throughout, and the vertical one follows from the
// window aspect.
constexpr MATRIX4 IDENTITY = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
constexpr float RATIO_4_3 = 1.3333334f, RATIO_16_9 = 1.7777778f;
constexpr float DEG_TO_RAD = 0.017453292f;
// Render masks: every frame-buffer bit writable; the alpha byte kept.
constexpr uint32_t MASK_NONE = 0, MASK_ALPHA = 0xFF000000u;

// The frame timer; its ring holds one sample.
struct Timer {
    int32_t clockRate;
    // Cycle count at the last SGR_endFrame, so a frame is timed from end to end.
    uint32_t lastCount;
    float frameTime;
    float avgFPS;
    int32_t samples;
    int32_t writeIndex;
    float ring[1];
} gTimer;

int32_t syncToVBL = 1;
uint32_t frames;
int32_t nVEXOAllocFlags;
}  // namespace

VEXO::Device *gpDevice;
VEXO::RenderContext *gpRenderContext;
VEXO::ViewPort *gpViewPort;
SGR_Resolution gResolution = {640.0f, 448.0f, 16, 32, 24, 0};
float gfNear = 20.0f, gfFar = 17500.0f, gfFov = 22.5f;
int32_t geProjectionType = SGR_PROJ_PERSPECTIVE;
MATRIX4 gModelViewMatrix = IDENTITY, gProjectionMatrix = IDENTITY;
// Pixels per unit of x over depth; stays 1 until the first SGR_setPerspectiveMatrix.
float gfLODxScale = 1.0f;
float gfDeviceRatio = RATIO_4_3;
int32_t gbWideScreenEnabled;
// Stays 0 through a frame begun without a render context, since SGR_beginFrame returns before
// setting it.
int32_t gbInsideBeginEndViewPair;
int32_t gbPerformanceStatsEnabled;
int32_t guiClearFlags;
SGR_CullData sCullData;

// ------------------------------------------------------------ projection

void sgr_applyProjection() {
    if (!gpViewPort) return;
    // An open view is ended before the settings change and begun again after, which keeps it
    // paired with the EndView in SGR_endFrame.
    if (gbInsideBeginEndViewPair) gpViewPort->EndView();
    if (geProjectionType == SGR_PROJ_SCREENSPACE) {
        gpViewPort->SetOrthographicScreenSpace(-1000.0f, 1000.0f);
        // Only the viewport gets the identity; gModelViewMatrix keeps the camera, and the
        // perspective branch puts it back.
        gpViewPort->SetViewMatrix(IDENTITY);
    } else if (geProjectionType == SGR_PROJ_PERSPECTIVE) {
        const float aspect = SGR_getWindowAspect();
        gpViewPort->SetPerspective(gfFov, aspect, gfNear, gfFar);
        gpViewPort->SetViewMatrix(gModelViewMatrix);
        const float t = std::tan(gfFov * 0.5f * DEG_TO_RAD);
        // Order is left, right, top, bottom. With a 45 degree field and a 4:3 aspect, t is 0.414
        // and the vertical tangent 0.311.
        const float angles[4] = {std::atan(-t), std::atan(t), std::atan(t / aspect), std::atan(-t / aspect)};
        for (int32_t i = 0; i < 4; ++i) {
            sCullData.tangent[i] = std::tan(angles[i]);
            // The sine of a quarter turn less the angle is its cosine.
            sCullData.cosine[i] = std::sin(1.5707964f - angles[i]);
        }
    }
    if (gbInsideBeginEndViewPair) gpViewPort->BeginView();
}

void SGR_setPerspectiveMatrix(float fov, float nearZ, float farZ) {
    geProjectionType = SGR_PROJ_PERSPECTIVE;
    // Widens the tangent by 4/3, so 45 degrees becomes about 57.8. The aspect grows from 4/3 to
    // 16/9, by the same factor, so the vertical field stays as it was and the wide screen only
    // shows more at the sides.
    if (gbWideScreenEnabled) fov = 2.0f * std::atan(std::tan(fov * DEG_TO_RAD * 0.5f) * RATIO_4_3) * 57.295776f;
    gfFov = fov;
    gfNear = nearZ;
    gfFar = farZ;
    const float h = fov * 0.5f / 180.0f * 3.1415927f;
    const float aspect = SGR_getWindowAspect();
    // The arctangent and tangent cancel, leaving top = nearZ * tan(h) / aspect; right then comes
    // out as nearZ * tan(h).
    const float top = nearZ * std::tan(std::atan2(std::sin(h) / aspect, std::cos(h)));
    const float bottom = -top, right = top * aspect, left = -right;
    MATRIX4 &p = gProjectionMatrix;
    std::memset(&p, 0, sizeof p);
    p[0] = 2.0f * nearZ / (right - left);
    p[5] = 2.0f * nearZ / (top - bottom);
    // This term and the next are 0 while the frustum is symmetric.
    p[8] = (right + left) / (right - left);
    p[9] = (top + bottom) / (top - bottom);
    // Together with p[11] and p[14] this maps depth to -1 to 1. With planes at 20 and 17500, a
    // point at z = -20 gives -20 over a w of 20, which is -1, and z = -17500 gives 1.
    p[10] = -(farZ + nearZ) / (farZ - nearZ);
    p[11] = -1.0f;
    p[14] = -(2.0f * farZ * nearZ) / (farZ - nearZ);
    // nearZ cancels, leaving half the width over tan(h): 640 pixels and 45 degrees give about
    // 772.5. A later change of width shows only after the next call.
    gfLODxScale = 2.0f * nearZ / (2.0f * nearZ * std::tan(h)) * (gResolution.width * 0.5f);
    // Must come last, as it reads the field and planes stored above; the viewport builds its own
    // perspective from them and is not given gProjectionMatrix.
    sgr_applyProjection();
}

void SGR_getPerspectiveMatrix(MATRIX4 *out) {
    // Only a warning; the matrix is copied all the same.
    if (!gbInsideBeginEndViewPair)
        SGRD_console("warning: attempting to read perspective matrix outside begin/end frame pair\n");
    if (out) *out = gProjectionMatrix;
}

// On a wide screen fov is the widened angle, not the one passed to SGR_setPerspectiveMatrix.
void SGR_getPerspectiveSettings(float *fov, float *nearZ, float *farZ) {
    if (fov) *fov = gfFov;
    if (nearZ) *nearZ = gfNear;
    if (farZ) *farZ = gfFar;
}

void SGR_enableScreenSpaceMatrix(int32_t on) {
    const int32_t type = on ? SGR_PROJ_SCREENSPACE : SGR_PROJ_PERSPECTIVE;
    if (type == geProjectionType) return;
    geProjectionType = type;
    sgr_applyProjection();
}

float SGR_getLODxScale() { return gfLODxScale; }

void SGR_setModelViewMatrix(const MATRIX4 *m) {
    if (!m) return;
    gModelViewMatrix = *m;
    if (gpViewPort) gpViewPort->SetViewMatrix(gModelViewMatrix);
}

void SGR_getModelViewMatrix(MATRIX4 *out) {
    if (out) *out = gModelViewMatrix;
}

// Points at the live matrix, so its contents change with the next SGR_setModelViewMatrix.
const float *SGR_getModelViewMatrix() { return gModelViewMatrix.m; }

// ------------------------------------------------------------ frames

void sgr_resetTimer() {
    gTimer.clockRate = CPUhz;
    gTimer.frameTime = 0.0f;
    gTimer.ring[0] = 0.0f;
    gTimer.writeIndex = 0;
}

void SGR_beginFrame(int32_t clear) {
    CALLLOG_add("SGR_beginFrame(%d)", static_cast<int>(clear));
    sgr_updateIrradianceExtra();
    if (!gpRenderContext) return;
    gpRenderContext->BeginFrame();
    if (gpViewPort) gpViewPort->BeginView();
    _doActualGrab();
    // The mask is opened so that the clear reaches alpha as well; from then on drawing leaves the
    // alpha byte as cleared.
    gpRenderContext->Extension().SetRenderMask(MASK_NONE);
    if (clear && gpViewPort) gpViewPort->ClearViewPort(guiClearFlags);
    gpRenderContext->Extension().SetRenderMask(MASK_ALPHA);
    gbInsideBeginEndViewPair = 1;
}

void SGR_endFrame() {
    CALLLOG_add("SGR_endFrame");
    ++frames;
    if (gbPerformanceStatsEnabled) {
        const float x = SGR_getWindowWidth() - 155.0f;
        SGRD_text(x, 30.0f, "fps:%.2f", static_cast<double>(gTimer.avgFPS));
        SGRD_text(x, 45.0f, "free:%d", static_cast<int>(MEM_totalunused(0)));
    }
    SGRD_render();
    _doActualGrab();
    if (gpRenderContext) {
        if (gpViewPort) gpViewPort->EndView();
        gpRenderContext->EndFrame();
    } else if (syncToVBL) {
        sceGsSyncV(0);  // no screen yet: the loops still run at the display rate
    }
    // The counter wraps every 14.6 s: the difference is taken modulo 2^32,
    // and only one that reads as negative (the counter went back) gives 0.
    const uint32_t now = CpuGetCycleCount();
    // Unsigned subtraction survives a wrap: from 0xFFFFFFF0 to 0x10 gives 32 cycles.
    const uint32_t delta = now - gTimer.lastCount;
    // Half the counter's range is the limit, so a frame longer than about 7.3 s also counts as 0.
    const uint32_t elapsed = static_cast<int32_t>(delta) >= 0 ? delta : 0u;
    gTimer.lastCount = now;
    if (gTimer.samples == 0) {
        gTimer.ring[0] = gTimer.frameTime;
        gTimer.samples = 1;
    } else {
        // frameTime still holds the previous frame's time, since it is renewed only below; avgFPS
        // therefore runs one frame behind SGR_getFrameTime.
        gTimer.ring[gTimer.writeIndex] = gTimer.frameTime;
    }
    gTimer.writeIndex = 0;
    float sum = 0.0f;
    for (int32_t i = 0; i < gTimer.samples; ++i) sum += gTimer.ring[i];
    gTimer.avgFPS = 1.0f / (sum / static_cast<float>(gTimer.samples));
    // Falls back to CPUhz when sgr_resetTimer has not yet stored a clock rate.
    gTimer.frameTime = static_cast<float>(elapsed) / static_cast<float>(gTimer.clockRate ? gTimer.clockRate : CPUhz);
    gbInsideBeginEndViewPair = 0;
}

float SGR_getFrameTime() { return gTimer.frameTime; }
float SGR_getAvgFPS() { return gTimer.avgFPS; }
uint32_t SGR_getFrameCount() { return frames; }
void SGRD_enablePerformanceStats(int32_t on) { gbPerformanceStatsEnabled = on != 0; }

// ------------------------------------------------------------ window

float SGR_getWindowWidth() { return gResolution.width; }
float SGR_getWindowHeight() { return gResolution.height; }

float SGR_getWindowAspect() {
    const float w = gResolution.width, h = gResolution.height;
    // The width and height cancel, so the pixel counts do not matter, only the shape of the
    // display: 640 by 448 still gives 1.333, not 1.429.
    return h / w * (w / h) * gfDeviceRatio;
}

int32_t SGR_getWindowColourDepth() { return gResolution.frontDepth; }

// Stores the choice only; the matrix and the widened field follow at the next
// SGR_setPerspectiveMatrix.
void SGR_enableWidescreen(int32_t on) {
    gfDeviceRatio = on ? RATIO_16_9 : RATIO_4_3;
    gbWideScreenEnabled = on != 0;
}

void SGR_setResolution(int32_t frontDepth, int32_t backDepth, int32_t zDepth, int32_t sixth, float width,
                       float height) {
    const SGR_Resolution r = gResolution;
    // An unchanged request stops here, so the frame buffers are not set up again.
    if (r.frontDepth == frontDepth && r.backDepth == backDepth && r.zDepth == zDepth && r.sixth == sixth &&
        r.width == width && r.height == height)
        return;
    gResolution = {width, height, frontDepth, backDepth, zDepth, sixth};
    if (gpRenderContext) {
        gpRenderContext->SetSize(width, height);
        gpRenderContext->SetFrontBufferDepth(frontDepth);
        gpRenderContext->SetBackBufferDepth(backDepth);
        gpRenderContext->SetZBufferDepth(zDepth);
        // Comes after the size and depths, which it needs in place.
        gpRenderContext->SetupFrameBuffers();
    }
    if (gpViewPort) gpViewPort->SetShape(0.0f, 0.0f, width, height, 65535.0f, 0.0f);
}

void SGR_setBackgroundColour(float r, float g, float b) {
    if (!gpViewPort) return;
    // Full intensity is 128, not 255: 1.0 gives 128, 0.5 gives 64. Red goes in the lowest byte, so
    // (1, 0.5, 0) packs to 0x80004080.
    auto channel = [](float f) { return static_cast<uint32_t>(f * 127.5f + 0.5f) & 0xFFu; };
    gpViewPort->SetBackgroundColour(0x80000000u | channel(b) << 16 | channel(g) << 8 | channel(r));
}

float SGR_getRefreshRate() { return gbPS2PALModeEnabled ? 50.0f : 59.94f; }

void SGR_setSyncToVBL(int32_t mode) {
    // Kept here as well because SGR_endFrame waits on it itself when there is no render context.
    syncToVBL = mode != 0;
    if (gpRenderContext) gpRenderContext->SetSyncToVBL(syncToVBL != 0);
}

void SGR_setProgressiveScanMode() {}
void SGR_setPAL60Mode() {}
void SGR_setPAL50Mode() {}

// ------------------------------------------------------------ allocation

void SGR_SetVEXOAllocFlags(int32_t flags) { nVEXOAllocFlags = flags; }
int32_t SGR_GetVEXOAllocFlags() { return nVEXOAllocFlags; }

// The library's blocks come from the game's heap, 16-byte aligned for DMA
// lists and matrices (the class's alternative alignment).  The library is
// never handed null: an exhausted heap stops the program with a message.
void *_vexoNew(unsigned int size, const char *tag) {
    void *block = MEM_allocalign(tag, static_cast<int32_t>(size), 16, 0, nVEXOAllocFlags);
    if (!block) VEXOInternal::OutOfMemory("SGR", size, tag);
    return block;
}

// The size is not needed, as MEM_free works from the pointer alone.
void _vexoDelete(void *p, unsigned int) { MEM_free(p); }
