#include "platform/gs/vif1/vif1.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "platform/gs/gif.h"
#include "platform/gs/gsbus.h"
#include "platform/gs/vif1/vif1state.h"
#include "platform/gs/vu1/vu1.h"
#include "platform/kernel/kernel.h"

using namespace vif1state;

namespace vif1state {
State &S() {
    static State s;
    return s;
}
}  // namespace vif1state

namespace {

constexpr uint32_t REG_BASE = 0x10003C00u, REG_SIZE = 0x400u;

uint32_t commandOf(uint32_t code) { return code >> 24 & 0x7Fu; }

static_assert(offsetof(State, vfs) == offsetof(State, vss) + 1 && offsetof(State, vis) == offsetof(State, vss) + 2 &&
                  offsetof(State, er0) == offsetof(State, vss) + 3 && offsetof(State, er1) == offsetof(State, vss) + 4 &&
                  offsetof(State, fdr) == offsetof(State, vss) + 5,
              "the stall flags lie side by side");
// VSS, VFS, VIS, ER0, ER1 or FDR.
bool stalled(const State &s) {
    uint32_t first;
    uint16_t last;
    std::memcpy(&first, &s.vss, 4);
    std::memcpy(&last, &s.er1, 2);
    return (first | last) != 0;
}

void fail(State &s, const char *format, ...) __attribute__((format(printf, 2, 3)));
void fail(State &s, const char *format, ...) {
    va_list args;
    va_start(args, format);
    std::vsnprintf(s.message, sizeof s.message, format, args);
    va_end(args);
    s.error = 1;
    std::fprintf(stderr, "VIF1: %s\n", s.message);
}

// The code in progress has all its data: its interrupt bit now stalls VIF1
// and raises INTC 5 (unless VIF1_ERR masks it).
void complete(State &s) {
    s.num = 0;
    if (!(s.code & VIF1CODE_IRQ) || (s.err & VIF1_ERR_MII)) return;
    s.vis = s.intr = true;
    s.interrupts++;
    KERNEL_raiseIntc(INTC_VIF1);
}

// MSCAL, MSCALF and MSCNT: the input buffer at TOPS becomes TOP, ITOP
// becomes ITOPS, and TOPS moves to the other buffer for the next batch.
void startProgram(State &s, bool call, uint32_t address) {
    s.top = s.tops;
    s.itops = s.itop;
    s.dbf = !s.dbf;
    s.tops = (s.base + (s.dbf ? s.ofst : 0u)) % VU1_DATAQWORDS;
    if (call)
        VU1_start(address, s.top, s.itops);
    else
        VU1_continue(s.top, s.itops);
}

// A code word: its immediate effect, and the data words it waits for.
void decodeCode(State &s, uint32_t code) {
    const uint32_t cmd = commandOf(code), imm = code & 0xFFFFu;
    const int32_t words = VIF1_datawords(code, s.cycle);
    s.code = code;
    if (words < 0) {
        if (s.err & VIF1_ERR_ME1) return;  // masked: skipped like a NOP
        s.er1 = true;
        fail(s, "unknown code 0x%08x in the block at 0x%08x", code, s.madr);
        return;
    }
    switch (cmd) {
        case VIF1CODE_STCYCL: s.cycle = imm; break;
        case VIF1CODE_OFFSET:
            s.ofst = imm & 0x3FFu;
            s.dbf = false;
            s.tops = s.base;
            break;
        case VIF1CODE_BASE: s.base = imm & 0x3FFu; break;
        case VIF1CODE_ITOP: s.itop = imm & 0x3FFu; break;
        case VIF1CODE_STMOD: s.mode = imm & 3u; break;
        case VIF1CODE_MARK:
            s.mark = imm;
            s.mrk = true;
            break;
        case VIF1CODE_MSCAL:
        case VIF1CODE_MSCALF: startProgram(s, true, imm); break;
        case VIF1CODE_MSCNT: startProgram(s, false, 0); break;
        case VIF1CODE_MPG:
            s.mpgAddress = imm;
            s.mpgHalf = false;
            s.num = code >> 16 & 0xFFu;
            break;
        default:
            // NOP, MSKPATH3 (paths are never busy), the flushes (satisfied at
            // once), DIRECT, STMASK, STROW, STCOL.
            if (cmd >= VIF1CODE_UNPACK) unpackStart(s, code);
            break;
    }
    s.pending = static_cast<uint32_t>(words);
    s.gathered = 0;
    if (s.pending == 0) complete(s);
}

void dataWord(State &s, uint32_t w) {
    s.pending--;
    const uint32_t cmd = commandOf(s.code);
    switch (cmd) {
        case VIF1CODE_STMASK: s.mask = w; break;
        case VIF1CODE_STROW: s.row[s.gathered++ & 3u] = w; break;
        case VIF1CODE_STCOL: s.col[s.gathered++ & 3u] = w; break;
        case VIF1CODE_MPG:
            if (!s.mpgHalf) {
                s.mpgLow = w;
                s.mpgHalf = true;
            } else {
                VU1_writemicro(s.mpgAddress++, s.mpgLow | static_cast<uint64_t>(w) << 32);
                s.mpgHalf = false;
                s.num = s.num ? s.num - 1 : 255;
            }
            break;
        case VIF1CODE_DIRECT:
        case VIF1CODE_DIRECTHL:
            s.words[s.gathered++] = w;
            if (s.gathered == 4) {
                GIF_send(GIF_PATH2, s.words, 1);
                s.gathered = 0;
            }
            break;
        default: unpackWord(s, w); break;
    }
    if (s.pending == 0) complete(s);
}

// The codes that come between most UNPACKs (NOP, STCYCL, STMOD, the
// flushes, STMASK), without their interrupt bit: their effect as
// decodeCode has it, taken here without the general decoder.  False for
// any other code.  Only while no code waits for data and no stop waits.
inline bool quickCode(State &s, uint32_t code) {
    const uint32_t imm = code & 0xFFFFu;
    if (code >> 24 == VIF1CODE_NOP) {  // the commonest by far (padding)
        s.code = code;
        s.gathered = 0;
        s.num = 0;
        return true;
    }
    switch (code >> 24) {
        case VIF1CODE_NOP:
        case VIF1CODE_FLUSHE:
        case VIF1CODE_FLUSH:
        case VIF1CODE_FLUSHA: break;
        case VIF1CODE_STCYCL: s.cycle = imm; break;
        case VIF1CODE_STMOD: s.mode = imm & 3u; break;
        case VIF1CODE_STMASK:
            s.code = code;
            s.pending = 1;
            s.gathered = 0;
            return true;
        default: return false;
    }
    s.code = code;
    s.gathered = 0;
    s.num = 0;
    return true;
}

// One word of the stream; false when VIF1 stops before it (FBRST STP).
bool consume(State &s, uint32_t w) {
    if (s.pending > 0) {
        dataWord(s, w);
        return true;
    }
    if (s.stopAfterCode) {
        s.stopAfterCode = false;
        s.vss = true;
        return false;
    }
    decodeCode(s, w);
    return true;
}

// Data still owed at the end of a DMA block: the tag-mismatch error unless
// VIF1_ERR masks it (then the data goes on in the next block).
inline void checkBlockEnd(State &s) {
    if (stalled(s) || s.pending == 0 || (s.err & VIF1_ERR_ME0)) return;
    s.er0 = true;
    fail(s, "code 0x%08x needs %u more data words than its DMA block at 0x%08x holds", s.code, s.pending, s.madr);
}

bool leftAtBlockEnd;

void stash(State &s, const uint32_t *w, uint32_t count, bool blockEnd) {
    std::memcpy(s.left, w, count * 4);
    s.leftCount = count;
    leftAtBlockEnd = blockEnd;
}

// The list may lie between the allocator's blocks, whose headers a sanitizer
// build poisons: it is read as the hardware reads it.  A block's address
// need not lie on a word.
__attribute__((no_sanitize("address"))) uint32_t readWord(const uint8_t *p) {
    typedef uint32_t Word __attribute__((may_alias, aligned(1)));
    return *reinterpret_cast<const Word *>(p);
}

__attribute__((no_sanitize("address"))) void readQuad(const uint8_t *p, uint32_t *w) {
    for (int32_t i = 0; i < 4; i++) w[i] = readWord(p + 4 * i);
}

__attribute__((no_sanitize("address"))) uint64_t readDword(const uint8_t *p) {
    typedef uint64_t Dword __attribute__((may_alias, aligned(1)));
    return *reinterpret_cast<const Dword *>(p);
}

// Four NOPs without their interrupt bit.  Taken at every code boundary of
// a stream, whose first word is nearly always a code: that word is looked
// at alone first.
__attribute__((no_sanitize("address"))) bool zeroQuad(const uint8_t *p) {
    return readWord(p) == 0 && readWord(p + 4) == 0 && readDword(p + 8) == 0;
}

// Whole quadwords of an MPG's data: two instructions each.
bool mpgOpen(const State &s) { return s.pending >= 4 && !s.mpgHalf && commandOf(s.code) == VIF1CODE_MPG; }

bool directOpen(const State &s) {
    const uint32_t cmd = commandOf(s.code);
    return s.pending >= 4 && s.gathered == 0 && (cmd == VIF1CODE_DIRECT || cmd == VIF1CODE_DIRECTHL);
}

// Whole quadwords of an UNPACK's data, none of an element waiting.
bool unpackOpen(const State &s) { return s.pending >= 4 && s.have == 0 && commandOf(s.code) >= VIF1CODE_UNPACK; }

// DIRECT data gathered part way into a quadword (its code did not end one).
bool directShifted(const State &s) {
    const uint32_t cmd = commandOf(s.code);
    return s.pending >= 4 && s.gathered != 0 && (cmd == VIF1CODE_DIRECT || cmd == VIF1CODE_DIRECTHL);
}

// Words from..3 of quadword q through the general decoder: 0 when all went
// through, else the quadwords taken (VIF1 stopped before one of them or
// stalled after one; the words after it wait in the stash).  Not stalled at
// the start (checked at each quadword's start and after every word taken
// here); a quick code cannot stall.  An UNPACK's data words in the
// quadword (after its code, or the last of its data) go in whole elements
// at once, as they would one by one: data words stall nothing, and the
// last one may complete the code.
inline __attribute__((always_inline)) uint32_t wordByWord(State &s, const uint8_t *p, uint32_t q, uint32_t qwc,
                                                           uint32_t from) {
    uint32_t w[4];
    readQuad(p + q * 16, w);
    for (uint32_t i = from; i < 4; i++) {
        if (s.pending == 0) {
            if (!s.stopAfterCode && quickCode(s, w[i])) continue;
        } else if (s.have == 0 && commandOf(s.code) >= VIF1CODE_UNPACK) {
            if (const uint32_t k = unpackWords(s, w + i, std::min(s.pending, 4 - i))) {
                s.pending -= k;
                if (s.pending == 0) complete(s);
                i += k - 1;  // the last word taken
                if (i < 3 && stalled(s)) {
                    stash(s, w + i + 1, 3 - i, q + 1 == qwc);
                    return q + 1;
                }
                continue;
            }
        }
        if (!consume(s, w[i])) {
            stash(s, w + i, 4 - i, q + 1 == qwc);
            return q + 1;
        }
        if (i < 3 && stalled(s)) {
            stash(s, w + i + 1, 3 - i, q + 1 == qwc);
            return q + 1;
        }
    }
    return 0;
}

uint32_t take(const void *data, uint32_t madr, uint32_t qwc) {
    State &s = S();
    if (stalled(s)) return 0;
    s.madr = madr;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    for (uint32_t q = 0; q < qwc; q++) {
        // At a code boundary (nearly every quadword that is not a code's
        // data) none of the data cases can apply.
        const bool open = s.pending >= 4;
        if (open && directOpen(s)) {
            // Whole quadwords of DIRECT data go to the GIF as they lie.
            const uint32_t n = std::min(s.pending / 4, qwc - q);
            GIF_send(GIF_PATH2, p + q * 16, n);
            s.pending -= n * 4;
            q += n - 1;
            if (s.pending == 0) complete(s);
        } else if (open && unpackOpen(s)) {
            // Quadwords that are all this UNPACK's data: its whole elements
            // at once, read where they lie, what is left of them (part of an
            // element, padding) word by word.  Data words stall nothing; the
            // last one may complete the code, as it would one at a time.
            const uint32_t n = std::min(s.pending / 4, qwc - q);
            const uint8_t *at = p + q * 16;
            const uint32_t k = unpackWords(s, reinterpret_cast<const uint32_t *>(at), n * 4);
            s.pending -= k;
            if (s.pending == 0) complete(s);
            for (uint32_t i = k; i < n * 4; i++) dataWord(s, readWord(at + i * 4));
            q += n - 1;
        } else if (open && mpgOpen(s)) {
            const uint32_t n = std::min(s.pending / 4, qwc - q);
            const uint8_t *at = p + q * 16;
            for (uint32_t i = 0; i < n * 2; i++) VU1_writemicro(s.mpgAddress++, readDword(at + i * 8));
            s.num = (s.num - n * 2) & 0xFFu;  // counts down through 0 to 255 as each instruction lands
            s.pending -= n * 4;
            if (s.pending == 0) complete(s);
            q += n - 1;
        } else if (open && directShifted(s)) {
            // DIRECT data that began off a quadword: the words that fill the
            // gathered quadword, then whole quadwords to the GIF from where
            // they lie across the block's quadwords, and the rest of the
            // last one word by word.
            const uint8_t *at = p + q * 16;
            const uint32_t from = 4 - s.gathered;
            for (uint32_t i = 0; i < from; i++) dataWord(s, readWord(at + i * 4));
            const uint32_t n = std::min(s.pending / 4, qwc - q - 1);
            if (n > 0) {
                GIF_send(GIF_PATH2, at + from * 4, n);
                s.pending -= n * 4;
                if (s.pending == 0) complete(s);
            }
            q += n;
            if (const uint32_t taken = wordByWord(s, p, q, qwc, from)) return taken;
        } else if (s.pending == 0 && !s.stopAfterCode && zeroQuad(p + q * 16)) {
            // A run of NOPs (zeroed memory, padding): decoded as one.
            while (q + 1 < qwc && zeroQuad(p + (q + 1) * 16)) q++;
            s.code = s.num = s.gathered = 0;
        } else {
            if (const uint32_t taken = wordByWord(s, p, q, qwc, 0)) return taken;
        }
        if (stalled(s)) {
            s.leftCount = 0;
            return q + 1;
        }
    }
    checkBlockEnd(s);
    return qwc;
}

int32_t unitStalled() { return stalled(S()) ? 1 : 0; }

// The VIF1 reset: the decoder, the stalls, the errors and the FIFO
// direction; the set-up registers (CYCLE, MASK, MODE, ROW, COL, BASE, OFST,
// TOPS, ITOP, ERR) keep their values, so the current program's set-up
// survives the drawing path's recovery.
void resetDecoder() {
    State &s = S();
    s.vss = s.vfs = s.vis = s.intr = s.er0 = s.er1 = false;
    s.stopAfterCode = false;
    s.fdr = s.mrk = false;
    s.pending = s.gathered = 0;
    s.mpgHalf = false;
    s.have = 0;
    s.leftCount = 0;
    s.code = s.num = 0;
    GIF_resetpath(GIF_PATH2);
}

const GSBUSUNIT unit{take, nullptr, unitStalled, resetDecoder};

// FBRST STC: the stalls and errors end and decoding goes on with the words
// left over from the stall (a code that failed is dropped).
void cancelStall(State &s) {
    s.vss = s.vfs = s.vis = s.intr = false;
    if (s.er0 || s.er1) s.pending = 0;
    s.er0 = s.er1 = false;
    uint32_t left[4];
    const uint32_t count = s.leftCount;
    std::memcpy(left, s.left, sizeof left);
    s.leftCount = 0;
    for (uint32_t i = 0; i < count; i++) {
        if (stalled(s) || !consume(s, left[i])) {
            stash(s, left + i, count - i, leftAtBlockEnd);
            break;
        }
    }
    if (s.leftCount == 0 && leftAtBlockEnd) {
        leftAtBlockEnd = false;
        checkBlockEnd(s);
    }
    GSBUS_wake();
}

uint32_t readReg(uint32_t address) {
    const State &s = S();
    const uint32_t offset = (address - REG_BASE) & ~0xFu;
    if (offset >= 0x100 && offset < 0x180) {
        const uint32_t i = (offset - 0x100) / 0x10;
        return i < 4 ? s.row[i] : s.col[i - 4];
    }
    switch (REG_BASE + offset) {
        case VIF1_STAT:
            return (s.pending > 0 ? 1u : 0u) | (s.mrk ? VIF1_STAT_MRK : 0u) | (s.dbf ? VIF1_STAT_DBF : 0u) |
                   (s.vss ? VIF1_STAT_VSS : 0u) | (s.vfs ? VIF1_STAT_VFS : 0u) | (s.vis ? VIF1_STAT_VIS : 0u) |
                   (s.intr ? VIF1_STAT_INT : 0u) | (s.er0 ? VIF1_STAT_ER0 : 0u) | (s.er1 ? VIF1_STAT_ER1 : 0u) |
                   (s.fdr ? VIF1_STAT_FDR : 0u);
        case VIF1_ERR: return s.err;
        case VIF1_MARK: return s.mark;
        case VIF1_CYCLE: return s.cycle;
        case VIF1_MODE: return s.mode;
        case VIF1_NUM: return s.num;
        case VIF1_MASK: return s.mask;
        case VIF1_CODE: return s.code;
        case VIF1_ITOPS: return s.itops;
        case VIF1_BASE: return s.base;
        case VIF1_OFST: return s.ofst;
        case VIF1_TOPS: return s.tops;
        case VIF1_ITOP: return s.itop;
        case VIF1_TOP: return s.top;
        default: return 0;  // FBRST and unused addresses
    }
}

void writeReg(uint32_t address, uint32_t value) {
    State &s = S();
    switch (REG_BASE + ((address - REG_BASE) & ~0xFu)) {
        case VIF1_STAT: {
            // Only the FIFO direction is written; turning it back lets the
            // channel deliver again.
            const bool was = s.fdr;
            s.fdr = (value & VIF1_STAT_FDR) != 0;
            if (was && !s.fdr) GSBUS_wake();
            break;
        }
        case VIF1_FBRST:
            if (value & VIF1_FBRST_RST) {
                GSBUS_reset(GSBUS_VIF1);
                break;
            }
            if (value & VIF1_FBRST_FBK) s.vfs = true;
            if (value & VIF1_FBRST_STP) {
                if (s.pending == 0) s.vss = true;
                else s.stopAfterCode = true;
            }
            if (value & VIF1_FBRST_STC) cancelStall(s);
            break;
        case VIF1_ERR: s.err = value & 7u; break;
        case VIF1_MARK:
            s.mark = value & 0xFFFFu;
            s.mrk = false;
            break;
        default: break;  // the other registers are written by VIF codes only
    }
}

}  // namespace

