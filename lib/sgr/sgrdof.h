// Depth of field of the render layer: parameter 0 switches it (1.0 on,
// 0.0 off), 2 depth, 3 aperture, 4 focal distance, 5 blur.
//
// PLACEHOLDER (until depth of field is drawn): the parameters are recorded
// in the call log as "SGRDOF_setParam(index,value)".
#pragma once
#include <cstdint>

void SGRDOF_setParam(int32_t index, float value);
