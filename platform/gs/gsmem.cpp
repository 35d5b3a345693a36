#include "platform/gs/gsmem.h"
#include "platform/gs/gsfront.h"

#include <algorithm>
#include <cstring>

namespace {

alignas(16) uint8_t memory[GSMEM_BYTES];
void (*deferred)() = nullptr;
// Above 0 on a thread drawing queued primitives: the memory they touch is
// already theirs, and the deferred drawing is not theirs to finish.
thread_local int32_t drawing = 0;

// The blocks' write generations (GSMEM_touch), made on first use on the
// host heap.  Two ranges touched since the last seal are remembered:
// writes inside them again need no marking until someone seals.
struct Generations {
    uint64_t clock = 0;
    uint64_t block[GSMEM_BLOCKS] = {};
    uint32_t recent[2][2] = {};  // [lo, hi) block ranges marked since the last seal
    uint32_t next = 0;           // the recent slot replaced next
    uint32_t watchLo = 0, watchHi = 0;
    void (*watcher)() = nullptr;
};
Generations *generations = nullptr;

Generations &G() {
    if (!generations) generations = new Generations;
    return *generations;
}

void mark(Generations &g, uint32_t lo, uint32_t hi, bool watched = true) {
    if (watched && g.watcher && lo < g.watchHi && g.watchLo < hi) {
        void (*before)() = g.watcher;
        g.watcher = nullptr;
        before();
    }
    uint32_t p0 = lo / GSMEM_BLOCKBYTES, p1 = (hi - 1) / GSMEM_BLOCKBYTES + 1;
    if (p1 > GSMEM_BLOCKS) p1 = GSMEM_BLOCKS;
    if (p0 >= p1) return;
    for (auto &r : g.recent)
        if (p0 >= r[0] && p1 <= r[1]) return;
    const uint64_t c = ++g.clock;
    for (uint32_t p = p0; p < p1; p++) g.block[p] = c;
    uint32_t *r = g.recent[g.next];
    if (p0 <= r[1] && r[0] <= p1 && r[0] < r[1]) {
        // Meets or adjoins the slot's range: the two make one run of blocks.
        r[0] = std::min(r[0], p0), r[1] = std::max(r[1], p1);
    } else {
        g.next ^= 1u;
        r = g.recent[g.next];
        r[0] = p0, r[1] = p1;
    }
}

// One pixel's write at address a (bytes; nibbles for PSMT4, whose
// addresses are twice as large).  Queued drawing marked its pages when
// it was queued, and the band threads leave the marks alone.
inline void touchAt(uint32_t a, bool nibbles) {
    if (drawing) return;
    const uint32_t b = nibbles ? a >> 1 : a;
    if (b < GSMEM_BYTES) mark(G(), b, b + 1);
}

// Block numbers inside a page, by block row and column.
// 32-bit colour and the 8-bit modes: 8 blocks across, 4 down.
constexpr uint8_t BLOCKS32[4][8] = {
    {0, 1, 4, 5, 16, 17, 20, 21},
    {2, 3, 6, 7, 18, 19, 22, 23},
    {8, 9, 12, 13, 24, 25, 28, 29},
    {10, 11, 14, 15, 26, 27, 30, 31},
};
// 16-bit colour and the 4-bit modes: 4 across, 8 down.
constexpr uint8_t BLOCKS16[8][4] = {
    {0, 2, 8, 10}, {1, 3, 9, 11}, {4, 6, 12, 14}, {5, 7, 13, 15},
    {16, 18, 24, 26}, {17, 19, 25, 27}, {20, 22, 28, 30}, {21, 23, 29, 31},
};
constexpr uint8_t BLOCKS16S[8][4] = {
    {0, 2, 16, 18}, {1, 3, 17, 19}, {8, 10, 24, 26}, {9, 11, 25, 27},
    {4, 6, 20, 22}, {5, 7, 21, 23}, {12, 14, 28, 30}, {13, 15, 29, 31},
};
// The depth modes number their blocks from the other end of the page's
// halves: the colour mode's block XOR 24.
constexpr uint32_t DEPTHSWAP = 24;

enum Family { F32, F16, F16S, F8, F4, FNONE };

struct Mode {
    Family family;
    bool depth;
    uint32_t shift, mask;  // the pixel's bits inside the word (32-bit family)
};

Mode modeOf(uint32_t psm) {
    switch (psm) {
        case GSMEM_PSMCT32: return {F32, false, 0, 0xFFFFFFFFu};
        case GSMEM_PSMCT24: return {F32, false, 0, 0x00FFFFFFu};
        case GSMEM_PSMT8H: return {F32, false, 24, 0xFFu};
        case GSMEM_PSMT4HL: return {F32, false, 24, 0xFu};
        case GSMEM_PSMT4HH: return {F32, false, 28, 0xFu};
        case GSMEM_PSMZ32: return {F32, true, 0, 0xFFFFFFFFu};
        case GSMEM_PSMZ24: return {F32, true, 0, 0x00FFFFFFu};
        case GSMEM_PSMCT16: return {F16, false, 0, 0xFFFFu};
        case GSMEM_PSMZ16: return {F16, true, 0, 0xFFFFu};
        case GSMEM_PSMCT16S: return {F16S, false, 0, 0xFFFFu};
        case GSMEM_PSMZ16S: return {F16S, true, 0, 0xFFFFu};
        case GSMEM_PSMT8: return {F8, false, 0, 0xFFu};
        case GSMEM_PSMT4: return {F4, false, 0, 0xFu};
        default: return {FNONE, false, 0, 0};
    }
}

// Word of a 32-bit pixel inside its column of 8 x 2 words.
constexpr uint32_t columnWord(uint32_t x, uint32_t y) { return (x & 1u) | (y & 1u) << 1 | (x >> 1 & 3u) << 2; }

// The 8- and 4-bit columns shift every other pair of rows by four words,
// the other way round in odd columns.
constexpr uint32_t swapped(uint32_t x, uint32_t y) { return (x + ((y >> 1 ^ y >> 2) & 1u) * 4u) & 7u; }

}  // namespace

