#include "platform/gs/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emmintrin.h>

#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/gs/gsxfer.h"

namespace {

constexpr uint32_t MAXLOG = 10;  // 1024 texels a side

struct State {
    uint64_t refused = ~0ull;
};

State &S() {
    static State s;
    return s;
}

uint32_t bits(uint64_t v, int32_t lo, int32_t n) { return static_cast<uint32_t>(v >> lo & ((1ull << n) - 1)); }

bool indexed(uint32_t psm) {
    return psm == GSMEM_PSMT8 || psm == GSMEM_PSMT8H || psm == GSMEM_PSMT4 || psm == GSMEM_PSMT4HL ||
           psm == GSMEM_PSMT4HH;
}

// Depth buffers read as textures: their values as the colour modes of the
// same size, through the depth modes' own addressing.
bool depthMode(uint32_t psm) {
    return psm == GSMEM_PSMZ32 || psm == GSMEM_PSMZ24 || psm == GSMEM_PSMZ16 || psm == GSMEM_PSMZ16S;
}

bool textureMode(uint32_t psm) {
    return psm == GSMEM_PSMCT32 || psm == GSMEM_PSMCT24 || psm == GSMEM_PSMCT16 || psm == GSMEM_PSMCT16S ||
           indexed(psm) || depthMode(psm);
}

// 24- and 16-bit colours take their alpha from TEXA.
uint32_t expand24(const GSTEXCTX &t, uint32_t rgb) {
    rgb &= 0xFFFFFFu;
    return rgb | (t.aem && rgb == 0 ? 0u : t.ta0) << 24;
}
uint32_t expand16(const GSTEXCTX &t, uint32_t c) {
    const uint32_t rgb = (c & 0x1Fu) << 3 | (c >> 5 & 0x1Fu) << 11 | (c >> 10 & 0x1Fu) << 19;
    const uint32_t a = c & 0x8000u ? t.ta1 : t.aem && (c & 0x7FFFu) == 0 ? 0u : t.ta0;
    return rgb | a << 24;
}

// One message per refused TEX0 value, however many texels it reads.
[[gnu::cold, gnu::noinline]] void refuse(uint64_t tex0, const char *what) {
    if (S().refused == tex0) return;
    S().refused = tex0;
    GS_fail("texture read refused: TEX0 0x%llX (%s)", static_cast<unsigned long long>(tex0), what);
}

// The stored value of a texel at address a (the nibble for PSMT4) in its
// mode, read straight from memory (the address is computed once).
uint32_t stored(uint32_t psm, uint32_t a) {
    const uint8_t *m = GSMEM_bytes();
    uint32_t w = 0;
    switch (psm) {
        case GSMEM_PSMCT16:
        case GSMEM_PSMCT16S:
        case GSMEM_PSMZ16:
        case GSMEM_PSMZ16S: return static_cast<uint32_t>(m[a] | m[a + 1] << 8);
        case GSMEM_PSMT8: return m[a];
        case GSMEM_PSMT4: return m[a >> 1] >> ((a & 1u) * 4) & 0xFu;
        default: std::memcpy(&w, m + a, 4); break;
    }
    switch (psm) {
        case GSMEM_PSMT8H: return w >> 24;
        case GSMEM_PSMT4HL: return w >> 24 & 0xFu;
        case GSMEM_PSMT4HH: return w >> 28;
        default: return w;
    }
}

uint32_t texel(const GSTEXCTX &t, const GSTEXLEVEL &lv, uint32_t x, uint32_t y) {
    // A texel past the end of local memory reads black.
    const uint32_t limit = t.psm == GSMEM_PSMT4 ? GSMEM_BYTES * 2 : GSMEM_BYTES;
    const uint32_t a = lv.tbp < GSMEM_BLOCKS ? GSMEM_address(t.psm, lv.tbp, lv.tbw, x, y) : limit;
    if (a >= limit) {
        refuse(t.tex0, "texel past local memory");
        return 0;
    }
    const uint32_t v = stored(t.psm, a);
    switch (t.psm) {
        case GSMEM_PSMCT32:
        case GSMEM_PSMZ32: return v;
        case GSMEM_PSMCT24:
        case GSMEM_PSMZ24: return expand24(t, v);
        case GSMEM_PSMCT16:
        case GSMEM_PSMCT16S:
        case GSMEM_PSMZ16:
        case GSMEM_PSMZ16S: return expand16(t, v);
        default: break;
    }
    const bool four = t.psm != GSMEM_PSMT8 && t.psm != GSMEM_PSMT8H;
    const uint32_t e = GSCLUT_entryof(t.clut, v & 0xFFu, t.cpsm, four ? t.csa : 0);
    return t.cpsm == GSMEM_PSMCT32 ? e : expand16(t, e);
}

// A texel coordinate by the wrap mode (REPEAT, CLAMP, REGION_CLAMP,
// REGION_REPEAT) of one axis of a level of the given size.
int32_t wrap(int64_t c, uint32_t mode, int32_t size, uint32_t lo, uint32_t hi) {
    switch (mode) {
        case 0: return static_cast<int32_t>(c & (size - 1));
        case 1: return static_cast<int32_t>(std::clamp<int64_t>(c, 0, size - 1));
        case 2: return static_cast<int32_t>(std::clamp<int64_t>(c, std::min(lo, hi), hi));
        default: return static_cast<int32_t>((c & lo) | hi) & 0x3FF;
    }
}

uint32_t at(const GSTEXCTX &t, const GSTEXLEVEL &lv, int32_t n, int64_t x, int64_t y) {
    // Region bounds are in level 0 texels; a smaller level takes them shifted.
    const uint32_t minu = t.wms == 3 ? t.minu : t.minu >> n, maxu = t.wms == 3 ? t.maxu : t.maxu >> n;
    const uint32_t minv = t.wmt == 3 ? t.minv : t.minv >> n, maxv = t.wmt == 3 ? t.maxv : t.maxv >> n;
    const int32_t u = wrap(x, t.wms, lv.w, minu, maxu), v = wrap(y, t.wmt, lv.h, minv, maxv);
    return texel(t, lv, static_cast<uint32_t>(u), static_cast<uint32_t>(v));
}

uint32_t bilinear(const GSTEXCTX &t, const GSTEXLEVEL &lv, int32_t n, int64_t u, int64_t v) {
    // Texel centres sit at half-texel positions: the four around (u, v).
    const int64_t uu = u - 8, vv = v - 8;
    const int64_t x = uu >> 4, y = vv >> 4;
    const uint32_t fu = static_cast<uint32_t>(uu & 15), fv = static_cast<uint32_t>(vv & 15);
    const uint32_t c[4] = {at(t, lv, n, x, y), at(t, lv, n, x + 1, y), at(t, lv, n, x, y + 1),
                           at(t, lv, n, x + 1, y + 1)};
    const uint32_t w[4] = {(16 - fu) * (16 - fv), fu * (16 - fv), (16 - fu) * fv, fu * fv};
    uint32_t out = 0;
    for (int32_t ch = 0; ch < 4; ch++) {
        uint32_t sum = 0;
        for (int32_t i = 0; i < 4; i++) sum += (c[i] >> (ch * 8) & 0xFFu) * w[i];
        out |= ((sum + 128) >> 8) << (ch * 8);
    }
    return out;
}

// The texel of level n at (u, v) of level 0, nearest or bilinear.
uint32_t filtered(const GSTEXCTX &t, int32_t n, bool linear, int64_t u, int64_t v) {
    const int64_t lu = u >> n, lv = v >> n;
    if (linear) return bilinear(t, t.level[n], n, lu, lv);
    return at(t, t.level[n], n, lu >> 4, lv >> 4);
}

// The level (or pair of levels) a level of detail reads.
struct Choice {
    int32_t n;     // the level
    bool linear;   // bilinear within the level
    bool two;      // blended with level n + 1 by f / 256
    uint32_t f;
    bool operator==(const Choice &o) const { return n == o.n && linear == o.linear && two == o.two; }
};

Choice choose(const GSTEXCTX &t, int32_t lod) {
    const int32_t mxl = static_cast<int32_t>(t.mxl);
    if (lod <= 0) return {0, t.mmag != 0, false, 0};
    switch (t.mmin) {
        case 0: return {0, false, false, 0};
        case 1: return {0, true, false, 0};
        case 3:
        case 5: {
            // Between levels: floor(LOD) and the level above it, weighted by
            // LOD's fraction; from MXL on, MXL alone.
            const int32_t whole = lod >> 8;
            if (whole >= mxl) return {mxl, t.mmin == 5, false, 0};
            return {whole, t.mmin == 5, true, static_cast<uint32_t>(lod & 255)};
        }
        default: {
            // The nearest level (2 and 4; 6 and 7 read as 2).
            const int32_t n = (std::min(lod, 6 * 256) + 128) >> 8;
            return {std::min(n, mxl), t.mmin == 4, false, 0};
        }
    }
}

// 1 when every level of detail reads the same choice (no mipmapping, or
// a mipmap with level 0 alone, and the same filter when magnified as when
// minified): the level then need not be worked out per pixel.
bool oneChoice(const GSTEXCTX &t) { return (t.mmin <= 1 || t.mxl == 0) && choose(t, 0) == choose(t, 1); }

// Per channel (a (256 - f) + b f + 128) >> 8.
uint32_t mixLevels(uint32_t a, uint32_t b, uint32_t f) {
    uint32_t out = 0;
    for (int32_t ch = 0; ch < 4; ch++) {
        const uint32_t ca = a >> (ch * 8) & 0xFFu, cb = b >> (ch * 8) & 0xFFu;
        out |= ((ca * (256 - f) + cb * f + 128) >> 8) << (ch * 8);
    }
    return out;
}

// ------------------------------------------------------------ span sampler
//
// The same texels for runs of pixels.  A texel's address is its page's
// (page row and column from the level's base and width) plus its offset
// inside the page, read from a table per memory layout made once from
// GSMEM_address; wrap modes are (c AND mask) OR fix held to lo..hi; the
// storage mode and the filter are template arguments, so the inner loops
// decode nothing per texel.

// The five page layouts textures use: 32-bit words (also PSMCT24, PSMT8H
// and the 4-bit high modes), PSMCT16, PSMCT16S, PSMT8, PSMT4.
enum Layout { L32, L16, L16S, L8, L4, LAYOUTS };

constexpr Layout layoutOf(uint32_t psm) {
    return psm == GSMEM_PSMCT16 ? L16 : psm == GSMEM_PSMCT16S ? L16S : psm == GSMEM_PSMT8 ? L8 : psm == GSMEM_PSMT4 ? L4 : L32;
}
constexpr uint32_t PAGE_WS[LAYOUTS] = {6, 6, 6, 7, 7};  // log2 of the page's width
constexpr uint32_t PAGE_HS[LAYOUTS] = {5, 6, 6, 6, 7};  // and height, in texels

// Offsets inside a page (bytes; nibbles for PSMT4) by (y << width shift) | x.
const uint16_t *const PAGE_TABLES[LAYOUTS] = {GSMEM_pagetable(GSMEM_PSMCT32), GSMEM_pagetable(GSMEM_PSMCT16),
                                              GSMEM_pagetable(GSMEM_PSMCT16S), GSMEM_pagetable(GSMEM_PSMT8),
                                              GSMEM_pagetable(GSMEM_PSMT4)};
inline const uint16_t *pageTable(Layout l) { return PAGE_TABLES[l]; }

// The CLUT widened to R G B A for one CPSM, CSA and TEXA, kept while the
// CLUT buffer stands.
struct Palette {
    uint32_t generation = ~0u, cpsm = ~0u, csa = ~0u, texa = ~0u;
    uint32_t rgba[256];
};

const uint32_t *palette(const GSTEXCTX &t) {
    static thread_local Palette p;  // each drawing thread its own
    const bool four = t.psm != GSMEM_PSMT8 && t.psm != GSMEM_PSMT8H;
    const uint32_t csa = four ? t.csa : 0;
    const uint32_t texa = t.cpsm == GSMEM_PSMCT32 ? 0 : t.ta0 | t.ta1 << 8 | t.aem << 16;
    const uint32_t generation = t.clutId;
    if (p.generation != generation || p.cpsm != t.cpsm || p.csa != csa || p.texa != texa) {
        for (uint32_t i = 0; i < (four ? 16u : 256u); i++) {
            const uint32_t e = GSCLUT_entryof(t.clut, i, t.cpsm, csa);
            p.rgba[i] = t.cpsm == GSMEM_PSMCT32 ? e : expand16(t, e);
        }
        p.generation = generation, p.cpsm = t.cpsm, p.csa = csa, p.texa = texa;
    }
    return p.rgba;
}

struct Run {
    const GSTEXCTX *t;
    const uint8_t *mem;
    const uint32_t *pal;
};

template <uint32_t PSM>
[[gnu::always_inline]] inline uint32_t texelAt(const Run &r, uint32_t a) {
    constexpr uint32_t limit = PSM == GSMEM_PSMT4 ? GSMEM_BYTES * 2 : GSMEM_BYTES;
    if (a >= limit) {
        refuse(r.t->tex0, "texel past local memory");
        return 0;
    }
    const uint8_t *m = r.mem;
    uint32_t w = 0;
    if constexpr (PSM == GSMEM_PSMCT16 || PSM == GSMEM_PSMCT16S) {
        return expand16(*r.t, static_cast<uint32_t>(m[a] | m[a + 1] << 8));
    } else if constexpr (PSM == GSMEM_PSMT8) {
        return r.pal[m[a]];
    } else if constexpr (PSM == GSMEM_PSMT4) {
        return r.pal[m[a >> 1] >> ((a & 1u) * 4) & 0xFu];
    } else {
        std::memcpy(&w, m + a, 4);
        if constexpr (PSM == GSMEM_PSMCT32) return w;
        if constexpr (PSM == GSMEM_PSMCT24) return expand24(*r.t, w);
        if constexpr (PSM == GSMEM_PSMT8H) return r.pal[w >> 24];
        if constexpr (PSM == GSMEM_PSMT4HL) return r.pal[w >> 24 & 0xFu];
        return r.pal[w >> 28];
    }
}

inline int32_t wrapped(int32_t c, int32_t mask, int32_t fix, int32_t lo, int32_t hi) {
    c = (c & mask) | fix;
    return c < lo ? lo : c > hi ? hi : c;
}

// The row part of one or two texel rows at v (1/16 texel of the level):
// the address of the page row and the table index of the row in its page.
struct Rows {
    uint32_t base0, base1, index0, index1, fv;
};

template <uint32_t PSM, bool LINEAR>
Rows rowsAt(const GSTEXLEVEL &lv, int32_t v) {
    constexpr Layout L = layoutOf(PSM);
    constexpr uint32_t WS = PAGE_WS[L], HS = PAGE_HS[L], HM = (1u << HS) - 1;
    Rows r{};
    const int32_t vv = LINEAR ? v - 8 : v;
    const int32_t y = vv >> 4;
    const uint32_t y0 = static_cast<uint32_t>(wrapped(y, lv.vmask, lv.vfix, lv.vlo, lv.vhi));
    r.base0 = lv.origin + (y0 >> HS) * lv.rowpages, r.index0 = (y0 & HM) << WS;
    if (LINEAR) {
        const uint32_t y1 = static_cast<uint32_t>(wrapped(y + 1, lv.vmask, lv.vfix, lv.vlo, lv.vhi));
        r.base1 = lv.origin + (y1 >> HS) * lv.rowpages, r.index1 = (y1 & HM) << WS;
        r.fv = static_cast<uint32_t>(vv & 15);
    }
    return r;
}

// Bilinear weights on four texels in 16-bit lanes (top pair, bottom
// pair): every product and the sum of the four stay below 2^16.
inline uint32_t bilerp(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t fu, uint32_t fv) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i top = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int32_t>(c00)),
                                                             _mm_cvtsi32_si128(static_cast<int32_t>(c10))), zero);
    const __m128i bottom = _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int32_t>(c01)),
                                                                _mm_cvtsi32_si128(static_cast<int32_t>(c11))), zero);
    // 16 - fu in the left texel's lanes, fu in the right one's.
    const __m128i wu = _mm_add_epi16(_mm_set_epi16(0, 0, 0, 0, 16, 16, 16, 16),
                                     _mm_mullo_epi16(_mm_set_epi16(1, 1, 1, 1, -1, -1, -1, -1),
                                                     _mm_set1_epi16(static_cast<int16_t>(fu))));
    const __m128i wt = _mm_mullo_epi16(wu, _mm_set1_epi16(static_cast<int16_t>(16 - fv)));
    const __m128i wb = _mm_mullo_epi16(wu, _mm_set1_epi16(static_cast<int16_t>(fv)));
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(top, wt), _mm_mullo_epi16(bottom, wb));
    sum = _mm_add_epi16(sum, _mm_srli_si128(sum, 8));
    sum = _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
    return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, zero)));
}