int32_t VIF1_datawords(uint32_t code, uint32_t cycle) {
    const uint32_t cmd = commandOf(code), num = code >> 16 & 0xFFu, imm = code & 0xFFFFu;
    switch (cmd) {
        case VIF1CODE_NOP:
        case VIF1CODE_STCYCL:
        case VIF1CODE_OFFSET:
        case VIF1CODE_BASE:
        case VIF1CODE_ITOP:
        case VIF1CODE_STMOD:
        case VIF1CODE_MSKPATH3:
        case VIF1CODE_MARK:
        case VIF1CODE_FLUSHE:
        case VIF1CODE_FLUSH:
        case VIF1CODE_FLUSHA:
        case VIF1CODE_MSCAL:
        case VIF1CODE_MSCALF:
        case VIF1CODE_MSCNT: return 0;
        case VIF1CODE_STMASK: return 1;
        case VIF1CODE_STROW:
        case VIF1CODE_STCOL: return 4;
        case VIF1CODE_MPG: return static_cast<int32_t>((num ? num : 256u) * 2);
        case VIF1CODE_DIRECT:
        case VIF1CODE_DIRECTHL: return static_cast<int32_t>((imm ? imm : 65536u) * 4);
        default: break;
    }
    if (cmd < VIF1CODE_UNPACK) return -1;
    const uint32_t vn = cmd >> 2 & 3u, vl = cmd & 3u;
    if (vl == 3 && vn != 3) return -1;  // only V4-5 has 5-bit components
    const uint32_t writes = num ? num : 256u;
    uint32_t cl = cycle & 0xFFu, wl = cycle >> 8 & 0xFFu;
    if (cl == 0 || wl == 0) cl = wl = 1;
    const uint32_t elements = cl >= wl ? writes : writes / wl * cl + std::min(writes % wl, cl);
    const uint32_t bits = vl == 3 ? 16u : (vn + 1) * (32u >> vl);
    return static_cast<int32_t>((elements * bits + 31) / 32);
}

void VIF1_install() {
    static bool installed;
    if (installed) return;
    installed = true;
    KREG_addDevice(REG_BASE, REG_SIZE, readReg, writeReg);
    GSBUS_attach(GSBUS_VIF1, &unit);
}

void VIF1_reset() {
    State &s = S();
    std::memset(&s, 0, sizeof s);
    leftAtBlockEnd = false;
    GIF_resetpath(GIF_PATH2);
}

int32_t VIF1_towardshost() { return S().fdr ? 1 : 0; }
int32_t VIF1_error() { return S().error; }
const char *VIF1_message() { return S().message; }
uint32_t VIF1_interrupts() { return S().interrupts; }
