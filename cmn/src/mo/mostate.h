// Motion states: one playing animation of a body each; a body's motion is a
// chain of at most two, the newest (the head) fading in over the older one.
#pragma once
#include <cstdint>

#include "cmn/src/mo/mocontxt.h"
#include "cmn/src/mo/mofloat.h"
#include "cmn/src/mo/mopose.h"

enum {
    MOSTATE_VALIDPOS = 0x1,
    MOSTATE_VALIDBALL = 0x2,
    MOSTATE_VALIDFACING = 0x4,
    MOSTATE_VALIDKEYS = 0x8,
};

enum : uint32_t {
    MOSTATE_MIRRORED = 0x1,
    MOSTATE_FADINGIN = 0x2,
    MOSTATE_LOOPING = 0x4,
    MOSTATE_FINISHED = 0x10,
    MOSTATE_HASSLAVES = 0x20,
    MOSTATE_SLAVE = 0x40,
    MOSTATE_BLENDING = 0x80,
    MOSTATE_FROZEN = 0x100,
    MOSTATE_HOLDEND = 0x800,
    MOSTATE_NOSNAP = 0x2000,
    MOSTATE_CONTACT = 0x4000,
    MOSTATE_RELEASE = 0x8000,
    MOSTATE_HELD = 0x10000,
    MOSTATE_WRAPPED = 0x20000,
    MOSTATE_RELEASED = 0x40000,
    MOSTATE_TICKED = 0x80000,
    MOSTATE_INUSE = 0x80000000u,
};

struct MOSTATE;
typedef MOSTATE *(*MOSTATECALLBACK)(MOSTATE *state);

struct MOSTATE {
    MOSTATE *prev;  // the newer state (null for the head)
    MOSTATE *next;  // the older state; the free-list link
    int32_t headYaw;
    int32_t headTilt;
    int32_t leftAnkleTwist;
    int32_t rightAnkleTwist;
    uint32_t valid;
    int32_t requestWord;
    uint32_t flags;
    int32_t savedTime;
    int32_t elapsed;         // animation time, 1/256 tick
    int32_t key;             // current key index, -1 none
    int32_t fraction;        // 16-bit interpolation fraction
    int32_t stamp;           // world timer advanced to
    int32_t timePerFrame;    // 256
    int32_t duration;
    int32_t eventTime;
    int32_t sinceCallback;
    int32_t blend;           // 16.16
    int32_t blendRate;       // 16.16 per tick
    int32_t rateScale;
    int32_t globalRateScale;
    int32_t angle;           // 10-bit world facing of the frame
    int32_t cosAngle;        // of minus the angle
    int32_t sinAngle;
    int32_t animFacing;
    int32_t ball[3];
    int32_t world[3];
    int32_t prevLocal[3];
    int32_t local[3];
    MOANIM *row;
    int32_t clientValue;
    void *clientData;
    MOSTATECALLBACK callback;
    MOFRAME keyA;
    MOFRAME keyB;
    MOCONTXT cache;
    int32_t gameTick;        // at the last request or rate change
    int32_t timeRef;         // elapsed / combined rate / 64 then
    int32_t zRootScale;
};
static_assert(sizeof(MOSTATE) == 2292);
