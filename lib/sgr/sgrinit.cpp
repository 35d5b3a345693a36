// The render layer's start-up and purge; see sgrinit.h.
#include "lib/sgr/sgrinit.h"

#include <cmath>
#include <cstring>
#include <string>

#include "core/calllog.h"
#include "core/file.h"
#include "core/font.h"
#include "core/mem.h"
#include "lib/sgr/sgr.h"
#include "lib/sgr/sgr_anim.h"
#include "lib/sgr/sgr_fog.h"
#include "lib/sgr/sgr_im.h"
#include "lib/sgr/sgr_light.h"
#include "lib/sgr/sgr_obj.h"
#include "lib/sgr/sgr_tex.h"
#include "lib/sgr/sgr_video.h"
#include "lib/sgr/sgrd.h"
#include "vexo/include/cmn/vexo/print.h"
#include "lib/sgr/sgrstate.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/dynamicloader.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/fontvexo.h"
#include "vexo/include/ps2/vexo/microcode.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace {
// Shading constants the model files import.
float specularColour[4] = {0.6f, 0.6f, 0.6f, 20.0f};
float specularmapColour[4] = {0.75f, 0.75f, 0.75f, 10.0f};
float specularConstants[4] = {1.0f, 0.0f, 0.0f, 1.0f};
float detailConstants[4] = {0.3f, 0.3f, 1.0f, 1.0f};
float envmapColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// List lengths of the render layer, in 32-bit words.
constexpr int32_t SGR_DRAWINGLISTWORDS = 220160, SGR_TEXTURELISTWORDS = 0x14000;
constexpr uint32_t SGR_BACKGROUND = 0x80000000u;
constexpr int32_t SGR_CLEARFLAGS = 7;

// The loaded file behind gpRenderMethodLoader. It is kept as long as that loader exists and freed
// by SGR_purge.
void *renderMethodFile;

struct MicroCodeName {
    const char *name;
    VEXO::VEXOMicroCode *code;
};
// Turns an entry of the microprogram list into a name and address pair; the size, base and offset
// of the entry are dropped. An entry called X becomes the string "X0__VEXOMicroCode" and the
// address of the object of that name.
#define SGR_MICROCODE_NAME(name, size, base, offset) {#name "0__VEXOMicroCode", &name##0__VEXOMicroCode},
const MicroCodeName MICROCODES[] = {VEXO_MICROPROGRAMS(SGR_MICROCODE_NAME)};
#undef SGR_MICROCODE_NAME

// The symbol names that SGR_loadRenderMethods looks up to check that the file is complete.
#define SGR_METHOD_NAME(name) #name "__VEXORenderMethod",
const char *const METHODS[] = {VEXO_BUILTIN_METHODS(SGR_METHOD_NAME)};
#undef SGR_METHOD_NAME
}  // namespace

// Compares the whole name, case included. found tells the caller whether the name is known; an
// unknown one also returns null.
void *sgr_resolver(const char *name, bool &found) {
    for (const MicroCodeName &m : MICROCODES) {
        if (std::strcmp(m.name, name) == 0) {
            found = true;
            return m.code;
        }
    }
    found = false;
    return nullptr;
}

