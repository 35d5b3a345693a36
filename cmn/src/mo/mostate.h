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
    MOFRAME keyA;            // keys A and B in the image, for the fields ahead
    MOFRAME keyB;            // of the pose values (poses come from the cache)
    MOCONTXT cache;
    int32_t gameTick;        // at the last request or rate change
    int32_t timeRef;         // elapsed / combined rate / 64 then
    int32_t zRootScale;
};
static_assert(sizeof(MOSTATE) == 2292);

// A request to play an animation on a motion state.
struct MOREQ {
    MOANIM *row;
    int32_t word2;           // copied into the state
    uint32_t flags;          // OR-ed into the state's flags
    int32_t start;           // 1/256 tick
    int32_t clientValue;
    void *clientData;
    MOSTATECALLBACK callback;
    int32_t angle;           // 10-bit
    int32_t pos[3];          // world position of the root (16.16)
};
static_assert(sizeof(MOREQ) == 44);

// Chain and pool.  An owner is the slot holding a body's head state.
// MOSTATE_new gives null when the pool is empty.
MOSTATE *MOSTATE_new();
MOSTATE *MOSTATE_newBefore(MOSTATE *state);
MOSTATE *MOSTATE_newAfter(MOSTATE *state);
// Returns the older neighbour when there is one, else the newer one.
MOSTATE *MOSTATE_delete(MOSTATE *state);
void MOSTATE_deleteTheSlaves(MOSTATE *state);
void MOSTATE_deleteTheChildren(MOSTATE *state);
// A row that is null or not loaded plays nothing: duration 512, no root
// motion, no pose.
void MOSTATE_request(MOSTATE *state, const MOREQ *req);
void MOSTATE_play(MOSTATE **owner, const MOREQ *req);
void MOSTATE_xfade(MOSTATE **owner, const MOREQ *req, int32_t blendTime);
int32_t MOSTATE_limitConcurrent(MOSTATE **owner, int32_t limit, int32_t *values);
void MOSTATE_shiftBlendValuesDown(int32_t *values, int32_t i);
int32_t MOSTATE_getGlobalBlendValues(const MOSTATE *head, int32_t *values);
void MOSTATE_setGlobalBlendValues(MOSTATE *head, int32_t first, const int32_t *values);
int32_t MOSTATE_getNumAnimsPlaying(const MOSTATE *head);

// Time.
void MOSTATE_advanceAnim(MOSTATE **owner);
void MOSTATE_advanceOneAnim(MOSTATE **slot);
void MOSTATE_setRateScale(MOSTATE *state, int32_t s);
void MOSTATE_setGlobalRateScale(MOSTATE *state, int32_t s);
void MOSTATE_setZRootScale(MOSTATE *state, int32_t s);
int32_t MOSTATE_getElapsedTime(const MOSTATE *state);
int32_t MOSTATE_getDuration(const MOSTATE *state);
int32_t MOSTATE_getTimeLeft(const MOSTATE *state);
int32_t MOSTATE_getTimePerFrame(const MOSTATE *state);
uint32_t MOSTATE_getFlags(const MOSTATE *state);
void MOSTATE_setFlags(MOSTATE *state, uint32_t bits);
void MOSTATE_clearFlags(MOSTATE *state, uint32_t bits);
int32_t MOSTATE_getHitTime(const MOSTATE *state);
int32_t MOSTATE_getBallContactTime(const MOSTATE *state);
void MOSTATE_updateFlags(MOSTATE *state);
void MOSTATE_callCallbacks(MOSTATE **owner);
MOSTATECALLBACK MOSTATE_getClientCallback(const MOSTATE *state);
void MOSTATE_setClientCallback(MOSTATE *state, MOSTATECALLBACK callback);
void *MOSTATE_getClientPtr(const MOSTATE *state);
void MOSTATE_setClientPtr(MOSTATE *state, void *data);
void MOSTATE_addHeadAngle(MOSTATE *state, int32_t yaw);
void MOSTATE_addHeadTilt(MOSTATE *state, int32_t tilt);
void MOSTATE_addLeftAnkleTwist(MOSTATE *state, int32_t a);
void MOSTATE_addRightAnkleTwist(MOSTATE *state, int32_t a);

// Geometry (16.16 world units, 10-bit angles).
void MOSTATE_setAngle(MOSTATE *state, int32_t a);
int32_t MOSTATE_getAngle(const MOSTATE *state);
int32_t MOSTATE_getFacing(MOSTATE *state);
int32_t MOSTATE_getAnimFacing(const MOSTATE *state);
void MOSTATE_setPosition(MOSTATE *state, const int32_t *pos);
void MOSTATE_setAnglePos(MOSTATE *state, int32_t angle, const int32_t *pos);
void MOSTATE_updatePosition(MOSTATE *state, int32_t reset);
void MOSTATE_getPositionFast(MOSTATE *state, int32_t *out);
int32_t MOSTATE_getPositionYFast(MOSTATE *state);
void MOSTATE_updateFacing(MOSTATE *state);
void MOSTATE_updateBall(MOSTATE *state, int32_t scale);
void MOSTATE_getBallPosition(MOSTATE *head, int32_t *out, int32_t scale);

// Keys and poses.
MOFRAME MOSTATE_locateFrame(MOSTATE *state, int32_t i);
void MOSTATE_updateFrame(MOSTATE *state);
int32_t MOSTATE_getAIFlags(MOSTATE *state);
void MOSTATE_getPhase(MOSTATE *state, int32_t *outA, int32_t *outB);
int32_t MOSTATE_get1Pose(MOSTATE *state, MOPOSE_BUFFER *pose);
int32_t MOSTATE_get1FloatPose(MOSTATE *state, MOFLOAT_BUFFER *pose);
int32_t MOSTATE_getPoseFast(MOSTATE *head, MOPOSE_BUFFER *pose);
int32_t MOSTATE_getFloatPoseFast(MOSTATE *head, MOFLOAT_BUFFER *pose);
void MOSTATE_addPoseFast(MOSTATE *state, MOPOSE_BUFFER *pose, int32_t *headAngles, int32_t weight);
void MOSTATE_addFloatPoseFast(MOSTATE *state, MOFLOAT_BUFFER *pose, int32_t *headAngles, int32_t weight);
int32_t MOSTATE_getPose1(MOSTATE *head, MOPOSE_BUFFER *pose);
int32_t MOSTATE_getFloatPose(MOSTATE *head, MOFLOAT_BUFFER *pose);
int32_t MOSTATE_getPose(MOSTATE *head, MOPOSE_BUFFER *pose);
void MOSTATE_getGlobalMatrixPose(MOSTATE *state, MOMATRIX *outMatrices, MOPOSE_BUFFER *pose);
// The same pose, with only the joints in the mask placed (MOPOSE_toGlobalJoints).
void MOSTATE_getGlobalJoints(MOSTATE *state, MOMATRIX *outMatrices, MOPOSE_BUFFER *pose, uint32_t joints);
int32_t MOSTATE_areAnimsInBank(const MOSTATE *head, const void *buffer);
