// The actors: the animated bodies of the people on the pitch, indexed 0 to
// 10 and 11 to 21 (the sides' players), 22 (the referee), 23 and 24 (the
// linesmen), 25 and up (sideline figures).
//
// An actor goes where its animation puts it: a task sets a destination, a
// facing and a speed or asks for a sequence; once a tick the actor advances
// its motion state, takes position and facing from the root motion, and is
// corrected by blips, body contacts and the pitch's nets, posts and boards.
//
// Units: positions in world units (48 to the yard), integer and 16.16;
// angles 1,024 to the turn, 0 along +z and 256 along +x, stored folded to
// -511 .. 512; speeds 16.16 units a tick.
//
// The players' actors come from ACTOR_new; MEM_Actors holds the referee's
// and the linesmen's.
#pragma once
#include <cstddef>
#include <cstdint>

struct ANIMSEQUENCE;
struct ANIMSEQUENCE_ANIM;
struct ANIMSEQUENCE_TAG;
struct MOSTATE;
struct MOPOSE_BUFFER;
struct MOMATRIX;
struct MOSECONDARY_INSTANCE;
struct ACTOR;

enum { ACTOR_COUNT = 25, ACTOR_REFEREE = 22, ACTOR_PLAYERS = 22, ACTOR_PEOPLE = 26 };

// Flags the actor reads; the owner's control sets and clears the rest.
enum : uint32_t {
    ACTORFLAG_IDLE = 0x200,        // the owner allows idling
    ACTORFLAG_NOLOOK = 0x400,      // head driven to straight ahead
    ACTORFLAG_HEADTILT = 0x800,    // a requested head tilt replaces the fatigue tilt
    ACTORFLAG_DISCONTINUITY = 0x1000,
};

// Sequence id chooser at the end of a sequence (see actorplay.cpp).
typedef int32_t (*ACTORANIMFN)(int32_t currentSeq, int32_t defaultNext, void **outNextCallback, void *data,
                               int32_t *inoutFacing, int32_t *inoutStartTick, int32_t *inoutMirrored);
typedef void (*ACTORTAGFN)(void *parent, ANIMSEQUENCE_TAG **tagSlot);

// A branch chosen at a branch point.
struct ACTORBRANCH {
    const ANIMSEQUENCE *sequence;
    int32_t blend;
    ACTORANIMFN callback;
    void *data;
    int32_t facing;
};
typedef int32_t (*ACTORBRANCHFN)(ACTOR *actor, void *parent, ACTORBRANCH *out);


struct ACTORPATHWARP {
    void *path;  // the path function
    float start[3];
    float end[3];
    float control[4][3];
    void *data;
    float startTime;
    float endTime;
    float t;
    float endAngle;
    float startAngle;
    int32_t facingBlendTicks;
    int32_t active;
    int32_t origin[3];  // 16.16
};
static_assert(sizeof(ACTORPATHWARP) == 30 * 4);

