#include "platform/gs/pixel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <emmintrin.h>

#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"

namespace {

constexpr int32_t COORDS = 2048;

// Byte offsets of the pixels of a row from the row's first pixel, and of
// each row's first pixel from the buffer's base at block 0, for one mode
// and width.  The frame and depth layouts (32- and 16-bit families) are
// separable: a pixel's address is its row's address plus its column's
// offset, because the page, block and column numbers take their bits from x
// and y apart and add; the base block adds to the block number alone.
struct Columns {
    uint32_t psm = 0xFFFFFFFFu, width = 0;
    uint32_t off[COORDS];
    uint32_t row[COORDS];
    // Every eight columns from a multiple of 8 are four pairs of adjacent
    // words, each pair 16 bytes after the last (the 32-bit layouts).
    bool pairs = false;
    // Every sixteen columns from a multiple of 16 are those eight words
    // in halves: column k in the low half of the word column k + 8 fills
    // the high half of (the 16-bit layouts).
    bool halves = false;
};

// The last two layouts of a buffer kind (a frame drawn in 32 bits and then
// copied into 16, the flip, switches between two every frame).
struct Layouts {
    Columns entry[2];
    uint32_t next = 0;
};

struct State {
    uint64_t refusedFrame = ~0ull, refusedZbuf = ~0ull, refusedTest = ~0ull;
};

State &S() {
    static State s;
    return s;
}

// The layout tables of the frame and depth buffers: each drawing thread
// keeps its own.
struct Tables {
    Layouts frame, depth;
};

Tables &T() {
    static thread_local Tables t;
    return t;
}

// The tables of one mode and width made over the older of the kind's two.
[[gnu::noinline]] const Columns &buildLayout(Layouts &l, uint32_t psm, uint32_t width) {
    Columns &c = l.entry[l.next++ & 1u];
    const uint32_t origin = GSMEM_address(psm, 0, width, 0, 0);
    for (uint32_t x = 0; x < COORDS; x++) c.off[x] = GSMEM_address(psm, 0, width, x, 0) - origin;
    for (uint32_t y = 0; y < COORDS; y++) c.row[y] = GSMEM_address(psm, 0, width, 0, y);
    c.pairs = true;
    for (uint32_t x = 0; x < COORDS && c.pairs; x += 8)
        for (uint32_t k = 0; k < 8; k++) c.pairs = c.pairs && c.off[x + k] == c.off[x] + (k >> 1) * 16 + (k & 1) * 4;
    c.halves = GSMEM_storagebits(psm) == 16;
    for (uint32_t x = 0; x < COORDS && c.halves; x += 16)
        for (uint32_t k = 0; k < 8; k++)
            c.halves = c.halves && c.off[x + k] == c.off[x] + (k >> 1) * 16 + (k & 1) * 4 && c.off[x + k + 8] == c.off[x + k] + 2;
    c.psm = psm;
    c.width = width;
    return c;
}

// The tables of one mode and width; a function takes at most one from each
// kind, so the one it holds stays while it runs.
inline const Columns &layout(Layouts &l, uint32_t psm, uint32_t width) {
    for (const Columns &c : l.entry)
        if (c.psm == psm && c.width == width) return c;
    return buildLayout(l, psm, width);
}

// GSMEM_pageheight of a frame or depth mode as a power of two: 64 rows
// for the 16-bit ones (CT16, CT16S, Z16, Z16S), 32 for the 32- and 24-bit
// ones.  A row's page row is a shift, not a division.
inline uint32_t pageShift(uint32_t psm) { return (psm & 7u) == 2u ? 6u : 5u; }

// GSMEM_address(psm, base, width, 0, y) for a frame or depth layout.
inline uint32_t rowAddress(const Columns &c, uint32_t base, int32_t y) {
    return (base & 0x3FFFu) * GSMEM_BLOCKBYTES + c.row[static_cast<uint32_t>(y) & 0x7FFu];
}

// One message per refused drawing state, however many primitives it draws.
void refuse(int32_t c, const char *what, uint32_t value) {
    const GSREGS *r = GS_regsbeside();
    State &s = S();
    if (s.refusedFrame == r->FRAME[c] && s.refusedZbuf == r->ZBUF[c] && s.refusedTest == r->TEST[c]) return;
    s.refusedFrame = r->FRAME[c];
    s.refusedZbuf = r->ZBUF[c];
    s.refusedTest = r->TEST[c];
    GS_fail("draw refused: %s 0x%X", what, value);
}

uint32_t to16(uint32_t c) {
    return (c >> 3 & 0x1Fu) | (c >> 11 & 0x1Fu) << 5 | (c >> 19 & 0x1Fu) << 10 | (c >> 31 & 1u) << 15;
}

bool sixteen(uint32_t psm) { return psm == GSMEM_PSMCT16 || psm == GSMEM_PSMCT16S; }

bool alphaPasses(uint32_t atst, uint32_t a, uint32_t ref) {
    switch (atst) {
        case 0: return false;
        case 1: return true;
        case 2: return a < ref;
        case 3: return a <= ref;
        case 4: return a == ref;
        case 5: return a >= ref;
        case 6: return a > ref;
        default: return a != ref;
    }
}

bool scanSkipped(const GSPIXCTX &ctx, int32_t y) {
    return ctx.scanmsk >= 2 && static_cast<uint32_t>(y & 1) == (ctx.scanmsk & 1u);
}

// 1 when a channel stays inside 0 to 255 over the whole span (it is
// linear, so its ends decide), so that it needs no clamping per pixel.
bool inRange(int64_t v, int64_t d, int32_t n) {
    const int64_t end = v + d * (n - 1);
    return v >= 0 && end >= 0 && v < (256 << 16) && end < (256 << 16);
}

// The inner loops for 32-bit colour without alpha test: Z none (0),
// GEQUAL (2), GREATER (3) or ALWAYS with a write (1), in a 32-bit depth
// mode; CLAMP 0 when every channel stays in range.
template <bool GOURAUD, int ZTST, bool CLAMP>
void fastSpan(const GSPIXCTX &ctx, const GSSPAN &s) {
    uint8_t *mem = GSMEM_drawbytes();
    const Columns &fl = layout(T().frame, ctx.fpsm, ctx.fbw);
    const uint32_t *fcol = fl.off;
    const uint32_t frow = rowAddress(fl, ctx.fbp, s.y);
    const Columns *zl = ZTST ? &layout(T().depth, ctx.zpsm, ctx.fbw) : nullptr;
    const uint32_t *zcol = ZTST ? zl->off : nullptr;
    const uint32_t zrow = ZTST ? rowAddress(*zl, ctx.zbp, s.y) : 0;
    const uint32_t fmask = ctx.fbmsk | (ctx.fpsm == GSMEM_PSMCT24 ? 0xFF000000u : 0u);
    const uint32_t zkeep = ctx.zmax == 0xFFFFFFFFu ? 0u : 0xFF000000u;
    // In locals: the stores below could otherwise be any of ctx's fields.
    const uint32_t zmax = ctx.zmax;
    const bool zwrite = ctx.zwrite;
    const int64_t dr = s.dr, dg = s.dg, db = s.db, da = s.da, dz = s.dz;
    int64_t r = s.r, g = s.g, b = s.b, a = s.a, z = s.z;
    uint32_t colour = GSPIXEL_channel(r) | GSPIXEL_channel(g) << 8 | GSPIXEL_channel(b) << 16 |
                      GSPIXEL_channel(a) << 24;
    const int32_t xend = s.x1;
    for (int32_t x = s.x0; x <= xend; x++) {
        if (GOURAUD) {
            if (CLAMP)
                colour = GSPIXEL_channel(r) | GSPIXEL_channel(g) << 8 | GSPIXEL_channel(b) << 16 |
                         GSPIXEL_channel(a) << 24;
            else
                colour = static_cast<uint32_t>(r >> 16 | (g >> 16) << 8 | (b >> 16) << 16 | (a >> 16) << 24);
            r += dr, g += dg, b += db, a += da;
        }
        if (ZTST) {
            const uint32_t depth = GSPIXEL_depth(z, zmax);
            z += dz;
            uint8_t *zp = mem + zrow + zcol[x];
            uint32_t old;
            std::memcpy(&old, zp, 4);
            if (ZTST == 2 && depth < (old & zmax)) continue;
            if (ZTST == 3 && depth <= (old & zmax)) continue;
            if (zwrite) {
                const uint32_t word = (old & zkeep) | depth;
                std::memcpy(zp, &word, 4);
            }
        }
        uint8_t *fp = mem + frow + fcol[x];
        if (fmask) {
            uint32_t old;
            std::memcpy(&old, fp, 4);
            const uint32_t word = (old & fmask) | (colour & ~fmask);
            std::memcpy(fp, &word, 4);
        } else {
            std::memcpy(fp, &colour, 4);
        }
    }
}

// A plane of the primitive's interpolated values at pixel (x, y): the
// row's value first, so that a span evaluates it once per row and each
// pixel in the same two operations.
inline double rowValue(const GSVARY &v, int32_t i, int32_t y) { return v.base[i] + v.dy[i] * (16.0 * y - v.oy); }
inline double varying(const GSVARY &v, int32_t i, int32_t x, int32_t y) {
    return rowValue(v, i, y) + v.dx[i] * (16.0 * x - v.ox);
}

// floor() of a value held inside +-2^30 (a 32-bit conversion: the 64-bit
// one and libm's floor are slow on this target); not a number gives 0.
int32_t floorHeld(double c) {
    constexpr double LIMIT = 1073741824.0;  // 2^30
    if (!(c == c)) return 0;
    c = c > LIMIT ? LIMIT : c < -LIMIT ? -LIMIT : c;
    const int32_t t = static_cast<int32_t>(c);
    return t > c ? t - 1 : t;
}

// A texel coordinate in 1/16 texel, held inside a range that any wrap mode
// reduces safely.
int64_t texcoord(double c) { return floorHeld(c); }

// Colour c mixed with the fog colour by the fog value fv (held to 0-255).
inline uint32_t fogged(uint32_t fogcol, int32_t fv, uint32_t c) {
    const uint32_t fog = fv < 0 ? 0u : fv > 255 ? 255u : static_cast<uint32_t>(fv);
    uint32_t out = c & 0xFF000000u;
    for (int32_t ch = 0; ch < 3; ch++) {
        const uint32_t cs = c >> (ch * 8) & 0xFFu, cf = fogcol >> (ch * 8) & 0xFFu;
        out |= ((fog * cs + (255 - fog) * cf) >> 8) << (ch * 8);
    }
    return out;
}

// The textured and fogged colour of pixel (x, y) whose vertex colour is f.
uint32_t shade(const GSPIXCTX &ctx, int32_t x, int32_t y, uint32_t f) {
    uint32_t c = f;
    if (ctx.tme) {
        const GSTEXCTX &t = ctx.tex;
        int64_t u = 0, v = 0;
        float q = 1.0f;
        if (ctx.fst) {
            u = texcoord(varying(ctx.vary, GSVARY_U, x, y));
            v = texcoord(varying(ctx.vary, GSVARY_V, x, y));
        } else {
            const double qq = varying(ctx.vary, GSVARY_Q, x, y);
            q = static_cast<float>(qq);
            // Q = 0 has no texel: the coordinate is 0.
            if (qq != 0.0 && std::isfinite(qq)) {
                u = texcoord(varying(ctx.vary, GSVARY_S, x, y) / qq * t.level[0].w * 16.0);
                v = texcoord(varying(ctx.vary, GSVARY_T, x, y) / qq * t.level[0].h * 16.0);
            }
        }
        c = GSTEX_function(t.tfx, t.tcc, f, GSTEX_sample(t, u, v, q));
    }
    if (ctx.fge) c = fogged(ctx.fogcol, floorHeld(varying(ctx.vary, GSVARY_F, x, y)), c);
    return c;
}

// The stored pixel as R G B A (16-bit modes widened, alpha bit 7 from bit
// 15; CT24 reads alpha 0x80).
inline uint32_t destination(uint32_t fpsm, uint32_t old) {
    if (sixteen(fpsm))
        return (old & 0x1Fu) << 3 | (old >> 5 & 0x1Fu) << 11 | (old >> 10 & 0x1Fu) << 19 | (old & 0x8000u ? 0x80u << 24 : 0u);
    if (fpsm == GSMEM_PSMCT24) return (old & 0xFFFFFFu) | 0x80u << 24;
    return old;
}
inline uint32_t destination(const GSPIXCTX &ctx, uint32_t old) { return destination(ctx.fpsm, old); }

// Blending ((A - B) C / 128 + D per channel), dithering and the colour
// clamp; the alpha stays the source's.
uint32_t blend(const GSPIXCTX &ctx, int32_t x, int32_t y, uint32_t cs, uint32_t cd) {
    const bool on = ctx.abe && !(ctx.pabe && !(cs & 0x80000000u));
    if (!on && !ctx.dither) return cs;
    const int32_t as = static_cast<int32_t>(cs >> 24), ad = static_cast<int32_t>(cd >> 24);
    const int32_t cfac = ctx.blendC == 0 ? as : ctx.blendC == 1 ? ad : static_cast<int32_t>(ctx.fix);
    const int32_t dm = ctx.dither ? ctx.dimx[(y & 3) * 4 + (x & 3)] : 0;
    uint32_t out = cs & 0xFF000000u;
    for (int32_t ch = 0; ch < 3; ch++) {
        const int32_t s = static_cast<int32_t>(cs >> (ch * 8) & 0xFFu), d = static_cast<int32_t>(cd >> (ch * 8) & 0xFFu);
        auto pick = [&](uint32_t sel) { return sel == 0 ? s : sel == 1 ? d : 0; };
        int32_t v = s;
        if (on) v = (((pick(ctx.blendA) - pick(ctx.blendB)) * cfac) >> 7) + pick(ctx.blendD);
        v += dm;
        const uint32_t w = ctx.colclamp ? static_cast<uint32_t>(std::clamp(v, 0, 255)) : static_cast<uint32_t>(v) & 0xFFu;
        out |= w << (ch * 8);
    }
    return out;
}

// ------------------------------------------------------------ shaded spans
//
// Every state the plain loops above do not take.  The span is worked in
// chunks: the vertex colour and depth of each pixel, then the texture
// stage (coordinates per pixel, the texels of the chunk through
// GSTEX_samplerun, the texture function), then fog, then the tests,
// blending and writes pixel by pixel, with memory addressed by the row and
// column offsets of the frame and depth buffers.  Every value is the one
// GSPIXEL_plot computes, by the same expressions in the same order.

constexpr int32_t CHUNK = 64;

// floorHeld(row + d (16 (x0 + i) - ox)) for i < n.  The values are
// monotonic in i (rounding is), so when both ends lie inside the held
// range every value does, and the floor needs no holding.
void planeRow(double row, double d, int32_t x0, double ox, int32_t n, int32_t *out) {
    constexpr double LIMIT = 1073741824.0;  // 2^30, as floorHeld
    const double a = row + d * (16.0 * x0 - ox), b = row + d * (16.0 * (x0 + n - 1) - ox);
    if (!(a > -LIMIT && a < LIMIT && b > -LIMIT && b < LIMIT)) {
        for (int32_t i = 0; i < n; i++) out[i] = floorHeld(row + d * (16.0 * (x0 + i) - ox));
        return;
    }
    // Two pixels a step: the same products, sums and truncations as one
    // at a time (16 x - ox is a whole number, stepped exactly).
    const __m128d r = _mm_set1_pd(row), dd = _mm_set1_pd(d), two = _mm_set1_pd(32.0);
    __m128d tx = _mm_set_pd(16.0 * (x0 + 1) - ox, 16.0 * x0 - ox);
    int32_t i = 0;
    for (; i + 2 <= n; i += 2, tx = _mm_add_pd(tx, two)) {
        const __m128d c = _mm_add_pd(r, _mm_mul_pd(dd, tx));
        const __m128i t = _mm_cvttpd_epi32(c);
        const __m128i above = _mm_castpd_si128(_mm_cmpgt_pd(_mm_cvtepi32_pd(t), c));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + i), _mm_add_epi32(t, _mm_shuffle_epi32(above, 0x08)));
    }
    for (; i < n; i++) {
        const double c = row + d * (16.0 * (x0 + i) - ox);
        const int32_t t = static_cast<int32_t>(c);
        out[i] = t - (t > c);
    }
}