int32_t GSMEM_valid(uint32_t psm) { return modeOf(psm).family != FNONE; }

int32_t GSMEM_storagebits(uint32_t psm) {
    switch (modeOf(psm).family) {
        case F32: return 32;
        case F16:
        case F16S: return 16;
        case F8: return 8;
        case F4: return 4;
        default: return 0;
    }
}

int32_t GSMEM_transferbits(uint32_t psm) {
    const Mode m = modeOf(psm);
    if (m.family != F32) return GSMEM_storagebits(psm);
    if (m.mask == 0x00FFFFFFu) return 24;
    if (m.mask == 0xFFu) return 8;
    if (m.mask == 0xFu) return 4;
    return 32;
}

int32_t GSMEM_pagewidth(uint32_t psm) {
    const Family f = modeOf(psm).family;
    return f == F8 || f == F4 ? 128 : f == FNONE ? 0 : 64;
}
int32_t GSMEM_pageheight(uint32_t psm) {
    switch (modeOf(psm).family) {
        case F32: return 32;
        case F16:
        case F16S:
        case F8: return 64;
        case F4: return 128;
        default: return 0;
    }
}
int32_t GSMEM_blockwidth(uint32_t psm) {
    switch (modeOf(psm).family) {
        case F32: return 8;
        case F16:
        case F16S:
        case F8: return 16;
        case F4: return 32;
        default: return 0;
    }
}
int32_t GSMEM_blockheight(uint32_t psm) {
    const Family f = modeOf(psm).family;
    return f == F8 || f == F4 ? 16 : f == FNONE ? 0 : 8;
}

