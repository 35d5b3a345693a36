// VIF1, the interface unit in front of vector unit 1: it decodes the code
// stream that DMA channel 1 delivers (it is the unit attached to the
// graphics bus's channel-1 place), unpacks data into VU1 data memory,
// uploads microprograms, starts them with double-buffered input (BASE,
// OFFSET, TOPS), sends DIRECT data to the GIF's PATH2, and stalls with an
// interrupt (INTC 5) at a code whose interrupt bit is set.  Execution is
// synchronous: the waits of FLUSHE, FLUSH, FLUSHA and of MSCAL for the end
// of the previous program are satisfied at once.
//
// Its registers (0x10003C00 upwards) are reached through KREG_read32 and
// KREG_write32.  List data that would make it misbehave (an unknown code, a
// code whose data runs past its DMA block while tag mismatches are not
// masked) stops it with the error state in VIF1_STAT and a message; the
// channel then waits until the stall is cancelled or VIF1 is reset.
// platform/gs/README.md, "VIF", is the contract.
#pragma once
#include <cstdint>

// Registers.
constexpr uint32_t VIF1_STAT = 0x10003C00u, VIF1_FBRST = 0x10003C10u, VIF1_ERR = 0x10003C20u,
                   VIF1_MARK = 0x10003C30u, VIF1_CYCLE = 0x10003C40u, VIF1_MODE = 0x10003C50u,
                   VIF1_NUM = 0x10003C60u, VIF1_MASK = 0x10003C70u, VIF1_CODE = 0x10003C80u,
                   VIF1_ITOPS = 0x10003C90u, VIF1_BASE = 0x10003CA0u, VIF1_OFST = 0x10003CB0u,
                   VIF1_TOPS = 0x10003CC0u, VIF1_ITOP = 0x10003CD0u, VIF1_TOP = 0x10003CE0u,
                   VIF1_R0 = 0x10003D00u, VIF1_C0 = 0x10003D40u;  // R1-R3, C1-C3 every 0x10 above

// VIF1_STAT bits.
constexpr uint32_t VIF1_STAT_VPS = 0x3u,  // 0 idle, 1 waiting for the data of a code
    VIF1_STAT_MRK = 0x40u,                // a MARK code since VIF1_MARK was last written
    VIF1_STAT_DBF = 0x80u,                // TOPS is BASE + OFST
    VIF1_STAT_VSS = 0x100u,               // stopped by FBRST STP
    VIF1_STAT_VFS = 0x200u,               // stopped by FBRST FBK
    VIF1_STAT_VIS = 0x400u,               // stalled by a code's interrupt bit
    VIF1_STAT_INT = 0x800u,               // a code's interrupt bit was met
    VIF1_STAT_ER0 = 0x1000u,              // data ran past its DMA block
    VIF1_STAT_ER1 = 0x2000u,              // unknown code
    VIF1_STAT_FDR = 0x800000u,            // FIFO towards the host (read-back)
    VIF1_STAT_FQC = 0x1F000000u;          // quadwords in the FIFO (always 0)
// VIF1_FBRST bits.
constexpr uint32_t VIF1_FBRST_RST = 1u, VIF1_FBRST_FBK = 2u, VIF1_FBRST_STP = 4u, VIF1_FBRST_STC = 8u;
// VIF1_ERR bits: MII masks the interrupt bit, ME0 the data-past-the-block
// error (data then goes on in the next block), ME1 unknown codes (skipped).
constexpr uint32_t VIF1_ERR_MII = 1u, VIF1_ERR_ME0 = 2u, VIF1_ERR_ME1 = 4u;

// Commands (bits 24-30 of a code).
enum : uint32_t {
    VIF1CODE_NOP = 0x00,
    VIF1CODE_STCYCL = 0x01,
    VIF1CODE_OFFSET = 0x02,
    VIF1CODE_BASE = 0x03,
    VIF1CODE_ITOP = 0x04,
    VIF1CODE_STMOD = 0x05,
    VIF1CODE_MSKPATH3 = 0x06,
    VIF1CODE_MARK = 0x07,
    VIF1CODE_FLUSHE = 0x10,
    VIF1CODE_FLUSH = 0x11,
    VIF1CODE_FLUSHA = 0x13,
    VIF1CODE_MSCAL = 0x14,
    VIF1CODE_MSCALF = 0x15,
    VIF1CODE_MSCNT = 0x17,
    VIF1CODE_STMASK = 0x20,
    VIF1CODE_STROW = 0x30,
    VIF1CODE_STCOL = 0x31,
    VIF1CODE_MPG = 0x4A,
    VIF1CODE_DIRECT = 0x50,
    VIF1CODE_DIRECTHL = 0x51,
    VIF1CODE_UNPACK = 0x60,  // 0x60-0x7F: m bit 4, vn bits 2-3, vl bits 0-1
};
constexpr uint32_t VIF1CODE_IRQ = 0x80000000u;  // the interrupt bit

// 32-bit data words that follow a code, or -1 for a code that does not
// exist.  cycle is VIF1_CYCLE (CL bits 0-7, WL 8-15): an UNPACK in filling
// mode (CL < WL) reads fewer elements than it writes.  The diagnostics'
// decoder uses the same lengths.
int32_t VIF1_datawords(uint32_t code, uint32_t cycle = 0x0404u);

// Claims the registers and attaches the unit to the graphics bus; later calls
// do nothing.  GS_install calls it.
void VIF1_install();
// Test scripting: every register, the decoder, the stalls and the error
// state back to power-on values (VU1 is not touched; VU1_reset does that).
void VIF1_reset();
// 1 while the FIFO runs towards the host (VIF1_STAT FDR).
int32_t VIF1_towardshost();
// Error state: 1 after an error stop since the last reset; the message
// (also printed on stderr, "VIF1: ...").
int32_t VIF1_error();
const char *VIF1_message();
// Codes whose interrupt bit raised INTC 5 since the last reset.
uint32_t VIF1_interrupts();
