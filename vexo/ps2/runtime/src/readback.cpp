// Frame-buffer read-back: rectangles of local memory copied into main memory
// through the GS's local-to-host transfer, with VIF1's FIFO and the GS bus
// turned towards the host and DMA channel 1 pulling the pixels.
//
// The immediate read (ReadRect) runs when the channels are idle, at the end
// of a frame.  The in-frame read puts the transfer set-up into the drawing
// list behind an IRQ tag; the channel stops there and its handler pulls the
// chunk, then resumes the list, so the copy sees exactly what was drawn
// before it.  Rectangles are read in chunks of at most 1 MB of rows.
#include <cstdio>

#include "core/dma.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/cmn/vexo/tar.h"
#include "vexo/include/ps2/vexo/tarshared.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"

namespace VEXO {
using VEXOInternal::DevicePrivate;
using VEXOInternal::DMAAccumulator;
using VEXOInternal::DmaMgr;

namespace {
constexpr int32_t CHUNK_BYTES = 1048576;
// Local memory's coordinate space: larger rectangles cannot exist.
constexpr int32_t MAX_SIDE = 2048;
constexpr uint32_t D1_CHCR = 0x10009000u, D1_MADR = 0x10009010u, D1_QWC = 0x10009020u;
constexpr uint32_t CHCR_TO_MEMORY = 0x100u, CHCR_TO_MEMORY_TIE = 0x184u, CHCR_RESUME_CHAIN = 0x185u;
constexpr uint32_t VIF1_BUSY = 0x1F000003u;
// Polls of a wait before it is given up (the stand-in's transfers finish
// within a few kernel calls; the console's within microseconds).
constexpr int32_t WAIT_POLLS = 1000000;

uint64_t u64(int32_t v) { return static_cast<uint64_t>(static_cast<uint32_t>(v)); }

int32_t readFormat(int32_t psm) {
    if (psm == VEXOInternal::PSMZ24) return VEXOInternal::PSMZ32;
    if (psm == VEXOInternal::PSMCT24) return VEXOInternal::PSMCT32;
    return psm;
}

uint64_t bitbltbuf(const ReadRectRec &r, int32_t psm) {
    return u64(r.mBlock & 0x3FFF) | u64(r.mWidth & 0x3F) << 16 | u64(psm & 0x3F) << 24;
}
uint64_t trxpos(const ReadRectRec &r) { return u64(r.mX & 0x7FF) | u64(r.mY & 0x7FF) << 16; }
uint64_t trxreg(const ReadRectRec &r, int32_t rows) { return u64(r.mW & 0xFFF) | u64(rows & 0xFFF) << 32; }

// Rows per chunk of a rectangle w pixels wide.
int32_t chunkRows(int32_t rowBytes) { return CHUNK_BYTES / rowBytes; }

// Waits (through kernel calls, so the virtual clock delivers transfers)
// until done() holds; false when it never did.
template <typename F>
bool waitFor(F done, const char *what) {
    for (int32_t i = 0; i < WAIT_POLLS; ++i) {
        if (done()) return true;
        KERNEL_spin();
    }
    VEXO::Print("VEXO read-back: gave up waiting for %s\n", what);
    return false;
}

void writeBusdir(uint32_t value) {
    KREG_write32(GS_BUSDIR, value);
    KREG_write32(GS_BUSDIR + 4, 0);
}

// 1 when the rectangle can be read, 0 when it is empty (or has nowhere to
// go), -1 when it is larger than local memory.
int32_t classify(const ReadRectRec &r) {
    if (!r.mpDest || r.mW <= 0 || r.mH <= 0) return 0;
    if (r.mW > MAX_SIDE || r.mH > MAX_SIDE) return -1;
    return 1;
}
}  // namespace

int32_t RenderContextExtension::BytesPerPixel(int32_t psm) {
    switch (psm) {
    case VEXOInternal::PSMCT16:
    case VEXOInternal::PSMCT16S:
    case VEXOInternal::PSMZ16:
    case VEXOInternal::PSMZ16S: return 2;
    case VEXOInternal::PSMT8:
    case VEXOInternal::PSMT4: return 1;
    default: return 4;
    }
}

int32_t RenderContextExtension::TakeSnapShot(char *dest) {
    const VEXOInternal::RenderContextPrivate &p = mpOwner->mPrivate;
    const auto &fb = p.mFrameBuffer;
    return ReadRectAtEndOfFrame(dest, fb.page0, fb.width, 0, 0, p.mScreen.width, p.mScreen.height,
                                readFormat(fb.frontPSM));
}

int32_t RenderContextExtension::ReadRectAtEndOfFrame(char *dest, int32_t page, int32_t bufferWidth, int32_t x,
                                                     int32_t y, int32_t w, int32_t h, int32_t psm) {
    const ReadRectRec rec = {dest, page * 32, bufferWidth, x, y, w, h, psm};
    const int32_t kind = classify(rec);
    if (kind <= 0) return kind;
    if (mReadCount >= END_OF_FRAME_READS) {
        VEXO::Print("VEXO read-back: the end-of-frame queue holds %d rectangles; one more is refused\n",
                     END_OF_FRAME_READS);
        return -1;
    }
    mReadQueue[mReadCount++] = rec;
    return 1;
}

void RenderContextExtension::ReadRects() {
    while (mReadCount > 0) {
        --mReadCount;
        ReadRect(mReadQueue[mReadCount]);
    }
}

int32_t RenderContextExtension::ReadRect(ReadRectRec &rec) {
    const int32_t kind = classify(rec);
    if (kind <= 0) return kind;
    const int32_t psm = readFormat(rec.mPSM);
    const int32_t rowBytes = rec.mW * BytesPerPixel(psm);
    uint64_t *w = VEXOInternal::gTempDMA;
    while (rec.mH > 0) {
        const int32_t rows = chunkRows(rowBytes) < rec.mH ? chunkRows(rowBytes) : rec.mH;
        w[0] = VEXOInternal::VIFCODE_NOP | static_cast<uint64_t>(VEXOInternal::VIFCODE_NOP) << 32;
        w[1] = VEXOInternal::VIFCODE_FLUSHA | static_cast<uint64_t>(VEXOInternal::VIFCODE_DIRECT | 6u) << 32;
        w[2] = 0x1000000000008005ull;
        w[3] = VEXOInternal::GIFREG_AD;
        w[4] = bitbltbuf(rec, psm);
        w[5] = VEXOInternal::GSREG_BITBLTBUF;
        w[6] = trxpos(rec);
        w[7] = VEXOInternal::GSREG_TRXPOS;
        w[8] = trxreg(rec, rows);
        w[9] = VEXOInternal::GSREG_TRXREG;
        w[10] = 0;
        w[11] = VEXOInternal::GSREG_FINISH;
        w[12] = 1;
        w[13] = VEXOInternal::GSREG_TRXDIR;
        KREG_write32(GS_CSR, GS_CSR_FINISH);
        FlushCache(0);
        DMA_To_VIF1(w, 7, 0);
        if (!waitFor([] { return (KREG_read32(GS_CSR) & GS_CSR_FINISH) != 0; }, "the GS to take a read-back"))
            return -1;
        KREG_write32(GS_CSR, GS_CSR_FINISH);
        const uint32_t qwc = static_cast<uint32_t>(rows * rowBytes / 16);
        KREG_write32(VIF1_STAT, VIF1_STAT_FDR);
        writeBusdir(1);
        KREG_write32(D1_MADR, EEMAP_addr(rec.mpDest));
        KREG_write32(D1_QWC, qwc);
        KREG_write32(D1_CHCR, CHCR_TO_MEMORY);
        const bool moved = waitFor([] { return (KREG_read32(D1_CHCR) & DMAC_START) == 0; }, "a read-back transfer");
        KREG_write32(VIF1_STAT, 0);
        writeBusdir(0);
        if (!moved) return -1;
        rec.mpDest += rows * rowBytes;
        rec.mY += rows;
        rec.mH -= rows;
    }
    return 1;
}

int32_t RenderContextExtension::ReadRectDuringFrame(ReadRectRec &rec, int32_t *done) {
    const int32_t kind = classify(rec);
    if (kind == 0) {
        // Nothing to read: complete at once, so a caller polling the flag
        // does not wait for ever.
        if (done) *done = 1;
        return 0;
    }
    if (kind < 0) return -1;
    const int32_t psm = readFormat(rec.mPSM);
    const int32_t rowBytes = rec.mW * BytesPerPixel(psm);
    const int32_t perChunk = chunkRows(rowBytes);
    const int32_t chunks = (rec.mH + perChunk - 1) / perChunk;
    if (mInFrameWritten + chunks > IN_FRAME_READS) {
        VEXO::Print("VEXO read-back: %d in-frame chunks a frame at most; a read of %d more is refused\n",
                     IN_FRAME_READS, chunks);
        return -1;
    }
    if (!DmaMgr::gpCurVifAcc) return -1;
    while (rec.mH > 0) {
        const int32_t rows = perChunk < rec.mH ? perChunk : rec.mH;
        DMAAccumulator p(DmaMgr::gpCurVifAcc, VEXOInternal::DMATAG_CNT, 1, 0);
        p.Add32x2(VEXOInternal::VIFCODE_NOP, VEXOInternal::VIFCODE_NOP);
        p.Add32x2(VEXOInternal::VIFCODE_FLUSHA, VEXOInternal::VIFCODE_DIRECT | 5u);
        p.AddQuad(0x1000000000008004ull, VEXOInternal::GIFREG_AD);
        p.AddQuad(bitbltbuf(rec, psm), VEXOInternal::GSREG_BITBLTBUF);
        p.AddQuad(trxpos(rec), VEXOInternal::GSREG_TRXPOS);
        p.AddQuad(trxreg(rec, rows), VEXOInternal::GSREG_TRXREG);
        p.AddQuad(1, VEXOInternal::GSREG_TRXDIR);
        // A full list takes no more packets: no entry without its packet.
        if (!p.Close()) return -1;
        InFrameRead &e = mInFrame[mInFrameBank][mInFrameWritten++];
        e.mpDest = rec.mpDest;
        e.mQWC = rows * rowBytes / 16;
        e.mpDone = done;
        rec.mpDest += rows * rowBytes;
        rec.mY += rows;
        rec.mH -= rows;
    }
    return 1;
}

int32_t RenderContextExtension::ReadImageDuringFrame(const TAR *texture, int32_t x, int32_t y, int32_t w, int32_t h,
                                                     int32_t *done, long *dest) {
    const VEXOInternal::TARSharedData *rec = texture ? texture->Extension().Shared() : nullptr;
    // Only a placed texture has pixels to read.
    if (!rec || rec->mLevels[0].mBlockAddress < 0) {
        if (done) *done = 1;
        return 0;
    }
    const VEXOInternal::Image &top = rec->mLevels[0];
    ReadRectRec r = {reinterpret_cast<char *>(dest), top.mBlockAddress, top.mBufferWidth, x, y, w, h, top.mPSM};
    return ReadRectDuringFrame(r, done);
}

void RenderContextExtension::ServeInFrameRead() {
    RenderContext *context = DevicePrivate::gpCurrentRenderContext;
    InFrameRead *e = nullptr;
    if (context) {
        RenderContextExtension &x = context->mExtension;
        if (x.mInFrameServed < IN_FRAME_READS) {
            e = &x.mInFrame[x.mInFrameBank ^ 1][x.mInFrameServed];
            x.mInFrameServed = x.mInFrameServed + 1;
            if (!e->mpDest || e->mQWC <= 0) e = nullptr;
        }
    }
    if (e) {
        waitFor([] { return (KREG_read32(VIF1_STAT) & VIF1_BUSY) == 0; }, "VIF1 to drain");
        KREG_write32(VIF1_STAT, VIF1_STAT_FDR);
        writeBusdir(1);
        KREG_write32(D1_MADR, EEMAP_addr(e->mpDest));
        KREG_write32(D1_QWC, static_cast<uint32_t>(e->mQWC));
        KREG_write32(D1_CHCR, CHCR_TO_MEMORY_TIE);
        waitFor([] { return (KREG_read32(D1_CHCR) & DMAC_START) == 0; }, "an in-frame read-back");
        KREG_write32(VIF1_STAT, 0);
        writeBusdir(0);
    }
    // Whatever the GS gave short stays behind: the list resumes at its next
    // tag with nothing left over to send.
    KREG_write32(D1_QWC, 0);
    KREG_write32(D1_CHCR, CHCR_RESUME_CHAIN);
    if (e && e->mpDone) *e->mpDone = 1;
}

}  // namespace VEXO
