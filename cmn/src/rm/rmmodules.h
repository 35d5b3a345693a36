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
RMMODULE_SLOT3(RMRAIN)
#undef RMMODULE_SLOT3

void RMSCREENFX_init(void *object);
void RMSCREENFX_render(void *object);
void RMSCREENFX_renderSkyFog(void *object);
void RMSCREENFX_purge(void *object);

// The render core's calls into the modules.
void RMPROFILE_updateProfile();

// The modules built so far, which the render core and the world view call.
#include "cmn/src/rm/rmdrawonfield.h"
#include "cmn/src/rm/rmeffects.h"
#include "cmn/src/rm/rmeffectsmath.h"
#include "cmn/src/rm/rmflag.h"
#include "cmn/src/rm/rmflash.h"
#include "cmn/src/rm/rmgodray.h"
#include "cmn/src/rm/rmindicator.h"
#include "cmn/src/rm/rmindicatoronfield.h"
#include "cmn/src/rm/rmkickmeter.h"
#include "cmn/src/rm/rmlightglow.h"
#include "cmn/src/rm/rmlightman.h"
#include "cmn/src/rm/rmparticles.h"
#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/rm/rmsmokeflare.h"
#include "cmn/src/rm/rmsoftshadow.h"
#include "cmn/src/rm/rmstreamergroup.h"
