// The screen render context and its frame cycle, and the render-to-texture
// context as the device keeps it.
//
// BeginFrame writes the frame registers at the head of the new drawing list;
// EndFrame waits for the previous frame's lists, flushes the unlocked
// textures, swaps the lists and starts them at once or from the vertical
// blank handler.  The handler and the main loop share the pending flag and
// the blank count; every wait spins through KERNEL_spin so the virtual
// clock delivers the blank.
//
// PLACEHOLDER: the frame-buffer layout and display-register swap, the
// filtered flip, read-backs, fog and viewports are not built yet; their
// steps in the frame cycle are the empty hooks of RenderContextPrivate
// (SwapFrameRegs, DoFilteredFlip, RealSetupFrameBuffers, ReadRects) and the
// buffer pages stay 0 until the layout exists.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXO {
class Device;
class RenderContext;
class ViewPort;
}  // namespace VEXO

namespace VEXOInternal {

// Register values last written into a list, for writers that restore them.
struct GifState {
    static uint64_t sRuntimeFRAME, sRuntimeZBUF, sRuntimeFBA;
};

// GS register addresses the frame cycle writes with A+D.
enum : uint64_t {
    GSREG_FRAME_1 = 0x4C, GSREG_FRAME_2 = 0x4D, GSREG_ZBUF_1 = 0x4E, GSREG_ZBUF_2 = 0x4F,
    GSREG_XYOFFSET_1 = 0x18, GSREG_XYOFFSET_2 = 0x19, GSREG_DTHE = 0x45, GSREG_SCANMSK = 0x22,
    GSREG_FBA_1 = 0x4A, GSREG_FOGCOL = 0x3D, GSREG_MARKER = 0x63
};
constexpr uint32_t VIFCODE_FLUSH = 0x11000000u, VIFCODE_FLUSHE = 0x10000000u, VIFCODE_DIRECT = 0x50000000u;

class RenderContextPrivate {
public:
    explicit RenderContextPrivate(VEXO::RenderContext *owner) : mpOwner(owner) {}

    // The vertical-blank handler on INTC_VBLANK_START, at the head of the
    // chain, serving s_RenderContext.
    void InstallVBLHandler();
    void RemoveVBLHandler();
    // Waits for the frame's blank budget, or for the next blank when the
    // budget is already used up.
    void DoWaitVSync();
    // Display-register swap, filtered flip, hardware frame-buffer set-up and
    // the end-of-frame read-backs (see the placeholder note).
    void SwapFrameRegs() {}
    void DoFilteredFlip() {}
    void RealSetupFrameBuffers() { mFrameBufferSetupPending = 0; }
    void ReadRects() {}
    void SetCurrentViewPort(VEXO::ViewPort *view) { mpCurrentViewPort = view; }

    static int32_t VBLStart(int32_t cause);

    struct Screen {
        int32_t xOffset = 0, yOffset = 0;  // XYOFFSET, 1/16 pixel
        int32_t width = 0, height = 0;     // as laid out
        int32_t dxPos = 0, dyPos = 0;
        int32_t fieldOffset = 0;
    };
    struct FrameBuffer {
        int32_t page0 = 0, page1 = 0, zPage = 0, drawPage = 0;
        int32_t width = 0;  // 64-pixel units
        int32_t frontPSM = 0, backPSM = 0, zPSM = 0;
        int32_t frontDepth = 0, backDepth = 0, zDepth = 0;
        int32_t parity = 0;
        uint32_t fbmsk = 0;
        int32_t zmsk = 0;
        int32_t frontPages = 0, backPages = 0, zPages = 0;
    };
    struct FlickerFilter {
        int32_t r = 128, g = 128, b = 128, a = 128;
        float scale = 1.0f;
        int32_t xOffset = 0, yOffset = 0;
        int32_t bilinear = 0;
        int32_t mode = 0;
        int32_t stripWidth = 0;
    };
    struct Video {
        int32_t width = 512, height = 448;
        int32_t frontDepth = 16, backDepth = 32, zDepth = 32;
        int32_t reserved = 0;
    };

