// Stand-in for the console's DMA controller: the channel register blocks
// (0x10008000 to 0x1000D4FF), the controller registers (0x1000E000 to
// 0x1000E02F) and the hold registers D_ENABLER (0x1000F520, read) and
// D_ENABLEW (0x1000F590, write) as register devices of the kernel stand-in.
//
// Every register write is recorded and kept.  A write of a channel's control
// register with the start bit (0x100) starts the channel's transfer.
//
// Channels 1 (VIF1) and 2 (GIF) are modelled as the graphics side needs
// them (platform/gs/README.md, "DMA", is the full contract):
// - normal mode moves QWC quadwords from MADR to the unit attached on the
//   graphics bus (platform/gs/gsbus.h) at once, or after the cost a test
//   sets; channel 1 with the direction bit clear reads towards memory from
//   the bus's read-back source instead;
// - source-chain mode (mode bits 2-3 = 1) walks the DMA tags from TADR:
//   CNT, NEXT, REF, REFS, REFE, CALL and RET with a return stack of two,
//   END; a tag with the IRQ bit stops the channel after its data when the
//   tag interrupt (TIE, 0x80) is on.  Chains run from a scheduler on the
//   virtual clock: a kick only marks the channel running, and at the next
//   kernel-call boundary the scheduler runs channel 2 up to its next stop,
//   then channel 1 up to its next stop, then lets the kernel deliver the
//   interrupts raised, and repeats while a handler or a unit restarts one;
// - when a transfer stops (end of a normal transfer, END, REFE, RET with an
//   empty stack, an IRQ tag) STR clears, the channel's D_STAT bit is set and
//   its DMAC line is raised (KERNEL_raiseDmac);
// - a tag or block outside memory, a third nested CALL or a chain that runs
//   past the tag limit stops the channel with STR clear, the bus-error bit
//   of D_STAT (0x8000) set and a message on stderr; no line is raised.
//
// The other channels keep the plain model: their registers are a store, a
// start completes at once (or after the cost) with STR cleared and the line
// raised; scratchpad channels copy qwc x 16 bytes between main memory and
// the 16 KB scratchpad; VIF0 transfers go to the sink; SIF and IPU
// transfers are recorded and do nothing.  A memory address with the
// scratchpad flag (bit 31) stands for the scratchpad and is translated,
// never dereferenced as it is; a transfer whose bytes lie outside mapped
// memory, the program's own image or the scratchpad copies nothing.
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
constexpr uint32_t DMAC_CHCR = 0x00, DMAC_MADR = 0x10, DMAC_QWC = 0x20, DMAC_TADR = 0x30, DMAC_ASR0 = 0x40,
                   DMAC_ASR1 = 0x50, DMAC_SADR = 0x80;
constexpr uint32_t DMAC_CTRL = 0x1000E000u, DMAC_STAT = 0x1000E010u, DMAC_PCR = 0x1000E020u;
constexpr uint32_t DMAC_ENABLER = 0x1000F520u, DMAC_ENABLEW = 0x1000F590u;
constexpr uint32_t DMAC_START = 0x100u;
constexpr uint32_t DMAC_SPRFLAG = 0x80000000u;

// Control register fields.
constexpr uint32_t DMAC_CHCR_DIR = 0x1u;         // 1: from memory
constexpr uint32_t DMAC_CHCR_MOD = 0xCu;         // 0 normal, 1 (0x4) source chain
constexpr uint32_t DMAC_CHCR_ASP = 0x30u;        // return addresses on the stack
constexpr uint32_t DMAC_CHCR_TIE = 0x80u;        // IRQ tags stop the channel
constexpr uint32_t DMAC_CHCR_TAG = 0xFFFF0000u;  // bits 16-31 of the last tag
// D_STAT: channel status bits 0-9 and the bus-error bit clear when written
// with 1; the mask bits 16-25, 29 and 30 toggle when written with 1.
constexpr uint32_t DMAC_STAT_BUSERROR = 0x8000u;
// D_ENABLEW bit 16 holds every transfer of channels 1 and 2 until cleared.
constexpr uint32_t DMAC_ENABLE_HOLD = 0x10000u;

// DMA tag IDs (bits 28-30 of the tag and of CHCR).
enum : uint32_t {
    DMAC_TAG_REFE = 0,
    DMAC_TAG_CNT,
    DMAC_TAG_NEXT,
    DMAC_TAG_REF,
    DMAC_TAG_REFS,
    DMAC_TAG_CALL,
    DMAC_TAG_RET,
    DMAC_TAG_END,
};

// Tags one chain kick may read before the walk is stopped as a runaway.
constexpr uint32_t DMAC_TAGLIMIT = 4000000u;

// What became of a started transfer or of one block of a chain.
enum : int32_t {
    DMAC_DONE_COPIED = 1,   // scratchpad bytes copied
    DMAC_DONE_SINK,         // delivered to the graphics bus (its unit and the sink)
    DMAC_DONE_RECORDED,     // recorded only (nothing attached, an empty block, SIF, IPU)
    DMAC_DONE_REFUSED,      // an address range outside memory: nothing copied
};

struct DMACWRITE {
    uint32_t address;
    uint32_t value;
};

// One normal transfer, or one block of a chain: madr and qwc are the
// block's, tadr the address of its tag.
struct DMACTRANSFER {
    int32_t channel;
    uint32_t chcr, madr, qwc, tadr, sadr;
    int32_t done;  // DMAC_DONE_
};

// The graphics sink: sees every block channels 0, 1 and 2 deliver (for
// channels 1 and 2 the part the attached unit took), with the channel's
// control word and tag address, in kernel context.
typedef void (*DMACSINKFN)(int32_t channel, uint32_t chcr, uint32_t madr, uint32_t qwc, uint32_t tadr);

// Claims the registers on the kernel stand-in; later calls do nothing.
void DMAC_install();
// Test scripting: forgets every register value, write and transfer, the
// channels' state, the cost, the order, the tag limit, the error message
// and the sink (the device stays installed; pending work is dropped).
void DMAC_reset();
// Virtual cycles a transfer takes: perTransfer from the start to the first
// quadword, then perQuadword for every quadword moved (a chain's tags count
// as quadwords).  0 and 0 (the default) run at once; a normal transfer
// started in interrupt context always runs at once, since nothing there can
// wait for the clock.
void DMAC_setcost(uint64_t perTransfer, uint64_t perQuadword);
// DMAC_setcost(cycles, 0).
void DMAC_setdelay(uint64_t cycles);
// Test switch: 1 runs channel 1 before channel 2 in every scheduler pass.
void DMAC_setchannel1first(int32_t on);
// Tags one kick may read (0 restores DMAC_TAGLIMIT).
void DMAC_settaglimit(uint32_t tags);
// Asks for a scheduler pass at the next kernel-call boundary: the graphics
// bus calls it (GSBUS_wake) when a unit's stall ends.
void DMAC_wake();
void DMAC_setsink(DMACSINKFN sink);
// 1 when the channel's last run stopped with an error.
int32_t DMAC_error(int32_t channel);
// The last error message ("" when there was none since the reset).
const char *DMAC_message();
// The writes since the last reset, oldest first.
int32_t DMAC_writecount();
DMACWRITE DMAC_write(int32_t index);
// The transfers and chain blocks since the last reset, oldest first.
int32_t DMAC_transfercount();
DMACTRANSFER DMAC_transfer(int32_t index);
