// The screen's frame buffers: their layout in local memory, the hardware
// set-up, the display registers, the flicker-filtered copy and the register
// block a render-to-texture pass restores.
#include <cmath>

#include "core/dma.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsregs.h"
#include "platform/kernel/kernel.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXOInternal {

// Rows (0, -4, 1, -3), (-2, 2, -1, 3), (1, -3, 0, -4), (-1, 3, -2, 2).
uint64_t gCurrentDitherMatrix = 0x2637405137265140ull;
// Holds a GIF tag and 24 register writes: 25 quadwords, which is SETUP_QWC. DMA needs the 16-byte
// alignment.
alignas(16) uint64_t gTempDMA[50];

namespace {
constexpr int32_t STRIP_WIDTH = 32;
constexpr int32_t SETUP_QWC = 25;

// Goes through uint32_t so that a negative value does not sign-extend over the fields in the upper
// half: -1 gives 0xFFFFFFFF.
uint64_t u64(int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); }

// Returns the MAGH field of the DISPLAY register, one less than the factor: 640 gives 3, so a
// pixel lasts 4 video clocks. -1 marks a width that SetupFrameBuffers refuses.
int32_t magnification(int32_t width) {
    switch (width) {
    case 256: return 9;
    case 320: return 7;
    case 384: return 6;
    case 512: return 4;
    case 640: return 3;
    default: return -1;
    }
}
bool heightSupported(int32_t h) { return h == 224 || h == 240 || h == 448 || h == 480 || h == 512; }
bool depthSupported(int32_t d) { return d == 16 || d == 24 || d == 32; }

int32_t colourFormat(int32_t depth, int32_t psm16) { return depth == 32 ? PSMCT32 : depth == 24 ? PSMCT24 : psm16; }
int32_t depthFormat(int32_t depth, int32_t psmz16) { return depth == 32 ? PSMZ32 : depth == 24 ? PSMZ24 : psmz16; }
// Pages of a buffer: 32 rows a page for 24- and 32-bit formats, 64 for 16.
int32_t pagesOf(int32_t bufferWidth, int32_t height, int32_t depth) {
    const int32_t rows = depth == 16 ? 64 : 32;
    // A partly filled last page counts as a whole one: 640 x 480 is 10 x 15 = 150 pages at 32 bits
    // and 10 x 8 = 80 at 16.
    return bufferWidth * ((height + rows - 1) / rows);
}

uint64_t frameWord(int32_t page, int32_t width, int32_t psm, uint32_t fbmsk) {
    return u64(page) | u64(width) << 16 | u64(psm) << 24 | static_cast<uint64_t>(fbmsk) << 32;
}
uint64_t zbufWord(int32_t page, int32_t psm, int32_t zmsk) {
    return u64(page) | u64(psm) << 24 | static_cast<uint64_t>(zmsk & 1) << 32;
}
uint64_t xyWord(int32_t x, int32_t y) { return u64(x) | u64(y) << 32; }

void writePrivileged(uint32_t address, uint64_t value) {
    KREG_write32(address, static_cast<uint32_t>(value));
    KREG_write32(address + 4, static_cast<uint32_t>(value >> 32));
}
}  // namespace

