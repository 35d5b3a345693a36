// Simple untextured drawing of the render modules.
#pragma once
#include <cstdint>

// An untextured quad whose four vertices have one colour.
void RMSIMPLE_drawQuadC(float x, float y, float z, float width, float height, uint32_t colour, float u, float v);
// Screen-space drawing begins and ends: tallied.
void RMSIMPLE_draw2DBegin();
void RMSIMPLE_draw2DEnd();
