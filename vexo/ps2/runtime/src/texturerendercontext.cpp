// The render-to-texture context: the passes' register blocks, its register
// packets and its viewports.
#include "vexo/include/ps2/vexo/texturerendercontext.h"

#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/image.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace VEXO {
using VEXOInternal::DevicePrivate;
using VEXOInternal::GifState;

namespace {
uint64_t u64(int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); }

// The register counts in pages of 32 blocks, so block 0x2000 becomes 0x100.
uint64_t frameWord(const VEXOInternal::TextureRenderContextPrivate::FrameBuffer &fb) {
    return u64(fb.block / 32) | u64(fb.width) << 16 | u64(fb.psm) << 24 | static_cast<uint64_t>(fb.fbmsk) << 32;
}
uint64_t zbufWord(const VEXOInternal::TextureRenderContextPrivate::FrameBuffer &fb) {
    // zPSM is widened with its sign: -1, for no depth target, sets the bits from 24 up, among them
    // mask bit 32, so depth writes stay off whatever zmsk says.
    return u64(fb.zBlock / 32) | static_cast<uint64_t>(static_cast<int64_t>(fb.zPSM)) << 24 |
           static_cast<uint64_t>(fb.zmsk & 1) << 32;
}
}  // namespace

namespace {
using VEXOInternal::Image;

const Image *topLevel(const TAR *t) {
    const VEXOInternal::TARSharedData *rec = t ? t->Extension().Shared() : nullptr;
    return rec ? &rec->mLevels[0] : nullptr;
}

// The first block above every screen context's buffers.
int32_t screenTop(Device *device) {
    int32_t top = 0;
    // A depth buffer at page 140 with 70 pages ends at block 6,720. Without a device the result is
    // 0.
    for (RenderContext *rc = device ? device->mPrivate.mpRenderContexts : nullptr; rc; rc = rc->mpNext) {
        const auto &fb = rc->mPrivate.mFrameBuffer;
        const int32_t end = (fb.zPage + fb.zPages) * 32;
        if (end > top) top = end;
    }
    return top;
}

// A placed image lying wholly above the screen's buffers, inside local
// memory.
bool placedAbove(const Image &image, int32_t floor) {
    // An unplaced image has address -1 and fails here, since floor is at least 0.
    return image.mBlockAddress >= floor && image.mBlockCount > 0 &&
           image.mBlockAddress + image.mBlockCount <= VEXOInternal::GS_MEMORY_BLOCKS;
}
}  // namespace

TextureRenderContext::TextureRenderContext(Device *device) : mExtension(this), mPrivate(this), mpDevice(device) {}

// DeleteViewPort unlinks the head each time, which is what ends the loop.
TextureRenderContext::~TextureRenderContext() {
    while (mPrivate.mpViewPorts) DeleteViewPort(mPrivate.mpViewPorts);
}

// The checks come before the first write, so a -1 return leaves the previous target as it was. A
// null depth asks for a target without depth, while a depth texture without a record is an error.
int32_t TextureRenderContext::SetupFrameBuffers(TAR *colour, TAR *depth) {
    const Image *c = topLevel(colour), *z = depth ? topLevel(depth) : nullptr;
    if (!c || (depth && !z)) return -1;
    int32_t bits, zbits = 0, zpsm = -1;
    switch (c->mPSM) {
    case VEXOInternal::PSMCT32: bits = 32; break;
    case VEXOInternal::PSMCT24: bits = 24; break;
    case VEXOInternal::PSMCT16:
    case VEXOInternal::PSMCT16S: bits = 16; break;
    default: return -1;
    }
    if (z) {
        // The depth texture carries a colour mode; drawing needs the depth mode with the same
        // pixel size.
        switch (z->mPSM) {
        case VEXOInternal::PSMCT32: zpsm = VEXOInternal::PSMZ32, zbits = 32; break;
        case VEXOInternal::PSMCT24: zpsm = VEXOInternal::PSMZ24, zbits = 24; break;
        case VEXOInternal::PSMCT16: zpsm = VEXOInternal::PSMZ16, zbits = 16; break;
        case VEXOInternal::PSMCT16S: zpsm = VEXOInternal::PSMZ16S, zbits = 16; break;
        default: return -1;
        }
        // PSMZ16 goes with PSMCT16 and with no other colour mode: PSMCT16S with PSMZ16S passes,
        // PSMCT16 with PSMZ24 does not.
        if ((zpsm == VEXOInternal::PSMZ16) != (c->mPSM == VEXOInternal::PSMCT16)) return -1;
    }
    // Drawing into a target laid over the screen's buffers would corrupt
    // them: the target must be placed above them.
    const int32_t floor = screenTop(mpDevice);
    if (!placedAbove(*c, floor) || (z && !placedAbove(*z, floor))) {
        VEXO::Print("TextureRenderContext: the target is not placed in local memory above the screen's buffers\n");
        return -1;
    }
    VEXOInternal::TextureRenderContextPrivate &p = mPrivate;
    const int32_t w = c->Width(), h = c->Height();
    // The corner is in sixteenths of a pixel around a centre of 2048, so a 256 x 128 target starts
    // at 30720 and 31744.
    p.mScreen = {32768 - (w / 2) * 16, 32768 - (h / 2) * 16, w, h};
    auto &fb = p.mFrameBuffer;
    // The addresses are copied here, so after a flush that moves the textures the target still
    // names their old blocks. Keep them locked, or run the setup again.
    fb.block = c->mBlockAddress;
    fb.width = c->mBufferWidth;
    fb.psm = c->mPSM;
    fb.depth = bits;
    fb.zBlock = z ? z->mBlockAddress : 0;
    fb.zPSM = zpsm;
    fb.zDepth = zbits;
    colour->Extension().GetTRC(&p.mTargetTRC);
    // Without a depth target every bit from 24 up is set: depth writes masked.
    const uint64_t zbuf = u64(fb.zBlock / 32) | static_cast<uint64_t>(static_cast<int64_t>(zpsm)) << 24;
    // These two replace depth words in the block that GetTRC has just filled, so they must come
    // after it.
    p.mTargetTRC.mWords[6] = zbuf;
    p.mTargetTRC.mWords[8] = zbuf;
    GifState::sRuntimeZBUF = zbuf;
    return 1;
}

