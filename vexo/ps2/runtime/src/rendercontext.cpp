// The screen render context: frame packet, frame cycle, vertical-blank
// kick and single-register changes in the middle of a frame.
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/cmn/vexo/profiler.h"

#include "platform/gs/gsregs.h"
#include "platform/kernel/kernel.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/viewport.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/texalloc.h"

namespace VEXOInternal {

// Current FRAME, ZBUF and FBA values. BeginFrame and the mid-frame setters refresh them together
// with the packets they queue, and the render-method interpreter's patchState merges them into the
// state blocks it copies, so a method's own state still draws into the buffers chosen here.
uint64_t GifState::sRuntimeFRAME = 0, GifState::sRuntimeZBUF = 0, GifState::sRuntimeFBA = 0;
// The interrupt handler is given no context, so it finds one here. InstallVBLHandler sets the
// pointer before it adds the handler, and while it is null VBLStart does nothing.
VEXO::RenderContext *RenderContextPrivate::s_RenderContext = nullptr;
// Handle needed to take the handler off again; -1 while none is installed.
int32_t RenderContextPrivate::s_vbs_intc_id = -1;

namespace {
// Packs the depth page from bit 0, the format from bit 24 and the write mask at bit 32. Page 0x8C,
// format 1 and mask 1 give 0x10100008C. Just the lowest bit of zmsk is used, so no other value can
// spill into higher bits.
uint64_t zbufValue(const RenderContextPrivate::FrameBuffer &fb) {
    return static_cast<uint64_t>(fb.zPage) | static_cast<uint64_t>(fb.zPSM) << 24 |
           static_cast<uint64_t>(fb.zmsk & 1) << 32;
}
// The page is a separate argument because the callers choose between the two pages of fb. Page
// 0x46, width 10, format 0 and no mask give 0xA0046; the mask fills the upper 32 bits.
uint64_t frameValue(const RenderContextPrivate::FrameBuffer &fb, int32_t page) {
    return static_cast<uint64_t>(page) | static_cast<uint64_t>(fb.width) << 16 |
           static_cast<uint64_t>(fb.backPSM) << 24 | static_cast<uint64_t>(fb.fbmsk) << 32;
}


// The volatile counter keeps the compiler from dropping the empty loop.
void idle(int32_t instructions) {
    for (volatile int32_t i = 0; i < instructions;) i = i + 1;
}
}  // namespace

// Queues one register write at the current place in the drawing list, so draws already queued keep
// the old value and later ones see the new. FLUSH holds the write back until earlier VU1 and GIF
// work has ended. The DIRECT count of 2 is the tag plus one data and register pair. With no
// current list the packet is dropped.
void RegisterPacket(uint64_t reg, uint64_t value) {
    if (!DmaMgr::gpCurVifAcc) return;
    DMAAccumulator p(DmaMgr::gpCurVifAcc);
    p.Add32x2(VIFCODE_NOP, VIFCODE_FLUSH);
    p.Add32x2(VIFCODE_NOP, VIFCODE_DIRECT | 2u);
    p.AddQuad(GifAdTag(1), GIFREG_AD);
    p.AddQuad(value, reg);
    p.Close();
}

// DIRECT announces 9 quadwords, so the block must hold exactly 18 64-bit words, its own GIF tag
// among them. Any other number would make the VIF take following words as GIF data, or GIF data as
// VIF codes.
void RegisterBlockPacket(const VEXO::TRC &block) {
    if (!DmaMgr::gpCurVifAcc) return;
    DMAAccumulator p(DmaMgr::gpCurVifAcc);
    p.Add32x2(VIFCODE_NOP, VIFCODE_FLUSH);
    p.Add32x2(VIFCODE_NOP, VIFCODE_DIRECT | 9u);
    for (uint64_t word : block.mWords) p.Add64(word);
    p.Close();
}

// Runs in the vertical-blank interrupt. The count goes up on each blank, even with no frame
// waiting, so a late frame is shown at the next blank. With 2 blanks per frame, a frame handed
// over after the first blank goes out on the second, and one handed over after the third goes out
// on the fourth.
int32_t RenderContextPrivate::VBLStart(int32_t) {
    VEXO::RenderContext *context = s_RenderContext;
    if (!context) return 0;
    RenderContextPrivate &p = context->mPrivate;
    p.mVBLCount = p.mVBLCount + 1;
    if (p.mFramePending && p.mVBLCount >= p.mVBLsPerFrame) {
        p.SwapFrameRegs();
        if (DevicePrivate::gpDmaMgr) DevicePrivate::gpDmaMgr->ExecuteLists();
        // Cleared after the swap and ExecuteLists, because EndFrame spins on this flag and goes on
        // to rework the lists once it reads 0.
        p.mFramePending = 0;
        p.mVBLCount = 0;
    }
    return 0;
}

// EndFrame calls this each frame; the flag turns later calls into no-ops, so the handler is not
// added twice. The interrupt line is off while the handler table changes.
void RenderContextPrivate::InstallVBLHandler() {
    if (mVBLInstalled) return;
    s_RenderContext = mpOwner;
    DisableIntc(INTC_VBLANK_START);
    s_vbs_intc_id = AddIntcHandler(INTC_VBLANK_START, VBLStart, 0);
    EnableIntc(INTC_VBLANK_START);
    mVBLInstalled = 1;
}

void RenderContextPrivate::RemoveVBLHandler() {
    if (!mVBLInstalled) return;
    DisableIntc(INTC_VBLANK_START);
    // The kernel stand-in answers 0 on success; the line is enabled again
    // as long as other handlers remain on it.
    RemoveIntcHandler(INTC_VBLANK_START, s_vbs_intc_id);
    if (KERNEL_intcHandlers(INTC_VBLANK_START) > 0) EnableIntc(INTC_VBLANK_START);
    s_vbs_intc_id = -1;
    // Another context may have installed itself since; its pointer must stay.
    if (s_RenderContext == mpOwner) s_RenderContext = nullptr;
    mVBLInstalled = 0;
}

// Paces frames when the swap is not left to the interrupt. It depends on VBLStart raising
// mVBLCount, so the handler has to be installed. With 2 blanks per frame and a count of 1 it waits
// for one more blank; a count already at 2 takes the other branch.
void RenderContextPrivate::DoWaitVSync() {
    if (mVBLCount < mVBLsPerFrame) {
        while (mVBLCount < mVBLsPerFrame) {
            if (mpEndFrameCallback) mpEndFrameCallback();
            idle(260);
            KERNEL_spin();
        }
    } else {
        // Over budget: wait for the next blank rather than none.
        KREG_write32(GS_CSR, GS_CSR_VSINT);
        // The write before the loop clears the latched blank flag. Without it an old blank would
        // end the wait at once.
        while (!(KREG_read32(GS_CSR) & GS_CSR_VSINT)) {
            if (mpEndFrameCallback) mpEndFrameCallback();
            KERNEL_spin();
        }
    }
    mVBLCount = 0;
}

}  // namespace VEXOInternal