namespace {

// A pixel's place inside its page (bytes; nibbles for the 4-bit family)
// by the page's block, column and word arrangement.
constexpr uint32_t arranged(Family f, bool depth, uint32_t x, uint32_t y) {
    uint32_t block = 0, column = 0, byte = 0;
    switch (f) {
        case F32:
            block = BLOCKS32[y >> 3 & 3u][x >> 3 & 7u];
            column = y >> 1 & 3u;
            byte = columnWord(x, y) * 4;
            break;
        case F16:
        case F16S:
            block = f == F16 ? BLOCKS16[y >> 3 & 7u][x >> 4 & 3u] : BLOCKS16S[y >> 3 & 7u][x >> 4 & 3u];
            column = y >> 1 & 3u;
            byte = columnWord(x, y) * 4 + (x >> 3 & 1u) * 2;
            break;
        case F8:
            block = BLOCKS32[y >> 4 & 3u][x >> 4 & 7u];
            column = y >> 2 & 3u;
            byte = columnWord(swapped(x, y), y) * 4 + (y >> 1 & 1u) + (x >> 3 & 1u) * 2;
            break;
        case F4: {
            block = BLOCKS16[y >> 4 & 7u][x >> 5 & 3u];
            column = y >> 2 & 3u;
            const uint32_t nibble = columnWord(swapped(x, y), y) * 8 + (x >> 3 & 3u) * 2 + (y >> 1 & 1u);
            if (depth) block ^= DEPTHSWAP;
            return (block * GSMEM_BLOCKBYTES + column * 64) * 2 + nibble;
        }
        default: return 0;
    }
    if (depth) block ^= DEPTHSWAP;
    return block * GSMEM_BLOCKBYTES + column * 64 + byte;
}

// Each family's page as log2 of its width and height in pixels.
constexpr uint32_t PAGE_WS[] = {6, 6, 6, 7, 7}, PAGE_HS[] = {5, 6, 6, 6, 7};

// The page arrangements as tables, one per family and depth flag,
// indexed by (y << width shift) | x inside the page.
struct Swizzle {
    uint16_t at[2][5][128 * 128];
};

constexpr Swizzle swizzles() {
    Swizzle s{};
    for (uint32_t d = 0; d < 2; d++)
        for (uint32_t f = F32; f <= F4; f++)
            for (uint32_t y = 0; y < 1u << PAGE_HS[f]; y++)
                for (uint32_t x = 0; x < 1u << PAGE_WS[f]; x++)
                    s.at[d][f][y << PAGE_WS[f] | x] = static_cast<uint16_t>(arranged(static_cast<Family>(f), d != 0, x, y));
    return s;
}

constexpr Swizzle SWIZZLE = swizzles();

// One row of a buffer: its pages' first byte (nibble) at x = 0, the
// table row and the family's page shifts.
struct Row {
    const uint16_t *table;
    uint32_t start, ws, wm, unit;
};

inline Row rowOf(const Mode &m, uint32_t base, uint32_t width, uint32_t y) {
    y &= 0x7FFu;
    base &= 0x3FFFu;
    width &= 0x3Fu;
    const uint32_t ws = PAGE_WS[m.family], hs = PAGE_HS[m.family];
    const uint32_t perRow = m.family == F8 || m.family == F4 ? width >> 1 : width;
    const uint32_t scale = m.family == F4 ? 2 : 1;
    Row r;
    r.table = SWIZZLE.at[m.depth][m.family] + ((y & ((1u << hs) - 1)) << ws);
    r.start = (base * GSMEM_BLOCKBYTES + (y >> hs) * perRow * GSMEM_PAGEBYTES) * scale;
    r.ws = ws, r.wm = (1u << ws) - 1, r.unit = GSMEM_PAGEBYTES * scale;
    return r;
}

inline uint32_t rowAddress(const Row &r, uint32_t x) {
    x &= 0x7FFu;
    return r.start + (x >> r.ws) * r.unit + r.table[x & r.wm];
}

}  // namespace

uint32_t GSMEM_address(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y) {
    const Mode m = modeOf(psm);
    if (m.family == FNONE) return 0xFFFFFFFFu;
    return rowAddress(rowOf(m, base, width, y), x);
}

const uint16_t *GSMEM_pagetable(uint32_t psm) {
    const Mode m = modeOf(psm);
    return m.family == FNONE ? nullptr : SWIZZLE.at[m.depth][m.family];
}

int32_t GSMEM_rectfits(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t w,
                       uint32_t h) {
    if (!GSMEM_valid(psm) || base >= GSMEM_BLOCKS || width > 0x3Fu) return 0;
    if (w == 0 || h == 0) return 1;
    if (x > 0x7FFu || y > 0x7FFu || x + w > 0x800u || y + h > 0x800u) return 0;
    // Every pixel of a block lies in that block: checking one pixel of each
    // block the rectangle touches bounds them all.
    const uint32_t bw = static_cast<uint32_t>(GSMEM_blockwidth(psm));
    const uint32_t bh = static_cast<uint32_t>(GSMEM_blockheight(psm));
    const uint32_t unit = psm == GSMEM_PSMT4 ? GSMEM_BLOCKBYTES * 2 : GSMEM_BLOCKBYTES;
    for (uint32_t by = y / bh * bh; by < y + h; by += bh)
        for (uint32_t bx = x / bw * bw; bx < x + w; bx += bw)
            if (GSMEM_address(psm, base, width, bx, by) / unit >= GSMEM_BLOCKS) return 0;
    return 1;
}

