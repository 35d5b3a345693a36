// Pose conversion between the motion system's poses and the render layer's.
#pragma once
#include <cstdint>

enum { WVSKU_MOBONES = 26, WVSKU_RENDERBONES = 51, WVSKU_FLOATSPERBONE = 12 };

// A motion pose (26 bones of eight 16.16 words: translation x, y, z, a word
// not read, quaternion x, y, z, w) into the render layout (12 floats a bone:
// scale x, y, z, 1; quaternion with its vector part negated; translation,
// 1).  Bones 26 to 50 are not written.  Returns 51, the render bone count.
int32_t WVSKU_convertMoPoseToRenderPose(const int32_t *moPose, float *renderPose);
// Negates the quaternion's vector part of the first 26 bones of a float
// pose already in the render layout; returns 51.
int32_t WVSKU_fixMoFloatPose(float *pose);
void WVSKU_initMoPose();