// The texture coordinates of a chunk's pixels.
struct Coords {
    int32_t u[CHUNK], v[CHUNK];
    float q[CHUNK];
    bool vfixed;
};

void coordsChunk(const GSPIXCTX &ctx, int32_t y, int32_t x0, int32_t n, Coords &c) {
    const GSTEXCTX &t = ctx.tex;
    const GSVARY &g = ctx.vary;
    c.vfixed = false;
    if (ctx.fst) {
        const double ru = rowValue(g, GSVARY_U, y), rv = rowValue(g, GSVARY_V, y);
        const double du = g.dx[GSVARY_U], dv = g.dx[GSVARY_V];
        // V constant along the row (a sprite): one value serves.
        c.vfixed = dv == 0.0;
        // A sprite's U does not change down its rows: the last row's
        // values serve while the row value, step, origin and run match.
        static thread_local struct {
            double ru, du, ox;
            int32_t x0, n;
            int32_t u[CHUNK];
        } last = {0.0, 0.0, 0.0, 0, 0, {}};
        if (last.n == n && last.x0 == x0 && std::memcmp(&last.ru, &ru, 8) == 0 && std::memcmp(&last.du, &du, 8) == 0 &&
            std::memcmp(&last.ox, &g.ox, 8) == 0) {
            std::memcpy(c.u, last.u, sizeof(int32_t) * static_cast<size_t>(n));
        } else {
            planeRow(ru, du, x0, g.ox, n, c.u);
            last.ru = ru, last.du = du, last.ox = g.ox, last.x0 = x0, last.n = n;
            std::memcpy(last.u, c.u, sizeof(int32_t) * static_cast<size_t>(n));
        }
        planeRow(rv, dv, x0, g.ox, c.vfixed ? 1 : n, c.v);
        return;
    }
    const double rs = rowValue(g, GSVARY_S, y), rt = rowValue(g, GSVARY_T, y), rq = rowValue(g, GSVARY_Q, y);
    const double ds = g.dx[GSVARY_S], dt = g.dx[GSVARY_T], dq = g.dx[GSVARY_Q];
    const double w = t.level[0].w, h = t.level[0].h;
    for (int32_t i = 0; i < n; i++) {
        const double tx = 16.0 * (x0 + i) - g.ox;
        const double qq = rq + dq * tx;
        c.q[i] = static_cast<float>(qq);
        c.u[i] = c.v[i] = 0;
        if (qq != 0.0 && std::isfinite(qq)) {
            c.u[i] = floorHeld((rs + ds * tx) / qq * w * 16.0);
            c.v[i] = floorHeld((rt + dt * tx) / qq * h * 16.0);
        }
    }
}

