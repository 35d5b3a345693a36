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
// The frame buffers (framebuffers.cpp) lie at the bottom of local memory:
// the front buffer at page 0, the back buffer after it, the depth buffer
// after that, and the texture allocator's base above them.  In flicker mode
// 0 the back buffer is drawn every frame and copied, filtered, into the
// front buffer, which is the only one displayed.  Read-backs (readback.cpp)
// copy rectangles of local memory into main memory at the end of a frame or
// in the middle of one.
// Texture objects describe the three buffers, so effects can sample them.
//
// Screen effects that read the depth buffer (fog.cpp, flare.cpp) rest on
// reading one stretch of local memory under two pixel formats: the depth
// buffer read as 16-bit data and written, eight pixels to the right, into
// the 16-bit view of the back buffer puts bits 8-15 of every depth value
// into the alpha byte of its back-buffer pixel (MoveRG2BA); a full-screen
// pass then uses that alpha as the blend factor or as a palette index.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/vexomem.h"
#include "vexo/include/ps2/vexo/tarext.h"

namespace VEXO {
class Device;
class RenderContext;
class TAR;
class ViewPort;

// One rectangle to copy from local memory into main memory.
struct ReadRectRec {
    char *mpDest;        // main memory
    int32_t mBlock;      // source base, 256-byte blocks
    int32_t mWidth;      // source buffer width, 64-pixel units
    int32_t mX, mY, mW, mH;
    int32_t mPSM;        // GS storage mode
};
static_assert(sizeof(ReadRectRec) == 32);

// Flicker modes: 0 the filtered copy of the back buffer into the displayed
// front buffer; others page flipping.
enum FlickerMode : int32_t { FLICKER_FILTERED = 0, FLICKER_FIELD = 1 };

// How the fog palette's ramp between start and end is made.
enum FogTableMode : int32_t { FOG_EXP = 1, FOG_EXP2 = 2, FOG_LINEAR = 3 };
// The fog pass: the destination alpha as the blend factor, or as the index
// into the fog palette.
enum FogOptions : int32_t { FOG_SPRITE = 0, FOG_PALETTE = 1 };
}  // namespace VEXO

struct SHAPE;

namespace VEXOInternal {
class RenderContextPrivate;

// Register values last written into a list, for writers that restore them.
struct GifState {
    static uint64_t sRuntimeFRAME, sRuntimeZBUF, sRuntimeFBA;
};

// GS register addresses the frame cycle writes with A+D.
enum : uint64_t {
    GSREG_FRAME_1 = 0x4C, GSREG_FRAME_2 = 0x4D, GSREG_ZBUF_1 = 0x4E, GSREG_ZBUF_2 = 0x4F,
    GSREG_XYOFFSET_1 = 0x18, GSREG_XYOFFSET_2 = 0x19, GSREG_DTHE = 0x45, GSREG_SCANMSK = 0x22,
    GSREG_FBA_1 = 0x4A, GSREG_FOGCOL = 0x3D, GSREG_MARKER = 0x63,
    GSREG_PRIM = 0x00, GSREG_RGBAQ = 0x01, GSREG_UV = 0x03, GSREG_XYZ2 = 0x05, GSREG_TEX0_1 = 0x06,
    GSREG_CLAMP_1 = 0x08, GSREG_CLAMP_2 = 0x09, GSREG_XYZ3 = 0x0D, GSREG_TEX1_1 = 0x14, GSREG_TEX1_2 = 0x15,
    GSREG_PRMODECONT = 0x1A, GSREG_TEXA = 0x3B, GSREG_TEXFLUSH = 0x3F, GSREG_SCISSOR_1 = 0x40,
    GSREG_SCISSOR_2 = 0x41, GSREG_ALPHA_1 = 0x42, GSREG_ALPHA_2 = 0x43, GSREG_DIMX = 0x44, GSREG_COLCLAMP = 0x46,
    GSREG_TEST_1 = 0x47, GSREG_TEST_2 = 0x48, GSREG_PABE = 0x49, GSREG_FBA_2 = 0x4B, GSREG_BITBLTBUF = 0x50,
    GSREG_TRXPOS = 0x51, GSREG_TRXREG = 0x52, GSREG_TRXDIR = 0x53, GSREG_FINISH = 0x61
};
// GS storage modes.
enum : int32_t {
    PSMCT32 = 0x00, PSMCT24 = 0x01, PSMCT16 = 0x02, PSMCT16S = 0x0A, PSMT8 = 0x13, PSMT4 = 0x14,
    PSMZ32 = 0x30, PSMZ24 = 0x31, PSMZ16 = 0x32, PSMZ16S = 0x3A
};
constexpr uint32_t VIFCODE_FLUSH = 0x11000000u, VIFCODE_FLUSHE = 0x10000000u, VIFCODE_DIRECT = 0x50000000u;
// GIF tag: NLOOP n, EOP, one register descriptor (A+D); the A+D descriptor.
constexpr uint64_t GifAdTag(int32_t n) { return static_cast<uint64_t>(n) | 1ull << 15 | 1ull << 60; }
constexpr uint64_t GIFREG_AD = 0x0E;
// One packet in the current drawing list: NOP, FLUSH, NOP, DIRECT and one
// A+D register write; a register block likewise (DIRECT 9).
void RegisterPacket(uint64_t reg, uint64_t value);
void RegisterBlockPacket(const VEXO::TRC &block);
// The texture objects of a laid-out screen's buffers: made anew (the page x
// 32 their block address, the depth object in the depth format), and
// deleted.
void MakeFrameBufferTARs(RenderContextPrivate &p);
void DeleteFrameBufferTARs(RenderContextPrivate &p);
// The dither matrix (DIMX) written at every hardware set-up.
extern uint64_t gCurrentDitherMatrix;
// The static buffer of the packets sent outside the lists (the frame-buffer
// set-up, the immediate read-back).
extern uint64_t gTempDMA[50];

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
    // The display registers of read circuit 1 (PMODE, SMODE2, DISPFB1,
    // DISPLAY1), written when a frame's lists are started.
    void SwapFrameRegs();
    // Appends the filtered copy of the back buffer into the front buffer to
    // the drawing list (flicker mode 0).
    void DoFilteredFlip();
    // The hardware set-up of the laid-out buffers: resets the GS with the
    // video settings and sends the register packet; run by EndFrame after
    // the previous frame's lists finished.
    void RealSetupFrameBuffers();
    // Serves the end-of-frame read-backs (RenderContextExtension::ReadRects).
    void ReadRects();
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
    // The front, back and depth buffers as texture objects (made by each
    // layout, deleted with the context).
    VEXO::TAR *mpFrontTAR = nullptr, *mpBackTAR = nullptr, *mpZTAR = nullptr;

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