// A texel column x of a level (wrapped): its page's offset and its index
// inside the page's table row.
template <uint32_t PSM>
struct Column {
    uint32_t page, index;
    Column(const GSTEXLEVEL &lv, int32_t x) {
        constexpr Layout L = layoutOf(PSM);
        constexpr uint32_t WS = PAGE_WS[L], WM = (1u << WS) - 1;
        constexpr uint32_t PAGE = PSM == GSMEM_PSMT4 ? GSMEM_PAGEBYTES * 2 : GSMEM_PAGEBYTES;
        const uint32_t c = static_cast<uint32_t>(wrapped(x, lv.umask, lv.ufix, lv.ulo, lv.uhi));
        page = (c >> WS) * PAGE, index = c & WM;
    }
};

// Bilinear texels along a row of fixed V (rows rw of level n) whose
// column never goes back nor skips one from pixel to pixel (sprites, the
// copies between buffers): the columns the run covers are read once, in
// two rows of texels, mixed down the column first (each channel's
// top (16 - fv) + bottom fv, at most 4080) and across for each pixel
// ((left (16 - fu) + right fu + 128) >> 8).  That is bilerp's sum
// regrouped: every lane stays below 2^16.  The texels read are the ones
// the pixel by pixel walk reads.  Such a run's columns depend on U alone:
// gatherColumns works them out (0 for any other run), gatherRow reads and
// mixes one row of texels with them.
constexpr int32_t MOST = 64;

