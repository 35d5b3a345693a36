// Coloured smoke rising from flares in the crowd: each "smoke" placement of
// the stadium becomes a particle effect loaded from one of ten ".pfx"
// files chosen by the spot's height, swaying a little from frame to frame,
// with four wind boxes around the pitch pushing the smoke aside.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmparticles.h"

enum { RMSMOKEFLARE_MAPBYTES = 255 };

struct RMSMOKEFLARESET {
    uint16_t count;
    COORD4 *positions;
    RMPARTICLEEFFECT *effects;
};

extern RMSMOKEFLARESET g_SmokeFlare;
extern int32_t sSmokeFlaresDuringGameplay, g_nSMPercentage;
extern float g_Angle, g_AngleRange, g_fAngleSpeed, g_fupDown, g_fupDownRange, g_fupDownSpeed, g_fupDownDir;
extern int32_t g_bInited;
extern char g_LargeMaps[4][RMSMOKEFLARE_MAPBYTES], g_MediumMaps[2][RMSMOKEFLARE_MAPBYTES],
    g_SmallMaps[4][RMSMOKEFLARE_MAPBYTES];

void RMSMOKEFLARE_init(void *object);
void RMSMOKEFLARE_render(void *object);
void RMSMOKEFLARE_purge(void *object);
// In [0, 1), from the core library's generator.
float rand1();
// The effect file of a spot at that height for a draw r in [0, 1).
const char *RMSMOKEFLARE_fileFor(float height, float r);
