// The graphics device: its resources, its context lists and the loader types.
#include "vexo/include/cmn/vexo/device.h"

#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/rendermethod.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"
#include "vexo/include/ps2/vexo/texalloc.h"
#include "vexo/include/ps2/vexo/vualloc.h"

// Adding a member to Device stops the build here until the size is brought into line.
static_assert(sizeof(VEXO::Device) == 20, "the device is freed with its 32-bit layout's size");

namespace VEXOInternal {
// One set for the whole program, not one per device: Init fills the manager and allocators, and
// the destructor of an initialised device deletes them.
VEXO::Device *DevicePrivate::gpCurrentDevice;
VEXO::RenderContext *DevicePrivate::gpCurrentRenderContext;
VEXO::TextureRenderContext *DevicePrivate::gpCurrentTextureRenderContext;
DmaMgr *DevicePrivate::gpDmaMgr;
TexAlloc *DevicePrivate::gpTexAllocator;
VUmuAlloc *DevicePrivate::gpVUAllocator;

// The console part of start-up: the DMA controller on, VIF1 tag errors
// masked (deviceext.cpp).
void DevicePlatformInit();
}  // namespace VEXOInternal

using VEXOInternal::DevicePrivate;

namespace {
constexpr int32_t VU_PROGRAM_SLOTS = 2048, VU_PROGRAMS = 20;
constexpr int32_t TEXTURE_BLOCKS = 16384, TEXTURE_RECORDS = 256;
}  // namespace

// Only makes the device current; its resources come with Init.
VEXO::Device::Device() : mExtension(this) { DevicePrivate::gpCurrentDevice = this; }

// Call it once per device, as it stores new managers over the old pointers.
int32_t VEXO::Device::Init() {
    VEXOInternal::DevicePlatformInit();
    DevicePrivate::gpCurrentDevice = this;
    DevicePrivate::gpVUAllocator = new VEXOInternal::VUmuAlloc(VU_PROGRAM_SLOTS, 0, VU_PROGRAMS);
    // A new device starts with no microprogram resident or started.
    VEXO::gpCurrentLoadedVUCode = nullptr;
    DevicePrivate::gpTexAllocator = new VEXOInternal::TexAlloc(TEXTURE_BLOCKS, 0, TEXTURE_RECORDS);
    DevicePrivate::gpTexAllocator->Init();
    DevicePrivate::gpDmaMgr = new VEXOInternal::DmaMgr;
    DevicePrivate::gpDmaMgr->Init();
    // The image textures show where theirs is missing.
    VEXOInternal::MakeFailedShape();
    VEXOInternal::RegisterLoaderTypes();
    SymbolInit();
    // Set last, it tells the destructor that there are resources to tear down.
    mPrivate.mInitialised = 1;
    return 1;
}

// The contexts go first, while the DMA manager and the allocators still exist. Each deletion
// unlinks the list's head, which is what ends the loops.
VEXO::Device::~Device() {
    while (mPrivate.mpRenderContexts) DeleteRenderContext(mPrivate.mpRenderContexts);
    while (mPrivate.mpTextureContexts) mExtension.DeleteTextureRenderContext(mPrivate.mpTextureContexts);
    if (mPrivate.mInitialised) {
        VEXOInternal::FreeFailedShape();
        delete DevicePrivate::gpDmaMgr;
        delete DevicePrivate::gpTexAllocator;
        delete DevicePrivate::gpVUAllocator;
        DevicePrivate::gpDmaMgr = nullptr;
        DevicePrivate::gpTexAllocator = nullptr;
        DevicePrivate::gpVUAllocator = nullptr;
        VEXOInternal::RemoveLoaderTypes();
        SymbolShutdown();
        mPrivate.mInitialised = 0;
    }
    // Another device may have become current since, and its pointer must stay.
    if (DevicePrivate::gpCurrentDevice == this) DevicePrivate::gpCurrentDevice = nullptr;
}

// The device owns the context, which becomes the current one. It lives until DeleteRenderContext
// or the device's destructor.
VEXO::RenderContext *VEXO::Device::NewRenderContext() {
    RenderContext *context = new RenderContext(this);
    context->mpNext = mPrivate.mpRenderContexts;
    mPrivate.mpRenderContexts = context;
    DevicePrivate::SetCurrentRenderContext(context);
    return context;
}

void VEXO::Device::DeleteRenderContext(RenderContext *context) {
    // Walks the links rather than the contexts, so the head needs no special case. A context that
    // is not in the list is left alone and not deleted.
    for (RenderContext **link = &mPrivate.mpRenderContexts; *link; link = &(*link)->mpNext) {
        if (*link != context) continue;
        *link = context->mpNext;
        // The context is already unlinked, so the head is the newest one remaining, or null when
        // none is left.
        if (DevicePrivate::gpCurrentRenderContext == context)
            DevicePrivate::SetCurrentRenderContext(mPrivate.mpRenderContexts);
        delete context;
        return;
    }
}