// Carries out the set-up that SetupFrameBuffers left pending, so the layout must exist by now. It
// resets the display hardware, then gives both drawing contexts the same state with the back
// buffer at page1 as their target.
void RenderContextPrivate::RealSetupFrameBuffers() {
    mFrameBufferSetupPending = 0;
    RemoveVBLHandler();
    sceGsResetGraph(0, mInterlace, mVideoMode, mFieldFrame);
    const FrameBuffer &fb = mFrameBuffer;
    const uint64_t frame = frameWord(fb.page1, fb.width, fb.backPSM, fb.fbmsk);
    const uint64_t zbuf = zbufWord(fb.zPage, fb.zPSM, 0);
    const uint64_t xy = xyWord(mScreen.xOffset, mScreen.yOffset + mScreen.fieldOffset);
    const uint64_t dthe = (fb.backDepth == 16 && mDitherEnable) ? 1 : 0;
    // 0x50002 turns on the depth test with greater-or-equal and leaves the alpha test off, 5
    // clamps textures in both directions, and 0x61 selects bilinear filtering.
    const uint64_t pairs[24][2] = {
        {frame, GSREG_FRAME_1}, {frame, GSREG_FRAME_2}, {zbuf, GSREG_ZBUF_1}, {zbuf, GSREG_ZBUF_2},
        {xy, GSREG_XYOFFSET_1}, {xy, GSREG_XYOFFSET_2}, {1, GSREG_PRMODECONT}, {1, GSREG_COLCLAMP},
        {dthe, GSREG_DTHE}, {0x50002, GSREG_TEST_1}, {0x50002, GSREG_TEST_2},
        {gCurrentDitherMatrix, GSREG_DIMX}, {0, GSREG_FBA_1}, {0, GSREG_FBA_2}, {0, GSREG_PABE},
        {0x8000000044ull, GSREG_ALPHA_1}, {0x8000000044ull, GSREG_ALPHA_2}, {0, GSREG_SCANMSK},
        {0, GSREG_TEXFLUSH}, {5, GSREG_CLAMP_1}, {5, GSREG_CLAMP_2}, {0x61, GSREG_TEX1_1}, {0x61, GSREG_TEX1_2},
        {0x8000000000ull, GSREG_TEXA},
    };
    uint64_t *w = gTempDMA;
    *w++ = GifAdTag(24);
    *w++ = GIFREG_AD;
    for (const auto &pair : pairs) {
        *w++ = pair[0];
        *w++ = pair[1];
    }
    // These copies follow what the GS is given, so that later packets, such as the font driver's,
    // can set the same buffers again.
    GifState::sRuntimeFRAME = frame;
    GifState::sRuntimeZBUF = zbuf;
    GifState::sRuntimeFBA = 0;
    // DMA reads main memory and not the data cache, so the block has to be written back before the
    // transfer.
    FlushCache(0);
    // Waiting afterwards means gTempDMA can be reused as soon as this returns.
    DMA_To_GIF(gTempDMA, SETUP_QWC, DMA_WAITBEFORE | DMA_WAITAFTER);
}

void RenderContextPrivate::SwapFrameRegs() {
    const FrameBuffer &fb = mFrameBuffer;
    writePrivileged(GS_PMODE, 0xFF21);
    writePrivileged(GS_SMODE2, u64(mInterlace & 1) | u64(mFieldFrame & 1) << 1);
    // With filter mode 0 the display stays on page0; in the other modes an odd parity shows page1.
    // Parity is only read here, not advanced.
    const int32_t shown = (mFilter.mode != 0 && (fb.parity & 1)) ? fb.page1 : fb.page0;
    writePrivileged(GS_DISPFB1, u64(shown) | u64(fb.width) << 9 | u64(fb.frontPSM) << 15);
    const int32_t k = (mInterlace && mFieldFrame) ? 2 : 1;
    const GsGParam *gp = sceGsGetGParam();
    // A negative position wraps and comes out right: at 640 wide, dxPos -1 gives 4092 + 652 =
    // 4744, of which the 12-bit field keeps 648, four clocks left of 652.
    const int32_t dx = ((mScreen.dxPos * (mMagH + 1)) & 0xFFF) + 652;
    const int32_t dy = ((mScreen.dyPos * k) & 0x7FF) + (gp && gp->interlace ? 50 : 25);
    const int32_t dw = (mMagH + 1) * (mScreen.width - 1);
    const int32_t dh = k * (mScreen.height - 1);
    writePrivileged(GS_DISPLAY1, u64(dx & 0xFFF) | u64(dy & 0x7FF) << 12 | u64(mMagH & 0xF) << 23 |
                                     u64(dw & 0xFFF) << 32 | u64(dh & 0x7FF) << 44);
}

