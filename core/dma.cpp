/*
 * Starts transfers on the DMA controller's channels, with one thin function per channel, direction
 * and transfer form. Each picks the channel and its fixed control bits, then most hand over to a
 * shared helper that waits if asked, writes addresses and count, and writes the control word last.
 * DMA_To_VIF1 spells out these steps because it has two more registers to set before the start. No
 * state is kept here besides the hardware registers, so callers sharing a channel must not
 * overlap.
 */
#include "core/dma.h"

#include "platform/dmac/dmac.h"
#include "platform/kernel/kernel.h"
#include "platform/memory/eemap.h"

namespace {

// MODE_SPR also passes bits 0x0C, so callers of the plain IPU and scratchpad transfers can set
// them: flags 0x10004 gives control word 0x104 and a wait afterwards.
constexpr uint32_t MODE = 0xC0, MODE_SPR = 0xCC;

// For example, 0x70000010 becomes 0xF0000010, while an address outside that region stays as
// EEMAP_addr gives it.
uint32_t dma_address(const void *p) {
    uint32_t a = EEMAP_addr(p);
    return (a >> 28) == 7 ? a | DMAC_SPRFLAG : a;
}

uint32_t dma_reg(int32_t channel, uint32_t offset) {
    DMAC_install();
    return DMAC_BLOCK[channel] + offset;
}

// Without the flag the registers are written at once, so the caller must already know that the
// channel is idle.
void dma_waitBefore(int32_t channel, uint32_t flags) {
    if (flags & DMA_WAITBEFORE) DMA_WaitFast(dma_reg(channel, DMAC_CHCR));
}

void dma_start(int32_t channel, uint32_t control, uint32_t flags) {
    // The start bit in this word sets the channel going, so address and count must be in place by
    // now.
    KREG_write32(dma_reg(channel, DMAC_CHCR), control);
    if (flags & DMA_WAITAFTER) DMA_WaitFast(dma_reg(channel, DMAC_CHCR));
}

// A normal transfer: address and count, then the control word.
void dma_normal(int32_t channel, uint32_t address, uint32_t qwc, uint32_t control, uint32_t flags) {
    dma_waitBefore(channel, flags);
    KREG_write32(dma_reg(channel, DMAC_MADR), address);
    KREG_write32(dma_reg(channel, DMAC_QWC), qwc);
    dma_start(channel, control, flags);
}

// A source-chain transfer: the tag address, then the control word.
void dma_chain(int32_t channel, const void *tag, uint32_t control, uint32_t flags) {
    dma_waitBefore(channel, flags);
    KREG_write32(dma_reg(channel, DMAC_TADR), dma_address(tag));
    dma_start(channel, control, flags);
}

void dma_scratchpad(int32_t channel, uint32_t memory, uint32_t scratchpad, uint32_t qwc, uint32_t flags) {
    dma_waitBefore(channel, flags);
    KREG_write32(dma_reg(channel, DMAC_MADR), memory);
    KREG_write32(dma_reg(channel, DMAC_SADR), scratchpad);
    KREG_write32(dma_reg(channel, DMAC_QWC), qwc);
    dma_start(channel, (flags & MODE_SPR) | 0x100, flags);
}

}  // namespace

void DMA_WaitFast(uint32_t controlRegister) {
    // The loop has no timeout and returns only when the hardware drops the start bit.
    DMAC_install();
    while (KREG_read32(controlRegister) & DMAC_START) KERNEL_spin();
}

void DMA_To_GIF(const void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_GIF, dma_address(address), qwc, (flags & MODE) | 0x101, flags);
}

void DMA_To_GIF_SourceChain(const void *tag, uint32_t flags) {
    dma_chain(DMAC_GIF, tag, (flags & MODE) | 0x104, flags);
}

