// The render layer's light model and shadow state.
//
// Two directional light sets (three lights and an ambient colour each) and
// two irradiance sets; a model takes its lights through a named model
// variable ("Light" or "IrradLight::IrradBlock") from two sets mixed by a
// weight.  The shadow state is the frame-buffer write mask and the
// published shadow colour "gShadowColour".
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/irradiance.h"

struct SGR_Model;

// Directions as rows: row x holds the x components of lights 0, 1, 2.
struct SGR_DirectionalSet {
    float direction[3][4];
    float colour[3][4];
    float ambient[4];
};
static_assert(sizeof(SGR_DirectionalSet) == 112);

struct SGR_LightModel {
    SGR_DirectionalSet directional[2];
    VEXO::Irradiance irradiance[2];
    VEXO::Irradiance blend;
    int32_t blendA, blendB;  // (-1, -1, 0.0): empty
    float blendWeight;
    float extra[2][10];  // fourth channel given in world space
    int32_t extraPresent[2];
};

extern SGR_LightModel gLightModel;
extern int32_t gbUseIrradiance;
extern int32_t gbEnableBakedLighting;
extern COORD4 gShadowColour;

void SGR_setLightDirectional(int32_t set, int32_t index, const COORD3 *direction, const COORD4 *colour);
void SGR_setLightIrradiance(int32_t set, const VEXO::Irradiance *irradiance, const float *extra);
void SGR_setModelLightset(SGR_Model *model, int32_t setA, int32_t setB, float weight);
void SGR_enableBakedLighting(int32_t on);
int32_t SGR_getEnableBakedLighting();
void SGR_enableModelShadowed(SGR_Model *model, const COORD4 *colour);
void sgr_initIrradiance();

// Start-up: the default lights (both sets alike), the blend cache emptied.
void sgr_defaultLighting();
// Start-up: publishes the shadow colour.
void sgr_initShadow();
// Frame begin: each irradiance set's extra channel brought into view space
// (rotated 90 degrees about y, then by the model-view matrix), or cleared.
void sgr_updateIrradianceExtra();
// Model creation: finds the model's light variable and kind.
void sgr_extractLights(SGR_Model *model);
// Before each draw: writes the model's lights into its light variable.
void sgr_applyLights(SGR_Model *model);
// With a colour the alpha byte becomes writable and the shadow colour is
// set (r, g, b times 255, a times 128); without, the alpha byte is kept.
void sgr_setShadowState(const COORD4 *colour, const MATRIX4 *matrix);
