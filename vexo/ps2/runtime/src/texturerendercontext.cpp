// The render-to-texture context: the passes' register blocks, its register
// packets and its viewports.
#include "vexo/include/ps2/vexo/texturerendercontext.h"

#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"

namespace VEXO {
using VEXOInternal::DevicePrivate;
using VEXOInternal::GifState;

namespace {
uint64_t u64(int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); }

uint64_t frameWord(const VEXOInternal::TextureRenderContextPrivate::FrameBuffer &fb) {
    return u64(fb.block / 32) | u64(fb.width) << 16 | u64(fb.psm) << 24 | static_cast<uint64_t>(fb.fbmsk) << 32;
}
uint64_t zbufWord(const VEXOInternal::TextureRenderContextPrivate::FrameBuffer &fb) {
    return u64(fb.zBlock / 32) | static_cast<uint64_t>(static_cast<int64_t>(fb.zPSM)) << 24 |
           static_cast<uint64_t>(fb.zmsk & 1) << 32;
}
}  // namespace

TextureRenderContext::TextureRenderContext(Device *device) : mExtension(this), mPrivate(this), mpDevice(device) {}

TextureRenderContext::~TextureRenderContext() {
    while (mPrivate.mpViewPorts) DeleteViewPort(mPrivate.mpViewPorts);
}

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

ViewPort *TextureRenderContext::NewViewPort() {
    ViewPort *view = new ViewPort(nullptr, this);
    view->mPrivate.mpNext = mPrivate.mpViewPorts;
    mPrivate.mpViewPorts = view;
    return view;
}

void TextureRenderContext::DeleteViewPort(ViewPort *view) {
    for (ViewPort **link = &mPrivate.mpViewPorts; *link; link = &(*link)->mPrivate.mpNext) {
        if (*link != view) continue;
        *link = view->mPrivate.mpNext;
        if (mPrivate.mpCurrentViewPort == view) mPrivate.SetCurrentViewPort(nullptr);
        delete view;
        return;
    }
}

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
