// The match loading screen: a load bar of up to 12 segments drawn by a
// synchronous task while loads block the main loop, with background
// pictures in match loading (mode 0) and a text frame in substitution
// loading (1) and match restart (2).  The entry points the loops call are
// declared in cmn/src/arch/platformhooks.h.
#pragma once
#include <cstdint>

enum : int32_t {
    LOADSCREEN_STEPS = 12,
    LOADSCREEN_STEPTICKS = 60,        // timer ticks per bar step
    LOADSCREEN_PICTUREFROM = 6,       // first step with background pictures
    LOADSCREEN_PICTUREMEMORY = 400000,  // free bytes needed to load a picture
};

void LOADSCREEN_addSyncTask();
void LOADSCREEN_deleteSyncTask();
// The synchronous task: one frame of the loading screen.
int32_t LOADSCREEN_systemTaskCallback12thMan(int32_t arg, int32_t lateness);
// The shapes before the first whose name begins with "XX".
int32_t LOADSCREEN_getNumShapes(const void *shapeFile);
struct SHAPE;
// Texture coordinates of the shape's rectangle in the texture page, from the
// signed 12-bit position fields of its fourth word (bits 0-11 x, 16-27 y).
void LOADSCREEN_setUVs(const SHAPE *shape);
// The alpha of the four vertex colours.
void LOADSCREEN_setAlpha(int32_t alpha);
// Text at the middle of the window plus the text block's offset: a shadow
// 3 right and 2 down, then the text twice, one pixel apart.
void LOADSCREEN_drawText(float y, const uint16_t *text);
// The bar's step count (0 to 12).
int32_t LOADSCREEN_barSteps();