template <uint32_t PSM>
bool gatherColumns(const GSTEXLEVEL &lv, int32_t n, const int32_t *u, int32_t count, GSTEXCOLUMNS &g) {
    if (count <= 0 || count > MOST) return false;
    int32_t *x = g.x, *fu = g.fu;
    // Four pixels at a time: the column and fraction of each, and whether
    // any column goes back or skips one.
    const __m128i shift = _mm_cvtsi32_si128(n), eight = _mm_set1_epi32(8), fifteen = _mm_set1_epi32(15);
    int32_t i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i uu = _mm_sub_epi32(_mm_sra_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(u + i)), shift), eight);
        _mm_store_si128(reinterpret_cast<__m128i *>(x + i), _mm_srai_epi32(uu, 4));
        _mm_store_si128(reinterpret_cast<__m128i *>(fu + i), _mm_and_si128(uu, fifteen));
    }
    for (; i < count; i++) {
        const int32_t uu = (u[i] >> n) - 8;
        x[i] = uu >> 4, fu[i] = uu & 15;
    }
    for (i = 0; i < count; i++)
        _mm_storel_epi64(reinterpret_cast<__m128i *>(g.wu + i * 4), _mm_set1_epi16(static_cast<int16_t>(fu[i])));
    __m128i stepped = _mm_setzero_si128();
    i = 1;
    for (; i + 4 <= count; i += 4)
        stepped = _mm_or_si128(stepped, _mm_sub_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(x + i)),
                                                      _mm_loadu_si128(reinterpret_cast<const __m128i *>(x + i - 1))));
    int32_t steps = 0;
    for (; i < count; i++) steps |= (x[i] - x[i - 1]) & ~1;
    if (steps || _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_andnot_si128(_mm_set1_epi32(1), stepped), _mm_setzero_si128())) != 0xFFFF)
        return false;
    const int32_t first = x[0], columns = x[count - 1] - first + 2;
    for (i = 0; i < count; i++) x[i] -= first;
    // Columns the wrap mode leaves as they are (inside a clamp's bounds or
    // a repeat's period) and 32-bit texels: eight columns from x a multiple
    // of 8 are four pairs of words 16 bytes apart inside one block.
    const int32_t last = first + columns - 1;
    g.plain = (PSM == GSMEM_PSMCT32 || PSM == GSMEM_PSMCT24) && lv.ufix == 0 && first >= lv.ulo && last <= lv.uhi &&
              (lv.umask & (lv.umask + 1)) == 0 && (lv.umask < 0 || last <= lv.umask);
    for (int32_t k = 0; k < columns; k++) {
        const Column<PSM> c(lv, first + k);
        g.page[k] = c.page, g.index[k] = c.index;
    }
    g.count = count, g.first = first, g.columns = columns;
    return true;
}

