// The GS's texture unit: the texture a primitive samples (TEX0, TEX1,
// CLAMP, MIPTBP1/2 of its context and TEXA), texel reads in every texture
// mode through the CLUT, the wrap modes, nearest and bilinear filtering,
// and the texture functions that combine a texel with the vertex colour.
// platform/gs/README.md, "Texturing", is the contract.
#pragma once
#include <cstdint>

// One mip level's place in memory.
struct GSTEXLEVEL {
    uint32_t tbp, tbw;  // base in blocks, width in 64s
    int32_t w, h;       // size in texels (powers of two)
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
};

// Fills t from the texture registers of context c.  A texture or CLUT mode
// that does not exist reads black (ok 0), as does every texel that lies
// past local memory: the error state and a message once per TEX0 value.
void GSTEX_context(int32_t c, GSTEXCTX *t);

// The filtered texel at texture coordinate (u, v) in 1/16 texel of level
// 0, for a pixel whose Q is q (level of detail; 1 in FST mode): R G B A in
// bytes 0 to 3.
uint32_t GSTEX_sample(const GSTEXCTX &t, int64_t u, int64_t v, float q);

// The texture function TFX (with TCC) applied to the vertex colour f and
// the texel t: R G B A in bytes 0 to 3.
uint32_t GSTEX_function(uint32_t tfx, uint32_t tcc, uint32_t f, uint32_t t);

// Forgets the refused texture (test scripting; GS_reset calls it).
void GSTEX_reset();
