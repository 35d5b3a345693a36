// The DMA manager's life cycle and frame cycle: lists, swap, kick, barriers.
#include "vexo/include/ps2/vexo/dmamgr.h"

#include "core/dma.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsregs.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"
#include "vexo/include/cmn/vexo/print.h"

namespace VEXOInternal {

int32_t DmaMgr::gNumbBuffers = 2;
int32_t DmaMgr::gVifAccLength = DMA_DEFAULT_VIFWORDS;
int32_t DmaMgr::gTexAccLength = DMA_DEFAULT_TEXWORDS;
int32_t DmaMgr::gDMAPerfLength = DMA_DEFAULT_PERFLENGTH;
uint32_t DmaMgr::mTimeoutValue = DMA_DEFAULT_TIMEOUT;
VifListAccumulator *DmaMgr::gpCurVifAcc;
VifListAccumulator *DmaMgr::gpCurGifAcc;
VifListAccumulator *DmaMgr::gpKickVifAcc;
VifListAccumulator *DmaMgr::gpKickGifAcc;
volatile int32_t DmaMgr::gCountInterVIF;
volatile int32_t DmaMgr::gCountInterGIF;
volatile int32_t DmaMgr::gAtBarrier;
int32_t DmaMgr::gVIFIntId = -1;
int32_t DmaMgr::gGIFIntId = -1;
int32_t DmaMgr::gVIFDmacIntId = -1;
int32_t DmaMgr::gStallCount;
int32_t DmaMgr::gMaxVIFLength;
int32_t DmaMgr::gMaxGIFLength;
int32_t DmaMgr::gInstalled;
DMAPerf *DmaMgr::gpDMAPerf;
void (*DmaMgr::gpTagIrqService)();

DmaMgr::~DmaMgr() {
    if (gInstalled) Kill();
}

void DmaMgr::SetNumbBuffers(int32_t count) { gNumbBuffers = count < 1 ? 1 : count > 3 ? 3 : count; }

void DmaMgr::ResetIntCounters() {
    gCountInterVIF = 0;
    gCountInterGIF = 0;
    gAtBarrier = 0;
}

void DmaMgr::AllocateAccumulators() {
    for (int32_t i = 0; i < gNumbBuffers; ++i) {
        mpVifAcc[i] = new VifListAccumulator(gVifAccLength);
        mpGifAcc[i] = new VifListAccumulator(gTexAccLength);
        mpVifAcc[i]->Reset();
        mpGifAcc[i]->Reset();
    }
}

void DmaMgr::FreeAccumulators() {
    for (int32_t i = 0; i < 3; ++i) {
        delete mpVifAcc[i];
        delete mpGifAcc[i];
        mpVifAcc[i] = mpGifAcc[i] = nullptr;
    }
}

void DmaMgr::Init() {
    AllocateAccumulators();
    InstallInterrupts();
    gpDMAPerf = new DMAPerf(gNumbBuffers, gDMAPerfLength);
    mIndex = 0;
    gpCurVifAcc = mpVifAcc[0];
    gpCurGifAcc = mpGifAcc[0];
    gpKickVifAcc = gpKickGifAcc = nullptr;
    mVifKicked = mGifKicked = 0;
    gInstalled = 1;
}

void DmaMgr::Kill() {
    WaitForDMACompletion();
    RemoveInterrupts();
    FreeAccumulators();
    delete gpDMAPerf;
    gpDMAPerf = nullptr;
    gpCurVifAcc = gpCurGifAcc = gpKickVifAcc = gpKickGifAcc = nullptr;
    gInstalled = 0;
}

void DmaMgr::InstallInterrupts() {
    ResetIntCounters();
    gVIFDmacIntId = AddDmacHandler(DMAC_VIF1, IntHandlerDmacVIF, 0);
    gVIFIntId = AddIntcHandler(INTC_VIF1, IntHandlerVIF, -1);
    gGIFIntId = AddDmacHandler(DMAC_GIF, IntHandlerGIF, -1);
    EnableIntc(INTC_VIF1);
    EnableDmac(DMAC_GIF);
    EnableDmac(DMAC_VIF1);
}

void DmaMgr::RemoveInterrupts() {
    DisableIntc(INTC_VIF1);
    DisableDmac(DMAC_GIF);
    DisableDmac(DMAC_VIF1);
    // A removal result of 2 or more means other handlers remain on the line.
    if (RemoveIntcHandler(INTC_VIF1, gVIFIntId) >= 2) EnableIntc(INTC_VIF1);
    if (RemoveDmacHandler(DMAC_GIF, gGIFIntId) >= 2) EnableDmac(DMAC_GIF);
    if (RemoveDmacHandler(DMAC_VIF1, gVIFDmacIntId) >= 2) EnableDmac(DMAC_VIF1);
    gVIFIntId = gGIFIntId = gVIFDmacIntId = -1;
}

void DmaMgr::SwapAcc() {
    gpCurVifAcc->AppendEnd();
    gpCurGifAcc->AppendEnd();
    FlushCache(0);
    if (gpCurVifAcc->UsedWords() > gMaxVIFLength) gMaxVIFLength = gpCurVifAcc->UsedWords();
    if (gpCurGifAcc->UsedWords() > gMaxGIFLength) gMaxGIFLength = gpCurGifAcc->UsedWords();
    gpKickVifAcc = gpCurVifAcc;
    gpKickGifAcc = gpCurGifAcc;
    mIndex = (mIndex + 1) % gNumbBuffers;
    gpCurVifAcc = mpVifAcc[mIndex];
    gpCurGifAcc = mpGifAcc[mIndex];
    if (gpDMAPerf) gpDMAPerf->SwapBuffers();
    gpCurVifAcc->Reset();
    gpCurGifAcc->Reset();
}

int32_t DmaMgr::ExecuteLists() {
    if (!gpKickVifAcc || !gpKickGifAcc || !gpKickVifAcc->mpBase || !gpKickGifAcc->mpBase) return 0;
    ResetIntCounters();
    KREG_write32(GIF_MODE, 4);  // PATH3 intermittent
    DMA_To_GIF_SourceChain(EEMAP_ptr(EEMAP_addr(gpKickGifAcc->mpBase) & 0x0FFFFFFFu), DMA_KICKFLAGS);
    DMA_To_VIF1_SourceChain(EEMAP_ptr(EEMAP_addr(gpKickVifAcc->mpBase) & 0x0FFFFFFFu), DMA_KICKFLAGS);
    mVifKicked = mGifKicked = 1;
    return 1;
}

void DmaMgr::AddBarrier() {
    // Both halves go in, or neither, so the two paths keep meeting: the
    // drawing packet takes one quadword and its tag, the texture packets
    // three quadwords and two tags.
    VifListAccumulator *vifList = gpCurVifAcc, *gifList = gpCurGifAcc;
    const bool vifRoom = !vifList->Full() && vifList->mpWrite + 4 <= vifList->Limit();
    const bool gifRoom = !gifList->Full() && gifList->mpWrite + 8 <= gifList->Limit();
    if (!vifRoom || !gifRoom) {
        if (!vifRoom) vifList->MarkFull(4);
        if (!gifRoom) gifList->MarkFull(8);
        return;
    }
    // Drawing list: wait until every path is idle, then stop with an
    // interrupt.
    DMAAccumulator vif(vifList);
    vif.Add32x2(VIFCODE_FLUSHA, VIFCODE_NOP);
    vif.Add32x2(VIFCODE_NOP, VIFCODE_IRQNOP);
    vif.Close();
    // Texture list: TEXFLUSH through a one-register A+D GIF packet, then an
    // empty CNT tag with the IRQ bit at which channel 2 stops.
    DMAAccumulator gif(gifList);
    gif.AddQuad(0x1000000000008001ull, 0xEull);  // NLOOP 1, EOP, NREG 1, A+D
    gif.AddQuad(0, 0x3Full);                     // TEXFLUSH = 0
    gif.Close();
    DMAAccumulator stop(gifList, DMATAG_CNT, 1);
    stop.Close();
}

}  // namespace VEXOInternal
