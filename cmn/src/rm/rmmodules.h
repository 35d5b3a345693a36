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
RMMODULE_SLOT3(RMSMOKE)
RMMODULE_SLOT3(RMSOFTSHADOW)
RMMODULE_SLOT3(RMSTADIUM)
RMMODULE_SLOT3(RMPITCH)
RMMODULE_SLOT3(RMCORNER)
RMMODULE_SLOT3(RMLINE)
RMMODULE_SLOT3(RMWATERMARK)
#undef RMMODULE_SLOT3

void RMLIGHTMAN_updateSphere(void *object);
void RMFLAG_init(void *object);
void RMFLAG_render(void *object);
void RMFONTBUFFER_init(void *object);
void RMFONTBUFFER_render(void *object);
void RMTROPHY_init(void *object);
void RMTROPHY_render(void *object);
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
void RMSLE_loadSLEData();
void RMPARTICLE_init();
void RMPARTICLE_DoneLoading();
void RMPARTICLE_purge();
void RMPARTICLE_updateTimer(int32_t reset);
void RMPLAYER_initAllPlayers();
void RMPLAYER_updateAllPlayerNameTextures();
void RMFLAG_initAll();
void RMDRAWONFIELD_textInit();
void RMFONTBUFFER_startBuffering();
void RMPROFILE_updateProfile();

// The advertising-board module's state words the scene binds.
struct RMADSTATE {
    void *pVarItarUVOffset0;
    void *pVarItarUVOffset1;
    void *pVarItarXFade;
};
extern RMADSTATE rmad;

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
