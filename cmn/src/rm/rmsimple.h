// One-call drawing over the render layer's immediate mode: screen-space
// rectangles, outlines, lines, curved corners and elliptic arcs, 3D lines,
// circles and arcs on the pitch plane, and two helpers (projection to the
// window, sub-image texture coordinates).
//
// Screen coordinates are whole pixels, active between RMSIMPLE_draw2DBegin
// and RMSIMPLE_draw2DEnd.  RGBA colours are four bytes R, G, B, A in memory
// and become the packed colour A << 24 | R << 16 | G << 8 | B; packed
// colours pass as they are.  Quadrant masks: 1 top-right, 2 top-left,
// 4 bottom-left, 8 bottom-right (y downwards).
#pragma once
#include <cstdint>

#include "core/vector.h"

struct SHAPE;
struct SGR_Texture;

void RMSIMPLE_init();
void RMSIMPLE_purge();
// Screen-space matrix on, depth test off, point sampling; and back (depth
// test on, screen space off, bilinear).  Both tallied.
void RMSIMPLE_draw2DBegin();
void RMSIMPLE_draw2DEnd();

// Corners TL (x, y), TR (x + w, y), BL (x, y + h), BR (x + w, y + h) with
// packed colours[0..3]; with a shape, its texture and uv the corners' (u, v)
// pairs in that order; as the triangles (TL, TR, BL) and (TR, BL, BR).
void RMSIMPLE_drawTexturedQuad(int32_t spare, int32_t x, int32_t y, int32_t width, int32_t height,
                               const uint32_t colours[4], const float uv[8], const SHAPE *shape);
enum { RMSIMPLE_UVUNITS = 4096 };
// The four corners as RGBA bytes (16 bytes).  Records "RMSIMPLE_drawQuad(
// t,x,y,w,h,RRGGBBAA x4,u v x4)" first (t the first argument; four equal
// corners written once, coordinates in units of 1 / RMSIMPLE_UVUNITS).
void RMSIMPLE_drawQuad(int32_t textured, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t *colours,
                       const float *uv, const SHAPE *page);
// One packed colour for all corners, untextured (the last two arguments are
// the texture coordinates and shape, which this form does not take): the
// first argument is unused, the others are truncated to whole pixels.
// Records "RMSIMPLE_drawQuadC(...)" with its arguments.
void RMSIMPLE_drawQuadC(float spare, float x, float y, float width, float height, uint32_t colour, float uv,
                        float shape);
// x = rect[0], y = rect[1], w = rect[2] - rect[0], h = rect[7] - rect[3].
void RMSIMPLE_drawQuad4(int32_t spare, const float rect[8], uint32_t colour, const float uv[8], const SHAPE *shape);
// Collects quads of one texture and draws them in one primitive (up to 37
// quads); a quad of another texture, or mode -1, draws the batch first.
// Mode -1 only flushes, clears the batch's texture and returns -1; else 0.
int32_t RMSIMPLE_drawTexturedQuadBatched(int32_t mode, int32_t x, int32_t y, int32_t width, int32_t height,
                                         const uint32_t colours[4], const float uv[8], const SHAPE *shape);
void RMSIMPLE_drawTriangle(int32_t spare, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                           const uint8_t rgba[12], const float uv[6], const SHAPE *shape);
// Four lines TL-TR, TR-BR, BR-BL, BL-TL; corners rgba[0] TL, [1] TR, [2] BR,
// [3] BL (16 bytes).  The current texture stays.
void RMSIMPLE_drawHollowQuad(int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t rgba[16]);
// One line, a colour per end (8 bytes).  The current texture stays.
void RMSIMPLE_drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1, const uint8_t rgba[8]);

// Filled elliptic sectors, outlines and inverse corners of the box (x, y,
// w, h) for the quadrants of mask; one RGBA colour, untextured.
void RMSIMPLE_drawArc(int32_t mask, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t rgba[4]);
void RMSIMPLE_drawArcLine(int32_t mask, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t rgba[4]);
void RMSIMPLE_drawInverseArc(int32_t mask, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t rgba[4]);
// Midpoint and radii of a curved shape's box (exposed for the pop-ups that
// place their own geometry).
void RMSIMPLE_arcFrame(int32_t mask, int32_t x, int32_t y, int32_t width, int32_t height, int32_t *cx, int32_t *cy,
                       int32_t *rx, int32_t *ry);

// World-space shapes 0.01 above their height, depth test on, untextured.
void RMSIMPLE_drawLine3D(const COORD3 *a, const COORD3 *b, uint32_t colour);
void RMSIMPLE_drawCircle3D(const COORD3 *middle, uint32_t colour, float radius);
void RMSIMPLE_drawArc3D(const COORD3 *middle, uint32_t colour, float start, float sweep, float radius);

// Window coordinates (x, y pairs) of count points: 1 when all lie in front
// of the camera and inside the window (1 for count below 1), else 0.  A
// point behind the camera is still written, mirrored.
int32_t RMSIMPLE_convert3DtoScreen(int32_t count, const COORD3 *points, float *out);
// The named sub-image's (u0, u1, v0, v1) in the texture; 0 (out untouched)
// when the texture has no such sub-image or no size, else 1.
int32_t RMSIMPLE_findUVS(const SGR_Texture *texture, uint32_t name, float out[4]);