// The allocation hooks come first because the device is created right after them. The device block
// is skipped when gpDevice exists, while everything after it runs again on a repeated call.
void SGR_init() {
    VEXO::Device::SetNewOverride(_vexoNew);
    VEXO::Device::SetDeleteOverride(_vexoDelete);
    if (!gpDevice) {
        gpDevice = new ("SGR - Device Init") VEXO::Device;
        // Both list lengths are set before Init, and further down the size and depths before
        // SetupFrameBuffers, so that each of these calls finds its settings in place.
        gpDevice->Extension().SetDMABufferLength(SGR_DRAWINGLISTWORDS);
        gpDevice->Extension().SetTextureBufferLength(SGR_TEXTURELISTWORDS);
        gpDevice->Init();
        gpRenderContext = gpDevice->NewRenderContext();
        if (gbPS2PALModeEnabled) {
            gpRenderContext->Extension().SetPALSignal(true);
            SGREXT_setScreenOffset(10, 28);
        }
        gpRenderContext->SetSize(gResolution.width, gResolution.height);
        gpRenderContext->SetFrontBufferDepth(gResolution.frontDepth);
        gpRenderContext->SetBackBufferDepth(gResolution.backDepth);
        gpRenderContext->SetZBufferDepth(gResolution.zDepth);
        gpRenderContext->SetSyncToVBL(true);
        gpRenderContext->Extension().SetVBLKick(true);
        gpRenderContext->Extension().SetFilterBilinear(true);
        gpRenderContext->SetupFrameBuffers();
        SGR_setSyncToVBL(-1);
        guiClearFlags = SGR_CLEARFLAGS;
        gpViewPort = gpRenderContext->NewViewPort();
        gpViewPort->SetBackgroundColour(SGR_BACKGROUND);
        gpViewPort->SetGuardBandScale(1.2f);
        // The depth range runs backwards, from 1048576 at the near end to 0 at the far end, so a
        // larger value is closer to the viewer.
        gpViewPort->SetShape(0.0f, 0.0f, gResolution.width, gResolution.height, 1048576.0f, 0.0f);
    }
    VEXO::SetPrintHandler(_vexoPrintHandler);
    FONT_installdriver(&FONTVEXOdriver);
    FONT_installdriverextensions(&FONTVEXOdriverext);
    FONT_init();
    // Limits the depth to 0 to 32 bits before it is used as an exponent: 16 bits give 65535 and 24
    // bits give 16777215. At 32 bits a float cannot hold the - 1, and the value is 4294967296.
    const int32_t z = gResolution.zDepth < 0 ? 0 : gResolution.zDepth > 32 ? 32 : gResolution.zDepth;
    if (FONTstand) FONTstand->setting = std::ldexp(1.0f, z) - 1.0f;
    sgr_defaultLighting();
    VEXO::DynamicLoader::RegisterVar("SpecularColour", specularColour, sizeof specularColour);
    VEXO::DynamicLoader::RegisterVar("SpecularmapColour", specularmapColour, sizeof specularmapColour);
    VEXO::DynamicLoader::RegisterVar("SpecularConstants", specularConstants, sizeof specularConstants);
    VEXO::DynamicLoader::RegisterVar("DetailConstants", detailConstants, sizeof detailConstants);
    VEXO::DynamicLoader::RegisterVar("EnvmapColour", envmapColour, sizeof envmapColour);
    sgr_initShadow();
    sgrtex_init();
    sgranim_init();
    sgrvideo_init();
    sgrfog_init();
    sgrim_init();
    // Works on the view port and so has to follow its creation.
    sgr_applyProjection();
    sgr_resetTimer();
    SGRD_console("SGR: Initialized\n");
    CALLLOG_add("SGR_init");
}

void SGR_loadRenderMethods() {
    CALLLOG_add("SGR_loadRenderMethods");
    static const char NAME[] = "data\\vexorm.o";
    // A second call does nothing while the render methods are loaded.
    if (gpRenderMethodLoader) return;
    // The render methods have to be the first loader, so with any other present the file is
    // refused with a warning.
    if (gnNumLoaders != 0) {
        SGRD_console("warning: render methods must be loaded before any model, %s not loaded\n", NAME);
        return;
    }
    int32_t size = 0;
    void *image = FILE_loadsize(NAME, &size, 0);
    if (!image || size <= 0) {
        SGRD_console("warning: couldn't load %s\n", NAME);
        MEM_free(image);
        return;
    }
    // On failure the image is freed here; on success it passes to renderMethodFile and must stay.
    SGR_Loader *l = _dynamicLoad(image, size, nullptr, 0, 0);
    if (!l) {
        SGRD_damaged("warning: %s cannot be linked: no render method loaded\n", NAME);
        MEM_free(image);
        return;
    }
    renderMethodFile = image;
    gpRenderMethodLoader = l;
    // Missing methods are counted and reported, but the loader stays in use with those it has.
    int32_t missing = 0;
    for (const char *method : METHODS) {
        void *at = nullptr;
        if (!l->loader->GetAddr(method, "", at)) {
            SGRD_console("warning: %s holds no %s\n", NAME, method);
            ++missing;
        }
    }
    if (missing > 0)
        SGRD_damaged("warning: %s is damaged: %d of its %d render methods are missing\n", NAME,
                     static_cast<int>(missing), static_cast<int>(sizeof METHODS / sizeof METHODS[0]));
}

void SGR_purge() {
    SGRD_setConsoleFlags(SGRD_getConsoleFlags() & ~3);
    // Objects go before the render methods that their models may link to.
    SGR_deleteAllObjects();
    if (gpRenderMethodLoader) {
        // Puts the count back to 0, the state SGR_loadRenderMethods asks for, so the file can be
        // loaded again after a new start.
        if (gpRenderMethodLoader == &gaLoaderPool[0]) gnNumLoaders = 0;
        SGR_Loader *l = gpRenderMethodLoader;
        gpRenderMethodLoader = nullptr;
        sgr_destroyLoader(l);
    }
    // The image may go once the loader that was linked from it is destroyed.
    MEM_free(renderMethodFile);
    renderMethodFile = nullptr;
    sgranim_purge();
    sgrim_purge();
    sgrtex_purge();
    FONT_restore();
    VEXO::SetPrintHandler(nullptr);
    // The view port and the context were made through the device, so just the pointers are dropped
    // before it is deleted.
    gpViewPort = nullptr;
    gpRenderContext = nullptr;
    delete gpDevice;
    // A null device makes the next SGR_init build everything anew.
    gpDevice = nullptr;
}