    // Flicker mode 0: interlace off, frame mode; mode 1: interlace on, field
    // mode; other values change only the mode.  Applied at the next
    // hardware set-up.  1.
    int32_t SetFilterMode(FlickerMode mode);
    // Filter colour (0-255 each, masked to 8 bits; 128 copies unchanged),
    // alpha (128 draws without blending), offset in pixels.  1.
    int32_t SetFilterRGB(unsigned char r, unsigned char g, unsigned char b);
    int32_t SetFilterAlpha(unsigned char a);
    int32_t SetFilterOffset(int32_t x, int32_t y);
    // Width of the filtered copy's strips in pixels; a width below 1 is
    // refused (0, the width stays), else 1.
    int32_t SetFilterStepSize(int32_t pixels);
    int32_t GetFilterStepSize() const;
    // Each element truncated to an integer goes into the low 3 bits of its
    // 4-bit field of the DIMX value, row by row; written at the next
    // hardware set-up.
    int32_t SetDitherMatrix(const MATRIX4 &m);
    // A register block that switches drawing back to the screen's back
    // buffer; records its FRAME and ZBUF as the last written values.
    void GetTRC(TRC *out);
    // Depth buffer page and format; back buffer page, format and width in
    // 64-pixel units.  1.
    int32_t GetZBufferInfo(int32_t *page, int32_t *psm) const;
    int32_t GetBackBufferInfo(int32_t *page, int32_t *psm, int32_t *width) const;
    // The buffers as texture objects (null before the first layout).
    TAR *GetFrontBuffer() const;
    TAR *GetBackBuffer() const;
    TAR *GetZBuffer() const;

    // Read-backs.  Results: 1 queued (or read), 0 an empty rectangle (nothing
    // to read; an in-frame request's flag is set at once), -1 refused
    // because the frame's queue is full (10 end-of-frame records, 64
    // in-frame chunks).
    //
    // The whole front buffer at the end of this frame; dest holds width x
    // height pixels of the front format (a 24-bit buffer reads as 32-bit).
    int32_t TakeSnapShot(char *dest);
    int32_t ReadRectAtEndOfFrame(char *dest, int32_t page, int32_t bufferWidth, int32_t x, int32_t y, int32_t w,
                                 int32_t h, int32_t psm);
    // Reads every queued record, the last queued first, and empties the
    // queue (EndFrame, once the previous frame's lists are done).
    void ReadRects();
    // The immediate read; the DMA channels must be idle.  The record is
    // consumed (its destination and y advance, its height falls to 0).
    int32_t ReadRect(VEXO::ReadRectRec &rec);
    // The in-frame read: a packet in the drawing list stops channel 1, whose
    // handler pulls the chunk into memory and resumes the list; *done (when
    // given) becomes 1 after each chunk.  The record is consumed.
    int32_t ReadRectDuringFrame(VEXO::ReadRectRec &rec, int32_t *done);
    // An in-frame read of a rectangle of a placed texture's top level.
    int32_t ReadImageDuringFrame(const TAR *texture, int32_t x, int32_t y, int32_t w, int32_t h, int32_t *done,
                                 long *dest);
    // The channel-1 handler's part: serves the next in-frame chunk of the
    // executing lists.
    static void ServeInFrameRead();

