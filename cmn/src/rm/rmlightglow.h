// Floodlight glows of a night stadium: over every lamp ("lightglow"
// placements) a halo and a rotated streak, camera-facing squares drawn
// additively without depth testing, larger and brighter as the lamp nears
// the middle of the screen.
#pragma once
#include <cstdint>

#include "core/vector.h"

struct SGR_Texture;
class SGRDA_Obj;

enum { RMLIGHTGLOW_VERTICES_PER_GLOW = 12 };  // two squares of two triangles

struct RMLIGHTGLOW_RECORD {
    float *streak;    // streak strength per glow
    float *position;  // x, y, z per glow
    COORD4 *coords;
    float *baseSize;
    float *randomSize;
    float *rotation;  // degrees
    COORD4 *uvs;
    uint32_t *colours;
    SGRDA_Obj *drawArray;
    const SGR_Texture *texture;
    int32_t enabled;
    int32_t count;
};
extern RMLIGHTGLOW_RECORD g_sLightglow;

extern float fRMLIGHTGLOW_MAX_ALPHA;
extern int32_t g_iAlpha, g_iRedRim, g_iGreenRim, g_iBlueRim;
extern float g_fSpin, g_fMult1, g_fMult2, g_fRotate, g_fRotateOld, g_fRandSize, g_fRandSizeOld;
extern int32_t g_nLGPercentage;
extern int32_t sLightglowDuringGameplay;

void RMLIGHTGLOW_init(void *object);
void RMLIGHTGLOW_render(void *object);
void RMLIGHTGLOW_purge(void *object);
void RMLIGHTGLOW_reRandomizeSize();
void RMLIGHTGLOW_reRandomizeRotation();

// Size and halo alpha of a glow of base size s0 seen at screen point S with
// the screen centre C (1 when the point is on the screen's scale: always).
struct RMLIGHTGLOW_LOOK {
    float e;  // 1 in the middle of the screen, 0 at its edges, below 0 beyond
    float size;
    int32_t haloAlpha;
    int32_t streakAlpha;
};
RMLIGHTGLOW_LOOK RMLIGHTGLOW_look(const float *S, const float *C, float s0, float streak);
// The glows' count for n placements at the percentage.
int32_t RMLIGHTGLOW_capCount(int32_t n, int32_t percentage);
