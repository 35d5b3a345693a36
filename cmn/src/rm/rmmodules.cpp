// PLACEHOLDER: see rmmodules.h.
#include "cmn/src/rm/rmmodules.h"

#include "cmn/src/arch/calllog.h"

RMADSTATE rmad;

#define ONCE(name) \
    void name(void *) { CALLLOG_add(#name); }
#define EACHFRAME(name) \
    void name(void *) { CALLLOG_tally(#name); }
#define SLOT3(P) ONCE(P##_init) EACHFRAME(P##_render) ONCE(P##_purge)
SLOT3(RMSMOKEFLARE)
SLOT3(RMLIGHTGLOW)
SLOT3(RMSTREAMERGROUP)
SLOT3(RMFLASH)
SLOT3(RMPLAYER)
SLOT3(RMINDICATOR)
SLOT3(RMKICKMETER)
SLOT3(RMRAIN)
SLOT3(RMSMOKE)
SLOT3(RMSOFTSHADOW)
SLOT3(RMSTADIUM)
SLOT3(RMPITCH)
SLOT3(RMCORNER)
SLOT3(RMLINE)
SLOT3(RMWATERMARK)
EACHFRAME(RMLIGHTMAN_updateSphere)
ONCE(RMFLAG_init)
EACHFRAME(RMFLAG_render)
ONCE(RMFONTBUFFER_init)
EACHFRAME(RMFONTBUFFER_render)
ONCE(RMTROPHY_init)
EACHFRAME(RMTROPHY_render)
ONCE(RMSCREENFX_init)
EACHFRAME(RMSCREENFX_render)
EACHFRAME(RMSCREENFX_renderSkyFog)
ONCE(RMSCREENFX_purge)
EACHFRAME(RMBALLSHADOW_render)
ONCE(RMGODRAY_init)
EACHFRAME(RMGODRAY_renderpass1)
EACHFRAME(RMGODRAY_renderpass2)
ONCE(RMGODRAY_purge)
ONCE(RMDRAWONFIELD_init)
ONCE(RMDRAWONFIELD_cleanup)
ONCE(RMINDICATORONFIELD_init)
EACHFRAME(RMINDICATORONFIELD_render)
ONCE(RMINDICATORONFIELD_cleanup)

#define CORE(name) \
    void name() { CALLLOG_add(#name); }
CORE(RMLIGHTMAN_init)
CORE(RMLIGHTMAN_purge)
CORE(RMEFFECTSMATH_init)
CORE(RMEFFECTS_loadEffectsData)
CORE(RMEFFECTS_doneLoading)
CORE(RMEFFECTS_deleteEffects)
CORE(RMSLE_loadSLEData)
CORE(RMPARTICLE_init)
CORE(RMPARTICLE_DoneLoading)
CORE(RMPARTICLE_purge)
CORE(RMPLAYER_initAllPlayers)
CORE(RMPLAYER_updateAllPlayerNameTextures)
CORE(RMFLAG_initAll)
CORE(RMDRAWONFIELD_textInit)
void RMPARTICLE_updateTimer(int32_t) { CALLLOG_tally("RMPARTICLE_updateTimer"); }
void RMFONTBUFFER_startBuffering() { CALLLOG_tally("RMFONTBUFFER_startBuffering"); }
void RMPROFILE_updateProfile() {}

#include "cmn/src/wv/wvworld.h"

void RMPLAYER_updatePlayerNameTexture(WVPLAYER *person) {
    CALLLOG_add("RMPLAYER_updatePlayerNameTexture(%d)",
                static_cast<int>(person ? person - gWVWorld.player : -1));
}
void RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay() { CALLLOG_add("RMSOFTSHADOW_ChooseSettingsBasedOnTimeOfDay"); }
void RMDRAWONFIELD_drawShapeRotatedUVs(const void *texture, float x, float z, float size, float, float, float, float,
                                       float) {
    if (!texture) return;
    CALLLOG_add("RMDRAWONFIELD_drawShapeRotatedUVs(%.0f,%.0f,%.0f)", static_cast<double>(x), static_cast<double>(z),
                static_cast<double>(size));
}