template <uint32_t PSM>
void gatherRow(const Run &r, const GSTEXCOLUMNS &g, const Rows &rw, uint32_t *out) {
    const uint16_t *table = pageTable(layoutOf(PSM));
    const int32_t count = g.count, first = g.first, columns = g.columns;
    const int32_t *x = g.x, *fu = g.fu;
    // Down the columns first: top (16 - fv) + bottom fv, four 16-bit lanes
    // a column, eight columns at a time where a block holds them as four
    // pairs of words 16 bytes apart, else one at a time.
    const __m128i zero = _mm_setzero_si128();
    const __m128i wt = _mm_set1_epi16(static_cast<int16_t>(16 - rw.fv)), wb = _mm_set1_epi16(static_cast<int16_t>(rw.fv));
    alignas(16) uint16_t vert[(MOST + 4) * 4];
    auto down = [&](__m128i t, __m128i b, uint16_t *to) {  // two columns of each row in bytes 0 to 7
        t = _mm_unpacklo_epi8(t, zero), b = _mm_unpacklo_epi8(b, zero);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), _mm_add_epi16(_mm_mullo_epi16(t, wt), _mm_mullo_epi16(b, wb)));
    };
    for (int32_t k = 0; k < columns;) {
        const int32_t cx = first + k;
        if (g.plain && (cx & 7) == 0 && k + 8 <= columns) {
            const uint32_t page = static_cast<uint32_t>(cx >> 6) * GSMEM_PAGEBYTES, index = static_cast<uint32_t>(cx & 63);
            const uint32_t a0 = rw.base0 + page + table[rw.index0 | index], a1 = rw.base1 + page + table[rw.index1 | index];
            if (a0 < GSMEM_BYTES && a1 < GSMEM_BYTES) {
                const uint8_t *t = r.mem + a0, *b = r.mem + a1;
                if constexpr (PSM == GSMEM_PSMCT24) {
                    uint32_t top[8], bottom[8];
                    for (uint32_t q = 0; q < 4; q++) std::memcpy(top + q * 2, t + q * 16, 8), std::memcpy(bottom + q * 2, b + q * 16, 8);
                    for (int32_t q = 0; q < 8; q++) top[q] = expand24(*r.t, top[q]), bottom[q] = expand24(*r.t, bottom[q]);
                    for (int32_t q = 0; q < 8; q += 2)
                        down(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(top + q)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i *>(bottom + q)), vert + (k + q) * 4);
                } else {
                    for (uint32_t q = 0; q < 4; q++)
                        down(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(t + q * 16)),
                             _mm_loadl_epi64(reinterpret_cast<const __m128i *>(b + q * 16)), vert + (k + q * 2) * 4);
                }
                k += 8;
                continue;
            }
        }
        const uint32_t t = texelAt<PSM>(r, rw.base0 + g.page[k] + table[rw.index0 | g.index[k]]);
        const uint32_t b = texelAt<PSM>(r, rw.base1 + g.page[k] + table[rw.index1 | g.index[k]]);
        down(_mm_cvtsi32_si128(static_cast<int32_t>(t)), _mm_cvtsi32_si128(static_cast<int32_t>(b)), vert + k * 4);
        k++;
    }
    // Across, two pixels at a time: (left (16 - fu) + right fu + 128) >> 8,
    // that is bilerp's sum regrouped, every lane below 2^16.
    auto columns2 = [&](int32_t k0, int32_t k1) {  // column k0 in lanes 0-3, k1 in 4-7
        const __m128d lo = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(vert + k0 * 4)));
        return _mm_castpd_si128(_mm_loadh_pd(lo, reinterpret_cast<const double *>(vert + k1 * 4)));
    };
    const __m128i sixteen = _mm_set1_epi16(16), half = _mm_set1_epi16(128);
    int32_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const int32_t k0 = x[i], k1 = x[i + 1];
        const __m128i left = columns2(k0, k1), right = columns2(k0 + 1, k1 + 1);
        const __m128i w = _mm_load_si128(reinterpret_cast<const __m128i *>(g.wu + i * 4));  // fu of i in lanes 0-3, of i + 1 in 4-7
        __m128i sum = _mm_add_epi16(_mm_mullo_epi16(left, _mm_sub_epi16(sixteen, w)), _mm_mullo_epi16(right, w));
        sum = _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_packus_epi16(sum, zero));
    }
    for (; i < count; i++) {
        const int32_t k = x[i];
        const uint32_t f = static_cast<uint32_t>(fu[i]);
        uint32_t c = 0;
        for (int32_t ch = 0; ch < 4; ch++)
            c |= ((vert[k * 4 + ch] * (16 - f) + vert[(k + 1) * 4 + ch] * f + 128) >> 8) << (ch * 8);
        out[i] = c;
    }
}

