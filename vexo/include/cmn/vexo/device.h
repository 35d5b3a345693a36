// The graphics device: the library's one device object.  It owns the DMA
// manager (vexo/include/ps2/vexo/dmamgr.h), the video-memory texture
// allocator and the vector-unit-1 micro-memory allocator, keeps the lists of
// screen and render-to-texture contexts with the current one of each, holds
// the allocation hooks (vexomem.h), registers the library's asset types with
// the loader and publishes the viewport matrices to loaded objects.
//
// Layout (20 bytes on the console's 32-bit layout): the platform part
// DeviceExtension first (so a pointer to it addresses the device), then the
// private part, then one unused word.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/deviceext.h"

namespace VEXO {
class Device;
class RenderContext;
class TextureRenderContext;
}  // namespace VEXO

namespace VEXOInternal {
class DmaMgr;
class TexAlloc;
class VUmuAlloc;

class DevicePrivate {
public:
    VEXO::RenderContext *mpRenderContexts = nullptr;            // head, newest first
    VEXO::TextureRenderContext *mpTextureContexts = nullptr;    // head, newest first
    int32_t mInitialised = 0;

    static VEXO::Device *gpCurrentDevice;
    static VEXO::RenderContext *gpCurrentRenderContext;
    static VEXO::TextureRenderContext *gpCurrentTextureRenderContext;
    static DmaMgr *gpDmaMgr;
    static TexAlloc *gpTexAllocator;
    static VUmuAlloc *gpVUAllocator;

    static void SetCurrentRenderContext(VEXO::RenderContext *context) { gpCurrentRenderContext = context; }
    static void SetCurrentTextureRenderContext(VEXO::TextureRenderContext *context) {
        gpCurrentTextureRenderContext = context;
    }
};
}  // namespace VEXOInternal

namespace VEXO {
class Device {
public:
    VEXO_HOOK_ALLOCATED("VEXO::Device new")

    DeviceExtension mExtension;
    VEXOInternal::DevicePrivate mPrivate;
    uint32_t mUnused = 0;

    // Makes this the current device; allocates nothing.
    Device();
    // Deletes every render context, then every render-to-texture context,
    // the DMA manager (after its lists finish), the texture and micro-memory
    // allocators, removes the loader types Init registered and withdraws the
    // published matrices.  `delete` returns sizeof(Device), 20 bytes.
    ~Device();
    Device(const Device &) = delete;
    Device &operator=(const Device &) = delete;

    // Builds the resources, in order: DMA controller on and VIF1 tag errors
    // masked, current device, micro-memory allocator, texture allocator, DMA
    // manager, loader types, published matrices, initialised flag.  Returns 1.
    int32_t Init();

    // A new screen context at the head of the list; it becomes current.
    RenderContext *NewRenderContext();
    // Unlinks, destroys and frees it; when it was current, the new head of
    // the list (or none) becomes current.
    void DeleteRenderContext(RenderContext *context);
    RenderContext *GetCurrentRenderContext() const { return VEXOInternal::DevicePrivate::gpCurrentRenderContext; }
    TextureRenderContext *GetCurrentTextureRenderContext() const {
        return VEXOInternal::DevicePrivate::gpCurrentTextureRenderContext;
    }
    DeviceExtension &Extension() { return mExtension; }

    // Install the allocation and free hooks; before the device is made.
    static void SetNewOverride(VEXOInternal::MallocHook hook);
    static void SetDeleteOverride(VEXOInternal::FreeHook hook);
    static Device *Get() { return VEXOInternal::DevicePrivate::gpCurrentDevice; }
};

// Publishes the six viewport matrices under "VEXO::ViewPort::gp...Matrix"
// (the symbols' addresses are the matrices' storage; Init calls it); SymbolShutdown (~Device calls it) withdraws them.
void SymbolInit();
void SymbolShutdown();
}  // namespace VEXO

namespace VEXOInternal {
// The loader types the device registers ("VEXO::TAR" and "Model" built in
// place, "VEXO::GeoPrimState" and "VEXO::TAR" allocated on demand), and
// their removal.
void RegisterLoaderTypes();
void RemoveLoaderTypes();
}  // namespace VEXOInternal