// The bytes pixels x0 .. x1 of row y write: the frame's page row (and the
// depth buffer's, when written) between the pages holding x0 and x1.
bool writesMeet(const GSPIXCTX &ctx, int32_t y, int32_t x0, int32_t x1, uint32_t lo, uint32_t hi) {
    const uint32_t uy = static_cast<uint32_t>(y), rowBytes = ctx.fbw * GSMEM_PAGEBYTES;
    auto meets = [&](uint32_t base, uint32_t psm) {
        const uint32_t row = base * GSMEM_BLOCKBYTES + (uy >> pageShift(psm)) * rowBytes;
        const uint32_t start = row + static_cast<uint32_t>(x0 >> 6) * GSMEM_PAGEBYTES;
        const uint32_t end = row + static_cast<uint32_t>((x1 >> 6) + 1) * GSMEM_PAGEBYTES;
        return start < hi && lo < end;
    };
    return meets(ctx.fbp, ctx.fpsm) || (ctx.zwrite && meets(ctx.zbp, ctx.zpsm));
}

// GSTEX_function over n pixels, four at a time in 16-bit lanes: the
// product of two channels fits 16 bits, and packing with unsigned
// saturation is the clamp to 255.
void textureFunctionRun(uint32_t tfx, uint32_t tcc, uint32_t *col, const uint32_t *texels, int32_t n) {
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i f = _mm_loadu_si128(reinterpret_cast<const __m128i *>(col + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i *>(texels + i));
        __m128i rgb = t;
        if (tfx != 1) {
            const __m128i flo = _mm_unpacklo_epi8(f, zero), fhi = _mm_unpackhi_epi8(f, zero);
            __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(flo, _mm_unpacklo_epi8(t, zero)), 7);
            __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(fhi, _mm_unpackhi_epi8(t, zero)), 7);
            if (tfx >= 2) {
                // + Af: each pixel's alpha lane copied to its four lanes.
                lo = _mm_add_epi16(lo, _mm_shufflehi_epi16(_mm_shufflelo_epi16(flo, 0xFF), 0xFF));
                hi = _mm_add_epi16(hi, _mm_shufflehi_epi16(_mm_shufflelo_epi16(fhi, 0xFF), 0xFF));
            }
            rgb = _mm_packus_epi16(lo, hi);
        }
        // The alpha: Af without TCC; with it Af At >> 7 (MODULATE, already
        // in rgb's alpha lanes), At + Af (HIGHLIGHT), or At.
        const __m128i a = !tcc ? f : tfx == 0 ? rgb : tfx == 2 ? _mm_adds_epu8(t, f) : t;
        const __m128i out = _mm_or_si128(_mm_andnot_si128(alpha, rgb), _mm_and_si128(alpha, a));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(col + i), out);
    }
    for (; i < n; i++) col[i] = GSTEX_function(tfx, tcc, col[i], texels[i]);
}

// The texture stage of a chunk: 0 when its texels may lie in what the
// chunk writes (the chunk then goes pixel by pixel, so that each texel
// sees the pixels written before it).
// The texture columns of a sprite's chunks, each worked out on the first
// row that needs it, with the U values it was worked out for.
struct SpriteColumns {
    static constexpr int32_t MOST = 2048 / CHUNK;
    GSTEXCOLUMNS chunk[MOST];
    int32_t u[MOST][CHUNK];
    bool made[MOST] = {};
};

// The chunk's texels through the sprite's columns when they serve (U as
// they were made for, V fixed), else 0.
bool spriteTexels(const GSPIXCTX &ctx, SpriteColumns *sprite, int32_t k, const Coords &c, int32_t n, uint32_t *texels) {
    if (!sprite || !c.vfixed || k >= SpriteColumns::MOST) return false;
    GSTEXCOLUMNS &cols = sprite->chunk[k];
    if (!sprite->made[k]) {
        GSTEX_columns(ctx.tex, c.u, n, &cols);
        std::memcpy(sprite->u[k], c.u, sizeof(int32_t) * static_cast<size_t>(n));
        sprite->made[k] = true;
    }
    if (!cols.ok || cols.count != n || std::memcmp(sprite->u[k], c.u, sizeof(int32_t) * static_cast<size_t>(n)) != 0)
        return false;
    GSTEX_rowtexels(ctx.tex, cols, c.v[0], texels);
    return true;
}

// n words of value v, four at a time.
inline void fillWords(uint32_t *out, int32_t n, uint32_t v) {
    const __m128i w = _mm_set1_epi32(static_cast<int32_t>(v));
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), w);
    for (; i < n; i++) out[i] = v;
}

void textured(const GSTEXCTX &t, bool flat, uint32_t *col, const uint32_t *texels, int32_t n);

bool textureChunk(const GSPIXCTX &ctx, int32_t y, int32_t x0, int32_t n, bool mayMeet, bool flat, uint32_t *col,
                  SpriteColumns *sprite, int32_t k) {
    const GSTEXCTX &t = ctx.tex;
    Coords c;
    coordsChunk(ctx, y, x0, n, c);
    const float *q = ctx.fst ? nullptr : c.q;
    if (mayMeet) {
        uint32_t lo, hi;
        GSTEX_reach(t, c.u, c.v, c.vfixed, q, n, &lo, &hi);
        if (writesMeet(ctx, y, x0, x0 + n - 1, lo, hi)) return false;
    }
    uint32_t texels[CHUNK];
    if (!(ctx.fst && spriteTexels(ctx, sprite, k, c, n, texels))) GSTEX_samplerun(t, c.u, c.v, c.vfixed, q, n, texels);
    textured(t, flat, col, texels, n);
    return true;
}

// The texture function over the vertex colours col and the texels of n
// pixels, into col (flat: every col[i] the same).
void textured(const GSTEXCTX &t, bool flat, uint32_t *col, const uint32_t *texels, int32_t n) {
    if (flat && t.tfx == 0 && (col[0] & 0xFFFFFFu) == 0x808080u && (!t.tcc || col[0] >> 24 == 0x80)) {
        // Modulation by 128 (x 1.0): the texel itself, with the vertex
        // alpha when TCC is 0.
        const uint32_t alpha = col[0] & 0xFF000000u, keep = t.tcc ? 0xFFFFFFFFu : 0xFFFFFFu;
        const __m128i k = _mm_set1_epi32(static_cast<int32_t>(keep)), a = _mm_set1_epi32(static_cast<int32_t>(alpha & ~keep));
        int32_t i = 0;
        for (; i + 4 <= n; i += 4) {
            const __m128i texel = _mm_loadu_si128(reinterpret_cast<const __m128i *>(texels + i));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(col + i), _mm_or_si128(_mm_and_si128(texel, k), a));
        }
        for (; i < n; i++) col[i] = (texels[i] & keep) | (alpha & ~keep);
        return;
    }
    textureFunctionRun(t.tfx, t.tcc, col, texels, n);
}

void fogChunk(const GSPIXCTX &ctx, int32_t y, int32_t x0, int32_t n, uint32_t *col) {
    const GSVARY &g = ctx.vary;
    int32_t f[CHUNK];
    planeRow(rowValue(g, GSVARY_F, y), g.dx[GSVARY_F], x0, g.ox, n, f);
    for (int32_t i = 0; i < n; i++) col[i] = fogged(ctx.fogcol, f[i], col[i]);
}

inline uint32_t load16(const uint8_t *p) { return static_cast<uint32_t>(p[0] | p[1] << 8); }
inline void store16(uint8_t *p, uint32_t v) { p[0] = static_cast<uint8_t>(v), p[1] = static_cast<uint8_t>(v >> 8); }
inline uint32_t load32(const uint8_t *p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void store32(uint8_t *p, uint32_t v) { std::memcpy(p, &v, 4); }

// 32-bit pixels x0 .. x0 + n - 1 of the row at row (its first byte) in
// layout l: words v[i] OR set, keeping the stored bits in keep.  Where
// the layout's columns come in pairs, eight pixels from a multiple of 8
// go as four 8-byte stores; the bytes are the ones word by word writes.
void storeWords(uint8_t *row, const Columns &l, int32_t x0, int32_t n, const uint32_t *v, uint32_t set, uint32_t keep) {
    const uint32_t *off = l.off;
    const __m128i k = _mm_set1_epi32(static_cast<int32_t>(keep)), o = _mm_set1_epi32(static_cast<int32_t>(set));
    int32_t i = 0;
    while (i < n) {
        if (l.pairs && ((x0 + i) & 7) == 0 && i + 8 <= n) {
            uint8_t *p = row + off[x0 + i];
            auto pair = [&](int32_t q) { return _mm_or_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(v + i + q * 2)), o); };
            auto put = [&](int32_t q, __m128i w) { _mm_storel_epi64(reinterpret_cast<__m128i *>(p + q * 16), w); };
            if (keep) {
                auto kept = [&](int32_t q) {
                    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + q * 16));
                    return _mm_or_si128(_mm_and_si128(old, k), _mm_andnot_si128(k, pair(q)));
                };
                put(0, kept(0)), put(1, kept(1)), put(2, kept(2)), put(3, kept(3));
            } else {
                put(0, pair(0)), put(1, pair(1)), put(2, pair(2)), put(3, pair(3));
            }
            i += 8;
            continue;
        }
        uint8_t *p = row + off[x0 + i];
        const uint32_t w = v[i] | set;
        store32(p, keep ? (load32(p) & keep) | (w & ~keep) : w);
        i++;
    }
}

