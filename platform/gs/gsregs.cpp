#include "platform/gs/gsregs.h"

#include "platform/gs/gsmem.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/gs/gif.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/gsfront.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsxfer.h"
#include "platform/gs/raster.h"
#include "platform/gs/vif1/vif1.h"
#include "platform/kernel/kernel.h"

namespace {

constexpr uint32_t PRIV_BASE = 0x12000000u, PRIV_SIZE = 0x2000u;
constexpr uint32_t GIF_BASE = 0x10003000u, GIF_SIZE = 0x100u;
constexpr uint32_t CSR_EVENTS = 0x1Fu;
constexpr size_t KICKS_KEPT = 65536;

// A kick as it is kept: 32-bit words, each stored from a register as it
// is written (a 64-bit load of words stored one at a time just before
// would wait for both stores to land).
struct Kick {
    uint32_t reg, prim, rgbaq[2], st[2], uv, xyz[2], fog, q;
};

struct State {
    GSREGS regs;
    uint64_t priv[PRIV_SIZE / 16];
    uint32_t gif[GIF_SIZE / 16];
    Kick *kicks;  // a ring of KICKS_KEPT (made on first use, kept to the end)
    uint32_t spare[2];  // the record keeps its size: the game heap starts where the statics end
    uint32_t kickTotal;
    int32_t error;
    char message[256];
    GsGParam gparam;
    bool spareFlags[2];    // the record keeps its size
    uint32_t shownWrites;  // see GS_shownwrites
    uint32_t shownFirst, shownPages;  // the displayed buffer's pages
};

// Inline: every register write reaches the state, and a call here would
// make the written value round-trip through the stack.  The record has no
// constructor (it starts zeroed), so reaching it costs no first-use check.
static_assert(std::is_trivially_default_constructible_v<State> && std::is_trivially_destructible_v<State>);
[[gnu::always_inline]] inline State &S() {
    static State s;
    return s;
}

// The drawing switches, on a line of their own: the GIF's sender reads
// them at every send while the front thread writes the state record
// beside them (gsfront.h); they change only with the GS's state synced.
struct Switches {
    bool undrawn;       // drawing is off
    bool noPrimitives;  // primitives are off (GS_setprimitives)
};
alignas(64) Switches switches;

uint64_t &priv(uint32_t address) { return S().priv[(address - PRIV_BASE) / 16 % (PRIV_SIZE / 16)]; }

uint32_t stateGeneration = 0;

// A register's two words stored apart.  The value arrives in a register
// pair; copied as one 64-bit word it would go through the stack, and the
// load would wait for both halves to land there.
[[gnu::always_inline]] inline void put(uint64_t &reg, uint64_t value) {
    uint32_t lo = static_cast<uint32_t>(value), hi = static_cast<uint32_t>(value >> 32);
    asm("" : "+r"(lo), "+r"(hi));  // two words, not merged back into one
    std::memcpy(&reg, &lo, 4);
    std::memcpy(reinterpret_cast<uint8_t *>(&reg) + 4, &hi, 4);
}

// Every general register except the vertex and transfer triggers.
void clearGeneral() {
    stateGeneration++;
    std::memset(&S().regs, 0, sizeof S().regs);
    S().regs.PRMODECONT = 1;
}

// Pages from the displayed buffer's first one to the last row shown:
// DISPFB1's base and width, DISPLAY1's height (in frame mode's rows).
void shownBuffer() {
    State &s = S();
    const uint64_t dispfb = s.priv[(GS_DISPFB1 - PRIV_BASE) / 16], display = s.priv[(GS_DISPLAY1 - PRIV_BASE) / 16];
    const uint64_t smode2 = s.priv[(GS_SMODE2 - PRIV_BASE) / 16];
    const uint32_t psm = static_cast<uint32_t>(dispfb >> 15) & 0x1Fu, fbw = static_cast<uint32_t>(dispfb >> 9) & 0x3Fu;
    const uint32_t rows = (static_cast<uint32_t>(display >> 44) & 0x7FFu) / ((smode2 & 3u) == 3u ? 2u : 1u) + 1;
    const uint32_t pageRows = psm == GSMEM_PSMCT16 || psm == GSMEM_PSMCT16S ? 64 : 32;  // rows of a page
    s.shownFirst = static_cast<uint32_t>(dispfb) & 0x1FFu;
    s.shownPages = display == 0 ? 0 : (rows + pageRows - 1) / pageRows * (fbw ? fbw : 1);
}

// A write aimed at a buffer starting at page fbp.
void noteTarget(uint32_t fbp) {
    State &s = S();
    if (fbp - s.shownFirst < s.shownPages) s.shownWrites++;
}

// The frame buffer the next primitive draws into: context 1 or 2 by PRIM's
// CTXT bit (or PRMODE's, when PRMODECONT is 0).
uint32_t drawTarget() {
    const GSREGS &r = S().regs;
    const uint64_t attributes = r.PRMODECONT ? r.PRIM : r.PRMODE;
    return static_cast<uint32_t>(r.FRAME[(attributes >> 9) & 1u]) & 0x1FFu;
}

// Inline: it is the whole of a kick's work after the record.
[[gnu::always_inline]] inline void vertex(uint32_t reg, uint64_t xyz) {
    noteTarget(drawTarget());
    if (!switches.undrawn && !switches.noPrimitives) GSRASTER_vertex(reg, xyz);
}

[[gnu::noinline]] void kick(uint32_t reg, uint64_t xyz) {
    State &s = S();
    if (!s.kicks) s.kicks = new Kick[KICKS_KEPT];
    Kick &k = s.kicks[s.kickTotal % KICKS_KEPT];
    const GSREGS &r = s.regs;
    k.reg = reg, k.prim = GSREGS_word(r.PRIM, 0);
    k.rgbaq[0] = GSREGS_word(r.RGBAQ, 0), k.rgbaq[1] = GSREGS_word(r.RGBAQ, 1);
    k.st[0] = GSREGS_word(r.ST, 0), k.st[1] = GSREGS_word(r.ST, 1);
    k.uv = GSREGS_word(r.UV, 0);
    k.xyz[0] = static_cast<uint32_t>(xyz), k.xyz[1] = static_cast<uint32_t>(xyz >> 32);
    k.fog = GSREGS_word(r.FOG, 1), k.q = r.Q;
    s.kickTotal++;
    vertex(reg, xyz);
}

void loadClut(uint64_t tex0) {
    if (!switches.undrawn) GSCLUT_load(tex0);
}

// SIGNAL and LABEL: the ID bits selected by the mask replace those of
// SIGLBLID's low (SIGNAL) or high (LABEL) word.
void updateId(uint64_t value, int32_t high) {
    const uint32_t id = static_cast<uint32_t>(value), mask = static_cast<uint32_t>(value >> 32);
    uint64_t &reg = priv(GS_SIGLBLID);
    const int32_t shift = high ? 32 : 0;
    const uint32_t old = static_cast<uint32_t>(reg >> shift);
    const uint32_t now = (old & ~mask) | (id & mask);
    reg = (reg & ~(0xFFFFFFFFull << shift)) | static_cast<uint64_t>(now) << shift;
}

void clearState() {
    GSFRONT_sync();
    GSMEM_settle();  // queued drawing is done before the state it drew with goes
    clearGeneral();
    GSXFER_reset();
    GSCLUT_reset();
    GIF_reset();
    GSRASTER_reset();
}

uint32_t readPriv(uint32_t address) {
    const uint64_t v = priv(address & ~7u);
    return static_cast<uint32_t>(address & 4u ? v >> 32 : v);
}

void writePriv(uint32_t address, uint32_t value) {
    uint64_t &reg = priv(address & ~7u);
    const bool high = address & 4u;
    const uint32_t which = address & ~7u;
    // The GIF's queued packets read the displayed buffer's pages (noteTarget).
    if (which == GS_DISPFB1 || which == GS_DISPLAY1 || which == GS_SMODE2) GSFRONT_sync();
    if ((address & ~7u) == GS_CSR) {
        if (high) return;
        // Event bits clear when written with 1; the reset bit resets the GS.
        reg &= ~static_cast<uint64_t>(value & CSR_EVENTS);
        if (value & GS_CSR_RESET) {
            clearState();
            reg = 0;
        }
        return;
    }
    if ((address & ~7u) == GS_SIGLBLID) return;  // written by SIGNAL and LABEL only
    reg = high ? (reg & 0xFFFFFFFFull) | static_cast<uint64_t>(value) << 32
               : (reg & ~0xFFFFFFFFull) | value;
    if (which == GS_DISPFB1 || which == GS_DISPLAY1 || which == GS_SMODE2) shownBuffer();
}

uint32_t readGif(uint32_t address) {
    if ((address & ~0xFu) == GIF_STAT) return 0;  // idle: every path is consumed at once
    return S().gif[(address - GIF_BASE) / 16 % (GIF_SIZE / 16)];
}

void writeGif(uint32_t address, uint32_t value) {
    if ((address & ~0xFu) == GIF_CTRL && (value & 1u)) GIF_reset();
    if ((address & 0xFu) == 0) S().gif[(address - GIF_BASE) / 16 % (GIF_SIZE / 16)] = value;
}

uint32_t takeGif(const void *data, uint32_t, uint32_t qwc) { return GIF_send(GIF_PATH3, data, qwc); }
uint32_t giveReadback(void *data, uint32_t qwc) { return GSXFER_give(data, qwc); }
const GSBUSUNIT gifUnit{takeGif, nullptr, nullptr, GIF_reset};
const GSBUSUNIT readbackUnit{nullptr, giveReadback, nullptr, nullptr};

}  // namespace

