#include "lib/sgr/sgrinit.h"

#include "cmn/src/arch/calllog.h"
#include "core/font.h"
#include "core/mem.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/fontvexo.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_video.h"

namespace {

// Placeholder storage of the published shading variables.
float specularColour[4], specularmapColour[4], specularConstants[4], detailConstants[4], envmapColour[4],
    shadowColour[4];

// The render layer's hooks: the graphics library's blocks come from the
// game's heap, 16-byte aligned for DMA lists and matrices.  The library is
// never handed null: an exhausted heap stops the program with a message.
void *sgr_alloc(unsigned int size, const char *tag) {
    void *block = MEM_allocalign(tag, static_cast<int32_t>(size), 16, 0, 0);
    if (!block) VEXOInternal::OutOfMemory("SGR", size, tag);
    return block;
}
void sgr_free(void *block, unsigned int) { MEM_free(block); }

// List lengths of the render layer, in 32-bit words.
constexpr int32_t SGR_DRAWINGLISTWORDS = 220160, SGR_TEXTURELISTWORDS = 0x14000;
// Front, back and depth buffer depths in bits; the clear colour (black,
// alpha 0x80).
constexpr int32_t SGR_FRONTDEPTH = 16, SGR_BACKDEPTH = 32, SGR_ZDEPTH = 24;
constexpr uint32_t SGR_BACKGROUND = 0x80000000u;

VEXO::Device *device;

// PLACEHOLDER: the screen resolution record is not built; its field that
// sizes the standard font's driver setting is taken as 0 until it is.
constexpr int32_t RESOLUTION_FIELD = 0;

}  // namespace

void SGR_init() {
    sgrvideo_init();
    VEXO::Device::SetNewOverride(sgr_alloc);
    VEXO::Device::SetDeleteOverride(sgr_free);
    if (!device) {
        device = new ("SGR - Device Init") VEXO::Device;
        device->Extension().SetDMABufferLength(SGR_DRAWINGLISTWORDS);
        device->Extension().SetTextureBufferLength(SGR_TEXTURELISTWORDS);
        device->Init();
        VEXO::RenderContext *context = device->NewRenderContext();
        if (SGR_getWindowHeight() > 448) context->Extension().SetPALSignal(true);
        const float width = static_cast<float>(SGR_getWindowWidth());
        const float height = static_cast<float>(SGR_getWindowHeight());
        context->SetSize(width, height);
        context->SetFrontBufferDepth(SGR_FRONTDEPTH);
        context->SetBackBufferDepth(SGR_BACKDEPTH);
        context->SetZBufferDepth(SGR_ZDEPTH);
        context->SetSyncToVBL(true);
        context->Extension().SetVBLKick(true);
        context->Extension().SetFilterBilinear(true);
        context->SetupFrameBuffers();
        SGR_setRenderContext(context);
        VEXO::ViewPort *view = context->NewViewPort();
        view->SetBackgroundColour(SGR_BACKGROUND);
        view->SetGuardBandScale(1.2f);
        view->SetShape(0, 0, width, height, 1048576.0f, 0.0f);
        // PLACEHOLDER: the render layer's projection types are not built;
        // the screen-space projection stands for them.
        view->SetOrthographicScreenSpace(-1000.0f, 1000.0f);
        SGR_setViewPort(view);
    }
    VEXO::DynamicLoader::RegisterVar("SpecularColour", specularColour);
    VEXO::DynamicLoader::RegisterVar("SpecularmapColour", specularmapColour);
    VEXO::DynamicLoader::RegisterVar("SpecularConstants", specularConstants);
    VEXO::DynamicLoader::RegisterVar("DetailConstants", detailConstants);
    VEXO::DynamicLoader::RegisterVar("EnvmapColour", envmapColour);
    VEXO::DynamicLoader::RegisterVar("gShadowColour", shadowColour);
    VEXO::DynamicLoader::RegisterVar("VEXOAnimationBuffer", EEMAP_scratchpad());
    FONT_installdriver(&FONTVEXOdriver);
    FONT_installdriverextensions(&FONTVEXOdriverext);
    FONT_init();
    if (FONTstand) FONTstand->setting = (1u << RESOLUTION_FIELD) - 1u;
    CALLLOG_add("SGR_init");
}

void SGR_purge() {
    FONT_restore();
    SGR_setViewPort(nullptr);
    SGR_setRenderContext(nullptr);
    delete device;
    device = nullptr;
}