// The stored 32-bit words of pixels x0 .. x0 + n - 1 of the row at row in
// layout l, into out (eight at a time where the columns come in pairs).
void loadWords(const uint8_t *row, const Columns &l, int32_t x0, int32_t n, uint32_t *out) {
    const uint32_t *off = l.off;
    int32_t i = 0;
    while (i < n) {
        if (l.pairs && ((x0 + i) & 7) == 0 && i + 8 <= n) {
            const uint8_t *p = row + off[x0 + i];
            auto get = [&](int32_t q) { return _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + q * 16)); };
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_unpacklo_epi64(get(0), get(1)));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 4), _mm_unpacklo_epi64(get(2), get(3)));
            i += 8;
            continue;
        }
        out[i] = load32(row + off[x0 + i]);
        i++;
    }
}

// blend() for the span path: the selectors turned into masks once, so that
// each channel is picked without branches.
struct Blender {
    uint32_t aS, aD, bS, bD, dS, dD;  // all ones where A, B or D select Cs or Cd
    int32_t cSel;                     // 0 As, 1 Ad, 2 FIX
    int32_t fix;
    bool abe, pabe, clamp;
    int32_t dm[4];  // the row's dither values by x & 3
    explicit Blender(const GSPIXCTX &ctx, int32_t y) {
        auto mask = [](bool on) { return on ? ~0u : 0u; };
        aS = mask(ctx.blendA == 0), aD = mask(ctx.blendA == 1);
        bS = mask(ctx.blendB == 0), bD = mask(ctx.blendB == 1);
        dS = mask(ctx.blendD == 0), dD = mask(ctx.blendD == 1);
        cSel = ctx.blendC > 2 ? 2 : static_cast<int32_t>(ctx.blendC);
        fix = static_cast<int32_t>(ctx.fix);
        abe = ctx.abe, pabe = ctx.pabe, clamp = ctx.colclamp;
        for (int32_t i = 0; i < 4; i++) dm[i] = ctx.dither ? ctx.dimx[(y & 3) * 4 + i] : 0;
    }
    [[gnu::always_inline]] uint32_t operator()(int32_t x, uint32_t cs, uint32_t cd) const {
        const bool on = abe && !(pabe && !(cs & 0x80000000u));
        const int32_t d = dm[x & 3];
        if (!on && !d) return cs;
        const int32_t as = static_cast<int32_t>(cs >> 24), ad = static_cast<int32_t>(cd >> 24);
        const int32_t cfac = cSel == 0 ? as : cSel == 1 ? ad : fix;
        auto channel = [&](int32_t shift) {
            const uint32_t s = cs >> shift & 0xFFu, t = cd >> shift & 0xFFu;
            int32_t v = static_cast<int32_t>(s);
            if (on) {
                const int32_t a = static_cast<int32_t>((s & aS) | (t & aD)), b = static_cast<int32_t>((s & bS) | (t & bD));
                v = (((a - b) * cfac) >> 7) + static_cast<int32_t>((s & dS) | (t & dD));
            }
            v += d;
            const uint32_t w = clamp ? static_cast<uint32_t>(v < 0 ? 0 : v > 255 ? 255 : v) : static_cast<uint32_t>(v) & 0xFFu;
            return w << shift;
        };
        return (cs & 0xFF000000u) | channel(0) | channel(8) | channel(16);
    }
};

void pageRows(uint32_t base, uint32_t psm, uint32_t width, int32_t y0, int32_t y1, uint32_t *lo, uint32_t *hi);

// The blender over n pixels x0 .. x0 + n - 1 (source colours cs, stored
// colours widened to R G B A in cd), four at a time in 16-bit lanes: the
// same selections, products (held in 32 bits), shifts, dither, clamp or
// wrap as the blender's operator(); the alpha stays the source's.
template <int32_t CSEL, bool CLAMP>
void blendLanes(const Blender &b, int32_t x0, int32_t n, const uint32_t *cs, const uint32_t *cd, uint32_t *out) {
    const __m128i zero = _mm_setzero_si128(), bytes = _mm_set1_epi16(0xFF);
    const __m128i aS = _mm_set1_epi32(static_cast<int32_t>(b.aS)), aD = _mm_set1_epi32(static_cast<int32_t>(b.aD));
    const __m128i bS = _mm_set1_epi32(static_cast<int32_t>(b.bS)), bD = _mm_set1_epi32(static_cast<int32_t>(b.bD));
    const __m128i dS = _mm_set1_epi32(static_cast<int32_t>(b.dS)), dD = _mm_set1_epi32(static_cast<int32_t>(b.dD));
    const __m128i fix = _mm_set1_epi16(static_cast<int16_t>(b.fix));
    const __m128i alpha = _mm_set1_epi32(static_cast<int32_t>(0xFF000000u));
    // Four pixels a step from x0, so each lane's x & 3 is the same at
    // every step: the dither of the four lanes is made once.
    auto dither = [&](int32_t k) { return static_cast<int16_t>(b.dm[(x0 + k) & 3]); };
    const int16_t d0 = dither(0), d1 = dither(1), d2 = dither(2), d3 = dither(3);
    const __m128i dlo = _mm_set_epi16(0, d1, d1, d1, 0, d0, d0, d0), dhi = _mm_set_epi16(0, d3, d3, d3, 0, d2, d2, d2);
    // Per pixel: blending on (ABE, and PABE leaves it on); a mask the same
    // for every pixel unless PABE reads each one's alpha.
    const bool perPixel = b.abe && b.pabe;
    const __m128i always = b.abe ? _mm_cmpeq_epi32(zero, zero) : zero;
    // The stores below go through uint32_t pointers, which could be the
    // blender's own fields: every value they read is in a local above.
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cs + i));
        const __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cd + i));
        const __m128i on = perPixel ? _mm_srai_epi32(s, 31) : always;
        const __m128i A = _mm_or_si128(_mm_and_si128(s, aS), _mm_and_si128(t, aD));
        const __m128i B = _mm_or_si128(_mm_and_si128(s, bS), _mm_and_si128(t, bD));
        const __m128i D = _mm_or_si128(_mm_and_si128(s, dS), _mm_and_si128(t, dD));
        auto half = [&](auto unpack, const __m128i &d, const __m128i &onHalf) {
            const __m128i s16 = unpack(s, zero), t16 = unpack(t, zero);
            const __m128i a16 = unpack(A, zero), b16 = unpack(B, zero), d16 = unpack(D, zero);
            // C: each pixel's As, Ad or FIX in all four of its lanes.
            const __m128i c16 = CSEL == 0   ? _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF)
                                : CSEL == 1 ? _mm_shufflehi_epi16(_mm_shufflelo_epi16(t16, 0xFF), 0xFF)
                                            : fix;
            const __m128i diff = _mm_sub_epi16(a16, b16);
            const __m128i lo = _mm_mullo_epi16(diff, c16), hi = _mm_mulhi_epi16(diff, c16);
            const __m128i p0 = _mm_srai_epi32(_mm_unpacklo_epi16(lo, hi), 7), p1 = _mm_srai_epi32(_mm_unpackhi_epi16(lo, hi), 7);
            const __m128i blended = _mm_add_epi16(_mm_packs_epi32(p0, p1), d16);
            __m128i v = _mm_or_si128(_mm_and_si128(onHalf, blended), _mm_andnot_si128(onHalf, s16));
            v = _mm_add_epi16(v, d);
            if (!CLAMP) v = _mm_and_si128(v, bytes);
            return v;
        };
        // Each pixel's mask widened to its four 16-bit lanes.
        const __m128i on01 = _mm_unpacklo_epi32(on, on), on23 = _mm_unpackhi_epi32(on, on);
        const __m128i v01 = half([](__m128i a, __m128i z) { return _mm_unpacklo_epi8(a, z); }, dlo, on01);
        const __m128i v23 = half([](__m128i a, __m128i z) { return _mm_unpackhi_epi8(a, z); }, dhi, on23);
        const __m128i rgb = _mm_packus_epi16(v01, v23);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), _mm_or_si128(_mm_andnot_si128(alpha, rgb), _mm_and_si128(alpha, s)));
    }
    for (; i < n; i++) out[i] = b(x0 + i, cs[i], cd[i]);
}

void blendRun(const Blender &b, int32_t x0, int32_t n, const uint32_t *cs, const uint32_t *cd, uint32_t *out) {
    switch (b.cSel * 2 + b.clamp) {
        case 0: return blendLanes<0, false>(b, x0, n, cs, cd, out);
        case 1: return blendLanes<0, true>(b, x0, n, cs, cd, out);
        case 2: return blendLanes<1, false>(b, x0, n, cs, cd, out);
        case 3: return blendLanes<1, true>(b, x0, n, cs, cd, out);
        case 4: return blendLanes<2, false>(b, x0, n, cs, cd, out);
        default: return blendLanes<2, true>(b, x0, n, cs, cd, out);
    }
}