void GS_install() {
    GSFRONT_sync();
    static bool installed;
    if (installed) return;
    installed = true;
    clearGeneral();
    KREG_addDevice(PRIV_BASE, PRIV_SIZE, readPriv, writePriv);
    KREG_addDevice(GIF_BASE, GIF_SIZE, readGif, writeGif);
    GSBUS_attach(GSBUS_GIF, &gifUnit);
    GSBUS_attach(GSBUS_READBACK, &readbackUnit);
    VIF1_install();
}

void GS_reset() {
    State &s = S();
    clearState();
    std::memset(s.priv, 0, sizeof s.priv);
    std::memset(s.gif, 0, sizeof s.gif);
    s.kickTotal = 0;
    s.error = 0;
    s.message[0] = 0;
    switches.undrawn = false;
    switches.noPrimitives = false;
    s.shownWrites = 0;
    shownBuffer();
}

const GSREGS *GS_regs() {
    GSFRONT_sync();
    return &S().regs;
}
const GSREGS *GS_regsbeside() { return &S().regs; }
void GS_setq(uint32_t q) { S().regs.Q = q; }

uint32_t GS_stategeneration() { return stateGeneration; }

namespace {

// A register whose value is all a primitive's state takes from it: a
// write of the value it holds changes nothing.
[[gnu::always_inline]] inline void setState(uint64_t &reg, uint64_t value) {
    if (reg != value) reg = value, stateGeneration++;
}

// TEX0 (or TEX2 merged into it) of context c written: the state changes
// with its value or with the CLUT load it asks for.
void writeTex0(int32_t c, uint64_t value) {
    const uint32_t clut = GSCLUT_generation();
    setState(S().regs.TEX0[c], value);
    loadClut(value);
    if (GSCLUT_generation() != clut) stateGeneration++;
}

// Any register write.  RGBAQ, ST, UV, the vertex registers and FOG leave
// the state as it is; the registers of the drawing state change it when
// written with a new value; every other write counts as a change.
[[gnu::noinline]] void writeAny(uint32_t reg, uint64_t value) {
    GSREGS &r = S().regs;
    switch (reg) {
        case GSREG_PRIM:
            setState(r.PRIM, value & 0x7FF);
            GSRASTER_prim();
            break;
        case GSREG_RGBAQ: put(r.RGBAQ, value); break;
        case GSREG_ST: put(r.ST, value); break;
        case GSREG_UV: put(r.UV, value & 0x3FFF3FFFull); break;
        case GSREG_XYZF2: put(r.XYZF2, value), kick(reg, value); break;
        case GSREG_XYZ2: put(r.XYZ2, value), kick(reg, value); break;
        case GSREG_XYZF3: r.XYZF3 = value, vertex(reg, value); break;
        case GSREG_XYZ3: r.XYZ3 = value, vertex(reg, value); break;
        case GSREG_FOG: r.FOG = value & 0xFF00000000000000ull; break;
        case GSREG_TEX0_1:
        case GSREG_TEX0_2: writeTex0(static_cast<int32_t>(reg - GSREG_TEX0_1), value); break;
        case GSREG_TEX2_1:
        case GSREG_TEX2_2: {
            // TEX2 carries TEX0's format and CLUT fields.
            constexpr uint64_t FIELDS = 0x3Full << 20 | ~0ull << 37;
            const int32_t c = reg - GSREG_TEX2_1;
            setState(r.TEX2[c], value);
            writeTex0(c, (r.TEX0[c] & ~FIELDS) | (value & FIELDS));
            break;
        }
        case GSREG_CLAMP_1: case GSREG_CLAMP_2: setState(r.CLAMP[reg - GSREG_CLAMP_1], value); break;
        case GSREG_TEX1_1: case GSREG_TEX1_2: setState(r.TEX1[reg - GSREG_TEX1_1], value); break;
        case GSREG_XYOFFSET_1: case GSREG_XYOFFSET_2: setState(r.XYOFFSET[reg - GSREG_XYOFFSET_1], value); break;
        case GSREG_PRMODECONT: setState(r.PRMODECONT, value & 1u); break;
        case GSREG_PRMODE: setState(r.PRMODE, value & 0x7F8); break;
        case GSREG_TEXCLUT: setState(r.TEXCLUT, value); break;
        case GSREG_SCANMSK: setState(r.SCANMSK, value); break;
        case GSREG_MIPTBP1_1: case GSREG_MIPTBP1_2: setState(r.MIPTBP1[reg - GSREG_MIPTBP1_1], value); break;
        case GSREG_MIPTBP2_1: case GSREG_MIPTBP2_2: setState(r.MIPTBP2[reg - GSREG_MIPTBP2_1], value); break;
        case GSREG_TEXA: setState(r.TEXA, value); break;
        case GSREG_FOGCOL: setState(r.FOGCOL, value); break;
        case GSREG_TEXFLUSH: r.TEXFLUSH = value, stateGeneration++; break;
        case GSREG_SCISSOR_1: case GSREG_SCISSOR_2: setState(r.SCISSOR[reg - GSREG_SCISSOR_1], value); break;
        case GSREG_ALPHA_1: case GSREG_ALPHA_2: setState(r.ALPHA[reg - GSREG_ALPHA_1], value); break;
        case GSREG_DIMX: setState(r.DIMX, value); break;
        case GSREG_DTHE: setState(r.DTHE, value); break;
        case GSREG_COLCLAMP: setState(r.COLCLAMP, value); break;
        case GSREG_TEST_1: case GSREG_TEST_2: setState(r.TEST[reg - GSREG_TEST_1], value); break;
        case GSREG_PABE: setState(r.PABE, value); break;
        case GSREG_FBA_1: case GSREG_FBA_2: setState(r.FBA[reg - GSREG_FBA_1], value); break;
        case GSREG_FRAME_1: case GSREG_FRAME_2: setState(r.FRAME[reg - GSREG_FRAME_1], value); break;
        case GSREG_ZBUF_1: case GSREG_ZBUF_2: setState(r.ZBUF[reg - GSREG_ZBUF_1], value); break;
        case GSREG_BITBLTBUF: r.BITBLTBUF = value, stateGeneration++; break;
        case GSREG_TRXPOS: r.TRXPOS = value, stateGeneration++; break;
        case GSREG_TRXREG: r.TRXREG = value, stateGeneration++; break;
        case GSREG_TRXDIR:
            stateGeneration++;
            r.TRXDIR = value & 3u;
            if (r.TRXDIR == 1) GS_wantpixels();
            // Blocks to pages: a transfer into the shown buffer changes the picture.
            if (r.TRXDIR == 0 || r.TRXDIR == 2) noteTarget(static_cast<uint32_t>(r.BITBLTBUF >> 32 & 0x3FFF) / 32);
            GSXFER_start(static_cast<uint32_t>(value & 3u));
            break;
        case GSREG_HWREG:
            stateGeneration++;
            r.HWREG = value;
            GSXFER_image(reinterpret_cast<const uint8_t *>(&value), 8);
            break;
        case GSREG_SIGNAL:
            stateGeneration++;
            r.SIGNAL = value;
            updateId(value, 0);
            priv(GS_CSR) |= GS_CSR_SIGNAL;
            break;
        case GSREG_FINISH:
            stateGeneration++;
            r.FINISH = value;
            priv(GS_CSR) |= GS_CSR_FINISH;
            break;
        case GSREG_LABEL:
            stateGeneration++;
            r.LABEL = value;
            updateId(value, 1);
            break;
        default: stateGeneration++; break;  // the marker (0x63) and unused addresses
    }
}

}  // namespace