uint32_t GSMEM_read(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y) {
    GSMEM_settle();
    return GSMEM_readbeside(psm, base, width, x, y);
}

uint32_t GSMEM_readbeside(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y) {
    const Mode m = modeOf(psm);
    const uint32_t a = GSMEM_address(psm, base, width, x, y);
    switch (m.family) {
        case F32: {
            if (a >= GSMEM_BYTES) return 0;
            uint32_t word;
            std::memcpy(&word, memory + a, 4);
            return word >> m.shift & m.mask;
        }
        case F16:
        case F16S:
            if (a >= GSMEM_BYTES) return 0;
            return static_cast<uint32_t>(memory[a] | memory[a + 1] << 8);
        case F8: return a < GSMEM_BYTES ? memory[a] : 0;
        case F4: return a < GSMEM_BYTES * 2 ? (memory[a >> 1] >> (a & 1u) * 4) & 0xFu : 0;
        default: return 0;
    }
}

void GSMEM_write(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t value) {
    GSMEM_settle();
    GSMEM_writebeside(psm, base, width, x, y, value);
}

void GSMEM_writebeside(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t value) {
    const Mode m = modeOf(psm);
    const uint32_t a = GSMEM_address(psm, base, width, x, y);
    if (m.family != FNONE) touchAt(a, m.family == F4);
    switch (m.family) {
        case F32: {
            if (a >= GSMEM_BYTES) return;
            uint32_t word;
            std::memcpy(&word, memory + a, 4);
            word = (word & ~(m.mask << m.shift)) | (value & m.mask) << m.shift;
            std::memcpy(memory + a, &word, 4);
            return;
        }
        case F16:
        case F16S:
            if (a >= GSMEM_BYTES) return;
            memory[a] = static_cast<uint8_t>(value);
            memory[a + 1] = static_cast<uint8_t>(value >> 8);
            return;
        case F8:
            if (a < GSMEM_BYTES) memory[a] = static_cast<uint8_t>(value);
            return;
        case F4:
            if (a < GSMEM_BYTES * 2) {
                const uint32_t shift = (a & 1u) * 4;
                memory[a >> 1] = static_cast<uint8_t>((memory[a >> 1] & ~(0xFu << shift)) | (value & 0xFu) << shift);
            }
            return;
        default: return;
    }
}

