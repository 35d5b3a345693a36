// Stand-in for the console's DMA controller: the channel register blocks
// (0x10008000 to 0x1000D4FF) and the controller registers (0x1000E000 to
// 0x1000E02F) as a register device of the kernel stand-in.
//
// Every register write is recorded and kept; reads give the last value
// written (0 before).  A write of a channel's control register with the
// start bit (0x100) starts the channel's transfer: it runs at once, or after
// the delay a test sets, on the virtual clock; then the start bit clears and
// the channel's completion is raised (KERNEL_raiseDmac).
//
// Scratchpad channels copy qwc x 16 bytes between main memory and the
// 16 KB scratchpad; VIF0, VIF1 and GIF transfers go to the attached graphics
// sink (none: only recorded); SIF and IPU transfers are recorded and do
// nothing.  A memory address with the scratchpad flag (bit 31) stands for
// the scratchpad and is translated back, never dereferenced; a transfer whose
// bytes lie outside mapped memory or the scratchpad copies nothing.
#pragma once
#include <cstdint>

enum : int32_t {
    DMAC_VIF0 = 0,
    DMAC_VIF1,
    DMAC_GIF,
    DMAC_FROMIPU,
    DMAC_TOIPU,
    DMAC_SIF0,
    DMAC_SIF1,
    DMAC_SIF2,
    DMAC_FROMSPR,
    DMAC_TOSPR,
    DMAC_CHANNELCOUNT,
};

// Register blocks and offsets.
constexpr uint32_t DMAC_BLOCK[DMAC_CHANNELCOUNT] = {0x10008000u, 0x10009000u, 0x1000A000u, 0x1000B000u,
                                                    0x1000B400u, 0x1000C000u, 0x1000C400u, 0x1000C800u,
                                                    0x1000D000u, 0x1000D400u};
constexpr uint32_t DMAC_CHCR = 0x00, DMAC_MADR = 0x10, DMAC_QWC = 0x20, DMAC_TADR = 0x30, DMAC_SADR = 0x80;
constexpr uint32_t DMAC_CTRL = 0x1000E000u, DMAC_STAT = 0x1000E010u, DMAC_PCR = 0x1000E020u;
constexpr uint32_t DMAC_START = 0x100u;
constexpr uint32_t DMAC_SPRFLAG = 0x80000000u;

// What became of a started transfer.
enum : int32_t {
    DMAC_DONE_COPIED = 1,   // scratchpad bytes copied
    DMAC_DONE_SINK,         // handed to the graphics sink
    DMAC_DONE_RECORDED,     // recorded only (no sink, SIF, IPU)
    DMAC_DONE_REFUSED,      // an address range outside memory: nothing copied
};

struct DMACWRITE {
    uint32_t address;
    uint32_t value;
};

struct DMACTRANSFER {
    int32_t channel;
    uint32_t chcr, madr, qwc, tadr, sadr;
    int32_t done;  // DMAC_DONE_
};

// The graphics sink: called in interrupt context for each VIF0, VIF1 and
// GIF transfer with the channel's registers.
typedef void (*DMACSINKFN)(int32_t channel, uint32_t chcr, uint32_t madr, uint32_t qwc, uint32_t tadr);

// Claims the registers on the kernel stand-in; later calls do nothing.
void DMAC_install();
// Test scripting: forgets every register value, write and transfer, the
// delay and the sink (the device stays installed).
void DMAC_reset();
// Cycles from a start to the transfer's completion; 0 completes at once.
void DMAC_setdelay(uint64_t cycles);
void DMAC_setsink(DMACSINKFN sink);
// The writes since the last reset, oldest first.
int32_t DMAC_writecount();
DMACWRITE DMAC_write(int32_t index);
// The transfers completed since the last reset, oldest first.
int32_t DMAC_transfercount();
DMACTRANSFER DMAC_transfer(int32_t index);