// The blended colours of pixels x0 .. x0 + n - 1 of the row at row (the
// frame row's first byte) over the pixels stored there now.
template <bool S16>
void blendStored(const GSPIXCTX &ctx, const Blender &b, const uint8_t *row, const Columns &fl, int32_t x0,
                 int32_t n, const uint32_t *col, uint32_t *blended) {
    uint32_t cd[CHUNK];
    if (S16) {
        for (int32_t i = 0; i < n; i++) cd[i] = destination(ctx, load16(row + fl.off[x0 + i]));
    } else {
        loadWords(row, fl, x0, n, cd);
        if (ctx.fpsm == GSMEM_PSMCT24)
            for (int32_t i = 0; i < n; i++) cd[i] = destination(GSMEM_PSMCT24, cd[i] & 0xFFFFFFu);
    }
    blendRun(b, x0, n, col, cd, blended);
}

// The tests, blending and writes of pixels x0 .. x0 + n - 1 of row y with
// colours col and depths zs; S16 a 16-bit frame, BLENDS when blending or
// dithering can change the colour.
template <bool S16, bool BLENDS>
void writeChunk(const GSPIXCTX &ctx, int32_t y, int32_t x0, int32_t n, const uint32_t *col, const uint32_t *zs) {
    uint8_t *mem = GSMEM_drawbytes();
    const Columns &fl = layout(T().frame, ctx.fpsm, ctx.fbw);
    const uint32_t *fcol = fl.off;
    const uint32_t frow = rowAddress(fl, ctx.fbp, y);
    const bool zread = ctx.ztest >= 2, zany = zread || ctx.zwrite;
    const Columns *zl = zany ? &layout(T().depth, ctx.zpsm, ctx.fbw) : nullptr;
    const uint32_t *zcol = zany ? zl->off : nullptr;
    const uint32_t zrow = zany ? rowAddress(*zl, ctx.zbp, y) : 0;
    const bool z16 = sixteen(ctx.zpsm & 0xFu), z24 = ctx.zpsm == GSMEM_PSMZ24, ct24 = ctx.fpsm == GSMEM_PSMCT24;
    const uint32_t alphaBit = S16 ? 0x8000u : 0xFF000000u;
    // The stored pixel matters to blending, the destination alpha test, a
    // frame mask and RGB_ONLY (CT24 keeps its top byte on the write below).
    const bool readsFrame = BLENDS || ctx.date || ctx.fbmsk || (ctx.ate && ctx.afail == 3);
    const Blender blender(ctx, y);
    // The blended colours of the whole chunk up front, from the stored
    // pixels as they are, unless a depth write can change a stored pixel
    // further along (a depth buffer in the frame's page row).
    uint32_t blended[CHUNK];
    bool ahead = false;
    if (BLENDS) {
        uint32_t flo, fhi, zlo = 0, zhi = 0;
        pageRows(ctx.fbp, ctx.fpsm, ctx.fbw, y, y, &flo, &fhi);
        if (ctx.zwrite) pageRows(ctx.zbp, ctx.zpsm, ctx.fbw, y, y, &zlo, &zhi);
        ahead = !(flo < zhi && zlo < fhi);
        if (ahead) blendStored<S16>(ctx, blender, mem + frow, fl, x0, n, col, blended);
    }
    // The state in locals: the writes below go through byte pointers, which
    // could otherwise be any of ctx's fields, read again at every pixel.
    const bool ate = ctx.ate, zwrite = ctx.zwrite, date = ctx.date, fba = ctx.fba, gequal = ctx.ztest == 2;
    const uint32_t atst = ctx.atst, aref = ctx.aref, afail = ctx.afail, datm = ctx.datm, fbmsk = ctx.fbmsk, fpsm = ctx.fpsm;
    if (!S16 && !BLENDS && zread && !z16 && !ct24 && !ate && !date && !fbmsk) {
        // A 32-bit frame with nothing but the depth test between a pixel
        // and its writes: the loop below without the stages that pass
        // every pixel as it is.
        const uint32_t set = fba ? 0x80000000u : 0u, zbits = z24 ? 0xFFFFFFu : 0xFFFFFFFFu;
        for (int32_t i = 0; i < n; i++) {
            const int32_t x = x0 + i;
            uint8_t *zp = mem + zrow + zcol[x];
            const uint32_t z = zs[i], old = load32(zp) & zbits;
            if (gequal ? z < old : z <= old) continue;
            if (zwrite) store32(zp, z24 ? (load32(zp) & 0xFF000000u) | (z & 0xFFFFFFu) : z);
            store32(mem + frow + fcol[x], col[i] | set);
        }
        return;
    }
    for (int32_t i = 0; i < n; i++) {
        const int32_t x = x0 + i;
        uint32_t rgba = col[i];
        bool frame = true, depth = zwrite, rgbOnly = false;
        if (ate && !alphaPasses(atst, rgba >> 24, aref)) {
            if (afail == 0) continue;
            if (afail == 2) frame = false;
            else depth = false, rgbOnly = afail == 3;
        }
        uint8_t *fp = mem + frow + fcol[x];
        const uint32_t stored = !readsFrame ? 0u : S16 ? load16(fp) : ct24 ? load32(fp) & 0xFFFFFFu : load32(fp);
        if (date && (stored >> (S16 ? 15 : 31) & 1u) != datm) continue;
        if (zany) {
            uint8_t *zp = mem + zrow + zcol[x];
            const uint32_t z = zs[i];
            if (zread) {
                const uint32_t old = z16 ? load16(zp) : z24 ? load32(zp) & 0xFFFFFFu : load32(zp);
                if (gequal ? z < old : z <= old) continue;
            }
            if (depth) {
                if (z16) store16(zp, z);
                else store32(zp, z24 ? (load32(zp) & 0xFF000000u) | (z & 0xFFFFFFu) : z);
            }
        }
        if (!frame) continue;
        if (BLENDS) rgba = ahead ? blended[i] : blender(x, rgba, destination(fpsm, stored));
        if (fba) rgba |= 0x80000000u;
        const uint32_t mask = fbmsk | (rgbOnly ? alphaBit : 0u);
        const uint32_t value = (stored & mask) | ((S16 ? to16(rgba) : rgba) & ~mask);
        if (S16) store16(fp, value);
        else store32(fp, ct24 ? (load32(fp) & 0xFF000000u) | (value & 0xFFFFFFu) : value);
    }
}

// The depth writes of pixels x0 .. x0 + n - 1 of row y when nothing reads
// the depth buffer (no depth test, no alpha test to withhold a write).
void depthChunk(const GSPIXCTX &ctx, int32_t y, int32_t x0, int32_t n, const uint32_t *zs) {
    uint8_t *mem = GSMEM_drawbytes();
    const Columns &zl = layout(T().depth, ctx.zpsm, ctx.fbw);
    const uint32_t *zcol = zl.off;
    uint8_t *row = mem + rowAddress(zl, ctx.zbp, y);
    if (sixteen(ctx.zpsm & 0xFu)) {
        for (int32_t i = 0; i < n; i++) store16(row + zcol[x0 + i], zs[i]);
    } else {
        // Z24 keeps each word's top byte.
        storeWords(row, zl, x0, n, zs, 0u, ctx.zpsm == GSMEM_PSMZ24 ? 0xFF000000u : 0u);
    }
}