    // Bytes per pixel of a storage mode as read back.
    static int32_t BytesPerPixel(int32_t psm);

    static constexpr int32_t END_OF_FRAME_READS = 10, IN_FRAME_READS = 64;
    struct InFrameRead {
        char *mpDest;
        int32_t mQWC;
        int32_t *mpDone;
    };

    // Single-register packets in the middle of a frame.
    void DisableZWrite(bool disable);
    void SetRenderMask(uint32_t mask);
    void SetAlphaCorrection(int32_t value);
    void SetFogColour(uint32_t rgb);
    void SetScanMask(int32_t value);
    void SetPAMarkerData(int32_t value);

    // Fog and depth of field (fog.cpp).  Accessors return 1.
    int32_t SetFogEnable(bool on);
    int32_t GetFogEnable(bool &on) const;
    int32_t SetFogTableMode(FogTableMode mode);
    int32_t GetFogTableMode(FogTableMode &mode) const;
    int32_t SetFogStart(float v);
    int32_t GetFogStart(float &v) const;
    int32_t SetFogEnd(float v);
    int32_t GetFogEnd(float &v) const;
    int32_t SetFogDensity(float v);
    int32_t GetFogDensity(float &v) const;
    // Builds the fog palette from the colour, mode, start, end and density
    // (the previous one is freed first), prints its alphas, and returns its
    // texture object, which the render layer may rewrite.
    TAR *SetClutFog();
    TAR *GetFogTAR() const { return mpFogTAR; }
    // The depth-to-alpha move, then the chosen pass; 1.
    int32_t DoFog(FogOptions option);
    // One packet: the 16-bit view of rows rows of the depth buffer at
    // sourceBlock, each 8-pixel column written 8 pixels to the right into
    // the 16-bit view at destinationPage, only the top byte of each value.
    void MoveRG2BA(int32_t sourceBlock, int32_t destinationPage, int32_t rows);
    // Blend by the back buffer's alpha towards the fog colour, or through
    // the fog palette (its alpha indexed by the back buffer's); only where
    // the depth is below 0x7FFF.  The palette pass without a palette does
    // nothing (0).
    int32_t FogSprite();
    int32_t FogTexSprite();
    // The blur-weight palette: alpha 64 outside (near, far), 0 inside; the
    // third value is not used.
    TAR *SetDepthOfFieldClut(float nearZ, float farZ, float unused);
    // The depth-to-alpha move, then the palette written into the back
    // buffer's alpha only.  0 without a palette (nothing drawn).
    int32_t DoDepthOfField();
    TAR *GetDepthOfFieldTAR() const { return mpDofTAR; }
    // An occlusion-tested lens flare at screen pixel (x, y) of the given
    // depth (flare.cpp): the light's visibility is measured on the GS into
    // the flare texture's halo alpha, then core and halo are drawn.  Uses
    // the front buffer's alpha bytes (a 32-bit front buffer) or a temporary
    // 64 x 256 texture as work area.  1, or 0 when the texture cannot be
    // made resident.
    int32_t DoFlare(TAR &flare, int32_t x, int32_t y, int32_t depth, float size, float radius,
                    int32_t sampleColour, int32_t flareColour);
    // Frees both palettes and their texture objects.
    void FreeFogPalettes();

    RenderContext *mpOwner;
    int32_t mReserved = 0;
    ReadRectRec mReadQueue[END_OF_FRAME_READS] = {};
    int32_t mReadCount = 0;
    InFrameRead mInFrame[2][IN_FRAME_READS] = {};
    int32_t mInFrameBank = 0;      // the bank written this frame
    int32_t mInFrameWritten = 0;   // entries written into it
    volatile int32_t mInFrameServed = 0;  // entries of the other bank served

    bool mFogEnable = false;
    FogTableMode mFogTableMode = FOG_LINEAR;
    float mFogStart = 0.0f, mFogEnd = 1.0f, mFogDensity = 1.0f;
    SHAPE *mpFogShape = nullptr;
    TAR *mpFogTAR = nullptr;
    SHAPE *mpDofShape = nullptr;
    TAR *mpDofTAR = nullptr;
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
    // Lays out the buffers from the requested size (width 256, 320, 384,
    // 512 or 640; height 224, 240, 448, 480 or 512) and depths (16, 24 or
    // 32 bits each) and moves the texture allocator's base above them; the
    // hardware set-up happens at the next EndFrame.  1, or -1 leaving the
    // previous layout when a value is not supported.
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
    // A viewport on this context at the head of its list.
    ViewPort *NewViewPort();
    // Unlinks, destroys and frees it; the current viewport becomes none
    // when it was that one.
    void DeleteViewPort(ViewPort *view);

    RenderContextExtension &Extension() { return mExtension; }
    VEXOInternal::RenderContextPrivate &Private() { return mPrivate; }

    RenderContextExtension mExtension;
    VEXOInternal::RenderContextPrivate mPrivate;
    Device *mpDevice;
    RenderContext *mpNext = nullptr;  // the device's list
};


}  // namespace VEXO
