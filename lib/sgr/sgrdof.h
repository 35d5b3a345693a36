// Depth of field of the render layer: the finished picture is blurred
// outside the camera's depth of field by thin-lens optics.  The parameters
// are a table of seven floats read and written by index:
//   0 effect on (non-zero)                         start 0
//   1 show the blur amounts instead of blurring    start 0
//   2 focal length f in millimetres                start 500
//   3 aperture (f-number) N                        start 1
//   4 focus distance in world units                start 3500
//   5 blur scale b                                 start 1
//   6 millimetres per world unit k                 start 19.05 (read once,
//     when the effect is first made)
#pragma once
#include <cstdint>

enum { SGRDOF_VALUES = 7 };
extern float gfDOFValues[SGRDOF_VALUES];

// An index outside the table is ignored (reads give 0).
void SGRDOF_setParam(int32_t index, float value);
float SGRDOF_getParam(int32_t index);
// Nothing while index 0 is 0; otherwise the effect is made on first use,
// takes the main view port's shape and draws.
void SGRDOF_render();
// Deletes the effect (from SGR_deleteAllObjects).
void sgrdof_purge();
