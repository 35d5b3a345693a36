// Soft shadows and the ball shadow.  Soft shadows are textured,
// alpha-blended quads laid on the pitch: for each person on the field one
// stretched quad per soft-shadow light from the feet away from the light,
// and small blobs under the feet; all of a frame go into one draw array and
// one draw call.  The ball's hard shadows take planar shadow matrices.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmda.h"
#include "core/vector.h"

enum { RMSOFTSHADOW_TRIANGLES = 312 };

extern RMDA gRMDA;
extern const SGR_Texture *gShadowTexture;
extern float gVerticalSizeMultiplier[4];
extern float gHorizontalSizeMultiplier[4];
extern float gShadowAdjustment[4];
extern float gMinDistanceAlpha, gMaxDistanceAlpha;

// Scene callbacks.  Init takes the slot object's texture "soft"; without it
// the module draws nothing.
void RMSOFTSHADOW_init(void *object);
void RMSOFTSHADOW_render(void *object);
void RMSOFTSHADOW_purge(void *object);
// Size and alpha tuning by the world view's lighting type and
// "RMCONFIG_DATA/PLAYERSHADOW_ENABLED".
void RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay();
void RMBALLSHADOW_render(void *object);

// One soft shadow of an object whose feet and head points are given, for
// soft light i, with the object's light blend and random value; a shadow of
// no length is left out.  Appended to gRMDA (refused when full).
void RMSOFTSHADOW_drawSoftShadow(const COORD3 *feet, const COORD3 *head, int32_t light, float blend, float random);
// A blob under a foot (or the ball), fading out by 56.5 units up.
void RMSOFTSHADOW_drawFootShadow(const COORD3 *foot, float blend);