namespace VEXO {
using VEXOInternal::DevicePrivate;
using VEXOInternal::DMAAccumulator;
using VEXOInternal::DmaMgr;
using VEXOInternal::GifState;

RenderContext::RenderContext(Device *device) : mExtension(this), mPrivate(this), mpDevice(device) {
    // Channel-1 stops on IRQ tags are the in-frame read-backs.
    DmaMgr::gpTagIrqService = RenderContextExtension::ServeInFrameRead;
}

// The handler goes first, so that no blank can reach a context that is being torn down. The last
// loop ends because DeleteViewPort unlinks the head it is given.
RenderContext::~RenderContext() {
    mPrivate.RemoveVBLHandler();
    VEXOInternal::DeleteFrameBufferTARs(mPrivate);
    mExtension.FreeFogPalettes();
    while (mPrivate.mpViewPorts) DeleteViewPort(mPrivate.mpViewPorts);
}

// The new viewport goes to the head of the list. The context owns it and deletes it in
// DeleteViewPort or in the destructor.
ViewPort *RenderContext::NewViewPort() {
    ViewPort *view = new ViewPort(this, nullptr);
    view->mPrivate.mpNext = mPrivate.mpViewPorts;
    mPrivate.mpViewPorts = view;
    return view;
}

// Walks the links rather than the nodes, so the head and a middle entry are unlinked the same way.
// A null view, or one that is not in this context's list, is not deleted.
void RenderContext::DeleteViewPort(ViewPort *view) {
    // The profiler's viewport is made again on its next use.
    if (view && view == ProfilerRegion::gViewport) ProfilerRegion::gViewport = nullptr;
    for (ViewPort **link = &mPrivate.mpViewPorts; *link; link = &(*link)->mPrivate.mpNext) {
        if (*link != view) continue;
        *link = view->mPrivate.mpNext;
        // Done before the delete, so the current viewport never points at freed memory.
        if (mPrivate.mpCurrentViewPort == view) mPrivate.SetCurrentViewPort(nullptr);
        delete view;
        return;
    }
}

void RenderContext::BeginFrame() {
    DevicePrivate::SetCurrentRenderContext(this);
    auto &fb = mPrivate.mFrameBuffer;
    // Filter mode 0 draws into page1 on each frame, after the flip. Other modes alternate by
    // parity, which EndFrame toggles: 0 draws into page0, 1 into page1.
    if (mPrivate.mFilter.mode == 0) {
        mPrivate.DoFilteredFlip();
        fb.drawPage = fb.page1;
    } else {
        fb.drawPage = (fb.parity & 1) ? fb.page1 : fb.page0;
    }
    // Set before the check for a list, so that the shared values are up to date even when no
    // packet is written.
    GifState::sRuntimeFRAME = VEXOInternal::frameValue(fb, fb.drawPage);
    GifState::sRuntimeZBUF = VEXOInternal::zbufValue(fb);
    const uint64_t dthe = (fb.backDepth == 16 && mPrivate.mDitherEnable) ? 1 : 0;
    // X goes in the low half and Y in the high half. The casts to 32 bits keep a negative X from
    // spreading its sign over Y.
    const uint64_t xy = static_cast<uint32_t>(mPrivate.mScreen.xOffset) |
                        static_cast<uint64_t>(static_cast<uint32_t>(mPrivate.mScreen.yOffset +
                                                                    mPrivate.mScreen.fieldOffset))
                            << 32;
    if (!DmaMgr::gpCurVifAcc) return;
    DMAAccumulator p(DmaMgr::gpCurVifAcc);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_FLUSHE);
    p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_DIRECT | 9u);
    // One tag and eight pairs make the 9 quadwords announced to DIRECT; adding a register means
    // raising both counts. Both drawing contexts get the same buffers and offset.
    p.AddQuad(VEXOInternal::GifAdTag(8), VEXOInternal::GIFREG_AD);
    p.AddQuad(0, VEXOInternal::GSREG_SCANMSK);
    p.AddQuad(GifState::sRuntimeFRAME, VEXOInternal::GSREG_FRAME_1);
    p.AddQuad(GifState::sRuntimeFRAME, VEXOInternal::GSREG_FRAME_2);
    p.AddQuad(GifState::sRuntimeZBUF, VEXOInternal::GSREG_ZBUF_1);
    p.AddQuad(GifState::sRuntimeZBUF, VEXOInternal::GSREG_ZBUF_2);
    p.AddQuad(dthe, VEXOInternal::GSREG_DTHE);
    p.AddQuad(xy, VEXOInternal::GSREG_XYOFFSET_1);
    p.AddQuad(xy, VEXOInternal::GSREG_XYOFFSET_2);
    p.Close();
}