template <uint32_t PSM>
bool gatherRun(const Run &r, int32_t n, const int32_t *u, const Rows &rw, int32_t count, uint32_t *out) {
    GSTEXCOLUMNS g;
    if (!gatherColumns<PSM>(r.t->level[n], n, u, count, g)) return false;
    gatherRow<PSM>(r, g, rw, out);
    return true;
}

// Nearest texels along a row of fixed V: each pixel's column worked out
// once (page offset and table index), read from each row.
template <uint32_t PSM>
void nearestColumns(const GSTEXLEVEL &lv, int32_t n, const int32_t *u, int32_t count, GSTEXCOLUMNS &g) {
    for (int32_t i = 0; i < count; i++) {
        const Column<PSM> c(lv, (u[i] >> n) >> 4);
        g.page[i] = c.page, g.index[i] = c.index;
    }
    g.count = count;
}

template <uint32_t PSM>
void nearestRow(const Run &r, const GSTEXCOLUMNS &g, const Rows &rw, uint32_t *out) {
    const uint16_t *table = pageTable(layoutOf(PSM));
    for (int32_t i = 0; i < g.count; i++) out[i] = texelAt<PSM>(r, rw.base0 + g.page[i] + table[rw.index0 | g.index[i]]);
}

template <uint32_t PSM>
bool columnsOf(const GSTEXLEVEL &lv, int32_t n, bool linear, const int32_t *u, int32_t count, GSTEXCOLUMNS &g) {
    if (linear) return gatherColumns<PSM>(lv, n, u, count, g);
    nearestColumns<PSM>(lv, n, u, count, g);
    return true;
}

template <uint32_t PSM>
void rowOf(const Run &r, const GSTEXCOLUMNS &g, int32_t v, uint32_t *out) {
    const GSTEXLEVEL &lv = r.t->level[g.level];
    if (g.linear) return gatherRow<PSM>(r, g, rowsAt<PSM, true>(lv, v >> g.level), out);
    nearestRow<PSM>(r, g, rowsAt<PSM, false>(lv, v >> g.level), out);
}

// The storage modes the span sampler specialises for, as template
// arguments: f.template operator()<PSM>() for the mode psm (the 4-bit high
// mode for any mode not listed).
template <class F>
auto byMode(uint32_t psm, F &&f) {
    switch (psm) {
        case GSMEM_PSMCT32: return f.template operator()<GSMEM_PSMCT32>();
        case GSMEM_PSMCT24: return f.template operator()<GSMEM_PSMCT24>();
        case GSMEM_PSMCT16: return f.template operator()<GSMEM_PSMCT16>();
        case GSMEM_PSMCT16S: return f.template operator()<GSMEM_PSMCT16S>();
        case GSMEM_PSMT8: return f.template operator()<GSMEM_PSMT8>();
        case GSMEM_PSMT8H: return f.template operator()<GSMEM_PSMT8H>();
        case GSMEM_PSMT4: return f.template operator()<GSMEM_PSMT4>();
        case GSMEM_PSMT4HL: return f.template operator()<GSMEM_PSMT4HL>();
        default: return f.template operator()<GSMEM_PSMT4HH>();
    }
}

