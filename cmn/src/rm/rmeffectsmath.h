// Effect maths of the render modules: table sine and cosine, a short
// repeating sequence of random values and a world-to-screen projection with
// a visibility test.  The tables are filled once at program start.
#pragma once
#include <cstdint>

#include "core/vector.h"

enum {
    RMEFFECTSMATH_STEPS = 4096,                      // table entries per turn
    RMEFFECTSMATH_TABLE = RMEFFECTSMATH_STEPS + 1024,  // a quarter turn more, for the cosine
    RMEFFECTSMATH_RANDOMS = 100,
};

extern float fxSinTable[RMEFFECTSMATH_TABLE];
extern const float *const fxCosTable;  // 1024 entries into the sine table
extern float *g_pRandNums;

// Fills the sine table and the random sequence, and restarts the sequence.
void RMEFFECTSMATH_init();
// The next value of the sequence, in [0, 1); it repeats every 100 calls.
float RMEFFECTSMATH_randomize();
// Table entry of the angle in radians: angle x 4096 / 2 pi rounded half away
// from zero, taken modulo 4096 (negative angles wrap).
int32_t RMEFFECTSMATH_index(float radians);
float RMEFFECTSMATH_fSin(float radians);
float RMEFFECTSMATH_fCos(float radians);
// Projects the point (w = 1) by the row-vector matrix: screen x = x / w x cx
// + cx, y = -(y / w) x cy + cy, depth z / w, with (cx, cy) the screen centre.
// The screen position is always written (the centre when w is 0).  1 when
// the point is in view: both coordinates at least -0.22 cx, x at most
// 2.42 cx, y at most 2.42 cy and 0 <= depth <= 1; a point with w = 0 is
// never in view.
int32_t RMEFFECTSMATH_convert3DtoScr(const MATRIX4 *worldToScreen, const float *screenCentre, const COORD3 *point,
                                     float *screenOut);
