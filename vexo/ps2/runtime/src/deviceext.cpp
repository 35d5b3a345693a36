// The device's platform part.
#include "vexo/include/ps2/vexo/deviceext.h"

#include "core/dma.h"
#include "platform/dmac/dmac.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/gs/vu1prog/vu1prog.h"
#include "platform/kernel/kernel.h"
#include "vexo/include/cmn/vexo/device.h"
#include "vexo/include/ps2/vexo/dmamgr.h"
#include "vexo/include/ps2/vexo/rendercontext.h"
#include "vexo/include/ps2/vexo/texturerendercontext.h"
#include "vexo/include/ps2/vexo/texalloc.h"

using VEXOInternal::DevicePrivate;
using VEXOInternal::DmaMgr;

namespace VEXOInternal {
void DevicePlatformInit() {
    // The register stand-ins claim their addresses on first use.
    DMAC_install();
    GS_install();
    // The library's microprograms run as host functions registered by id.
    VU1PROG_install();
    DMA_Reset(1);
    KREG_write32(VIF1_ERR, VIF1_ERR_ME0);
}
}  // namespace VEXOInternal

// Puts the new context at the head of the device's singly linked list, where
// DeleteTextureRenderContext later looks for it.
VEXO::TextureRenderContext *VEXO::DeviceExtension::NewTextureRenderContext() {
    TextureRenderContext *context = new TextureRenderContext(mpDevice);
    context->mPrivate.mpNext = mpDevice->mPrivate.mpTextureContexts;
    mpDevice->mPrivate.mpTextureContexts = context;
    return context;
}

// Walks the links rather than the nodes, so the head and a middle entry are unlinked the same way.
// A null context, or one that is not in this device's list, matches nothing and is left alone.
void VEXO::DeviceExtension::DeleteTextureRenderContext(TextureRenderContext *context) {
    for (TextureRenderContext **link = &mpDevice->mPrivate.mpTextureContexts; *link; link = &(*link)->mPrivate.mpNext) {
        if (*link != context) continue;
        *link = context->mPrivate.mpNext;
        // The current context must be cleared before the delete, or the global would keep pointing
        // at freed memory.
        if (DevicePrivate::gpCurrentTextureRenderContext == context)
            DevicePrivate::SetCurrentTextureRenderContext(nullptr);
        delete context;
        return;
    }
}

// DmaMgr::AllocateAccumulators reads this length when it creates the lists, so lists that already
// exist keep their size.
void VEXO::DeviceExtension::SetDMABufferLength(int32_t words) { DmaMgr::gVifAccLength = words; }
int32_t VEXO::DeviceExtension::GetDMABufferLength() const { return DmaMgr::gVifAccLength; }
void VEXO::DeviceExtension::SetTextureBufferLength(int32_t words) { DmaMgr::gTexAccLength = words; }
int32_t VEXO::DeviceExtension::GetTextureBufferLength() const { return DmaMgr::gTexAccLength; }
void VEXO::DeviceExtension::SetDMAPerfLength(int32_t entries) { DmaMgr::gDMAPerfLength = entries; }
int32_t VEXO::DeviceExtension::GetDMAPerfLength() const { return DmaMgr::gDMAPerfLength; }
// DmaMgr::waitForEnd compares against this value on each pass, so a change needs no new Init.
void VEXO::DeviceExtension::SetDMATimeoutValue(uint32_t cycles) { DmaMgr::mTimeoutValue = cycles; }
uint32_t VEXO::DeviceExtension::GetDMATimeoutValue() const { return DmaMgr::mTimeoutValue; }

int32_t VEXO::DeviceExtension::GetDMAUsage() const {
    return DmaMgr::gpCurVifAcc ? DmaMgr::gpCurVifAcc->UsedWords() : 0;
}
int32_t VEXO::DeviceExtension::GetTextureDMAUsage() const {
    return DmaMgr::gpCurGifAcc ? DmaMgr::gpCurGifAcc->UsedWords() : 0;
}
// The larger of the two peaks that SwapAcc records after appending the END tags; the lists still
// being filled are not counted.
int32_t VEXO::DeviceExtension::GetMaxDMAUsage() const {
    return DmaMgr::gMaxVIFLength > DmaMgr::gMaxGIFLength ? DmaMgr::gMaxVIFLength : DmaMgr::gMaxGIFLength;
}

// TimeStamp opens its packet on the current drawing list, so both pointers must be set.
uint64_t VEXO::DeviceExtension::DMAPerf_TimeStamp() {
    return DmaMgr::gpDMAPerf && DmaMgr::gpCurVifAcc ? DmaMgr::gpDMAPerf->TimeStamp() : 0;
}

void VEXO::DeviceExtension::CalcDMAChecksums(const char *marker) {
    if (DevicePrivate::gpDmaMgr) DevicePrivate::gpDmaMgr->CalcChecksums(marker);
}
// Without a manager there is nothing to compare, and 1 reports no mismatch.
int32_t VEXO::DeviceExtension::VerifyDMAChecksums(const char *marker) {
    return DevicePrivate::gpDmaMgr ? DevicePrivate::gpDmaMgr->VerifyChecksums(marker) : 1;
}

void VEXO::DeviceExtension::SetTextureBasePointer(int32_t block) {
    if (DevicePrivate::gpTexAllocator) DevicePrivate::gpTexAllocator->ResetBase(block);
}