namespace {

// The stored bits of one pixel at address a (GSMEM_writebeside's stores),
// a inside local memory.
template <Family F>
[[gnu::always_inline]] inline void put(const Mode &m, uint32_t a, uint32_t value) {
    if constexpr (F == F32) {
        uint32_t word;
        std::memcpy(&word, memory + a, 4);
        word = (word & ~(m.mask << m.shift)) | (value & m.mask) << m.shift;
        std::memcpy(memory + a, &word, 4);
    } else if constexpr (F == F16 || F == F16S) {
        memory[a] = static_cast<uint8_t>(value);
        memory[a + 1] = static_cast<uint8_t>(value >> 8);
    } else if constexpr (F == F8) {
        memory[a] = static_cast<uint8_t>(value);
    } else {
        const uint32_t shift = (a & 1u) * 4;
        memory[a >> 1] = static_cast<uint8_t>((memory[a >> 1] & ~(0xFu << shift)) | (value & 0xFu) << shift);
    }
}

// The blocks a run of pixels of one page row writes from the page's
// column `in` (t its table entries from there, page the page's first
// byte, a nibble for PSMT4): blocks are the mode's block width apart,
// so one pixel in each block column the run crosses names them all.
template <Family F>
void markRun(uint32_t page, uint32_t in, const uint16_t *t, uint32_t run, uint32_t limit) {
    constexpr uint32_t bw = F == F32 ? 8 : F == F4 ? 32 : 16;
    Generations &g = G();
    for (uint32_t j = 0; j < run; j += bw - (in + j) % bw) {
        const uint32_t a = page + t[j];
        if (a < limit) {
            const uint32_t b = F == F4 ? a >> 1 : a;
            mark(g, b, b + 1);
        }
    }
}

template <Family F, uint32_t BITS>
[[gnu::always_inline]] inline uint32_t packedAt(const uint8_t *p, uint32_t i) {
    uint32_t v;
    if constexpr (BITS == 32) std::memcpy(&v, p + i * 4, 4);
    else if constexpr (BITS == 24) v = static_cast<uint32_t>(p[i * 3] | p[i * 3 + 1] << 8 | p[i * 3 + 2] << 16);
    else if constexpr (BITS == 16) v = static_cast<uint32_t>(p[i * 2] | p[i * 2 + 1] << 8);
    else if constexpr (BITS == 8) v = p[i];
    else v = p[i >> 1] >> ((i & 1u) * 4) & 0xFu;
    return v;
}

// The pixels of a row go a page at a time: inside one page each address is
// the page's first byte plus its table entry, and a page that lies whole
// in local memory needs no bound per pixel; a 32-bit word whose every bit
// the mode stores is written as it comes.
template <Family F, uint32_t BITS>
void writeRow(const Mode &m, const Row &r, uint32_t x, uint32_t n, const uint8_t *p) {
    constexpr uint32_t limit = F == F4 ? GSMEM_BYTES * 2 : GSMEM_BYTES;
    const bool whole = F == F32 && m.mask == 0xFFFFFFFFu && m.shift == 0;
    for (uint32_t i = 0; i < n;) {
        const uint32_t xx = (x + i) & 0x7FFu, in = xx & r.wm;
        // Pages divide the 2048 columns: a run never wraps past column 2047.
        const uint32_t run = std::min(n - i, r.wm + 1 - in);
        const uint32_t page = r.start + (xx >> r.ws) * r.unit;
        const uint16_t *t = r.table + in;
        if (!drawing) markRun<F>(page, in, t, run, limit);
        if (page + r.unit > limit) {
            for (uint32_t j = 0; j < run; j++)
                if (page + t[j] < limit) put<F>(m, page + t[j], packedAt<F, BITS>(p, i + j));
        } else if (whole) {
            for (uint32_t j = 0; j < run; j++) {
                const uint32_t v = packedAt<F, BITS>(p, i + j);
                std::memcpy(memory + page + t[j], &v, 4);
            }
        } else {
            for (uint32_t j = 0; j < run; j++) put<F>(m, page + t[j], packedAt<F, BITS>(p, i + j));
        }
        i += run;
    }
}

}  // namespace

void GSMEM_writerow(uint32_t psm, uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t n,
                    const uint8_t *packed) {
    const Mode m = modeOf(psm);
    if (m.family == FNONE) return;
    const int32_t bits = GSMEM_transferbits(psm);
    const Row r = rowOf(m, base, width, y);
    switch (m.family) {
        case F32:
            switch (bits) {
                case 32: writeRow<F32, 32>(m, r, x, n, packed); break;
                case 24: writeRow<F32, 24>(m, r, x, n, packed); break;
                case 8: writeRow<F32, 8>(m, r, x, n, packed); break;
                default: writeRow<F32, 4>(m, r, x, n, packed); break;
            }
            break;
        case F16:
        case F16S: writeRow<F16, 16>(m, r, x, n, packed); break;
        case F8: writeRow<F8, 8>(m, r, x, n, packed); break;
        default: writeRow<F4, 4>(m, r, x, n, packed); break;
    }
}

