// The graphics synthesizer's registers: the general registers the GIF writes
// (a state record), the privileged registers at their console addresses
// (0x12000000 upwards, reached through KREG_read32/KREG_write32) and the
// GIF's own control registers (0x10003000 upwards).  platform/gs/README.md,
// "GS registers", is the contract.
//
// Writes with an effect: TEX0_1/2 and TEX2_1/2 load the CLUT (gsclut.cpp),
// TRXDIR starts a transfer (gsxfer.cpp), FINISH sets CSR FINISH, the vertex
// registers XYZ2 and XYZF2 kick a vertex (recorded, and drawn by the
// rasteriser, raster.h; XYZ3 and XYZF3 join its queue without drawing),
// SIGNAL and LABEL update SIGLBLID.  Values that would make
// the GS reach outside its memory stop that operation with the error state
// and a message (GS_error, GS_message), never touching host memory.
#pragma once
#include <cstdint>

// General register addresses (the A+D address byte).
enum : uint32_t {
    GSREG_PRIM = 0x00,
    GSREG_RGBAQ = 0x01,
    GSREG_ST = 0x02,
    GSREG_UV = 0x03,
    GSREG_XYZF2 = 0x04,
    GSREG_XYZ2 = 0x05,
    GSREG_TEX0_1 = 0x06,
    GSREG_TEX0_2 = 0x07,
    GSREG_CLAMP_1 = 0x08,
    GSREG_CLAMP_2 = 0x09,
    GSREG_FOG = 0x0A,
    GSREG_XYZF3 = 0x0C,
    GSREG_XYZ3 = 0x0D,
    GSREG_TEX1_1 = 0x14,
    GSREG_TEX1_2 = 0x15,
    GSREG_TEX2_1 = 0x16,
    GSREG_TEX2_2 = 0x17,
    GSREG_XYOFFSET_1 = 0x18,
    GSREG_XYOFFSET_2 = 0x19,
    GSREG_PRMODECONT = 0x1A,
    GSREG_PRMODE = 0x1B,
    GSREG_TEXCLUT = 0x1C,
    GSREG_SCANMSK = 0x22,
    GSREG_MIPTBP1_1 = 0x34,
    GSREG_MIPTBP1_2 = 0x35,
    GSREG_MIPTBP2_1 = 0x36,
    GSREG_MIPTBP2_2 = 0x37,
    GSREG_TEXA = 0x3B,
    GSREG_FOGCOL = 0x3D,
    GSREG_TEXFLUSH = 0x3F,
    GSREG_SCISSOR_1 = 0x40,
    GSREG_SCISSOR_2 = 0x41,
    GSREG_ALPHA_1 = 0x42,
    GSREG_ALPHA_2 = 0x43,
    GSREG_DIMX = 0x44,
    GSREG_DTHE = 0x45,
    GSREG_COLCLAMP = 0x46,
    GSREG_TEST_1 = 0x47,
    GSREG_TEST_2 = 0x48,
    GSREG_PABE = 0x49,
    GSREG_FBA_1 = 0x4A,
    GSREG_FBA_2 = 0x4B,
    GSREG_FRAME_1 = 0x4C,
    GSREG_FRAME_2 = 0x4D,
    GSREG_ZBUF_1 = 0x4E,
    GSREG_ZBUF_2 = 0x4F,
    GSREG_BITBLTBUF = 0x50,
    GSREG_TRXPOS = 0x51,
    GSREG_TRXREG = 0x52,
    GSREG_TRXDIR = 0x53,
    GSREG_HWREG = 0x54,
    GSREG_SIGNAL = 0x60,
    GSREG_FINISH = 0x61,
    GSREG_LABEL = 0x62,
    GSREG_MARKER = 0x63,  // accepted and ignored
};

// The general registers as last written (two-context registers by context:
// [0] is _1, [1] is _2).  Q is the value the last ST write carried, which
// the PACKED RGBAQ descriptor takes.
struct GSREGS {
    uint64_t PRIM, PRMODE, PRMODECONT, RGBAQ, ST, UV, XYZ2, XYZ3, XYZF2, XYZF3, FOG;
    uint64_t TEX0[2], TEX1[2], TEX2[2], CLAMP[2], MIPTBP1[2], MIPTBP2[2], XYOFFSET[2], SCISSOR[2];
    uint64_t ALPHA[2], TEST[2], FBA[2], FRAME[2], ZBUF[2];
    uint64_t TEXA, TEXCLUT, TEXFLUSH, PABE, COLCLAMP, DTHE, DIMX, FOGCOL, SCANMSK;
    uint64_t BITBLTBUF, TRXPOS, TRXREG, TRXDIR, HWREG, FINISH, SIGNAL, LABEL;
    uint32_t Q;
};

// Word k (0 the low one) of a register, read as the 32-bit word it was
// stored as: a 64-bit load of words stored one at a time just before would
// wait for both stores to land.
inline uint32_t GSREGS_word(const uint64_t &reg, int32_t k) {
    uint32_t w;
    __builtin_memcpy(&w, reinterpret_cast<const uint8_t *>(&reg) + k * 4, 4);
    return w;
}