// Copies the back buffer to the front buffer as a row of textured sprites, applying the filter's
// colour, alpha and offset. Afterwards the runtime FRAME and ZBUF values stay on the front buffer
// with depth writes masked; GetTRC points them at the back buffer again.
void RenderContextPrivate::DoFilteredFlip() {
    const FrameBuffer &fb = mFrameBuffer;
    const FlickerFilter &f = mFilter;
    const int32_t width = mScreen.width, height = mScreen.height;
    const int32_t step = f.stripWidth;
    // Nothing laid out yet: no copy.
    if (width <= 0 || height <= 0 || step <= 0) return;
    const bool coloured = !(f.r == 128 && f.g == 128 && f.b == 128);
    GifState::sRuntimeFRAME = frameWord(fb.page0, fb.width, fb.frontPSM, 0);
    GifState::sRuntimeZBUF = zbufWord(fb.zPage, fb.zPSM, 1);
    if (!DmaMgr::gpCurVifAcc) return;
    // Rounded up because the loop below also draws a partial last strip. 640 pixels in steps of 32
    // are 20 strips, so DIRECT covers 16 + 20 x 4 = 96 quadwords; this count has to match the data
    // added.
    const int32_t strips = (width + step - 1) / step;
    const uint64_t dthe = (fb.frontDepth == 16 && mDitherEnable) ? 1 : 0;
    const uint64_t xy = xyWord(mScreen.xOffset, mScreen.yOffset);
    // The edges are inclusive. They also cut off whatever part of the last strip passes the right
    // side of the screen.
    const uint64_t scissor = u64(width - 1) << 16 | u64(height - 1) << 48;
    const uint64_t tex1 = 1 | u64(f.bilinear & 1) << 5 | u64(f.bilinear & 1) << 6;
    // The texture base counts blocks, 32 to a page. The constant adds a size of 1024 x 512, the
    // use of texture alpha, and modulation by the vertex colour.
    const uint64_t tex0 = u64(fb.page1 * 32) | u64(fb.width) << 14 | u64(fb.backPSM) << 20 | 0x668000000ull;
    // TEXFLUSH makes the texture cache drop its old contents, so the strips sample the back buffer
    // as it was last drawn.
    const uint64_t regs[15][2] = {
        {GifState::sRuntimeFRAME, GSREG_FRAME_1}, {0, GSREG_SCANMSK}, {dthe, GSREG_DTHE},
        {GifState::sRuntimeZBUF, GSREG_ZBUF_1}, {GifState::sRuntimeZBUF, GSREG_ZBUF_2},
        {xy, GSREG_XYOFFSET_1}, {xy, GSREG_XYOFFSET_2}, {scissor, GSREG_SCISSOR_1}, {scissor, GSREG_SCISSOR_2},
        {tex1, GSREG_TEX1_1}, {tex0, GSREG_TEX0_1}, {0x30002, GSREG_TEST_1}, {0x8000000044ull, GSREG_ALPHA_1},
        {5, GSREG_CLAMP_1}, {0, GSREG_TEXFLUSH},
    };
    // 0x116 is a textured sprite with UV coordinates. 128 is full strength on the GS, so blending
    // (0x40) is added only for another alpha, and Gouraud shading (0x08) only for another colour.
    uint64_t prim = 0x116;
    if (f.a != 128) prim |= 0x40;
    if (coloured) prim |= 0x08;
    // Only the low byte of each scaled channel is kept, so the product has to stay below 256: 128
    // at a scale of 1.5 gives 192.
    const uint64_t rgbaq = u64(static_cast<int32_t>(static_cast<float>(f.r) * f.scale) & 0xFF) |
                           u64(static_cast<int32_t>(static_cast<float>(f.g) * f.scale) & 0xFF) << 8 |
                           u64(static_cast<int32_t>(static_cast<float>(f.b) * f.scale) & 0xFF) << 16 |
                           u64(f.a & 0xFF) << 24 | 1ull << 32;
    const int32_t ox = mScreen.xOffset + f.xOffset * 16, oy = mScreen.yOffset + f.yOffset * 16;

    DMAAccumulator p(DmaMgr::gpCurVifAcc);
    p.Add32x2(VIFCODE_NOP, VIFCODE_FLUSH);
    p.Add32x2(VIFCODE_NOP, VIFCODE_DIRECT | static_cast<uint32_t>(16 + strips * 4));
    p.AddQuad(GifAdTag(15), GIFREG_AD);
    for (const auto &reg : regs) p.AddQuad(reg[0], reg[1]);
    for (int32_t x = 0; x < width; x += step) {
        // Each strip is four quadwords: this tag, PRIM with RGBAQ, then UV with XYZ2 for each of
        // two corners. The register list 0x535310 is read from its lowest digit up.
        p.AddQuad(0x6400000000000001ull, 0x535310);
        p.Add64(prim);
        p.Add64(rgbaq);
        p.Add64(u64(x * 16));
        // The left edge lies 8/16 of a pixel left of its column while its U is not shifted: ox
        // 27648 and x 32 give 27648 + 512 - 8 = 28152.
        p.Add64(u64((ox + x * 16 - 8) & 0xFFFF) | u64(oy & 0xFFFF) << 16 | 0x8000ull << 32);
        p.Add64(u64((x + step) * 16) | u64(height * 16 - 8) << 16);
        p.Add64(u64((ox + (x + step) * 16) & 0xFFFF) | u64((oy + height * 16 - 8) & 0xFFFF) << 16 |
                0x8000ull << 32);
    }
    p.Close();
}