void GS_writereg(uint32_t reg, uint64_t value) {
    GSFRONT_sync();
    GS_writeregbeside(reg, value);
}

// The registers every vertex writes are stored here, so that their writes
// pay for none of the saved registers the other writes' work needs.
void GS_writeregbeside(uint32_t reg, uint64_t value) {
    GSREGS &r = S().regs;
    switch (reg) {
        case GSREG_RGBAQ: return put(r.RGBAQ, value);
        case GSREG_ST: return put(r.ST, value);
        case GSREG_UV: return put(r.UV, value & 0x3FFF3FFFull);
        case GSREG_XYZF2: put(r.XYZF2, value); return kick(reg, value);
        case GSREG_XYZ2: put(r.XYZ2, value); return kick(reg, value);
        default: return writeAny(reg, value);
    }
}

int32_t GS_kickcount() {
    GSFRONT_sync();
    return static_cast<int32_t>(S().kickTotal);
}

GSKICK GS_kick(int32_t index) {
    GSFRONT_sync();
    State &s = S();
    if (index < 0 || static_cast<uint32_t>(index) >= s.kickTotal || s.kickTotal - index > KICKS_KEPT) return GSKICK{};
    const Kick &k = s.kicks[static_cast<uint32_t>(index) % KICKS_KEPT];
    auto join = [](const uint32_t w[2]) { return w[0] | static_cast<uint64_t>(w[1]) << 32; };
    return GSKICK{k.reg, k.prim, join(k.rgbaq), join(k.st), k.uv, join(k.xyz), static_cast<uint64_t>(k.fog) << 32, k.q};
}

