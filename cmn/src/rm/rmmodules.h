// The render modules the match scene names and the render core calls: one
// header for all of them.
#pragma once
#include <cstdint>

#include "cmn/src/cmnprof/rmprof.h"
#include "cmn/src/rm/rmda.h"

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
#include "cmn/src/rm/rmrain.h"
#include "cmn/src/rm/rmscreenfx.h"
#include "cmn/src/rm/rmsmokeflare.h"
#include "cmn/src/rm/rmsoftshadow.h"
#include "cmn/src/rm/rmstreamergroup.h"
