// The render-to-texture context: drawing redirected into a texture object
// (a colour target and an optional depth target, both placed in local
// memory) for part of a screen frame.
//
// BeginFrame and EndFrame start no frame of their own: they put into the
// screen context's current drawing list a register block that switches the
// GS to the target, and later one that switches it back to the screen
// exactly as it was at BeginFrame.  A BeginFrame is followed by its
// EndFrame before the screen's EndFrame.  The context has viewports of its
// own.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXO {
class Device;
class TAR;
class TextureRenderContext;
class ViewPort;

class TextureRenderContextExtension {
public:
    explicit TextureRenderContextExtension(TextureRenderContext *owner) : mpOwner(owner) {}
    // Register packets in the current drawing list; each returns 1.
    // FRAME_1 with the write mask; recorded as the last written FRAME.
    int32_t SetRenderMask(uint32_t mask);
    // ZBUF_1 with ZMSK = disable; recorded as the last written ZBUF.
    int32_t DisableZWrite(bool disable);
    // FBA_1; recorded as the last written FBA.
    int32_t SetAlphaCorrection(int32_t value);
    // Depth target block and format; colour target block, format and width
    // in 64-pixel units.  1.
    int32_t GetZBufferInfo(int32_t *block, int32_t *psm) const;
    int32_t GetBackBufferInfo(int32_t *block, int32_t *psm, int32_t *width) const;

    TextureRenderContext *mpOwner;
};
}  // namespace VEXO

namespace VEXOInternal {
class TextureRenderContextPrivate {
public:
    explicit TextureRenderContextPrivate(VEXO::TextureRenderContext *owner) : mpOwner(owner) {}
    void SetCurrentViewPort(VEXO::ViewPort *view) { mpCurrentViewPort = view; }

    struct Screen {
        int32_t xOffset = 0, yOffset = 0;  // XYOFFSET, 1/16 pixel
        int32_t width = 0, height = 0;
    };
    struct FrameBuffer {
        int32_t block = 0, zBlock = 0;  // 256-byte blocks; zBlock 0 without a depth target
        int32_t width = 0;              // 64-pixel units
        int32_t psm = 0, zPSM = -1;     // zPSM -1 without a depth target
        int32_t depth = 0, zDepth = 0;  // bits
        uint32_t fbmsk = 0;
        int32_t zmsk = 0;
    };

    VEXO::TextureRenderContext *mpOwner;
    Screen mScreen;
    FrameBuffer mFrameBuffer;
    VEXO::ViewPort *mpCurrentViewPort = nullptr;
    VEXO::ViewPort *mpViewPorts = nullptr;
    int32_t mReserved = 0;
    VEXO::TextureRenderContext *mpNext = nullptr;  // the device's second list
    // The register blocks (a GIF tag and FRAME, ZBUF, XYOFFSET and SCISSOR
    // of both contexts): the screen's, saved by BeginFrame, and the target's.
    alignas(8) VEXO::TRC mScreenTRC = {};
    int32_t mInFrame = 0;
    alignas(8) VEXO::TRC mTargetTRC = {};
    int32_t mZWritesEnable = 1;
};
}  // namespace VEXOInternal

namespace VEXO {
class TextureRenderContext {
public:
    VEXO_HOOK_ALLOCATED("TextureRenderContext new")
    // Made only by DeviceExtension::NewTextureRenderContext.
    explicit TextureRenderContext(Device *device);
    // Deletes its viewports; `delete` returns sizeof(TextureRenderContext).
    ~TextureRenderContext();
    TextureRenderContext(const TextureRenderContext &) = delete;
    TextureRenderContext &operator=(const TextureRenderContext &) = delete;

    // Binds the targets (depth may be null): 1, or -1 leaving the previous
    // targets when a format or pair of formats is not allowed, or when the
    // targets are not placed in local memory above the screen's buffers.
    int32_t SetupFrameBuffers(TAR *colour, TAR *depth);
    // Becomes the device's current render-to-texture context and switches
    // the GS to the target in the screen's drawing list.
    void BeginFrame();
    // Switches the GS back to the screen as it was at BeginFrame.
    void EndFrame();
    void GetSize(float &w, float &h) const;
    int32_t GetBufferDepth() const { return mPrivate.mFrameBuffer.depth; }
    int32_t GetZBufferDepth() const { return mPrivate.mFrameBuffer.zDepth; }
    int32_t SetZWritesEnable(bool on);
    int32_t GetZWritesEnable(bool &on) const;

    ViewPort *NewViewPort();
    void DeleteViewPort(ViewPort *view);
    ViewPort *GetCurrentViewPort() const { return mPrivate.mpCurrentViewPort; }

    TextureRenderContextExtension &Extension() { return mExtension; }

    TextureRenderContextExtension mExtension;
    int32_t mReserved = 0;
    VEXOInternal::TextureRenderContextPrivate mPrivate;
    Device *mpDevice;
};
static_assert(sizeof(TextureRenderContext) == 392, "freed with the 32-bit layout's size");
}  // namespace VEXO
