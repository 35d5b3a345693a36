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

struct MOANIM;
typedef const uint8_t *MOFRAME;

// The fixed forms' decoding and blending in floats: angles in radians,
// fraction and weight from 0 to 1.
void MOFLOAT_loadFrameTween(MOFLOAT_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                            float angle, float fraction);
void MOFLOAT_addFrameTween(MOFLOAT_BUFFER *pose, const MOANIM *row, MOFRAME keyA, MOFRAME keyB, int32_t mirrored,
                           float angle, float fraction, float weight);
void MOFLOAT_norm(MOFLOAT_BUFFER *pose);
void MOFLOAT_addHeadAngle(MOFLOAT_BUFFER *pose, float yaw);
void MOFLOAT_addHeadTilt(MOFLOAT_BUFFER *pose, float tilt);
void MOFLOAT_blend(MOFLOAT_BUFFER *out, const MOFLOAT_BUFFER *a, MOFLOAT_BUFFER *b, float weight);
// Identity bones, then frame 0 of "AAAAAA" when it is registered.
void MOFLOAT_resetPose(MOFLOAT_BUFFER *pose);
void MOFLOAT_convertToFixed(const MOFLOAT_BUFFER *in, MOPOSE_BUFFER *out);
void MOFLOAT_convertToFloat(const MOPOSE_BUFFER *in, MOFLOAT_BUFFER *out);
MOFLOAT_BUFFER *MOFLOAT_getDefaultFloatPose();
void MOFLOAT_diff();
