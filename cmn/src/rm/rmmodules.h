// The render modules the match scene names, and the module calls of the
// render core.
//
// PLACEHOLDER: stands in for the render modules until each is built.  Scene
// slot functions take the slot's render-layer object handle; init and purge
// functions record their names in the shared call log, render functions
// tally theirs (per frame); the core's calls record their names.  Nothing is
// drawn.  A module that is built replaces its lines here in place.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmda.h"

#define RMMODULE_SLOT3(P) \
    void P##_init(void *object); \
    void P##_render(void *object); \
    void P##_purge(void *object);
RMMODULE_SLOT3(RMSMOKEFLARE)
RMMODULE_SLOT3(RMLIGHTGLOW)
RMMODULE_SLOT3(RMSTREAMERGROUP)
RMMODULE_SLOT3(RMFLASH)
RMMODULE_SLOT3(RMPLAYER)
RMMODULE_SLOT3(RMINDICATOR)
RMMODULE_SLOT3(RMKICKMETER)
RMMODULE_SLOT3(RMRAIN)
RMMODULE_SLOT3(RMSOFTSHADOW)
#undef RMMODULE_SLOT3

void RMLIGHTMAN_updateSphere(void *object);
void RMFLAG_init(void *object);
void RMFLAG_render(void *object);
void RMSCREENFX_init(void *object);
void RMSCREENFX_render(void *object);
void RMSCREENFX_renderSkyFog(void *object);
void RMSCREENFX_purge(void *object);
void RMBALLSHADOW_render(void *object);
void RMGODRAY_init(void *object);
void RMGODRAY_renderpass1(void *object);
void RMGODRAY_renderpass2(void *object);
void RMGODRAY_purge(void *object);
void RMDRAWONFIELD_init(void *object);
void RMDRAWONFIELD_cleanup(void *object);
void RMINDICATORONFIELD_init(void *object);
void RMINDICATORONFIELD_render(void *object);
void RMINDICATORONFIELD_cleanup(void *object);

// The render core's calls into the modules.
void RMLIGHTMAN_init();
void RMLIGHTMAN_purge();
void RMEFFECTSMATH_init();
void RMEFFECTS_loadEffectsData();
void RMEFFECTS_doneLoading();
void RMEFFECTS_deleteEffects();
void RMPARTICLE_init();
void RMPARTICLE_DoneLoading();
void RMPARTICLE_purge();
void RMPARTICLE_updateTimer(int32_t reset);
void RMPLAYER_initAllPlayers();
void RMPLAYER_updateAllPlayerNameTextures();
void RMFLAG_initAll();
void RMDRAWONFIELD_textInit();
void RMPROFILE_updateProfile();
void WVSKU_initMoPose();

// PLACEHOLDER (until the effect placements are built): the placement
// records of the stadium's effect file and the walk over the records of one
// kind.  The table is empty unless a test sets one (RMEFFECTS_setTable,
// copied; at most RMEFFECTS_PLACEHOLDERS records); loading and freeing
// record their names.
enum { RMEFFECT_KINDBYTES = 25, RMEFFECT_NAMEBYTES = 27, RMEFFECTS_PLACEHOLDERS = 128 };
struct RMEFFECT {
    char kind[RMEFFECT_KINDBYTES];
    char name[RMEFFECT_NAMEBYTES];
    float A[3], B[3], C[3], D[4];
    float random;
};
void RMEFFECTS_setTable(const RMEFFECT *records, int32_t count);
// cursor = the first record of the kind, 0 when none.
void RMEFFECTS_initCursor(const char *kind, int32_t *cursor);
// Consecutive records of the kind from the cursor (not moved); 0 for a null
// cursor.
int32_t RMEFFECTS_getNumEffect(const char *kind, const int32_t *cursor);
// The record at the cursor when it is of the kind (the cursor advanced),
// else null; a negative cursor counts as 0.
const RMEFFECT *RMEFFECTS_getNext(const char *kind, int32_t *cursor);

// PLACEHOLDER (until the player indicators are built): the indicators' draw
// batch, into which the radar draws (sub-images 24 "rpit" and 25 "rdot").
// Nothing fills or draws it yet.
enum { RMINDICATOR_RADARPITCH = 24, RMINDICATOR_RADARDOT = 25 };
extern RMDA gIndicatorDA;

// The world view's calls into the player-model and soft-shadow modules
// (placeholders: recorded as "RMPLAYER_updatePlayerNameTexture(record)" and
// "RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay").
struct WVPLAYER;
void RMPLAYER_updatePlayerNameTexture(WVPLAYER *person);
void RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay();
// PLACEHOLDER (until the on-pitch drawing is built): draws a texture's
// sub-rectangle (u0, v0)-(u1, v1) on the pitch plane as the square from
// (x, z) of side size, turned by angle, without depth test; recorded as
// "RMDRAWONFIELD_drawShapeRotatedUVs(x,z,size)".  Nothing for a null
// texture.
void RMDRAWONFIELD_drawShapeRotatedUVs(const void *texture, float x, float z, float size, float angle, float u0,
                                       float v0, float u1, float v1);