struct ACTOR {
    union {
        struct {
            int32_t x, y, z;  // integer position
        };
        int32_t pos[3];
    };
    int32_t destDist;  // 16.16, horizontal
    int32_t facing;
    ANIMSEQUENCE *sequence;
    int32_t seqTime;
    int32_t speed;
    int32_t velX, velZ;  // 16.16 displacement of the last update
    int32_t velAngle;
    union {
        struct {
            int32_t fixedX, fixedY, fixedZ;  // the authoritative position
        };
        int32_t fixedPos[3];
    };
    ANIMSEQUENCE_ANIM *anim;
    int32_t animIndex;
    int32_t mirrored;
    void *parent;
    int32_t id;
    ACTORTAGFN tagCallback;
    const ANIMSEQUENCE *moveSeq;
    int32_t moveTargetAngle;
    int32_t moveWanted;
    int32_t moveState;
    float moveRequest;
    int32_t moveTurnOffset;
    int32_t moveTaskState;
    int32_t prevSeqTime;
    int32_t seqTimeAdvance;
    int32_t seqRateBase;
    int32_t seqClock;
    ACTORBRANCHFN moveBranchCallback;
    ACTORPATHWARP pathWarp;
    ACTORANIMFN animCallback;
    MOSTATE *mostate;
    MOPOSE_BUFFER *moPoseBuffer;
    MOSECONDARY_INSTANCE *moSecondaryState;
    int32_t rateScale;        // 16.16
    float globalRateScale;
    int32_t startAnimTick;
    int32_t transScale;       // 16.16
    int16_t scriptAnimTurnRate;
    int16_t scriptAnimYOffset;
    int16_t runFatigueTilt;
    int16_t headTilt;
    int16_t headTiltAngle;
    int16_t headYawAngle;
    int16_t headYaw;
    int16_t appliedHeadYaw;
    int16_t appliedHeadTilt;
    int16_t invokeAngle;
    int16_t seqStartFacing;
    uint8_t criticalRegion;
    uint8_t inContactWithBall;
    uint8_t scriptAnim;
    uint8_t moveLikeGoalie;
    uint8_t moveLikeDefender;
    int32_t smoothBlipX, smoothBlipZ;  // 16.16 a tick
    int32_t smoothBlipTicks;
    int32_t heightScale;
    int32_t useHeightScale;
    int32_t wvHeightScale;
    int32_t useWVHeightScale;
    int32_t primaryDest[3];
    int32_t secondaryDest[3];
    int32_t *dest;
    int32_t secondarySet;
    int32_t destDistX, destDistZ;
    int32_t destDistAngle;
    int32_t moveAngle;
    int32_t reqFaceAngle;
    int32_t moveDir;  // 0 still, 1 forward, 2 backward, 3 and 4 sideways
    int32_t reqSpeed;
    int32_t maxSpeed;
    int32_t maxNormSpeed;
    int32_t accel;
    uint32_t flags;
    int32_t prescriptiveMovement;
    int32_t prescription;
    int32_t collisionCheckTime;
    uint8_t nearbyCount;
    uint8_t avoidCollisions;
    uint8_t collisionLimitTicks;
    void *animCallbackData;
};
static_assert(offsetof(ACTOR, x) == 0 && offsetof(ACTOR, y) == 4 && offsetof(ACTOR, z) == 8);
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(ACTOR, pathWarp) == 128);
static_assert(offsetof(ACTOR, scriptAnimTurnRate) == 280);
static_assert(sizeof(ACTOR) == 432);
#endif

extern ACTOR MEM_Actors[ACTOR_COUNT];

// The callbacks the match system installs, in the order ACTOR_setCallbacks
// takes them.
typedef int32_t (*ACTORIDLEFN)(ACTOR *actor);
typedef void (*ACTORBALLPOSFN)(const int32_t *pos);
typedef uint32_t (*ACTORFIXEDTIMEFN)();
typedef int32_t (*ACTORTIMEFN)();
typedef int32_t (*ACTORCONTROLFN)(ACTOR *actor);
typedef int32_t (*ACTORLETGOFN)();
struct ACTORCALLBACKS {
    ACTORIDLEFN idleFlags;
    ACTORBALLPOSFN ballPosition;
    ACTORFIXEDTIMEFN fixedFrameTime;
    ACTORTIMEFN frameTime;
    ACTORCONTROLFN controlsBall;
    ACTORTIMEFN timer;
    ACTORLETGOFN letGoBall;
};
extern ACTORCALLBACKS ACTOR_callbacks;

// An angle folded to -511 .. 512.
inline int32_t ACTOR_fold(int32_t a) {
    a &= 0x3FF;
    return a >= 513 ? a - 1024 : a;
}
// The integer of a 16.16 value, rounded.
inline int32_t ACTOR_round(int32_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v) + 0x8000u) >> 16; }

// Module life cycle.
// Starts the animation system on the motion image (null: it starts empty),
// loads the sequence table (fatal when missing or bad) and clears the
// callbacks.
void ACTOR_initAnim(void *motion, int32_t memoryClass);
void ACTOR_reinitAnim(void *motion);
// A null argument leaves its slot as it is.
void ACTOR_setCallbacks(ACTORIDLEFN idle, ACTORBALLPOSFN ballPosition, ACTORFIXEDTIMEFN fixedFrameTime,
                        ACTORTIMEFN frameTime, ACTORCONTROLFN controlsBall, ACTORTIMEFN timer, ACTORLETGOFN letGo);
