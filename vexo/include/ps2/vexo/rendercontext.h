// Screen and render-to-texture contexts as the device keeps them.
//
// PLACEHOLDER: the contexts' frame cycle, frame buffers, viewports and
// register blocks are not built yet.  These records hold what the device's
// lists need (the next link and the owning device) and are allocated and
// freed through the hooks with their tags.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXO {
class Device;

class RenderContext {
public:
    VEXO_HOOK_ALLOCATED("RenderContext new")
    explicit RenderContext(Device *device) : mpDevice(device) {}
    RenderContext *mpNext = nullptr;  // the device's list
    Device *mpDevice;
};

class TextureRenderContext {
public:
    VEXO_HOOK_ALLOCATED("TextureRenderContext new")
    explicit TextureRenderContext(Device *device) : mpDevice(device) {}
    TextureRenderContext *mpNext = nullptr;  // the device's second list
    Device *mpDevice;
};
}  // namespace VEXO