// Level n's texels of pixels [0, count).  While the pixels stay on the
// same texel row (or rows: always along a row of fixed V) the texels of
// the last column (pair) read are kept: a pixel whose column (pair) is the
// same, or starts where the last pair ended, reads only what is new.
template <uint32_t PSM, bool LINEAR, bool VFIXED>
void levelRun(const Run &r, int32_t n, const int32_t *u, const int32_t *v, int32_t count, uint32_t *out) {
    const uint16_t *table = pageTable(layoutOf(PSM));
    const GSTEXLEVEL &lv = r.t->level[n];
    auto read = [&](uint32_t base, uint32_t index, const Column<PSM> &c) {
        return texelAt<PSM>(r, base + c.page + table[index | c.index]);
    };
    Rows rw{};
    if (VFIXED) rw = rowsAt<PSM, LINEAR>(lv, v[0] >> n);
    if (LINEAR && VFIXED && gatherRun<PSM>(r, n, u, rw, count, out)) return;
    // The texels of column (pair) last of the rows in rw are held when
    // have is set; the rows are those of texel row lastRow (V varying).
    int32_t last = 0, lastRow = 0;
    bool have = false;
    uint32_t top0 = 0, bottom0 = 0, top1 = 0, bottom1 = 0;
    for (int32_t i = 0; i < count; i++) {
        if (!VFIXED) {
            // The rows depend on the texel row alone, the weight on the rest.
            const int32_t vv = (v[i] >> n) - (LINEAR ? 8 : 0), row = vv >> 4;
            if (i == 0 || row != lastRow) rw = rowsAt<PSM, LINEAR>(lv, v[i] >> n), lastRow = row, have = false;
            else if (LINEAR) rw.fv = static_cast<uint32_t>(vv & 15);
        }
        const int32_t uu = (u[i] >> n) - (LINEAR ? 8 : 0), x = uu >> 4;
        if (!LINEAR) {
            if (!have || x != last) top0 = read(rw.base0, rw.index0, Column<PSM>(lv, x)), last = x, have = true;
            out[i] = top0;
            continue;
        }
        if (!have || x != last) {
            if (have && x == last + 1) {
                top0 = top1, bottom0 = bottom1;
            } else {
                const Column<PSM> c0(lv, x);
                top0 = read(rw.base0, rw.index0, c0), bottom0 = read(rw.base1, rw.index1, c0);
            }
            const Column<PSM> c1(lv, x + 1);
            top1 = read(rw.base0, rw.index0, c1), bottom1 = read(rw.base1, rw.index1, c1);
            last = x, have = true;
        }
        out[i] = bilerp(top0, top1, bottom0, bottom1, static_cast<uint32_t>(uu & 15), rw.fv);
    }
}

using LevelRun = void (*)(const Run &, int32_t, const int32_t *, const int32_t *, int32_t, uint32_t *);

template <uint32_t PSM>
LevelRun levelRunFor(bool linear, bool vfixed) {
    if (linear) return vfixed ? levelRun<PSM, true, true> : levelRun<PSM, true, false>;
    return vfixed ? levelRun<PSM, false, true> : levelRun<PSM, false, false>;
}

LevelRun levelRunOf(uint32_t psm, bool linear, bool vfixed) {
    switch (psm) {
        case GSMEM_PSMCT32: return levelRunFor<GSMEM_PSMCT32>(linear, vfixed);
        case GSMEM_PSMCT24: return levelRunFor<GSMEM_PSMCT24>(linear, vfixed);
        case GSMEM_PSMCT16: return levelRunFor<GSMEM_PSMCT16>(linear, vfixed);
        case GSMEM_PSMCT16S: return levelRunFor<GSMEM_PSMCT16S>(linear, vfixed);
        case GSMEM_PSMT8: return levelRunFor<GSMEM_PSMT8>(linear, vfixed);
        case GSMEM_PSMT8H: return levelRunFor<GSMEM_PSMT8H>(linear, vfixed);
        case GSMEM_PSMT4: return levelRunFor<GSMEM_PSMT4>(linear, vfixed);
        case GSMEM_PSMT4HL: return levelRunFor<GSMEM_PSMT4HL>(linear, vfixed);
        default: return levelRunFor<GSMEM_PSMT4HH>(linear, vfixed);
    }
}

// Two texels a word per lane pair, as mixLevels.
inline uint32_t mixPacked(uint32_t a, uint32_t b, uint32_t f) {
    const uint32_t g = 256 - f;
    const uint32_t rb = (a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f + 0x800080u;
    const uint32_t ga = (a >> 8 & 0xFF00FFu) * g + (b >> 8 & 0xFF00FFu) * f + 0x800080u;
    return (rb >> 8 & 0xFF00FFu) | (ga & 0xFF00FF00u);
}

constexpr int32_t RUN = 64;

// Pixels [0, count) (at most RUN) that share the choice c; f[i] the
// fractions of a two-level choice (c.f for all when f is null).
void choiceRun(const Run &r, const Choice &c, const int32_t *u, const int32_t *v, bool vfixed, const uint32_t *f,
               int32_t count, uint32_t *out) {
    levelRunOf(r.t->psm, c.linear, vfixed)(r, c.n, u, v, count, out);
    if (!c.two) return;
    uint32_t upper[RUN];
    levelRunOf(r.t->psm, c.linear, vfixed)(r, c.n + 1, u, v, count, upper);
    for (int32_t i = 0; i < count; i++) out[i] = mixPacked(out[i], upper[i], f ? f[i] : c.f);
}

// The level-of-detail fraction table: log2(1 + i / 256) in 1/256.
const int16_t *log2Table() {
    static const auto table = [] {
        auto *t = new int16_t[256];
        for (int32_t i = 0; i < 256; i++) t[i] = static_cast<int16_t>(std::lround(256.0 * std::log2(1.0 + i / 256.0)));
        return t;
    }();
    return table;
}

}  // namespace