void GSMEM_writerows4(uint32_t base, uint32_t width, uint32_t x, uint32_t y, uint32_t n, const uint8_t *packed) {
    const Mode m = modeOf(GSMEM_PSMT4);
    constexpr uint32_t limit = GSMEM_BYTES * 2;
    auto nibble = [](const uint8_t *p, uint32_t i) { return static_cast<uint32_t>(p[i >> 1] >> ((i & 1u) * 4) & 0xFu); };
    for (uint32_t k = 0; k < 2; k++) {
        // Rows y + k and y + k + 2: a byte holds the pixel of the first at
        // column c and that of the second at column c XOR 4.
        const Row r0 = rowOf(m, base, width, y + k), r1 = rowOf(m, base, width, y + k + 2);
        const uint8_t *p0 = packed + k * (n / 2), *p1 = packed + (k + 2) * (n / 2);
        for (uint32_t i = 0; i < n;) {
            const uint32_t xx = (x + i) & 0x7FFu, in = xx & r0.wm;
            const uint32_t run = std::min(n - i, r0.wm + 1 - in);
            const uint32_t page0 = r0.start + (xx >> r0.ws) * r0.unit, page1 = r1.start + (xx >> r1.ws) * r1.unit;
            if (page0 != page1 || page0 + r0.unit > limit || (in & 7u) || (run & 7u)) {
                writeRow<F4, 4>(m, r0, x + i, run, p0 + i / 2);
                writeRow<F4, 4>(m, r1, x + i, run, p1 + i / 2);
            } else {
                const uint16_t *t0 = r0.table + in, *t1 = r1.table + in;
                // Rows y + k and y + k + 2 lie in the same blocks.
                if (!drawing) markRun<F4>(page0, in, t0, run, limit);
                for (uint32_t j = 0; j < run; j++) {
                    const uint32_t a = page0 + t0[j], b = page0 + t1[j ^ 4u];
                    const uint32_t v0 = nibble(p0, i + j), v1 = nibble(p1, (i + j) ^ 4u);
                    if ((a ^ 1u) == b) {
                        memory[a >> 1] = static_cast<uint8_t>(a & 1u ? v1 | v0 << 4 : v0 | v1 << 4);
                    } else {
                        put<F4>(m, a, v0);
                        put<F4>(m, b, v1);
                    }
                }
            }
            i += run;
        }
    }
}

const uint8_t *GSMEM_bytes() {
    GSMEM_settle();
    return memory;
}
const uint8_t *GSMEM_bytesbeside() { return memory; }
uint8_t *GSMEM_writable() {
    GSMEM_settle();
    GSMEM_touch(0, GSMEM_BYTES);
    return memory;
}
uint8_t *GSMEM_drawbytes() {
    GSMEM_settle();
    return memory;
}
void GSMEM_clear() {
    GSMEM_settle();
    GSMEM_touch(0, GSMEM_BYTES);
    std::memset(memory, 0, sizeof memory);
}

void GSMEM_touch(uint32_t lo, uint32_t hi) {
    if (lo >= hi) return;
    Generations &g = G();
    // Blocks marked since the last seal, with nothing watched: as they are
    // (a primitive's rows are mostly those of the one before).
    if (!g.watcher) {
        const uint32_t b0 = lo / GSMEM_BLOCKBYTES, b1 = (hi - 1) / GSMEM_BLOCKBYTES + 1;
        if ((b0 >= g.recent[0][0] && b1 <= g.recent[0][1]) || (b0 >= g.recent[1][0] && b1 <= g.recent[1][1])) return;
    }
    mark(g, lo, hi);
}

void GSMEM_mark(uint32_t lo, uint32_t hi) {
    if (lo < hi) mark(G(), lo, hi, false);
}

int32_t GSMEM_watching() { return generations && generations->watcher; }

uint64_t GSMEM_seal() {
    Generations &g = G();
    std::memset(g.recent, 0, sizeof g.recent);
    return g.clock;
}

int32_t GSMEM_untouched(uint32_t lo, uint32_t hi, uint64_t since) {
    const Generations &g = G();
    const uint32_t b1 = std::min((hi - 1) / GSMEM_BLOCKBYTES + 1, GSMEM_BLOCKS);
    for (uint32_t b = lo / GSMEM_BLOCKBYTES; lo < hi && b < b1; b++)
        if (g.block[b] > since) return 0;
    return 1;
}

void GSMEM_watch(uint32_t lo, uint32_t hi, void (*before)()) {
    Generations &g = G();
    g.watchLo = lo, g.watchHi = hi, g.watcher = before;
}

void GSMEM_defer(void (*finish)()) { deferred = finish; }
void GSMEM_settle() {
    if (drawing) return;
    GSFRONT_sync();  // a reader beside the GIF's consumer: everything queued first
    if (!deferred) return;
    void (*finish)() = deferred;
    deferred = nullptr;
    finish();
}

void GSMEM_drawing(int32_t on) { drawing += on ? 1 : -1; }