void DMA_To_VIF1(const void *address, uint32_t qwc, uint32_t flags) {
    dma_waitBefore(DMAC_VIF1, flags);
    KREG_write32(dma_reg(DMAC_VIF1, DMAC_MADR), dma_address(address));
    KREG_write32(dma_reg(DMAC_VIF1, DMAC_QWC), qwc);
    // Writing 1 to a status bit clears it, so this drops channel 1's earlier completion; done
    // after the start, it could wipe out the new one.
    KREG_write32(DMAC_STAT, 2);
    KREG_write32(DMAC_PCR, KREG_read32(DMAC_PCR) | 2);
    dma_start(DMAC_VIF1, (flags & MODE) | 0x101, flags);
}

void DMA_To_VIF1_SourceChain(const void *tag, uint32_t flags) {
    dma_chain(DMAC_VIF1, tag, (flags & MODE) | 0x105, flags);
}

void DMA_From_VIF1(void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_VIF1, dma_address(address), qwc, (flags & MODE) | 0x100, flags);
}

void DMA_To_VIF0(const void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_VIF0, dma_address(address), qwc, (flags & MODE) | 0x101, flags);
}

void DMA_To_VIF0_SourceChain(const void *tag, uint32_t flags) {
    dma_chain(DMAC_VIF0, tag, (flags & MODE) | 0x105, flags);
}

void DMA_To_IPU(const void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_TOIPU, dma_address(address), qwc, (flags & MODE_SPR) | 0x100, flags);
}

void DMA_To_IPU_SourceChain(const void *tag, uint32_t flags) {
    // The narrower mask keeps bits 0x0C of flags from altering the fixed chain control word.
    dma_chain(DMAC_TOIPU, tag, (flags & MODE) | 0x105, flags);
}

void DMA_From_IPU(void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_FROMIPU, dma_address(address), qwc, (flags & MODE_SPR) | 0x100, flags);
}

void DMA_From_SIF0(void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_SIF0, dma_address(address), qwc, (flags & MODE) | 0x100, flags);
}

void DMA_To_SIF1(const void *address, uint32_t qwc, uint32_t flags) {
    // The control word is constant here: mode bits in flags are ignored and only the two wait
    // flags count.
    dma_normal(DMAC_SIF1, dma_address(address), qwc, 0x101, flags);
}

void DMA_To_SIF1_SourceChain(const void *tag, uint32_t flags) {
    dma_chain(DMAC_SIF1, tag, (flags & MODE) | 0x105, flags);
}

void DMA_To_SIF2(const void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_SIF2, dma_address(address), qwc, 0x101, flags);
}

void DMA_From_SIF2(void *address, uint32_t qwc, uint32_t flags) {
    dma_normal(DMAC_SIF2, dma_address(address), qwc, 0x100, flags);
}

void DMA_ToScratchPad(const void *source, uint32_t scratchpadAddress, uint32_t qwc, uint32_t flags) {
    dma_scratchpad(DMAC_TOSPR, EEMAP_addr(source), scratchpadAddress, qwc, flags);
}

void DMA_FromScratchPad(uint32_t scratchpadAddress, void *destination, uint32_t qwc, uint32_t flags) {
    dma_scratchpad(DMAC_FROMSPR, EEMAP_addr(destination), scratchpadAddress, qwc, flags);
}

void DMA_Reset(int32_t enable) {
    DMAC_install();
    if (!enable) {
        // Switching off leaves the priorities and transfer counts as they were.
        KREG_write32(DMAC_CTRL, KREG_read32(DMAC_CTRL) & ~1u);
        return;
    }
    KREG_write32(DMAC_CTRL, KREG_read32(DMAC_CTRL) | 1u);
    // The low bits survive, including the one DMA_To_VIF1 sets.
    KREG_write32(DMAC_PCR, (KREG_read32(DMAC_PCR) | 0x3FF0000u) & ~0x80000000u);
    // The SIF channels are left out, so their counts are kept.
    const int32_t cleared[] = {DMAC_VIF0, DMAC_VIF1, DMAC_GIF, DMAC_FROMIPU, DMAC_TOIPU, DMAC_FROMSPR, DMAC_TOSPR};
    for (int32_t c : cleared) KREG_write32(dma_reg(c, DMAC_QWC), 0);
}
