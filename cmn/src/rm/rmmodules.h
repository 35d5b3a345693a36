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
RMMODULE_SLOT3(RMINDICATOR)
RMMODULE_SLOT3(RMKICKMETER)
#undef RMMODULE_SLOT3

void RMFLAG_init(void *object);
void RMFLAG_render(void *object);
void RMGODRAY_init(void *object);
void RMGODRAY_renderpass1(void *object);
void RMGODRAY_renderpass2(void *object);
void RMGODRAY_purge(void *object);
void RMINDICATORONFIELD_init(void *object);
void RMINDICATORONFIELD_render(void *object);
void RMINDICATORONFIELD_cleanup(void *object);

// The render core's calls into the modules.
void RMPARTICLE_init();
void RMPARTICLE_DoneLoading();
void RMPARTICLE_purge();
void RMPARTICLE_updateTimer(int32_t reset);
void RMFLAG_initAll();
void RMPROFILE_updateProfile();

// PLACEHOLDER (until the player indicators are built): the indicators' draw
// batch, into which the radar draws (sub-images 24 "rpit" and 25 "rdot").
// Nothing fills or draws it yet.
enum { RMINDICATOR_RADARPITCH = 24, RMINDICATOR_RADARDOT = 25 };
extern RMDA gIndicatorDA;

// The modules built so far, which the render core and the world view call.
#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmlightman.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/rm/rmrain.h"
#include "cmn/src/rm/rmscreenfx.h"
#include "cmn/src/rm/rmsoftshadow.h"
