#include "platform/gs/texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

bool textureMode(uint32_t psm) {
    return psm == GSMEM_PSMCT32 || psm == GSMEM_PSMCT24 || psm == GSMEM_PSMCT16 || psm == GSMEM_PSMCT16S ||
           indexed(psm);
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
void refuse(uint64_t tex0, const char *what) {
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
        case GSMEM_PSMCT16S: return static_cast<uint32_t>(m[a] | m[a + 1] << 8);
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
        case GSMEM_PSMCT32: return v;
        case GSMEM_PSMCT24: return expand24(t, v);
        case GSMEM_PSMCT16:
        case GSMEM_PSMCT16S: return expand16(t, v);
        default: break;
    }
    const bool four = t.psm != GSMEM_PSMT8 && t.psm != GSMEM_PSMT8H;
    const uint32_t e = GSCLUT_entry(v & 0xFFu, t.cpsm, four ? t.csa : 0);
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

uint32_t clamp255(uint32_t v) { return v > 255 ? 255u : v; }

}  // namespace

void GSTEX_context(int32_t c, GSTEXCTX *out) {
    const GSREGS *r = GS_regs();
    const uint64_t tex0 = r->TEX0[c], tex1 = r->TEX1[c], clamp = r->CLAMP[c];
    GSTEXCTX &t = *out;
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
    t.level[0] = {bits(tex0, 0, 14), bits(tex0, 14, 6), 1 << tw, 1 << th};
    for (int32_t n = 1; n < 7; n++) {
        const uint64_t m = mip[(n - 1) / 3];
        const int32_t sh = ((n - 1) % 3) * 20;
        t.level[n] = {bits(m, sh, 14), bits(m, sh + 14, 6), std::max(1, t.level[0].w >> n),
                      std::max(1, t.level[0].h >> n)};
    }
    t.tex0 = tex0;
    t.ok = textureMode(t.psm) && (!indexed(t.psm) || t.cpsm == GSMEM_PSMCT32 || t.cpsm == GSMEM_PSMCT16 ||
                                  t.cpsm == GSMEM_PSMCT16S);
    if (!t.ok) refuse(tex0, "storage mode");
}

uint32_t GSTEX_sample(const GSTEXCTX &t, int64_t u, int64_t v, float q) {
    if (!t.ok) return 0;
    // Level of detail: log2(1/Q) scaled by 2^L, plus K (LCM 1: K alone).
    float lod = static_cast<float>(t.k) / 16.0f;
    if (!t.lcm && q > 0.0f && std::isfinite(q)) lod += -std::log2(q) * static_cast<float>(1 << t.l);
    if (!(lod > 0.0f)) {
        if (t.mmag) return bilinear(t, t.level[0], 0, u, v);
        return at(t, t.level[0], 0, u >> 4, v >> 4);
    }
    // Minification: MMIN 0/1 level 0; 2-5 the nearest level up to MXL.
    int32_t n = 0;
    if (t.mmin >= 2) n = std::min(static_cast<int32_t>(std::lround(std::min(lod, 6.0f))), static_cast<int32_t>(t.mxl));
    const bool linear = t.mmin == 1 || t.mmin == 4 || t.mmin == 5;
    const int64_t lu = u >> n, lv = v >> n;
    if (linear) return bilinear(t, t.level[n], n, lu, lv);
    return at(t, t.level[n], n, lu >> 4, lv >> 4);
}

uint32_t GSTEX_function(uint32_t tfx, uint32_t tcc, uint32_t f, uint32_t t) {
    const uint32_t af = f >> 24, at = t >> 24;
    uint32_t out = 0;
    for (int32_t ch = 0; ch < 3; ch++) {
        const uint32_t cf = f >> (ch * 8) & 0xFFu, ct = t >> (ch * 8) & 0xFFu;
        uint32_t c = ct;
        if (tfx != 1) c = clamp255((cf * ct) >> 7);
        if (tfx >= 2) c = clamp255(c + af);
        out |= c << (ch * 8);
    }
    uint32_t a = af;
    if (tcc) a = tfx == 0 ? clamp255((af * at) >> 7) : tfx == 2 ? clamp255(at + af) : at;
    return out | a << 24;
}

void GSTEX_reset() { S().refused = ~0ull; }