void ACTOR_init();
void ACTOR_purge();
// The animation clock from a 16.16 tick count.
void ACTOR_advanceTimer(int32_t ticks16);

// Records.
ACTOR *ACTOR_new();
// 0 for null, else 1.
int32_t ACTOR_free(ACTOR *actor);
// full: the whole record, else motion state, callbacks, owner and id kept.
void _ACTOR_initRecord__X(ACTOR *actor, int32_t full, const int32_t *position, void *parent, int32_t id);
// After the motion world's pool of states is reset, the state an actor held
// may already be handed out again: the actor forgets it (the next
// initialisation of his record starts a new one).
void ACTOR_forgetMotionState(ACTOR *actor);
void _ACTOR_resetParent__X(ACTOR *actor, void *parent);

// Accessors.
int32_t *_ACTOR_getFixedPosition__X(ACTOR *actor);
int32_t _ACTOR_getChestHeight__X(ACTOR *actor);
MOSTATE *_ACTOR_getMostate__X(ACTOR *actor);
MOSECONDARY_INSTANCE *_ACTOR_getMoSecondaryState__X(ACTOR *actor);
MOPOSE_BUFFER *_ACTOR_getMoPoseBuffer__X(ACTOR *actor);
void _ACTOR_getSkeleton__X(ACTOR *actor, MOMATRIX *out);
// The skeleton with only the joints in the mask placed (bit b for bone b):
// the pose buffer is worked out as for the whole skeleton.
void _ACTOR_getJoints__X(ACTOR *actor, MOMATRIX *out, uint32_t joints);
int32_t _ACTOR_getSeqID__X(const ACTOR *actor);
int32_t _ACTOR_getSequenceID__X(const ACTOR *actor);
int32_t _ACTOR_isSprinting__X(const ACTOR *actor);
int32_t _ACTOR_isAnimCritical__X(const ACTOR *actor);
int32_t _ACTOR_isAnimMirrored__X(const ACTOR *actor);
int32_t _ACTOR_isInContactWithBall__X(const ACTOR *actor);
int32_t _ACTOR_getInvokeAngle__X(const ACTOR *actor);
int32_t _ACTOR_getAnimTime__X(const ACTOR *actor);
int32_t _ACTOR_isBlendingBetweenTwoSequences__X(const ACTOR *actor);
int32_t _ACTOR_getMoveAngle__X(const ACTOR *actor);
int32_t _ACTOR_isTryingToFaceMoveAngle__X(const ACTOR *actor);
int32_t _ACTOR_isFacingReqAngle__X(const ACTOR *actor);
int32_t _ACTOR_getReqFaceAngle__X(const ACTOR *actor);
void _ACTOR_setFaceAngle__X(ACTOR *actor, int32_t angle);
void _ACTOR_setFaceXZ__X(ACTOR *actor, int32_t dx, int32_t dz);
void _ACTOR_facePos__X(ACTOR *actor, const int32_t *pos);
void _ACTOR_blipFaceTowardsPos__X(ACTOR *actor, const int32_t *pos);
void _ACTOR_blipFaceAngle__X(ACTOR *actor, int32_t angle);
void _ACTOR_pointHeadAtCoord__X(ACTOR *actor, const int32_t *point);
void _ACTOR_setHeadYawAngle__X(ACTOR *actor, int32_t angle);
void _ACTOR_setHeadTiltAngle__X(ACTOR *actor, int32_t angle);
const int32_t *_ACTOR_getDest__X(const ACTOR *actor);
int32_t *_ACTOR_getPrimaryDest__X(ACTOR *actor);
int32_t _ACTOR_getDestDistZ__X(const ACTOR *actor);
int32_t _ACTOR_getDestDistAngle__X(const ACTOR *actor);
int32_t _ACTOR_isSecondarySet__X(const ACTOR *actor);
void _ACTOR_setPrimaryDest__X(ACTOR *actor, const int32_t *pos);
// 0 when unchanged, else 1.
int32_t _ACTOR_setSecondaryDest__X(ACTOR *actor, const int32_t *pos);
void _ACTOR_clearSecondaryDest__X(ACTOR *actor);
void _ACTOR_calcDistToDest(ACTOR *actor);
void _ACTOR_cancelPlan__X(ACTOR *actor);
int32_t _ACTOR_getMaxSpeed__X(const ACTOR *actor);
int32_t _ACTOR_getMaxNormSpeed__X(const ACTOR *actor);
int32_t _ACTOR_getReqSpeed__X(const ACTOR *actor);
void _ACTOR_setMaxSpeed__X(ACTOR *actor, int32_t speed);
void _ACTOR_setNormMaxSpeed__X(ACTOR *actor, int32_t speed);
void _ACTOR_setAccel__X(ACTOR *actor, int32_t accel);
// Without force nothing changes while prescriptive movement holds.
void _ACTOR_setReqSpeed__X(ACTOR *actor, int32_t speed, int32_t force);
void _ACTOR_setHeightScale__X(ACTOR *actor, int32_t scale);
void _ACTOR_setUseHeightScale__X(ACTOR *actor, int32_t on);
int32_t _ACTOR_getHeightScale__X(const ACTOR *actor);
void _ACTOR_setWVHeightScale__X(ACTOR *actor, int32_t scale);
void _ACTOR_setUseWVHeightScale__X(ACTOR *actor, int32_t on);
int32_t _ACTOR_getWVHeightScale__X(const ACTOR *actor);
int32_t _ACTOR_getEffectiveHeightScale(const ACTOR *actor);
void _ACTOR_setScriptAnimTurnRate__X(ACTOR *actor, int32_t rate);
void _ACTOR_setScriptAnimScaleRate__X(ACTOR *actor, int32_t rate);
void _ACTOR_setScriptAnimYOffset__X(ACTOR *actor, int32_t offset);
int32_t _ACTOR_getScriptAnimYOffset__X(const ACTOR *actor);
void _ACTOR_setGlobalRateScale__X(ACTOR *actor, float scale);
// Returns the previous flag; switching on from off starts the 10-tick limit.
int32_t _ACTOR_setAvoidCollisions__X(ACTOR *actor, int32_t on);
void _ACTOR_moveLikeGoalie__X(ACTOR *actor, int32_t on);
int32_t _ACTOR_isMovingLikeGoalie__X(const ACTOR *actor);
void _ACTOR_moveLikeDefender__X(ACTOR *actor, int32_t on);
void _ACTOR_setAnimCallback__X(ACTOR *actor, ACTORANIMFN callback, void *data);
void _ACTOR_resetMoveBranchCallback__X(ACTOR *actor);
void ACTOR_setPrescription(ACTOR *actor, int32_t value);
void _ACTOR_setFlags__X(ACTOR *actor, uint32_t bits);
void _ACTOR_clearFlags__X(ACTOR *actor, uint32_t bits);
void _ACTOR_toggleFlags__X(ACTOR *actor, uint32_t bits);
void _ACTOR_setFlagsTo__X(ACTOR *actor, uint32_t bits);
void _ACTOR_setupRunFatigue__X(ACTOR *actor, int32_t level);
void _ACTOR_updateBallPosition__X(ACTOR *actor);
void _ACTOR_getBallPos__X(ACTOR *actor, int32_t *out);
void _ACTOR_clearPathWarp__X(ACTOR *actor);
// The owner allows idling and the actor stands on its destination at its
// required facing.
int32_t ACTOR_isIdling(const ACTOR *actor);
// The ball held by the animation, 16.16, with y lowered by 8.0.
void ACTOR_heldBall(ACTOR *actor, int32_t *out);