// writeChunk for the common case of no alpha test (or ALWAYS), no
// destination alpha test and no depth test: the frame writes alone (the
// caller writes the depths apart when their page rows are the frame's
// neither), through the frame mask.
template <bool S16, bool BLENDS>
void simpleChunk(const GSPIXCTX &ctx, int32_t y, int32_t x0, int32_t n, const uint32_t *col) {
    uint8_t *mem = GSMEM_drawbytes();
    const Columns &fl = layout(T().frame, ctx.fpsm, ctx.fbw);
    const uint32_t *fcol = fl.off;
    const uint32_t frow = rowAddress(fl, ctx.fbp, y);
    const bool ct24 = ctx.fpsm == GSMEM_PSMCT24;
    const uint32_t fba = ctx.fba ? 0x80000000u : 0u;
    // The bits the write keeps: the frame mask, and CT24's top byte.
    const uint32_t keep = ctx.fbmsk | (ct24 ? 0xFF000000u : 0u);
    if (S16 && (!BLENDS || !ctx.abe)) {
        // Four pixels at a time: the dither (blending off, so blend() adds
        // the row's DIMX value to R, G and B and clamps or wraps each),
        // FBA and to16; then the stores.
        alignas(16) uint32_t packed[CHUNK + 3];
        const __m128i f = _mm_set1_epi32(static_cast<int32_t>(fba)), zero = _mm_setzero_si128();
        const __m128i r5 = _mm_set1_epi32(0x1F), g5 = _mm_set1_epi32(0x3E0), b5 = _mm_set1_epi32(0x7C00), a1 = _mm_set1_epi32(0x8000);
        int16_t d[4] = {0, 0, 0, 0};
        if (BLENDS)
            for (int32_t j = 0; j < 4; j++) d[j] = ctx.dimx[(y & 3) * 4 + ((x0 + j) & 3)];
        const __m128i dlo = _mm_set_epi16(0, d[1], d[1], d[1], 0, d[0], d[0], d[0]);
        const __m128i dhi = _mm_set_epi16(0, d[3], d[3], d[3], 0, d[2], d[2], d[2]);
        const __m128i bytes = _mm_set1_epi16(0xFF);
        const bool wraps = !ctx.colclamp;
        for (int32_t i = 0; i < n; i += 4) {
            __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(col + i));
            if (BLENDS) {
                __m128i lo = _mm_add_epi16(_mm_unpacklo_epi8(c, zero), dlo), hi = _mm_add_epi16(_mm_unpackhi_epi8(c, zero), dhi);
                if (wraps) lo = _mm_and_si128(lo, bytes), hi = _mm_and_si128(hi, bytes);
                c = _mm_packus_epi16(lo, hi);
            }
            c = _mm_or_si128(c, f);
            const __m128i v = _mm_or_si128(_mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, 3), r5), _mm_and_si128(_mm_srli_epi32(c, 6), g5)),
                                           _mm_or_si128(_mm_and_si128(_mm_srli_epi32(c, 9), b5), _mm_and_si128(_mm_srli_epi32(c, 16), a1)));
            _mm_store_si128(reinterpret_cast<__m128i *>(packed + i), v);
        }
        if (keep) {
            for (int32_t i = 0; i < n; i++) {
                uint8_t *fp = mem + frow + fcol[x0 + i];
                store16(fp, (load16(fp) & keep) | (packed[i] & ~keep));
            }
            return;
        }
        int32_t i = 0;
        if (fl.halves) {
            // Up to the first column a multiple of 16, then sixteen pixels
            // as eight words, four 8-byte stores.
            for (const int32_t lead = std::min(n, (16 - (x0 & 15)) & 15); i < lead; i++)
                store16(mem + frow + fcol[x0 + i], packed[i]);
            for (; i + 16 <= n; i += 16) {
                uint8_t *p = mem + frow + fcol[x0 + i];
                auto words = [&](int32_t k) {
                    const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(packed + i + k));
                    const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i *>(packed + i + k + 8));
                    return _mm_or_si128(lo, _mm_slli_epi32(hi, 16));
                };
                const __m128i w0 = words(0), w1 = words(4);
                _mm_storel_epi64(reinterpret_cast<__m128i *>(p), w0);
                _mm_storel_epi64(reinterpret_cast<__m128i *>(p + 16), _mm_unpackhi_epi64(w0, w0));
                _mm_storel_epi64(reinterpret_cast<__m128i *>(p + 32), w1);
                _mm_storel_epi64(reinterpret_cast<__m128i *>(p + 48), _mm_unpackhi_epi64(w1, w1));
            }
        }
        for (; i < n; i++) store16(mem + frow + fcol[x0 + i], packed[i]);
        return;
    }
    const Blender blender(ctx, y);
    uint32_t blended[CHUNK];
    if (BLENDS) {
        // No depth buffer: the stored pixels can be read up front.
        blendStored<S16>(ctx, blender, mem + frow, fl, x0, n, col, blended);
    }
    if (!S16) return storeWords(mem + frow, fl, x0, n, BLENDS ? blended : col, fba, keep);
    for (int32_t i = 0; i < n; i++) {
        const int32_t x = x0 + i;
        uint8_t *fp = mem + frow + fcol[x];
        uint32_t rgba = BLENDS ? blended[i] : col[i];
        rgba |= fba;
        const uint32_t v = to16(rgba);
        store16(fp, keep ? (load16(fp) & keep) | (v & ~keep) : v);
    }
}

// ------------------------------------------------------------ flat fills
//
// A flat sprite in a state where every pixel of a buffer takes the same
// bits: word = (old AND keep) OR (pattern AND NOT keep), keep the bits the
// frame mask (and the top byte of the 24-bit modes) protects; 16-bit modes
// repeat their value in both halves of the word.  A block's pixels fill
// its 256 bytes, so the blocks wholly inside the rectangle are filled as
// words and its edges pixel by pixel.

struct Fill {
    uint32_t psm, base, width;
    Layouts *layouts;
    uint32_t value, keep;  // one pixel's bits (16 of them in the 16-bit modes)
};

void fillBlock(uint8_t *p, uint32_t value, uint32_t keep, bool s16) {
    const uint32_t pattern = s16 ? value | value << 16 : value, mask = s16 ? keep | keep << 16 : keep;
    const __m128i v = _mm_set1_epi32(static_cast<int32_t>(pattern & ~mask));
    const __m128i k = _mm_set1_epi32(static_cast<int32_t>(mask));
    for (uint32_t i = 0; i < GSMEM_BLOCKBYTES; i += 16) {
        __m128i *q = reinterpret_cast<__m128i *>(p + i);
        _mm_store_si128(q, mask ? _mm_or_si128(_mm_and_si128(_mm_load_si128(q), k), v) : v);
    }
}

void fillPixels(const Fill &f, const Columns &l, bool s16, int32_t y, int32_t x0, int32_t x1) {
    const uint32_t *cols = l.off;
    uint8_t *mem = GSMEM_drawbytes() + rowAddress(l, f.base, y);
    for (int32_t x = x0; x <= x1; x++) {
        uint8_t *p = mem + cols[x];
        if (s16) store16(p, (load16(p) & f.keep) | (f.value & ~f.keep));
        else store32(p, (load32(p) & f.keep) | (f.value & ~f.keep));
    }
}

void fillRect(const Fill &f, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const bool s16 = GSMEM_storagebits(f.psm) == 16;
    const Columns &cols = layout(*f.layouts, f.psm, f.width);
    const int32_t bw = GSMEM_blockwidth(f.psm), bh = GSMEM_blockheight(f.psm);
    // The blocks wholly inside: [bx0, bx1) x [by0, by1).
    const int32_t bx0 = (x0 + bw - 1) / bw * bw, bx1 = (x1 + 1) / bw * bw;
    const int32_t by0 = (y0 + bh - 1) / bh * bh, by1 = (y1 + 1) / bh * bh;
    const bool blocks = bx0 < bx1 && by0 < by1;
    if (blocks)
        for (int32_t by = by0; by < by1; by += bh)
            for (int32_t bx = bx0; bx < bx1; bx += bw)
                fillBlock(GSMEM_drawbytes() + rowAddress(cols, f.base, by) + cols.off[bx], f.value, f.keep, s16);
    for (int32_t y = y0; y <= y1; y++) {
        if (!blocks || y < by0 || y >= by1) {
            fillPixels(f, cols, s16, y, x0, x1);
            continue;
        }
        if (x0 < bx0) fillPixels(f, cols, s16, y, x0, bx0 - 1);
        if (bx1 <= x1) fillPixels(f, cols, s16, y, bx1, x1);
    }
}

// The bytes of the page rows that rows y0 to y1 of a buffer lie in.
void pageRows(uint32_t base, uint32_t psm, uint32_t width, int32_t y0, int32_t y1, uint32_t *lo, uint32_t *hi) {
    const uint32_t rowBytes = width * GSMEM_PAGEBYTES, ph = pageShift(psm);
    *lo = base * GSMEM_BLOCKBYTES + (static_cast<uint32_t>(y0) >> ph) * rowBytes;
    *hi = base * GSMEM_BLOCKBYTES + ((static_cast<uint32_t>(y1) >> ph) + 1) * rowBytes;
}

void shadedSpan(const GSPIXCTX &ctx, const GSSPAN &s, SpriteColumns *sprite = nullptr) {
    const bool s16 = sixteen(ctx.fpsm);
    // Whether the texture's whole reach meets the rows written at all.
    const bool mayMeet = ctx.tme && writesMeet(ctx, s.y, s.x0, s.x1, ctx.tex.lo, ctx.tex.hi);
    const bool gouraud = s.dr || s.dg || s.db || s.da;
    const bool blends = ctx.abe || ctx.dither;  // else blend() returns its source
    // No test withholds a pixel's writes: the frame goes by simpleChunk,
    // the depths (when written) apart, unless the two share a page row.
    bool simple = (!ctx.ate || ctx.atst == 1) && !ctx.date && ctx.ztest < 2;
    if (simple && ctx.zwrite) {
        uint32_t flo, fhi, zlo, zhi;
        pageRows(ctx.fbp, ctx.fpsm, ctx.fbw, s.y, s.y, &flo, &fhi);
        pageRows(ctx.zbp, ctx.zpsm, ctx.fbw, s.y, s.y, &zlo, &zhi);
        simple = !(flo < zhi && zlo < fhi);
    }
    const uint32_t flat = GSPIXEL_channel(s.r) | GSPIXEL_channel(s.g) << 8 | GSPIXEL_channel(s.b) << 16 |
                          GSPIXEL_channel(s.a) << 24;
    for (int32_t x0 = s.x0; x0 <= s.x1; x0 += CHUNK) {
        const int32_t n = std::min(CHUNK, s.x1 - x0 + 1);
        const int64_t k = x0 - s.x0;
        uint32_t col[CHUNK], zs[CHUNK];
        if (gouraud) {
            int64_t r = s.r + s.dr * k, g = s.g + s.dg * k, b = s.b + s.db * k, a = s.a + s.da * k;
            for (int32_t i = 0; i < n; i++) {
                col[i] = GSPIXEL_channel(r) | GSPIXEL_channel(g) << 8 | GSPIXEL_channel(b) << 16 | GSPIXEL_channel(a) << 24;
                r += s.dr, g += s.dg, b += s.db, a += s.da;
            }
        } else {
            fillWords(col, n, flat);
        }
        // The depths, for the writes that test or store them.
        auto depths = [&] {
            if (s.dz) {
                int64_t z = s.z + s.dz * k;
                for (int32_t i = 0; i < n; i++) zs[i] = GSPIXEL_depth(z, ctx.zmax), z += s.dz;
            } else {
                fillWords(zs, n, GSPIXEL_depth(s.z, ctx.zmax));
            }
        };
        if (ctx.tme && !textureChunk(ctx, s.y, x0, n, mayMeet, !gouraud, col, sprite, (x0 - s.x0) / CHUNK)) {
            depths();
            for (int32_t i = 0; i < n; i++) GSPIXEL_plot(ctx, x0 + i, s.y, zs[i], col[i]);
            continue;
        }
        if (ctx.fge) fogChunk(ctx, s.y, x0, n, col);
        if (simple) {
            if (ctx.zwrite) depths(), depthChunk(ctx, s.y, x0, n, zs);
            switch (s16 * 2 + blends) {
                case 0: simpleChunk<false, false>(ctx, s.y, x0, n, col); break;
                case 1: simpleChunk<false, true>(ctx, s.y, x0, n, col); break;
                case 2: simpleChunk<true, false>(ctx, s.y, x0, n, col); break;
                default: simpleChunk<true, true>(ctx, s.y, x0, n, col); break;
            }
            continue;
        }
        depths();
        switch (s16 * 2 + blends) {
            case 0: writeChunk<false, false>(ctx, s.y, x0, n, col, zs); break;
            case 1: writeChunk<false, true>(ctx, s.y, x0, n, col, zs); break;
            case 2: writeChunk<true, false>(ctx, s.y, x0, n, col, zs); break;
            default: writeChunk<true, true>(ctx, s.y, x0, n, col, zs); break;
        }
    }
}