void GSTEX_context(int32_t c, GSTEXCTX *out) {
    const GSREGS *r = GS_regsbeside();
    const uint64_t tex0 = r->TEX0[c], tex1 = r->TEX1[c], clamp = r->CLAMP[c];
    GSTEXCTX &t = *out;
    t.clut = GSCLUT_snapshot(&t.clutId);
    t.psm = bits(tex0, 20, 6);
    t.tcc = bits(tex0, 34, 1);
    t.tfx = bits(tex0, 35, 2);
    t.cpsm = bits(tex0, 51, 4);
    t.csa = bits(tex0, 56, 5);
    t.ta0 = bits(r->TEXA, 0, 8);
    t.aem = bits(r->TEXA, 15, 1);
    t.ta1 = bits(r->TEXA, 32, 8);
    t.wms = bits(clamp, 0, 2);
    t.wmt = bits(clamp, 2, 2);
    t.minu = bits(clamp, 4, 10);
    t.maxu = bits(clamp, 14, 10);
    t.minv = bits(clamp, 24, 10);
    t.maxv = bits(clamp, 34, 10);
    t.lcm = bits(tex1, 0, 1);
    t.mxl = std::min(bits(tex1, 2, 3), 6u);
    t.mmag = bits(tex1, 5, 1);
    t.mmin = bits(tex1, 6, 3);
    t.l = bits(tex1, 19, 2);
    t.k = static_cast<int32_t>(bits(tex1, 32, 12) << 20) >> 20;
    // Sizes past the largest the hardware has are held at it.
    const int32_t tw = static_cast<int32_t>(std::min(bits(tex0, 26, 4), MAXLOG));
    const int32_t th = static_cast<int32_t>(std::min(bits(tex0, 30, 4), MAXLOG));
    const uint64_t mip[2] = {r->MIPTBP1[c], r->MIPTBP2[c]};
    for (int32_t n = 0; n < 7; n++) {
        GSTEXLEVEL &lv = t.level[n];
        const uint64_t m = n == 0 ? tex0 : mip[(n - 1) / 3];
        const int32_t sh = n == 0 ? 0 : ((n - 1) % 3) * 20;
        lv.tbp = bits(m, sh, 14), lv.tbw = bits(m, sh + 14, 6);
        lv.w = std::max(1, (1 << tw) >> n), lv.h = std::max(1, (1 << th) >> n);
        const bool four = t.psm == GSMEM_PSMT4;
        const bool narrow = t.psm == GSMEM_PSMT8 || four;  // pages 128 wide: widths in pairs
        lv.origin = lv.tbp * GSMEM_BLOCKBYTES * (four ? 2 : 1);
        lv.rowpages = (narrow ? lv.tbw >> 1 : lv.tbw) * GSMEM_PAGEBYTES * (four ? 2 : 1);
        auto axis = [n](uint32_t mode, int32_t size, uint32_t lo, uint32_t hi, int32_t *out) {
            switch (mode) {
                case 0: out[0] = size - 1, out[1] = 0, out[2] = 0, out[3] = size - 1; break;
                case 1: out[0] = -1, out[1] = 0, out[2] = 0, out[3] = size - 1; break;
                case 2:
                    out[0] = -1, out[1] = 0;
                    out[2] = static_cast<int32_t>(std::min(lo >> n, hi >> n)), out[3] = static_cast<int32_t>(hi >> n);
                    break;
                default: out[0] = static_cast<int32_t>(lo), out[1] = static_cast<int32_t>(hi), out[2] = 0, out[3] = 0x3FF; break;
            }
        };
        int32_t uw[4], vw[4];
        axis(t.wms, lv.w, t.minu, t.maxu, uw);
        axis(t.wmt, lv.h, t.minv, t.maxv, vw);
        lv.umask = uw[0], lv.ufix = uw[1], lv.ulo = uw[2], lv.uhi = uw[3];
        lv.vmask = vw[0], lv.vfix = vw[1], lv.vlo = vw[2], lv.vhi = vw[3];
    }
    // The bytes the readable levels (level 0, or 0 to MXL with mip
    // filtering) can reach: from each level's base to the end of the page
    // holding its last wrapped texel.
    t.lo = ~0u, t.hi = 0;
    const int32_t levels = t.mmin >= 2 ? static_cast<int32_t>(t.mxl) + 1 : 1;
    for (int32_t n = 0; n < levels; n++) {
        const GSTEXLEVEL &lv = t.level[n];
        const uint32_t ws = static_cast<uint32_t>(GSMEM_pagewidth(t.psm)), hs = static_cast<uint32_t>(GSMEM_pageheight(t.psm));
        const uint32_t page = t.psm == GSMEM_PSMT4 ? GSMEM_PAGEBYTES * 2 : GSMEM_PAGEBYTES;
        if (ws == 0) continue;
        const uint64_t end = lv.origin + static_cast<uint64_t>(static_cast<uint32_t>(lv.vhi) / hs) * lv.rowpages +
                             (static_cast<uint32_t>(lv.uhi) / ws + 1) * static_cast<uint64_t>(page);
        const uint32_t div = t.psm == GSMEM_PSMT4 ? 2 : 1;
        t.lo = std::min(t.lo, lv.origin / div);
        t.hi = static_cast<uint32_t>(std::max<uint64_t>(t.hi, (end + div - 1) / div));
    }
    t.tex0 = tex0;
    t.ok = textureMode(t.psm) && (!indexed(t.psm) || t.cpsm == GSMEM_PSMCT32 || t.cpsm == GSMEM_PSMCT16 ||
                                  t.cpsm == GSMEM_PSMCT16S);
    if (!t.ok) refuse(tex0, "storage mode");
}

int32_t GSTEX_lod(const GSTEXCTX &t, float q) {
    int32_t lod = t.k * 16;
    if (t.lcm) return lod;
    uint32_t b;
    std::memcpy(&b, &q, 4);
    const uint32_t e = b >> 23 & 0xFFu;
    // log2(Q) from the float's exponent and the top eight bits of its
    // fraction (a Q that is not positive and finite adds nothing).
    if (b >> 31 || e == 0xFFu || b == 0) return lod;
    const int32_t log2q = (static_cast<int32_t>(e) - 127) * 256 + log2Table()[b >> 15 & 0xFFu];
    return lod - log2q * (1 << t.l);
}

uint32_t GSTEX_sample(const GSTEXCTX &t, int64_t u, int64_t v, float q) {
    if (!t.ok) return 0;
    const Choice c = choose(t, GSTEX_lod(t, q));
    const uint32_t texel = filtered(t, c.n, c.linear, u, v);
    if (!c.two) return texel;
    return mixLevels(texel, filtered(t, c.n + 1, c.linear, u, v), c.f);
}