// Playing (actorplay.cpp).  mode 2 cuts; blend -1 takes the blend of the
// entry playing before; keep has no effect.
void _ACTOR_playSequence__X(ACTOR *actor, int32_t seqId, int32_t angle, ACTORANIMFN callback, ACTORTAGFN tagCb,
                            int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick, int32_t blend);
void _ACTOR_playSeqMatchFacing__X(ACTOR *actor, int32_t seqId, ACTORANIMFN callback, ACTORTAGFN tagCb, int32_t mode,
                                  int32_t keep, int32_t mirror, void *data, int32_t startTick, int32_t blend);
void _ACTOR_playAnimMatchFacing__X(ACTOR *actor, int32_t animIndex, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                   int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t blend);
void _ACTOR_playSeqStartFacing__X(ACTOR *actor, int32_t seqId, int32_t facing, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                  int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick,
                                  int32_t blend);
void _ACTOR_playSeqMatchMovement__X(ACTOR *actor, int32_t seqId, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                    int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t startTick,
                                    int32_t blend);
void _ACTOR_playAnimMatchMovement__X(ACTOR *actor, int32_t animIndex, ACTORANIMFN callback, ACTORTAGFN tagCb,
                                     int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t blend);
void _ACTOR_playAnim__X(ACTOR *actor, int32_t animIndex, int32_t angle, ACTORANIMFN callback, ACTORTAGFN tagCb,
                        int32_t mode, int32_t keep, int32_t mirror, void *data, int32_t blend);