void RenderContextPrivate::ReadRects() { mpOwner->mExtension.ReadRects(); }

namespace {
// Describes a buffer already in local memory as a texture, by setting the format and address of
// its top level. It returns null when no TAR could be made.
VEXO::TAR *bufferTAR(const RenderContextPrivate &p, int32_t page, int32_t depth, int32_t psm) {
    VEXO::TAR *tar = VEXO::TARExtension::CreateNoUploadTAR(p.mScreen.width, p.mScreen.height, depth);
    if (!tar) return nullptr;
    Image &top = tar->Extension().mpShared->mLevels[0];
    top.mPSM = static_cast<uint8_t>(psm);
    // The block address is 32 times the page. Local memory has 16384 blocks, so the value fits in
    // int16_t.
    top.mBlockAddress = static_cast<int16_t>(page * 32);
    return tar;
}
}  // namespace

// Deletes the three old TARs first, so a repeated set-up does not leak them. Pointers fetched
// earlier through GetFrontBuffer, GetBackBuffer or GetZBuffer are then no longer valid.
void MakeFrameBufferTARs(RenderContextPrivate &p) {
    DeleteFrameBufferTARs(p);
    const auto &fb = p.mFrameBuffer;
    p.mpFrontTAR = bufferTAR(p, fb.page0, fb.frontDepth, fb.frontPSM);
    p.mpBackTAR = bufferTAR(p, fb.page1, fb.backDepth, fb.backPSM);
    p.mpZTAR = bufferTAR(p, fb.zPage, fb.zDepth, fb.zPSM);
}

void DeleteFrameBufferTARs(RenderContextPrivate &p) {
    delete p.mpFrontTAR;
    delete p.mpBackTAR;
    delete p.mpZTAR;
    p.mpFrontTAR = p.mpBackTAR = p.mpZTAR = nullptr;
}

}  // namespace VEXOInternal

