// Light shafts of a night stadium: beams from the floodlights ("godray"
// placements), each a row of camera-facing, additively blended squares along
// its axis that widen with distance and fade as the beam turns away from the
// camera or comes near the eye.  The scene draws the half of every beam
// nearer the light in its first pass and the rest in its second.
#pragma once
#include <cstdint>

#include "core/vector.h"

struct SGR_Texture;
class SGRDA_Obj;

enum { RMGODRAY_BEAMS = 20, RMGODRAY_VERTICES = 192 };

struct RMGODRAY_BEAM {
    float light[3];      // light position
    int32_t colour[4];   // red, green, blue, alpha 0-255
    float firstDistance;  // of the first square from the light
    int32_t squares;
    float spacing;
    float halfSize;  // of a square at distance 0
    float growth;    // of the half-size per unit of distance
    float rotX, rotY;  // radians
    float one;
    float quality;
    float nearFade;  // length of the fade beyond the near plane
    int32_t cursor;  // vertex cursor of the beam being built
};
static_assert(sizeof(RMGODRAY_BEAM) == 18 * 4);

struct RMGODRAY_STATE {
    const SGR_Texture *texture;
    SGRDA_Obj *drawArray;
    RMGODRAY_BEAM *beams;
    int32_t count;
    COORD4 coords[RMGODRAY_VERTICES];
    COORD4 uvs[RMGODRAY_VERTICES];
    uint32_t colours[RMGODRAY_VERTICES];
};
extern RMGODRAY_STATE g_sGodRay;
extern RMGODRAY_BEAM RMGODRAY_config[RMGODRAY_BEAMS];  // the drawing copies, after the quality adjustment
extern int32_t bRender;
extern int32_t sGodraysDuringGameplay;
extern float fFade, newfQuadSpread, newfDistancetoLight;
extern int32_t nNewred, nNewgreen, nNewblue, nNewalpha;
extern int32_t counter;  // quality adjustments since the last init

void RMGODRAY_init(void *object);
void RMGODRAY_renderpass1(void *object);
void RMGODRAY_renderpass2(void *object);
void RMGODRAY_purge(void *object);

// The drawing copy of beam i made from its record (once per beam after each
// init).
void _applyQuality(int32_t i);
// Builds the squares of pass p (0 or 1) of beam i seen through view into
// the draw array; the number of triangles built.
int32_t _drawRay(const MATRIX4 *view, int32_t pass, int32_t i);
// The beam's matrix (its rotation and light position).
void RMGODRAY_beamMatrix(const RMGODRAY_BEAM *beam, MATRIX4 *out);