// A vertex kick: the vertex register written and the state it draws with.
struct GSKICK {
    uint32_t reg;  // GSREG_XYZ2 or GSREG_XYZF2
    uint64_t prim, rgbaq, st, uv, xyz, fog;
    uint32_t q;
};

// Privileged registers (64 bits each; the low word at the address, the high
// word 4 bytes above).
constexpr uint32_t GS_PMODE = 0x12000000u, GS_SMODE1 = 0x12000010u, GS_SMODE2 = 0x12000020u,
                   GS_SRFSH = 0x12000030u, GS_SYNCH1 = 0x12000040u, GS_SYNCH2 = 0x12000050u,
                   GS_SYNCV = 0x12000060u, GS_DISPFB1 = 0x12000070u, GS_DISPLAY1 = 0x12000080u,
                   GS_DISPFB2 = 0x12000090u, GS_DISPLAY2 = 0x120000A0u, GS_EXTBUF = 0x120000B0u,
                   GS_EXTDATA = 0x120000C0u, GS_EXTWRITE = 0x120000D0u, GS_BGCOLOR = 0x120000E0u,
                   GS_CSR = 0x12001000u, GS_IMR = 0x12001010u, GS_BUSDIR = 0x12001040u,
                   GS_SIGLBLID = 0x12001080u;
// CSR event bits (set by the GS, cleared by writing 1) and the reset bit.
constexpr uint32_t GS_CSR_SIGNAL = 0x1u, GS_CSR_FINISH = 0x2u, GS_CSR_HSINT = 0x4u, GS_CSR_VSINT = 0x8u,
                   GS_CSR_EDWINT = 0x10u, GS_CSR_RESET = 0x200u;
// GIF control registers.
constexpr uint32_t GIF_CTRL = 0x10003000u, GIF_MODE = 0x10003010u, GIF_STAT = 0x10003020u;

// Claims the privileged and GIF registers, attaches the GIF and the
// read-back source to the graphics bus and installs VIF1
// (platform/gs/vif1/vif1.h); later calls do nothing.
void GS_install();
// Test scripting: general registers, CSR, the privileged registers, the
// transfers, the CLUT, the GIF's paths, the kicks and the error state back
// to their power-on values (local memory is kept; GSMEM_clear clears it).
void GS_reset();

// A general register write, as the GIF makes it (after everything the GIF
// has queued, gsfront.h).
void GS_writereg(uint32_t reg, uint64_t value);
const GSREGS *GS_regs();
// The same for the GS's own units, on whichever thread consumes the GIF's
// data: no sync.
void GS_writeregbeside(uint32_t reg, uint64_t value);
const GSREGS *GS_regsbeside();
// A PACKED RGBAQ descriptor stores Q from the last ST write.
void GS_setq(uint32_t q);
// Changes with every register write that can change how a primitive draws
// (all but RGBAQ, ST, UV, FOG and the vertex registers; a register of the
// drawing state written with the value it holds, and TEX0 or TEX2 whose
// CLUT load changed no entry, change nothing) and with GS_reset.
uint32_t GS_stategeneration();

// The vertex kicks since the last reset (the most recent 65,536 are kept).
int32_t GS_kickcount();
GSKICK GS_kick(int32_t index);

// The vertical blank starts: CSR VSINT is set.
void GS_vblankstart();

// Drawing on (the default) or off.  Off, the GS takes every register write
// and keeps every register effect, transfer bookkeeping and error check, but
// leaves local memory as it is: no primitive is drawn, no CLUT loaded, no
// transfer moves pixels into or inside local memory.  Only a process that
// consumes no picture turns it off (GSDISPLAY_declareunwatched); anything
// that reads local memory back turns it on again through GS_wantpixels.
void GS_setdrawing(int32_t on);
int32_t GS_drawing();
// Primitives on (the default) or off while drawing is on: off, no primitive
// is drawn, but transfers and CLUT loads still change local memory, so
// textures uploaded meanwhile are there when primitives are drawn again (the
// frame files' partial drawing, display.h).
void GS_setprimitives(int32_t on);
int32_t GS_primitives();
// Something is about to read local memory (a local-to-host transfer, the
// display's read-out): drawing is turned on from now, with one message
// on stderr when pictures were left undrawn before.
void GS_wantpixels();
// A count of the primitive vertices drawn into, and transfers made into,
// the buffer the display shows (DISPFB1's pages down to the displayed
// height): a change between two blanks means a new picture was flipped.
// Counted whether drawing is on or off.
uint32_t GS_shownwrites();
// Whether vertices of a primitive with the attributes prim (PRIM's bits)
// would change nothing but the vertex registers and the kick count: nothing
// is drawn (drawing or primitives off) and neither prim's context nor the
// current PRIM's (PRMODE's when PRMODECONT is 0) draws into the displayed
// buffer, so GS_shownwrites would not move.  A sender may then leave such
// vertices out.
int32_t GS_unseen(uint64_t prim);

// Privileged register values as last written (CSR its current value).
uint64_t GS_privileged(uint32_t address);

// Error state: 1 after a refused operation since the last reset; the message
// (also printed on stderr, "GS: ...").
int32_t GS_error();
const char *GS_message();
// Records a refused operation (the units of this stand-in call it).
void GS_fail(const char *format, ...) __attribute__((format(printf, 1, 2)));