void RenderContext::EndFrame() {
    VEXOInternal::RenderContextPrivate &p = mPrivate;
    p.InstallVBLHandler();                                             // 1
    VEXO::Profiler::ProcessProfile();                                  // 2
    // VBLStart clears the flag, which is why the handler is installed first.
    while (p.mFramePending) {                                          // 3
        if (p.mpEndFrameCallback) p.mpEndFrameCallback();
        VEXOInternal::idle(36);
        KERNEL_spin();
    }
    DmaMgr *mgr = DevicePrivate::gpDmaMgr;
    // The steps below change frame buffers, read-back records, texture memory and lists, so the
    // previous frame's transfers have to be over.
    if (mgr) mgr->WaitForDMACompletion();                              // 4
    if (p.mFrameBufferSetupPending) p.RealSetupFrameBuffers();         // 5
    p.ReadRects();                                                     // 6
    RenderContextExtension &x = mExtension;                            // 7
    // The bank left behind keeps its entries; the one switched to is emptied before use.
    x.mInFrameBank ^= 1;
    for (auto &entry : x.mInFrame[x.mInFrameBank]) entry = {};
    x.mInFrameWritten = 0;
    x.mInFrameServed = 0;
    if (DevicePrivate::gpTexAllocator) DevicePrivate::gpTexAllocator->Flush();  // 8
    if (mgr) mgr->SwapAcc();                                           // 9
    if (p.mSyncToVBL && p.mVBLKick) {                                  // 10
        // From this store on, the interrupt may swap and start the lists at any blank, so SwapAcc
        // has to come before it.
        p.mFramePending = 1;
    } else {
        if (p.mSyncToVBL) p.DoWaitVSync();
        p.SwapFrameRegs();
        if (mgr) mgr->ExecuteLists();
        p.mFramePending = 0;
    }
    p.mFrameBuffer.parity ^= 1;                                        // 11
    // With a single buffer the lists just started must be sent completely before the caller writes
    // to them again.
    if (DmaMgr::gNumbBuffers == 1 && mgr) {                            // 12
        while (p.mFramePending) KERNEL_spin();
        mgr->WaitForDMACompletion();
    }
}