// Saves the screen's register block before switching, because EndFrame sends that copy to return
// to the screen. The GifState words are set to match the registers just sent.
void TextureRenderContext::BeginFrame() {
    VEXOInternal::TextureRenderContextPrivate &p = mPrivate;
    DevicePrivate::SetCurrentTextureRenderContext(this);
    p.mInFrame = 1;
    RenderContext *screen = DevicePrivate::gpCurrentRenderContext;
    if (screen) screen->mExtension.GetTRC(&p.mScreenTRC);
    VEXOInternal::RegisterBlockPacket(p.mTargetTRC);
    GifState::sRuntimeFRAME = p.mTargetTRC.mWords[2];
    GifState::sRuntimeZBUF = p.mTargetTRC.mWords[6];
}

// Sends the block saved by BeginFrame, so the two must be called as a pair.
void TextureRenderContext::EndFrame() {
    VEXOInternal::TextureRenderContextPrivate &p = mPrivate;
    DevicePrivate::SetCurrentTextureRenderContext(nullptr);
    VEXOInternal::RegisterBlockPacket(p.mScreenTRC);
    GifState::sRuntimeFRAME = p.mScreenTRC.mWords[2];
    GifState::sRuntimeZBUF = p.mScreenTRC.mWords[6];
    p.mInFrame = 0;
}

void TextureRenderContext::GetSize(float &w, float &h) const {
    w = static_cast<float>(mPrivate.mScreen.width);
    h = static_cast<float>(mPrivate.mScreen.height);
}

int32_t TextureRenderContext::SetZWritesEnable(bool on) {
    mPrivate.mZWritesEnable = on ? 1 : 0;
    mExtension.DisableZWrite(!on);
    return 1;
}
int32_t TextureRenderContext::GetZWritesEnable(bool &on) const {
    on = mPrivate.mZWritesEnable != 0;
    return 1;
}

// The context owns the viewport, which lives until DeleteViewPort or the destructor. The newest
// comes first in the list.
ViewPort *TextureRenderContext::NewViewPort() {
    ViewPort *view = new ViewPort(nullptr, this);
    view->mPrivate.mpNext = mPrivate.mpViewPorts;
    mPrivate.mpViewPorts = view;
    return view;
}

// Walks the links and not the nodes, so removing the head needs no special case. A viewport that
// is not in this context's list is left alone.
void TextureRenderContext::DeleteViewPort(ViewPort *view) {
    for (ViewPort **link = &mPrivate.mpViewPorts; *link; link = &(*link)->mPrivate.mpNext) {
        if (*link != view) continue;
        *link = view->mPrivate.mpNext;
        // This must come before the delete, or the context would keep a pointer to freed memory.
        if (mPrivate.mpCurrentViewPort == view) mPrivate.SetCurrentViewPort(nullptr);
        delete view;
        return;
    }
}

// Set bits in the mask protect framebuffer bits: 0xFF000000 keeps the alpha of a 32-bit target.
// The packet goes out at once, while BeginFrame sends the stored block again, so set the mask
// after BeginFrame.
int32_t TextureRenderContextExtension::SetRenderMask(uint32_t mask) {
    auto &fb = mpOwner->mPrivate.mFrameBuffer;
    fb.fbmsk = mask;
    GifState::sRuntimeFRAME = frameWord(fb);
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_FRAME_1, GifState::sRuntimeFRAME);
    return 1;
}

int32_t TextureRenderContextExtension::DisableZWrite(bool disable) {
    auto &fb = mpOwner->mPrivate.mFrameBuffer;
    fb.zmsk = disable ? 1 : 0;
    GifState::sRuntimeZBUF = zbufWord(fb);
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_ZBUF_1, GifState::sRuntimeZBUF);
    return 1;
}

int32_t TextureRenderContextExtension::SetAlphaCorrection(int32_t value) {
    GifState::sRuntimeFBA = static_cast<uint32_t>(value);
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_FBA_1, GifState::sRuntimeFBA);
    return 1;
}

// After a setup without a depth target, block is 0 and psm is -1. Null pointers are skipped.
int32_t TextureRenderContextExtension::GetZBufferInfo(int32_t *block, int32_t *psm) const {
    const auto &fb = mpOwner->mPrivate.mFrameBuffer;
    if (block) *block = fb.zBlock;
    if (psm) *psm = fb.zPSM;
    return 1;
}

int32_t TextureRenderContextExtension::GetBackBufferInfo(int32_t *block, int32_t *psm, int32_t *width) const {
    const auto &fb = mpOwner->mPrivate.mFrameBuffer;
    if (block) *block = fb.block;
    if (psm) *psm = fb.psm;
    if (width) *width = fb.width;
    return 1;
}

}  // namespace VEXO
