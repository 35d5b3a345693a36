// The float twin of the fixed-point pose.
#pragma once
#include <cstdint>

#include "cmn/src/mo/mopose.h"

// One bone: scale x, y, z, w (1.0), rotation x, y, z, w, translation x, y, z
// and 1.0.
struct MOFLOATBONE {
    float scale[4];
    float q[4];
    float t[3];
    float one;
};
struct MOFLOAT_BUFFER {
    MOFLOATBONE bone[MO_BONES];
};
static_assert(sizeof(MOFLOAT_BUFFER) == 1248);