// Rows s.y to y1 of an FST sprite whose texels lie along rows of fixed V
// and whose writes no test withholds (the filtered copy from the back
// buffer into the front one is twenty such strips): what shadedSpan works
// out per row and chunk (U, the texture's reach against the rows written,
// the columns, the write path) is worked out once for the whole sprite,
// then each row reads and mixes its texels and writes them.  Gives the
// pixels shadedSpan gives; 0, with nothing drawn, for a sprite it does
// not take.
bool directRows(const GSPIXCTX &ctx, const GSSPAN &s, int32_t y1, SpriteColumns &sprite) {
    const GSVARY &g = ctx.vary;
    const GSTEXCTX &t = ctx.tex;
    const bool simple = (!ctx.ate || ctx.atst == 1) && !ctx.date && ctx.ztest < 2 && !ctx.zwrite;
    if (!simple || ctx.fge || s.dr || s.dg || s.db || s.da || !t.ok) return false;
    // V fixed along a row, U the same on every row.
    if (g.dx[GSVARY_V] != 0.0 || g.dy[GSVARY_U] != 0.0 || !std::isfinite(g.base[GSVARY_U])) return false;
    const int32_t chunks = (s.x1 - s.x0) / CHUNK + 1;
    if (chunks > SpriteColumns::MOST) return false;
    const double ru = g.base[GSVARY_U] + g.dy[GSVARY_U] * (16.0 * s.y - g.oy), du = g.dx[GSVARY_U];
    int32_t umin = INT32_MAX, umax = INT32_MIN;
    for (int32_t k = 0; k < chunks; k++) {
        const int32_t x0 = s.x0 + k * CHUNK, n = std::min(CHUNK, s.x1 - x0 + 1);
        int32_t *u = sprite.u[k];
        planeRow(ru, du, x0, g.ox, n, u);
        GSTEX_columns(t, u, n, &sprite.chunk[k]);
        if (!sprite.chunk[k].ok || sprite.chunk[k].count != n) return false;
        for (int32_t i = 0; i < n; i++) umin = std::min(umin, u[i]), umax = std::max(umax, u[i]);
    }
    // The rows' V: the first and last rows bound them (V is linear down
    // the rows).  Texels that may lie in what the rows write leave the
    // sprite to shadedSpan.
    auto rowV = [&](int32_t y) {
        int32_t v;
        planeRow(rowValue(g, GSVARY_V, y), g.dx[GSVARY_V], s.x0, g.ox, 1, &v);
        return v;
    };
    uint32_t flo, fhi;
    pageRows(ctx.fbp, ctx.fpsm, ctx.fbw, s.y, y1, &flo, &fhi);
    if (t.lo < fhi && flo < t.hi) {
        const int32_t v0 = rowV(s.y), v1 = rowV(y1);
        const int32_t u[2] = {umin, umax}, v[2] = {std::min(v0, v1), std::max(v0, v1)};
        uint32_t lo, hi;
        GSTEX_reach(t, u, v, 0, nullptr, 2, &lo, &hi);
        if (lo < fhi && flo < hi) return false;
    }
    const uint32_t flat = GSPIXEL_channel(s.r) | GSPIXEL_channel(s.g) << 8 | GSPIXEL_channel(s.b) << 16 |
                          GSPIXEL_channel(s.a) << 24;
    const bool blends = ctx.abe || ctx.dither;
    // Modulation by 128 (x 1.0) with the texel's own alpha: the colours
    // are the texels themselves.
    const bool modulates = t.tfx == 0 && (flat & 0xFFFFFFu) == 0x808080u && (!t.tcc || flat >> 24 == 0x80);
    const bool itself = modulates && t.tcc;
    auto write = sixteen(ctx.fpsm) ? (blends ? simpleChunk<true, true> : simpleChunk<true, false>)
                                   : (blends ? simpleChunk<false, true> : simpleChunk<false, false>);
    for (int32_t y = s.y; y <= y1; y++) {
        if (scanSkipped(ctx, y)) continue;
        const int32_t v = rowV(y);
        for (int32_t k = 0; k < chunks; k++) {
            const int32_t x0 = s.x0 + k * CHUNK, n = std::min(CHUNK, s.x1 - x0 + 1);
            uint32_t texels[CHUNK], col[CHUNK];
            GSTEX_rowtexels(t, sprite.chunk[k], v, texels);
            if (itself) {
                write(ctx, y, x0, n, texels);
                continue;
            }
            col[0] = flat;
            if (!modulates) fillWords(col, n, flat);
            textured(t, true, col, texels, n);
            write(ctx, y, x0, n, col);
        }
    }
    return true;
}

}  // namespace

int32_t GSPIXEL_context(int32_t c, GSPIXCTX *out) {
    const GSREGS *r = GS_regsbeside();
    const uint64_t frame = r->FRAME[c], zbuf = r->ZBUF[c], test = r->TEST[c], sc = r->SCISSOR[c];
    GSPIXCTX &x = *out;
    x.ctxt = c;
    x.fbp = static_cast<uint32_t>(frame & 0x1FFu) * 32;
    x.fbw = static_cast<uint32_t>(frame >> 16 & 0x3Fu);
    x.fpsm = static_cast<uint32_t>(frame >> 24 & 0x3Fu);
    const uint32_t mask = static_cast<uint32_t>(frame >> 32);
    x.fbmsk = sixteen(x.fpsm) ? to16(mask) : mask;
    x.zbp = static_cast<uint32_t>(zbuf & 0x1FFu) * 32;
    x.zpsm = 0x30u | static_cast<uint32_t>(zbuf >> 24 & 0xFu);
    x.zmax = x.zpsm == GSMEM_PSMZ32 ? 0xFFFFFFFFu : x.zpsm == GSMEM_PSMZ24 ? 0xFFFFFFu : 0xFFFFu;
    x.ate = static_cast<uint32_t>(test & 1u);
    x.atst = static_cast<uint32_t>(test >> 1 & 7u);
    x.aref = static_cast<uint32_t>(test >> 4 & 0xFFu);
    x.afail = static_cast<uint32_t>(test >> 12 & 3u);
    const bool zte = test >> 16 & 1u;
    x.ztest = zte ? static_cast<int32_t>(test >> 17 & 3u) : -1;
    x.zwrite = zte && !(zbuf >> 32 & 1u);
    x.scanmsk = static_cast<uint32_t>(r->SCANMSK & 3u);
    x.x0 = static_cast<int32_t>(sc & 0x7FFu);
    x.x1 = static_cast<int32_t>(sc >> 16 & 0x7FFu);
    x.y0 = static_cast<int32_t>(sc >> 32 & 0x7FFu);
    x.y1 = static_cast<int32_t>(sc >> 48 & 0x7FFu);
    if (x.fpsm != GSMEM_PSMCT32 && x.fpsm != GSMEM_PSMCT24 && !sixteen(x.fpsm)) {
        refuse(c, "frame storage mode", x.fpsm);
        return 0;
    }
    if (x.fbw == 0) {
        refuse(c, "frame width", 0);
        return 0;
    }
    const bool depth = x.ztest >= 2 || x.zwrite;
    if (depth && x.zpsm != GSMEM_PSMZ32 && x.zpsm != GSMEM_PSMZ24 && x.zpsm != GSMEM_PSMZ16 &&
        x.zpsm != GSMEM_PSMZ16S) {
        refuse(c, "depth storage mode", x.zpsm);
        return 0;
    }
    x.tme = x.fge = x.abe = 0;
    x.plain = 1;
    const uint64_t alpha = r->ALPHA[c];
    x.blendA = static_cast<uint32_t>(alpha & 3u), x.blendB = static_cast<uint32_t>(alpha >> 2 & 3u);
    x.blendC = static_cast<uint32_t>(alpha >> 4 & 3u), x.blendD = static_cast<uint32_t>(alpha >> 6 & 3u);
    x.fix = static_cast<uint32_t>(alpha >> 32 & 0xFFu);
    x.date = static_cast<uint32_t>(test >> 14 & 1u), x.datm = static_cast<uint32_t>(test >> 15 & 1u);
    x.fba = static_cast<uint32_t>(r->FBA[c] & 1u);
    x.pabe = static_cast<uint32_t>(r->PABE & 1u);
    x.colclamp = static_cast<uint32_t>(r->COLCLAMP & 1u);
    x.dither = sixteen(x.fpsm) && (r->DTHE & 1u);
    for (int32_t i = 0; i < 16; i++)
        x.dimx[i] = static_cast<int8_t>(static_cast<int8_t>((r->DIMX >> (i * 4) & 7u) << 5) >> 5);
    x.fogcol = static_cast<uint32_t>(r->FOGCOL & 0xFFFFFFu);
    x.plain = !x.date && !x.fba && !x.dither;
    if (x.x1 > static_cast<int32_t>(x.fbw * 64 - 1)) x.x1 = static_cast<int32_t>(x.fbw * 64 - 1);
    return x.ztest != 0 && x.x0 <= x.x1 && x.y0 <= x.y1;
}