    VEXO::RenderContext *mpOwner;
    Screen mScreen;
    FrameBuffer mFrameBuffer;
    FlickerFilter mFilter;
    int32_t mInterlace = 0, mFieldFrame = 1, mMagH = 0, mVideoMode = 2;
    int32_t mDitherEnable = 1, mSyncToVBL = 1, mVBLKick = 0;
    volatile int32_t mFramePending = 0;
    int32_t mFrameBufferSetupPending = 0;
    int32_t mZWritesEnable = 1;
    void (*mpEndFrameCallback)() = nullptr;
    Video mVideo;
    VEXO::ViewPort *mpCurrentViewPort = nullptr;
    VEXO::ViewPort *mpViewPorts = nullptr;
    int32_t mVBLInstalled = 0;
    volatile int32_t mVBLCount = 0;
    int32_t mVBLsPerFrame = 1;
    int32_t mTextureContextFlag = 0;
    uint32_t mFogColour = 0x202020;

    static VEXO::RenderContext *s_RenderContext;
    static int32_t s_vbs_intc_id;
};

}  // namespace VEXOInternal

namespace VEXO {

class RenderContextExtension {
public:
    explicit RenderContextExtension(RenderContext *owner) : mpOwner(owner) {}
    // Start the lists from the vertical blank (only while synchronised).
    int32_t SetVBLKick(bool on);
    // Blanks per frame = 60 / fps; 0 is ignored (the rate stays).
    int32_t SetFrameRate(int32_t fps);
    // PAL (50 Hz blanks) or NTSC, applied at the next frame-buffer set-up.
    int32_t SetPALSignal(bool pal);
    int32_t SetDXPos(int32_t x);
    int32_t GetDXPos() const;
    int32_t SetDYPos(int32_t y);
    int32_t GetDYPos() const;
    // Called on every pass of the end-of-frame and vertical-sync waits.
    int32_t SetEndFrameCallback(void (*callback)());
    int32_t SetFilterBilinear(bool on);

    // Single-register packets in the middle of a frame.
    void DisableZWrite(bool disable);
    void SetRenderMask(uint32_t mask);
    void SetAlphaCorrection(int32_t value);
    void SetFogColour(uint32_t rgb);
    void SetScanMask(int32_t value);
    void SetPAMarkerData(int32_t value);

    RenderContext *mpOwner;
    int32_t mReserved = 0;
};

class RenderContext {
public:
    VEXO_HOOK_ALLOCATED("RenderContext new")
    explicit RenderContext(Device *device);
    // Removes the vertical-blank handler.
    ~RenderContext();
    RenderContext(const RenderContext &) = delete;
    RenderContext &operator=(const RenderContext &) = delete;

    // Makes this context current and writes the frame packet.
    void BeginFrame();
    // Closes the frame: waits for the previous one, flushes unlocked
    // textures, swaps and starts the lists (or leaves them pending for the
    // vertical blank).
    void EndFrame();
    // The hardware set-up happens at the next EndFrame; 1.
    int32_t SetupFrameBuffers();
    void SetSize(float w, float h);
    void GetSize(float &w, float &h) const;
    void SetFrontBufferDepth(int32_t bits) { mPrivate.mVideo.frontDepth = bits; }
    void SetBackBufferDepth(int32_t bits) { mPrivate.mVideo.backDepth = bits; }
    void SetZBufferDepth(int32_t bits) { mPrivate.mVideo.zDepth = bits; }
    int32_t GetFrontBufferDepth() const { return mPrivate.mFrameBuffer.frontDepth; }
    int32_t GetBackBufferDepth() const { return mPrivate.mFrameBuffer.backDepth; }
    int32_t GetZBufferDepth() const { return mPrivate.mFrameBuffer.zDepth; }
    void SetSyncToVBL(bool on) { mPrivate.mSyncToVBL = on ? 1 : 0; }
    bool GetSyncToVBL() const { return mPrivate.mSyncToVBL != 0; }
    int32_t SetDitherEnable(bool on);
    int32_t GetDitherEnable(bool &on) const;
    int32_t SetZWritesEnable(bool on);
    int32_t GetZWritesEnable(bool &on) const;
    ViewPort *GetCurrentViewPort() const { return mPrivate.mpCurrentViewPort; }

    RenderContextExtension &Extension() { return mExtension; }
    VEXOInternal::RenderContextPrivate &Private() { return mPrivate; }

    RenderContextExtension mExtension;
    VEXOInternal::RenderContextPrivate mPrivate;
    Device *mpDevice;
    RenderContext *mpNext = nullptr;  // the device's list
};

class TextureRenderContext {
public:
    VEXO_HOOK_ALLOCATED("TextureRenderContext new")
    explicit TextureRenderContext(Device *device) : mpDevice(device) {}
    TextureRenderContext *mpNext = nullptr;  // the device's second list
    Device *mpDevice;
};
}  // namespace VEXO