void _ACTOR_clearAnim__X(ACTOR *actor);
void _ACTOR_interruptCannedAnim__X(ACTOR *actor);
void _ACTOR_playMultiPlayerAnimMatchFacing__X(ACTOR **actors, int32_t count, int32_t seqId, int32_t offsetX,
                                              int32_t offsetZ, int32_t ticks, int32_t mirror, ACTORANIMFN callback,
                                              void *data, int32_t blend);
void _ACTOR_playMultiPlayerAnimMatchFacingExcludeFirst__X(ACTOR **actors, int32_t count, int32_t seqId,
                                                          int32_t offsetX, int32_t offsetZ, int32_t ticks,
                                                          int32_t mirror, ACTORANIMFN callback, void *data,
                                                          int32_t excludeFirst, int32_t blend);
// animId below the dynamic range is refused: -1, nothing played.
int32_t _ACTOR_setScriptAnim__X(ACTOR *actor, int32_t animId, int32_t angle, int32_t startTime, int32_t blendTicks,
                                int32_t mirror);
void _ACTOR_scriptCatchupPlay__X(ACTOR *actor);
void _ACTOR_advanceSeqTime__X(ACTOR *actor, int32_t ticks);
void _ACTOR_blip__X(ACTOR *actor, const int32_t *pos);
// facePoint may be null.
void _ACTOR_hardBlip__X(ACTOR *actor, const int32_t *pos, const int32_t *facePoint = nullptr);
int32_t _ACTOR_smoothBlip__X(ACTOR *actor, int32_t dx, int32_t dz, int32_t ticks);
int32_t _ACTOR_getBallVel__X(ACTOR *actor, int32_t *out);
// The standing sequence "M_STAND" of the loaded table; -1 without a table.
int32_t ACTOR_standSequenceId();
// The motion state's client callbacks.
MOSTATE *_ACTOR_oneTimeCannedCallback(MOSTATE *state);
MOSTATE *_ACTOR_scriptAnimCallback(MOSTATE *state);

// Update (actorupdate.cpp, actorcontact.cpp, actorbounds.cpp, actortravel.cpp).
void _ACTOR_update__X(ACTOR *actor, int32_t ticks);
void _ACTOR_updateMotion(ACTOR *actor, int32_t pushPosition, int32_t pushAngle);
void _ACTOR_updateMotionAngle(ACTOR *actor);
int32_t _ACTOR_getMoveDirRelFacing(int32_t moveAngle, int32_t facing, int32_t speed, int32_t previousClass);
void _ACTOR_updateMoveDir(ACTOR *actor);
int32_t _ACTOR_getMaxTravelDist__X(ACTOR *actor, int32_t angle, int32_t ticks, int32_t useMaxSpeed,
                                   int32_t forceForward);
int32_t _ACTOR_calcFutureDist(ACTOR *actor, int32_t targetSpeed, int32_t angle, int32_t ticks, int32_t useMaxSpeed,
                              int32_t forceForward);
// People within radius of the actor (team players, then the referee), with
// their 16.16 distances; returns the count.  The lists hold ACTOR_PEOPLE.
int32_t GetActorsInRadius(ACTOR *actor, int32_t radius, ACTOR **outActors, int32_t *outDistances);
void _ACTOR_resolveContacts(ACTOR *actor);
void _ACTOR_LimitCollisionMotion(const int32_t *from, int32_t *to);
// prev is the 16.16 position before the update; moved back with the actor.
void _ACTOR_checkBoundaries(ACTOR *actor, int32_t *prev);