void GS_vblankstart() { priv(GS_CSR) |= GS_CSR_VSINT; }

void GS_setdrawing(int32_t on) {
    GSFRONT_sync();
    switches.undrawn = on == 0;
}
int32_t GS_drawing() { return switches.undrawn ? 0 : 1; }

void GS_setprimitives(int32_t on) {
    GSFRONT_sync();
    if (on && switches.noPrimitives) GSRASTER_reset();  // no half-queued primitive from the undrawn stream
    switches.noPrimitives = on == 0;
}
int32_t GS_primitives() { return switches.noPrimitives ? 0 : 1; }

void GS_wantpixels() {
    GSFRONT_sync();
    if (!switches.undrawn) return;
    switches.undrawn = false;
    GSRASTER_reset();  // no half-queued primitive from the undrawn stream
    std::fprintf(stderr, "GS: local memory is read back in a run that declared no picture consumed: pictures are "
                         "drawn from now on, those before were not\n");
}

uint32_t GS_shownwrites() {
    GSFRONT_sync();
    return S().shownWrites;
}

int32_t GS_unseen(uint64_t prim) {
    const State &s = S();
    if (!switches.undrawn && !switches.noPrimitives) return 0;
    GSFRONT_sync();
    const GSREGS &r = s.regs;
    const uint64_t choices[2] = {r.PRMODECONT ? prim : r.PRMODE, r.PRMODECONT ? r.PRIM : r.PRMODE};
    for (uint64_t attributes : choices) {
        const uint32_t fbp = static_cast<uint32_t>(r.FRAME[(attributes >> 9) & 1u]) & 0x1FFu;
        if (fbp - s.shownFirst < s.shownPages) return 0;
    }
    return 1;
}

uint64_t GS_privileged(uint32_t address) { return priv(address & ~7u); }

int32_t GS_error() {
    GSFRONT_sync();
    return S().error;
}
const char *GS_message() {
    GSFRONT_sync();
    return S().message;
}

void GS_fail(const char *format, ...) {
    State &s = S();
    va_list args;
    va_start(args, format);
    std::vsnprintf(s.message, sizeof s.message, format, args);
    va_end(args);
    s.error = 1;
    std::fprintf(stderr, "GS: %s\n", s.message);
}

void sceGsResetGraph(int32_t, int32_t interlace, int32_t mode, int32_t ffmd) {
    GS_install();
    State &s = S();
    GS_setVideoMode(mode);
    s.gparam.interlace = static_cast<int16_t>(interlace & 1);
    s.gparam.mode = static_cast<int16_t>(GS_getVideoMode());
    s.gparam.ffmd = static_cast<int16_t>(ffmd & 1);
    s.gparam.version = 0;
    clearState();
    priv(GS_CSR) = 0;
    priv(GS_SMODE2) = static_cast<uint64_t>(interlace & 1) | static_cast<uint64_t>(ffmd & 1) << 1;
}

GsGParam *sceGsGetGParam() { return &S().gparam; }
