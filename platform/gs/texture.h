// The GS's texture unit: the texture a primitive samples (TEX0, TEX1,
// CLAMP, MIPTBP1/2 of its context and TEXA), texel reads in every texture
// mode through the CLUT, the wrap modes, nearest and bilinear filtering,
// and the texture functions that combine a texel with the vertex colour.
// platform/gs/README.md, "Texturing", is the contract.
#pragma once
#include <cstdint>

// One mip level's place in memory, and the same resolved for the span
// sampler: its first byte (nibble for PSMT4), the bytes (nibbles) of one
// row of pages, and per axis the wrap mode as (c AND mask) OR fix held to
// lo..hi, which covers all four modes.
struct GSTEXLEVEL {
    uint32_t tbp, tbw;  // base in blocks, width in 64s
    int32_t w, h;       // size in texels (powers of two)
    uint32_t origin, rowpages;
    int32_t umask, ufix, ulo, uhi, vmask, vfix, vlo, vhi;
};

// A primitive's texture, resolved from the registers.
struct GSTEXCTX {
    int32_t ok;  // 0: a storage mode that does not exist, every texel reads black
    uint64_t tex0;
    uint32_t psm, cpsm, csa, tcc, tfx;
    uint32_t ta0, ta1, aem;
    uint32_t wms, wmt, minu, maxu, minv, maxv;
    uint32_t lcm, mxl, mmag, mmin, l;
    int32_t k;  // 1/16 level units, signed
    GSTEXLEVEL level[7];
    uint32_t lo, hi;  // the bytes of local memory its texels can lie in: [lo, hi)
    const uint16_t *clut;  // the CLUT as it stood (GSCLUT_snapshot) and its copy's id
    uint32_t clutId;
};

// Fills t from the texture registers of context c.  A texture or CLUT mode
// that does not exist reads black (ok 0), as does every texel that lies
// past local memory: the error state and a message once per TEX0 value.
void GSTEX_context(int32_t c, GSTEXCTX *t);

// The level of detail of a pixel whose Q is q (1 in FST mode), in 1/256
// levels: 16 K (K being in 1/16 levels) with LCM 1, else 16 K - log2(Q) x
// 2^L, log2(Q) in 1/256 from the float's exponent and the top eight bits
// of its fraction (a Q that is not positive and finite adds nothing).
int32_t GSTEX_lod(const GSTEXCTX &t, float q);

// The filtered texel at texture coordinate (u, v) in 1/16 texel of level
// 0, for a pixel whose Q is q (level of detail; 1 in FST mode): R G B A in
// bytes 0 to 3.  The reference: every texel is addressed through
// GSMEM_address.
uint32_t GSTEX_sample(const GSTEXCTX &t, int64_t u, int64_t v, float q);

// The same for a run of n pixels (the span path): coordinates u[i], v[i]
// in 1/16 texel (v[0] for every pixel when vfixed), Q q[i] (1 for every
// pixel when q is null), texels into out[i].  Gives the texels
// GSTEX_sample gives, with memory read through per-layout page tables and
// the level choice made once per run of pixels that share it.
void GSTEX_samplerun(const GSTEXCTX &t, const int32_t *u, const int32_t *v, int32_t vfixed, const float *q,
                     int32_t n, uint32_t *out);
// The bytes of local memory [*lo, *hi) that GSTEX_samplerun with the same
// arguments can read (a bound: whole pages; every readable level when Q
// varies).
void GSTEX_reach(const GSTEXCTX &t, const int32_t *u, const int32_t *v, int32_t vfixed, const float *q, int32_t n,
                 uint32_t *lo, uint32_t *hi);

// The columns of a run of at most 64 pixels along rows of fixed V whose U
// is the same on every row (the rows of an FST sprite), worked out once
// by GSTEX_columns: then each row's texels come from its V alone.  The
// fields are GSTEX_columns's and GSTEX_rowtexels's own.
struct GSTEXCOLUMNS {
    alignas(16) int32_t x[64], fu[64];  // per pixel: its column from the first, its fraction (bilinear)
    alignas(16) uint16_t wu[64 * 4];    // and the fraction in four 16-bit lanes (bilinear)
    uint32_t page[66], index[66];       // per column: its page's offset and its index in the page's table row
    int32_t ok, level, linear, plain;
    int32_t count, first, columns;
};
// Fills c for the n pixels with coordinates u[i] (1/16 texel) in FST mode
// (Q 1).  c.ok 0 when the run is not one GSTEX_rowtexels takes (a level
// choice mixing two levels, a depth mode, a bilinear column that goes back
// or skips one, more than 64 pixels): it then goes through GSTEX_samplerun.
void GSTEX_columns(const GSTEXCTX &t, const int32_t *u, int32_t n, GSTEXCOLUMNS *c);
// The texels GSTEX_samplerun(t, u, &v, 1, nullptr, n, out) gives for the
// run c was filled for.
void GSTEX_rowtexels(const GSTEXCTX &t, const GSTEXCOLUMNS &c, int32_t v, uint32_t *out);

// The texture function TFX (with TCC) applied to the vertex colour f and
// the texel t: R G B A in bytes 0 to 3.
inline uint32_t GSTEX_function(uint32_t tfx, uint32_t tcc, uint32_t f, uint32_t t) {
    auto clamp255 = [](uint32_t v) { return v > 255 ? 255u : v; };
    const uint32_t af = f >> 24, at = t >> 24;
    auto channel = [&](int32_t shift) {
        const uint32_t cf = f >> shift & 0xFFu, ct = t >> shift & 0xFFu;
        uint32_t c = ct;
        if (tfx != 1) c = clamp255((cf * ct) >> 7);
        if (tfx >= 2) c = clamp255(c + af);
        return c << shift;
    };
    uint32_t a = af;
    if (tcc) a = tfx == 0 ? clamp255((af * at) >> 7) : tfx == 2 ? clamp255(at + af) : at;
    return channel(0) | channel(8) | channel(16) | a << 24;
}

// Forgets the refused texture (test scripting; GS_reset calls it).
void GSTEX_reset();