void GSTEX_samplerun(const GSTEXCTX &t, const int32_t *u, const int32_t *v, int32_t vfixed, const float *q,
                     int32_t n, uint32_t *out) {
    if (!t.ok) {
        std::fill(out, out + n, 0u);
        return;
    }
    const bool fixed = vfixed != 0;
    if (depthMode(t.psm)) {
        // Texel by texel: the run tables hold the colour layouts only.
        for (int32_t i = 0; i < n; i++) out[i] = GSTEX_sample(t, u[i], fixed ? v[0] : v[i], q ? q[i] : 1.0f);
        return;
    }
    Run r{&t, GSMEM_bytes(), indexed(t.psm) ? palette(t) : nullptr};
    if (!q || t.lcm || oneChoice(t)) {
        // One level of detail for the whole run.
        const Choice c = choose(t, GSTEX_lod(t, 1.0f));
        for (int32_t i = 0; i < n; i += RUN)
            choiceRun(r, c, u + i, fixed ? v : v + i, fixed, nullptr, std::min(RUN, n - i), out + i);
        return;
    }
    for (int32_t i = 0; i < n; i += RUN) {
        const int32_t count = std::min(RUN, n - i);
        Choice c[RUN];
        uint32_t f[RUN];
        for (int32_t k = 0; k < count; k++) c[k] = choose(t, GSTEX_lod(t, q[i + k])), f[k] = c[k].f;
        // Pixels that share a choice go together.
        for (int32_t k = 0; k < count;) {
            int32_t end = k + 1;
            while (end < count && c[end] == c[k]) end++;
            choiceRun(r, c[k], u + i + k, fixed ? v : v + i + k, fixed, f + k, end - k, out + i + k);
            k = end;
        }
    }
}

void GSTEX_columns(const GSTEXCTX &t, const int32_t *u, int32_t n, GSTEXCOLUMNS *c) {
    c->ok = 0;
    if (!t.ok || depthMode(t.psm) || n <= 0 || n > MOST) return;
    const Choice choice = choose(t, GSTEX_lod(t, 1.0f));
    if (choice.two) return;
    c->level = choice.n, c->linear = choice.linear;
    const GSTEXLEVEL &lv = t.level[choice.n];
    c->ok = byMode(t.psm, [&]<uint32_t PSM>() { return columnsOf<PSM>(lv, choice.n, choice.linear, u, n, *c); });
}

void GSTEX_rowtexels(const GSTEXCTX &t, const GSTEXCOLUMNS &c, int32_t v, uint32_t *out) {
    const Run r{&t, GSMEM_bytes(), indexed(t.psm) ? palette(t) : nullptr};
    byMode(t.psm, [&]<uint32_t PSM>() { rowOf<PSM>(r, c, v, out); });
}

void GSTEX_reach(const GSTEXCTX &t, const int32_t *u, const int32_t *v, int32_t vfixed, const float *q, int32_t n,
                 uint32_t *lo, uint32_t *hi) {
    *lo = ~0u, *hi = 0;
    if (!t.ok || n <= 0) return;
    int32_t umin = u[0], umax = u[0], vmin = v[0], vmax = v[0];
    for (int32_t i = 1; i < n; i++) umin = std::min(umin, u[i]), umax = std::max(umax, u[i]);
    if (!vfixed)
        for (int32_t i = 1; i < n; i++) vmin = std::min(vmin, v[i]), vmax = std::max(vmax, v[i]);
    // The levels read: the run's one choice, or every readable level.
    int32_t first = 0, last = t.mmin >= 2 ? static_cast<int32_t>(t.mxl) : 0;
    bool linear = t.mmag || t.mmin == 1 || t.mmin == 4 || t.mmin == 5;
    if (!q || t.lcm) {
        const Choice c = choose(t, GSTEX_lod(t, 1.0f));
        first = c.n, last = c.n + (c.two ? 1 : 0), linear = c.linear;
    }
    const uint32_t ws = static_cast<uint32_t>(GSMEM_pagewidth(t.psm)), hs = static_cast<uint32_t>(GSMEM_pageheight(t.psm));
    const uint32_t page = t.psm == GSMEM_PSMT4 ? GSMEM_PAGEBYTES * 2 : GSMEM_PAGEBYTES, div = t.psm == GSMEM_PSMT4 ? 2 : 1;
    // The texels of one axis a range of coordinates wraps to.
    auto range = [linear](int32_t cmin, int32_t cmax, int32_t n, int32_t size, int32_t mask, int32_t fix, int32_t rlo,
                          int32_t rhi, int32_t *a, int32_t *b) {
        const int32_t off = linear ? 8 : 0;
        const int32_t from = ((cmin >> n) - off) >> 4, to = (((cmax >> n) - off) >> 4) + (linear ? 1 : 0);
        if (mask == -1) {
            *a = std::clamp(from, rlo, rhi), *b = std::clamp(to, rlo, rhi);
        } else if (fix == 0 && mask == size - 1 && rhi == size - 1) {
            // REPEAT: the range itself unless it crosses a period.
            const bool one = (from & ~mask) == (to & ~mask);
            *a = one ? from & mask : 0, *b = one ? to & mask : mask;
        } else {
            *a = fix, *b = mask | fix;
        }
    };
    for (int32_t k = first; k <= last; k++) {
        const GSTEXLEVEL &lv = t.level[k];
        int32_t x0, x1, y0, y1;
        range(umin, umax, k, lv.w, lv.umask, lv.ufix, lv.ulo, lv.uhi, &x0, &x1);
        range(vmin, vmax, k, lv.h, lv.vmask, lv.vfix, lv.vlo, lv.vhi, &y0, &y1);
        const uint64_t start = lv.origin + static_cast<uint64_t>(static_cast<uint32_t>(y0) / hs) * lv.rowpages +
                               static_cast<uint64_t>(static_cast<uint32_t>(x0) / ws) * page;
        const uint64_t end = lv.origin + static_cast<uint64_t>(static_cast<uint32_t>(y1) / hs) * lv.rowpages +
                             (static_cast<uint64_t>(static_cast<uint32_t>(x1) / ws) + 1) * page;
        *lo = static_cast<uint32_t>(std::min<uint64_t>(*lo, start / div));
        *hi = static_cast<uint32_t>(std::min<uint64_t>(std::max<uint64_t>(*hi, (end + div - 1) / div), 0xFFFFFFFFu));
    }
}

void GSTEX_reset() { S().refused = ~0ull; }
