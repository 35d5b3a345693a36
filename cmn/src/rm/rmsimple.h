// Simple untextured drawing of the render modules.
#pragma once
#include <cstdint>

// An untextured quad whose four vertices have one colour.
void RMSIMPLE_drawQuadC(float x, float y, float z, float width, float height, uint32_t colour, float u, float v);
struct SHAPE;
enum { RMSIMPLE_UVUNITS = 4096 };
// A screen-space quad in whole pixels.  colours: four corners (top-left,
// top-right, bottom-left, bottom-right) of four bytes R, G, B, A.  textured
// 0 draws the corner colours; 1 the page modulated by them, with uv the four
// corners' (u, v) pairs.  Records "RMSIMPLE_drawQuad(t,x,y,w,h,RRGGBBAA x4,
// u v x4)": four equal corners written once, coordinates in units of
// 1 / RMSIMPLE_UVUNITS.
void RMSIMPLE_drawQuad(int32_t textured, int32_t x, int32_t y, int32_t width, int32_t height, const uint8_t *colours,
                       const float *uv, const SHAPE *page);
// Screen-space drawing begins and ends: tallied.
void RMSIMPLE_draw2DBegin();
void RMSIMPLE_draw2DEnd();