// Fractions are cut off, so 639.9 becomes 639. The size is stored in mVideo, while GetSize reports
// mScreen.
void RenderContext::SetSize(float w, float h) {
    mPrivate.mVideo.width = static_cast<int32_t>(w);
    mPrivate.mVideo.height = static_cast<int32_t>(h);
}

void RenderContext::GetSize(float &w, float &h) const {
    w = static_cast<float>(mPrivate.mScreen.width);
    h = static_cast<float>(mPrivate.mScreen.height);
}

int32_t RenderContext::SetDitherEnable(bool on) {
    mPrivate.mDitherEnable = on ? 1 : 0;
    return 1;
}
int32_t RenderContext::GetDitherEnable(bool &on) const {
    on = mPrivate.mDitherEnable != 0;
    return 1;
}
int32_t RenderContext::SetZWritesEnable(bool on) {
    mPrivate.mZWritesEnable = on ? 1 : 0;
    mExtension.DisableZWrite(!on);
    return 1;
}
int32_t RenderContext::GetZWritesEnable(bool &on) const {
    on = mPrivate.mZWritesEnable != 0;
    return 1;
}

int32_t RenderContextExtension::SetVBLKick(bool on) {
    mpOwner->mPrivate.mVBLKick = on ? 1 : 0;
    return 1;
}
int32_t RenderContextExtension::SetFrameRate(int32_t fps) {
    // A rate of 0 (or below) would divide by zero: the rate stays.
    if (fps <= 0) return 0;
    // Whole blanks per frame, rounded down: 30 gives 2 and 25 also gives 2. Above 60 the result is
    // 0, and a frame then goes out at the next blank.
    mpOwner->mPrivate.mVBLsPerFrame = 60 / fps;
    return 1;
}
int32_t RenderContextExtension::SetPALSignal(bool pal) {
    mpOwner->mPrivate.mVideoMode = pal ? 3 : 2;
    return 1;
}
int32_t RenderContextExtension::SetDXPos(int32_t x) {
    mpOwner->mPrivate.mScreen.dxPos = x;
    return 1;
}
int32_t RenderContextExtension::GetDXPos() const { return mpOwner->mPrivate.mScreen.dxPos; }
int32_t RenderContextExtension::SetDYPos(int32_t y) {
    mpOwner->mPrivate.mScreen.dyPos = y;
    return 1;
}
int32_t RenderContextExtension::GetDYPos() const { return mpOwner->mPrivate.mScreen.dyPos; }
int32_t RenderContextExtension::SetEndFrameCallback(void (*callback)()) {
    mpOwner->mPrivate.mpEndFrameCallback = callback;
    return 1;
}
int32_t RenderContextExtension::SetFilterBilinear(bool on) {
    mpOwner->mPrivate.mFilter.bilinear = on ? 1 : 0;
    return 1;
}

// The mask is kept in the frame buffer record, so BeginFrame repeats it in later frames. The
// packet here changes the first drawing context from this point in the list on.
void RenderContextExtension::DisableZWrite(bool disable) {
    auto &fb = mpOwner->mPrivate.mFrameBuffer;
    fb.zmsk = disable ? 1 : 0;
    GifState::sRuntimeZBUF = VEXOInternal::zbufValue(fb);
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_ZBUF_1, GifState::sRuntimeZBUF);
}
void RenderContextExtension::SetRenderMask(uint32_t mask) {
    auto &fb = mpOwner->mPrivate.mFrameBuffer;
    fb.fbmsk = mask;
    const int32_t page = mpOwner->mPrivate.mFilter.mode == 0 ? fb.page1 : ((fb.parity & 1) ? fb.page0 : fb.page1);
    GifState::sRuntimeFRAME = VEXOInternal::frameValue(fb, page);
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_FRAME_1, GifState::sRuntimeFRAME);
}
// The cast to 32 bits keeps a negative value from filling the upper half of the register.
void RenderContextExtension::SetAlphaCorrection(int32_t value) {
    GifState::sRuntimeFBA = static_cast<uint32_t>(value);
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_FBA_1, GifState::sRuntimeFBA);
}
// The argument holds red in its top byte, while the register wants red in its lowest: 0xFF8000 is
// sent as 0x80FF.
void RenderContextExtension::SetFogColour(uint32_t rgb) {
    mpOwner->mPrivate.mFogColour = rgb & 0xFFFFFFu;
    const uint64_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_FOGCOL, r | g << 8 | b << 16);
}
void RenderContextExtension::SetScanMask(int32_t value) {
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_SCANMSK, static_cast<uint32_t>(value));
}
void RenderContextExtension::SetPAMarkerData(int32_t value) {
    VEXOInternal::RegisterPacket(VEXOInternal::GSREG_MARKER, static_cast<uint32_t>(value));
}

}  // namespace VEXO
