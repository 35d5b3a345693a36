// The GS's rasteriser: the vertex queue, primitive assembly per PRIM type
// (point, line, line strip, triangle, triangle strip, triangle fan,
// sprite), window coordinates (12.4 fixed point less XYOFFSET), coverage by
// the fill rule, flat or Gouraud colour and interpolated depth, handed to
// the per-pixel stage (pixel.h).  platform/gs/README.md, "Rasterisation",
// states the rules.
#pragma once
#include <cstdint>

// PRIM was written: the queue starts again.
void GSRASTER_prim();
// A vertex register was written (GSREG_XYZ2, GSREG_XYZF2, GSREG_XYZ3 or
// GSREG_XYZF3 with its value): the vertex joins the queue with the colour,
// Q, texture coordinates and fog of the registers; the 2-registers draw
// the primitive once the queue holds enough vertices, the 3-registers only
// store the vertex.
void GSRASTER_vertex(uint32_t reg, uint64_t value);
// Empties the queue (GS_reset).
void GSRASTER_reset();

// 1 when drawing queued and not yet done reads or writes a byte of local
// memory in [lo, hi): a transfer into memory it does not touch need not
// wait for it.
int32_t GSRASTER_touches(uint32_t lo, uint32_t hi);

// Test scripting: 1 draws every primitive through the reference path (each
// pixel tested against the edge functions and written through
// GSPIXEL_plot), 0 through the fast path (row spans, the specialised
// loops: the default).  Both give the same pixels.
void GSRASTER_setreference(int32_t on);

// A vertex in the queue: X and Y as written (12.4 fixed point, unsigned),
// Z, the colour (R G B A in bytes 0 to 3) and the values kept for the
// texture and fog stages.
struct GSVERTEX {
    uint32_t x, y, z, rgba, q, fog;
    uint64_t st, uv;
};
// The queue as it stands (test scripting).
int32_t GSRASTER_queued(GSVERTEX *out3);
