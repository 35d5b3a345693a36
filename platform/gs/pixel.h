// The GS's per-pixel stage: the drawing context a primitive draws with
// (FRAME, ZBUF, TEST, SCISSOR, SCANMSK of its context), the tests a pixel
// passes (scan-line mask, alpha test, depth test) and the writes it makes
// to the frame and depth buffers through the address functions of
// gsmem.h.  platform/gs/README.md, "Rasterisation", is the contract.
//
// Two ways in: GSPIXEL_plot tests and writes one pixel (the reference),
// GSPIXEL_span a run of pixels of one row with linearly stepped colour
// and depth, with inner loops specialised for the common states; both give
// the same pixels.
#pragma once
#include <cstdint>

#include "platform/gs/texture.h"

// The values a primitive interpolates for the texture and fog stages, each
// a plane over window coordinates (1/16 pixel): value at pixel (x, y) =
// base + dx (16x - ox) + dy (16y - oy).  S, T, Q (STQ mapping), U, V (12.4
// texels, FST mapping) and the fog value.
enum { GSVARY_S, GSVARY_T, GSVARY_Q, GSVARY_U, GSVARY_V, GSVARY_F, GSVARY_N };
struct GSVARY {
    double base[GSVARY_N], dx[GSVARY_N], dy[GSVARY_N];
    double ox, oy;
};

// A primitive's drawing context, resolved from the registers.
struct GSPIXCTX {
    int32_t ctxt;                    // the context's number
    uint32_t fbp, fbw, fpsm, fbmsk;  // frame base in blocks, width in 64s, mode, mask in the mode's bits
    uint32_t zbp, zpsm, zmax;        // depth base in blocks, mode (GSMEM_PSMZ*), largest value
    int32_t ztest, zwrite;           // ztest: -1 none, else ZTST; zwrite: depth buffer written on a pass
    uint32_t ate, atst, aref, afail;
    uint32_t scanmsk;
    int32_t x0, y0, x1, y1;  // inclusive clip rectangle in pixels (scissor and frame width)
    // The texture, fog, blending and write stages (from PRIM or PRMODE and
    // the registers); plain 1 when none of them changes a pixel.
    int32_t tme, fst, fge, abe, plain;
    uint32_t date, datm, fba, pabe, colclamp, dither;
    uint32_t blendA, blendB, blendC, blendD, fix;
    uint32_t fogcol;
    int8_t dimx[16];
    GSTEXCTX tex;
    GSVARY vary;
};

// Fills ctx from the registers of drawing context c (0 or 1).  0 when the
// context draws nothing (an empty clip rectangle) or is refused (a frame or
// depth mode that does not exist, a frame width of 0: the error state and
// a message, once per refused state).
int32_t GSPIXEL_context(int32_t c, GSPIXCTX *ctx);
// Adds the stages of the primitive's attributes (PRIM or PRMODE: TME, FGE,
// ABE, FST) to ctx; the texture is resolved when TME is set.
void GSPIXEL_stages(uint64_t attr, GSPIXCTX *ctx);
// 1 when the buffers of ctx hold the pixel rectangle (x0, y0)-(x1, y1)
// (inclusive, inside the clip rectangle) inside local memory; else the
// error state and a message (once per refused state) and 0.
int32_t GSPIXEL_fits(const GSPIXCTX &ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1);

// The bytes of local memory rows y0 to y1 of ctx's buffers lie in (whole
// page rows): the frame's in frame[0] to frame[1], the depth buffer's in
// depth[0] to depth[1] when the depth test reads it or a pass writes it
// (else an empty range), each a half-open range.
void GSPIXEL_areas(const GSPIXCTX &ctx, int32_t y0, int32_t y1, uint32_t frame[2], uint32_t depth[2]);

// One pixel at (x, y) inside the clip rectangle: colour R G B A in bytes 0
// to 3, depth already clamped to ctx.zmax.
void GSPIXEL_plot(const GSPIXCTX &ctx, int32_t x, int32_t y, uint32_t z, uint32_t rgba);

// A run of pixels x0 <= x <= x1 of row y (inside the clip rectangle).
// Colour channels and depth are 16.16 fixed-point values at x0 stepped by
// their d* per pixel; a channel is its value's integer part clamped to 0 to
// 255, depth its integer part clamped to 0 to ctx.zmax.
struct GSSPAN {
    int32_t y, x0, x1;
    int64_t r, g, b, a, z;
    int64_t dr, dg, db, da, dz;
};
void GSPIXEL_span(const GSPIXCTX &ctx, const GSSPAN &span);
// GSPIXEL_span for rows span.y to y1 of a sprite (every row the same run
// of pixels, U the same down the rows): the same pixels, with the texture
// columns of an FST sprite worked out once for all its rows.
void GSPIXEL_spriterows(const GSPIXCTX &ctx, const GSSPAN &span, int32_t y1);

// A flat sprite's rectangle (x0, y0)-(x1, y1), inclusive and inside the
// clip rectangle, with one colour and depth (already clamped to ctx.zmax),
// filled a block at a time where the layout allows.  Only states where
// every pixel takes the same stored bits: no texture, fog, blending,
// dithering, FBA or destination alpha test, the alpha test off or ALWAYS,
// no scan-line mask, the depth test off or ALWAYS, and frame and depth
// buffers that share no page.  0 (nothing written) for any other state:
// the caller draws it by spans.
int32_t GSPIXEL_fill(const GSPIXCTX &ctx, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t z, uint32_t rgba);

// The colour and depth of a span's pixel i (used by both ways in).
inline uint32_t GSPIXEL_channel(int64_t v) {
    const int64_t c = v >> 16;
    return c < 0 ? 0u : c > 255 ? 255u : static_cast<uint32_t>(c);
}
inline uint32_t GSPIXEL_depth(int64_t v, uint32_t zmax) {
    const int64_t z = v >> 16;
    return z < 0 ? 0u : z > static_cast<int64_t>(zmax) ? zmax : static_cast<uint32_t>(z);
}

// Forgets the refused states (so their messages print again) and the
// address tables (test scripting; GS_reset calls it).
void GSPIXEL_reset();