namespace VEXO {
using VEXOInternal::DevicePrivate;
using VEXOInternal::GifState;

// Works out the layout and leaves the hardware to RealSetupFrameBuffers through the pending flag.
// An unsupported size or depth returns -1 before any field has changed.
int32_t RenderContext::SetupFrameBuffers() {
    VEXOInternal::RenderContextPrivate &p = mPrivate;
    const auto &v = p.mVideo;
    const int32_t magh = VEXOInternal::magnification(v.width);
    if (magh < 0 || !VEXOInternal::heightSupported(v.height) || !VEXOInternal::depthSupported(v.frontDepth) ||
        !VEXOInternal::depthSupported(v.backDepth) || !VEXOInternal::depthSupported(v.zDepth))
        return -1;
    auto &fb = p.mFrameBuffer;
    p.mScreen.width = v.width;
    p.mScreen.height = v.height;
    fb.frontDepth = v.frontDepth;
    fb.backDepth = v.backDepth;
    fb.zDepth = v.zDepth;
    p.mFilter.stripWidth = VEXOInternal::STRIP_WIDTH;
    p.mFrameBufferSetupPending = 1;
    p.mFilter.bilinear = 1;
    if (p.mFilter.mode == 0) {
        p.mInterlace = 1;
        p.mFieldFrame = 0;
        p.mScreen.fieldOffset = 0;
    }
    fb.width = (v.width + 63) / 64;
    // The GS pairs PSMCT16 only with PSMZ16, while the S formats can be combined with 24- and
    // 32-bit buffers. The plain formats are therefore used only when all three buffers are 16-bit.
    const bool all16 = v.frontDepth == 16 && v.backDepth == 16 && v.zDepth == 16;
    const int32_t psm16 = all16 ? VEXOInternal::PSMCT16 : VEXOInternal::PSMCT16S;
    const int32_t psmz16 = all16 ? VEXOInternal::PSMZ16 : VEXOInternal::PSMZ16S;
    fb.frontPSM = VEXOInternal::colourFormat(v.frontDepth, psm16);
    fb.backPSM = VEXOInternal::colourFormat(v.backDepth, psm16);
    if (v.backDepth == 16) p.mDitherEnable = 1;
    fb.zPSM = VEXOInternal::depthFormat(v.zDepth, psmz16);
    fb.frontPages = VEXOInternal::pagesOf(fb.width, v.height, v.frontDepth);
    fb.backPages = VEXOInternal::pagesOf(fb.width, v.height, v.backDepth);
    fb.zPages = VEXOInternal::pagesOf(fb.width, v.height, v.zDepth);
    p.mMagH = magh;
    // Centres the screen on 2048, 2048 of the GS drawing space, in 1/16 pixels: a width of 640
    // gives 32768 - 5120 = 27648.
    p.mScreen.xOffset = 32768 - (v.width / 2) * 16;
    p.mScreen.yOffset = 32768 - (v.height / 2) * 16;
    // The buffers follow one another from page 0 and textures start behind them. At 640 x 448 with
    // 32 bits throughout, each takes 140 pages: page1 is 140, zPage 280, and the texture base 420
    // x 32 = 13440.
    fb.page0 = 0;
    fb.page1 = fb.frontPages;
    fb.zPage = fb.page1 + fb.backPages;
    mpDevice->Extension().SetTextureBasePointer((fb.zPage + fb.zPages) * 32);
    fb.parity = 0;
    VEXOInternal::MakeFrameBufferTARs(p);
    return 1;
}

// A mode other than these two keeps the current interlace settings. Only fields change here;
// SwapFrameRegs and RealSetupFrameBuffers pass them to the hardware.
int32_t RenderContextExtension::SetFilterMode(FlickerMode mode) {
    VEXOInternal::RenderContextPrivate &p = mpOwner->mPrivate;
    if (mode == FLICKER_FILTERED) {
        p.mInterlace = 0;
        p.mFieldFrame = 1;
        p.mScreen.fieldOffset = 0;
    } else if (mode == FLICKER_FIELD) {
        p.mInterlace = 1;
        p.mFieldFrame = 0;
        p.mScreen.fieldOffset = 0;
    }
    p.mFilter.mode = mode;
    return 1;
}

int32_t RenderContextExtension::SetFilterRGB(unsigned char r, unsigned char g, unsigned char b) {
    auto &f = mpOwner->mPrivate.mFilter;
    f.r = r & 0xFF;
    f.g = g & 0xFF;
    f.b = b & 0xFF;
    return 1;
}
int32_t RenderContextExtension::SetFilterAlpha(unsigned char a) {
    mpOwner->mPrivate.mFilter.a = a & 0xFF;
    return 1;
}
int32_t RenderContextExtension::SetFilterOffset(int32_t x, int32_t y) {
    mpOwner->mPrivate.mFilter.xOffset = x;
    mpOwner->mPrivate.mFilter.yOffset = y;
    return 1;
}
int32_t RenderContextExtension::SetFilterStepSize(int32_t pixels) {
    // A step of 0 would never get across the screen.
    if (pixels < 1) return 0;
    mpOwner->mPrivate.mFilter.stripWidth = pixels;
    return 1;
}
int32_t RenderContextExtension::GetFilterStepSize() const { return mpOwner->mPrivate.mFilter.stripWidth; }

int32_t RenderContextExtension::SetDitherMatrix(const MATRIX4 &m) {
    uint64_t dimx = VEXOInternal::gCurrentDitherMatrix;
    // Each entry is cut to an integer and kept as three-bit two's complement, so the range is -4
    // to 3: -3 is stored as 5, and 4 would act as -4. RealSetupFrameBuffers sends the matrix to
    // the GS.
    for (int32_t k = 0; k < 16; ++k) {
        const uint64_t bits = static_cast<uint64_t>(static_cast<int32_t>(m.m[k])) & 7u;
        dimx = (dimx & ~(7ull << (4 * k))) | bits << (4 * k);
    }
    VEXOInternal::gCurrentDitherMatrix = dimx;
    return 1;
}

// Fills out with a GIF tag and eight writes that aim both contexts at the back buffer. It also
// sets the runtime FRAME and ZBUF values to match, so calling it affects packets built afterwards
// even before the block is sent.
void RenderContextExtension::GetTRC(TRC *out) {
    const VEXOInternal::RenderContextPrivate &p = mpOwner->mPrivate;
    const auto &fb = p.mFrameBuffer;
    const int32_t w = p.mScreen.width, h = p.mScreen.height;
    const uint64_t frame = VEXOInternal::frameWord(fb.page1, (w + 63) / 64, fb.backPSM, fb.fbmsk);
    const uint64_t zbuf = VEXOInternal::zbufWord(fb.zPage, fb.zPSM, fb.zmsk);
    const uint64_t xy = VEXOInternal::xyWord((2048 - w / 2) * 16, (2048 - h / 2) * 16);
    const uint64_t scissor = VEXOInternal::u64(w - 1) << 16 | VEXOInternal::u64(h - 1) << 48;
    const uint64_t words[18] = {VEXOInternal::GifAdTag(8),
                                VEXOInternal::GIFREG_AD,
                                frame,
                                VEXOInternal::GSREG_FRAME_1,
                                frame,
                                VEXOInternal::GSREG_FRAME_2,
                                zbuf,
                                VEXOInternal::GSREG_ZBUF_1,
                                zbuf,
                                VEXOInternal::GSREG_ZBUF_2,
                                xy,
                                VEXOInternal::GSREG_XYOFFSET_1,
                                xy,
                                VEXOInternal::GSREG_XYOFFSET_2,
                                scissor,
                                VEXOInternal::GSREG_SCISSOR_1,
                                scissor,
                                VEXOInternal::GSREG_SCISSOR_2};
    for (int32_t i = 0; i < 18; ++i) out->mWords[i] = words[i];
    GifState::sRuntimeFRAME = frame;
    GifState::sRuntimeZBUF = zbuf;
}

int32_t RenderContextExtension::GetZBufferInfo(int32_t *page, int32_t *psm) const {
    const auto &fb = mpOwner->mPrivate.mFrameBuffer;
    if (page) *page = fb.zPage;
    if (psm) *psm = fb.zPSM;
    return 1;
}
// The TARs returned by these three still belong to the context, which deletes them at the next
// set-up.
TAR *RenderContextExtension::GetFrontBuffer() const { return mpOwner->mPrivate.mpFrontTAR; }
TAR *RenderContextExtension::GetBackBuffer() const { return mpOwner->mPrivate.mpBackTAR; }
TAR *RenderContextExtension::GetZBuffer() const { return mpOwner->mPrivate.mpZTAR; }

int32_t RenderContextExtension::GetBackBufferInfo(int32_t *page, int32_t *psm, int32_t *width) const {
    const auto &fb = mpOwner->mPrivate.mFrameBuffer;
    if (page) *page = fb.page1;
    if (psm) *psm = fb.backPSM;
    if (width) *width = fb.width;
    return 1;
}

}  // namespace VEXO
