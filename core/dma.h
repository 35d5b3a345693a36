// Single transfers on the DMA controller's channels, started by writing the
// channel registers directly.
//
// The last argument of every transfer holds its flags: DMA_WAITBEFORE waits
// until the channel is idle (start bit clear) before the registers are
// written, DMA_WAITAFTER until the transfer has finished; the mode bits 0xC0
// (0xCC for the scratchpad and IPU channels) go into the control word, which
// is written last.  A memory address in the scratchpad region (top four bits
// 7) is given to the channel with the scratchpad flag, bit 31; the two
// scratchpad functions take their addresses unchanged.
#pragma once
#include <cstdint>

enum : uint32_t {
    DMA_WAITAFTER = 0x10000,
    DMA_WAITBEFORE = 0x20000,
};

// Waits until the start bit (0x100) of the control register is clear.
void DMA_WaitFast(uint32_t controlRegister);

void DMA_To_GIF(const void *address, uint32_t qwc, uint32_t flags);
void DMA_To_GIF_SourceChain(const void *tag, uint32_t flags);
void DMA_To_VIF1(const void *address, uint32_t qwc, uint32_t flags);
void DMA_To_VIF1_SourceChain(const void *tag, uint32_t flags);
void DMA_From_VIF1(void *address, uint32_t qwc, uint32_t flags);
void DMA_To_VIF0(const void *address, uint32_t qwc, uint32_t flags);
void DMA_To_VIF0_SourceChain(const void *tag, uint32_t flags);
void DMA_To_IPU(const void *address, uint32_t qwc, uint32_t flags);
void DMA_To_IPU_SourceChain(const void *tag, uint32_t flags);
void DMA_From_IPU(void *address, uint32_t qwc, uint32_t flags);
void DMA_From_SIF0(void *address, uint32_t qwc, uint32_t flags);
void DMA_To_SIF1(const void *address, uint32_t qwc, uint32_t flags);
void DMA_To_SIF1_SourceChain(const void *tag, uint32_t flags);
void DMA_To_SIF2(const void *address, uint32_t qwc, uint32_t flags);
void DMA_From_SIF2(void *address, uint32_t qwc, uint32_t flags);
void DMA_ToScratchPad(const void *source, uint32_t scratchpadAddress, uint32_t qwc, uint32_t flags);
void DMA_FromScratchPad(uint32_t scratchpadAddress, void *destination, uint32_t qwc, uint32_t flags);

// 0 switches the controller off; otherwise on, with every channel's priority
// enabled and the transfer counts of the graphics, IPU and scratchpad
// channels cleared.
void DMA_Reset(int32_t enable);
