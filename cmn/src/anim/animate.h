// The match's animation system: its global record, start and stop, dynamic
// animation tables of the script player and integer-unit query wrappers.
#pragma once
#include <cstdint>

#include "cmn/src/mo/mopose.h"
#include "cmn/src/mo/mostate.h"

struct ANIMSEQUENCE;

enum { ANIMATE_DYNAMICSLOTS = 99, ANIMATE_DYNAMICENTRIES = 128 };

struct ANIMATE_DEF {
    int32_t clock;                  // last timer advance in whole ticks x 9
    MOREQ request;
    MOPOSE_BUFFER pose;             // the default pose
    void *image;                    // the registered motion image
    ANIMSEQUENCE *standSequence;    // "M_STAND"
    void *dynamic[ANIMATE_DYNAMICSLOTS];
    int32_t rover;
    int32_t initialised;
};

extern ANIMATE_DEF Animate;
extern int32_t gAnimInitialized;
