// The match's lighting: two light sets (three directional lights, an
// ambient colour and an irradiance environment each) chosen by the world
// view's lighting type and stadium, handed to the render layer at match
// start, and the stadium's coverage map, which says for a position on the
// pitch how far it lies in the stands' shadow (the weight between set 0 and
// set 1).
//
// Files, all optional (built-in defaults stay where one is missing):
//   "data\cmn\be\covmap%02i.fsh"  coverage map, an 8-bit shape (the first of
//                                  the file); brighter means more light
//   "data\direct_%s.ini"           directional lights of the lighting type
//                                  ("data\baked.ini" with baked lighting),
//                                  keys LIGHTS/COL_s_l_k and LIGHTS/DIR_s_l_k
//   "data\irad_%s%i.dat"           irradiance of set %i: ten lines
//                                  "%ff, %ff, %ff, %ff," (fourth optional)
// %s is the lighting type's two-letter name.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/irradiance.h"

struct SHAPE;

struct RMLIGHTMAN {
    SHAPE *pCoverageMap;  // inside the coverage file, or null
    void *pCoverageFile;
    int32_t nCoverageMin, nCoverageMax;
    COORD4 directions[2][3];
    COORD4 colours[2][4];  // 0-2 the lights, 3 the ambient colour
    VEXO::Irradiance irradiance[2];
    float rimIrradiance[10];
};

extern RMLIGHTMAN gRMLightman;
extern const int32_t anUseRimLight[6];
extern const char *const aszLightdataNames[6];

void RMLIGHTMAN_init();
void RMLIGHTMAN_purge();
// How far the position lies in shadow: 0 at the map's brightest pixel
// (fully lit), 1 at its darkest; 0 without a map or when the map's pixels
// are all equal.  Positions beyond the map take its nearest edge pixel.
float RMLIGHTMAN_interpLightShadowFromLightmap(const COORD3 *position);
// Scene callback of the light-tuning sphere: turns it a tenth of a turn a
// call and gives it the shadow value of its position.
void RMLIGHTMAN_updateSphere(void *object);

// Reads an irradiance file's text into the set: line k gives row k's red,
// green, blue and fourth value (0 when only three are given).  A line of
// fewer than three numbers ends the parse; rows not reached keep their
// values.  Returns the rows read.
int32_t RMLIGHTMAN_parseIrradianceText(const char *text, int32_t size, VEXO::Irradiance *destination);