int32_t GSPIXEL_fill(const GSPIXCTX &ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t z, uint32_t rgba) {
    if (!ctx.plain || (ctx.ate && ctx.atst != 1) || ctx.scanmsk >= 2 || ctx.ztest >= 2) return 0;
    if (ctx.zwrite) {
        uint32_t flo, fhi, zlo, zhi;
        pageRows(ctx.fbp, ctx.fpsm, ctx.fbw, y0, y1, &flo, &fhi);
        pageRows(ctx.zbp, ctx.zpsm, ctx.fbw, y0, y1, &zlo, &zhi);
        if (flo < zhi && zlo < fhi) return 0;
        const bool z16 = GSMEM_storagebits(ctx.zpsm) == 16;
        const uint32_t keep = ctx.zpsm == GSMEM_PSMZ24 ? 0xFF000000u : 0u;
        fillRect({ctx.zpsm, ctx.zbp, ctx.fbw, &T().depth, z16 ? z & 0xFFFFu : z & ~keep, keep}, x0, y0, x1, y1);
    }
    const bool s16 = sixteen(ctx.fpsm);
    const uint32_t keep = s16 ? ctx.fbmsk & 0xFFFFu : ctx.fbmsk | (ctx.fpsm == GSMEM_PSMCT24 ? 0xFF000000u : 0u);
    fillRect({ctx.fpsm, ctx.fbp, ctx.fbw, &T().frame, s16 ? to16(rgba) : rgba, keep}, x0, y0, x1, y1);
    return 1;
}

void GSPIXEL_areas(const GSPIXCTX &ctx, int32_t y0, int32_t y1, uint32_t frame[2], uint32_t depth[2]) {
    pageRows(ctx.fbp, ctx.fpsm, ctx.fbw, y0, y1, &frame[0], &frame[1]);
    depth[0] = depth[1] = 0;
    if (ctx.ztest >= 2 || ctx.zwrite) pageRows(ctx.zbp, ctx.zpsm, ctx.fbw, y0, y1, &depth[0], &depth[1]);
}

int32_t GSPIXEL_fits(const GSPIXCTX &ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    const uint32_t ux = static_cast<uint32_t>(x0), uy = static_cast<uint32_t>(y0);
    const uint32_t w = static_cast<uint32_t>(x1 - x0 + 1), h = static_cast<uint32_t>(y1 - y0 + 1);
    if (!GSMEM_rectfits(ctx.fpsm, ctx.fbp, ctx.fbw, ux, uy, w, h)) {
        refuse(ctx.ctxt, "frame past local memory at page", ctx.fbp / 32);
        return 0;
    }
    if ((ctx.ztest >= 2 || ctx.zwrite) && !GSMEM_rectfits(ctx.zpsm, ctx.zbp, ctx.fbw, ux, uy, w, h)) {
        refuse(ctx.ctxt, "depth buffer past local memory at page", ctx.zbp / 32);
        return 0;
    }
    return 1;
}

void GSPIXEL_stages(uint64_t attr, GSPIXCTX *ctx) {
    GSPIXCTX &x = *ctx;
    x.tme = attr >> 4 & 1u, x.fge = attr >> 5 & 1u, x.abe = attr >> 6 & 1u, x.fst = attr >> 8 & 1u;
    x.plain = x.plain && !x.tme && !x.fge && !x.abe;
    if (x.tme) GSTEX_context(x.ctxt, &x.tex);
}

void GSPIXEL_plot(const GSPIXCTX &ctx, int32_t x, int32_t y, uint32_t z, uint32_t vertex) {
    if (scanSkipped(ctx, y)) return;
    const uint32_t ux = static_cast<uint32_t>(x), uy = static_cast<uint32_t>(y);
    uint32_t rgba = ctx.plain ? vertex : shade(ctx, x, y, vertex);
    bool frame = true, depth = ctx.zwrite, rgbOnly = false;
    if (ctx.ate && !alphaPasses(ctx.atst, rgba >> 24, ctx.aref)) {
        switch (ctx.afail) {
            case 0: return;
            case 1: depth = false; break;
            case 2: frame = false; break;
            default: depth = false, rgbOnly = true; break;
        }
    }
    const uint32_t stored = GSMEM_read(ctx.fpsm, ctx.fbp, ctx.fbw, ux, uy);
    if (ctx.date && (stored >> (sixteen(ctx.fpsm) ? 15 : 31) & 1u) != ctx.datm) return;
    if (ctx.ztest >= 2) {
        const uint32_t old = GSMEM_read(ctx.zpsm, ctx.zbp, ctx.fbw, ux, uy);
        if (ctx.ztest == 2 ? z < old : z <= old) return;
    }
    if (depth) GSMEM_write(ctx.zpsm, ctx.zbp, ctx.fbw, ux, uy, z);
    if (!frame) return;
    if (!ctx.plain) {
        rgba = blend(ctx, x, y, rgba, destination(ctx, stored));
        if (ctx.fba) rgba |= 0x80000000u;
    }
    const bool s16 = sixteen(ctx.fpsm);
    const uint32_t src = s16 ? to16(rgba) : rgba;
    const uint32_t mask = ctx.fbmsk | (rgbOnly ? (s16 ? 0x8000u : 0xFF000000u) : 0u);
    GSMEM_write(ctx.fpsm, ctx.fbp, ctx.fbw, ux, uy, (stored & mask) | (src & ~mask));
}

void GSPIXEL_span(const GSPIXCTX &ctx, const GSSPAN &s) {
    if (s.x0 > s.x1 || scanSkipped(ctx, s.y)) return;
    const bool fast = ctx.plain && (ctx.fpsm == GSMEM_PSMCT32 || ctx.fpsm == GSMEM_PSMCT24) && (!ctx.ate || ctx.atst == 1);
    const bool z32 = ctx.zpsm == GSMEM_PSMZ32 || ctx.zpsm == GSMEM_PSMZ24;
    const bool gouraud = s.dr || s.dg || s.db || s.da;
    const bool nodepth = ctx.ztest < 0 || (ctx.ztest == 1 && !ctx.zwrite);
    if (!fast || (!nodepth && !z32)) return shadedSpan(ctx, s);
    const int32_t mode = nodepth ? 0 : ctx.ztest;  // 1 ALWAYS with a write, 2 GEQUAL, 3 GREATER
    const int32_t n = s.x1 - s.x0 + 1;
    const bool clamp = !inRange(s.r, s.dr, n) || !inRange(s.g, s.dg, n) || !inRange(s.b, s.db, n) ||
                       !inRange(s.a, s.da, n);
    switch (mode * 4 + gouraud * 2 + clamp) {
        case 0: case 1: return fastSpan<false, 0, false>(ctx, s);
        case 2: return fastSpan<true, 0, false>(ctx, s);
        case 3: return fastSpan<true, 0, true>(ctx, s);
        case 4: case 5: return fastSpan<false, 1, false>(ctx, s);
        case 6: return fastSpan<true, 1, false>(ctx, s);
        case 7: return fastSpan<true, 1, true>(ctx, s);
        case 8: case 9: return fastSpan<false, 2, false>(ctx, s);
        case 10: return fastSpan<true, 2, false>(ctx, s);
        case 11: return fastSpan<true, 2, true>(ctx, s);
        case 12: case 13: return fastSpan<false, 3, false>(ctx, s);
        case 14: return fastSpan<true, 3, false>(ctx, s);
        default: return fastSpan<true, 3, true>(ctx, s);
    }
}

void GSPIXEL_spriterows(const GSPIXCTX &ctx, const GSSPAN &span, int32_t y1) {
    GSSPAN s = span;
    if (!ctx.tme || !ctx.fst || s.x0 > s.x1) {
        for (; s.y <= y1; s.y++) GSPIXEL_span(ctx, s);
        return;
    }
    // Textured spans always take the shaded path.  Each drawing thread
    // keeps one set of columns, made again for every sprite.
    static thread_local SpriteColumns sprite;
    if (directRows(ctx, s, y1, sprite)) return;
    const int32_t chunks = std::min((s.x1 - s.x0) / CHUNK + 1, SpriteColumns::MOST);
    std::fill(sprite.made, sprite.made + chunks, false);
    for (; s.y <= y1; s.y++)
        if (!scanSkipped(ctx, s.y)) shadedSpan(ctx, s, &sprite);
}

void GSPIXEL_reset() {
    State &s = S();
    for (Layouts *l : {&T().frame, &T().depth})
        for (Columns &c : l->entry) c.psm = 0xFFFFFFFFu;
    s.refusedFrame = s.refusedZbuf = s.refusedTest = ~0ull;
    GSTEX_reset();
}
