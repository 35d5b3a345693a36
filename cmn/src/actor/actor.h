// The actors: the animated bodies of the players, the referee and the
// linesmen, indexed 0 to 10 and 11 to 21 (the sides' players), 22 (the
// referee), 23 and 24 (the linesmen).
//
// PLACEHOLDER: stands in for the actor module until it is built.  An actor
// holds its positions, facing, velocity, destination, speeds, scales and
// switches; it does not move by itself.  The calls are recorded in the call
// log (per tick: tallied).  The players' actors are allocated (ACTOR_new);
// MEM_Actors holds the referee's and the linesmen's.
#pragma once
#include <cstdint>

enum { ACTOR_COUNT = 25, ACTOR_REFEREE = 22 };

struct ACTOR {
    int32_t pos[3];       // integer position (the first three words)
    int32_t fixedPos[3];  // 16.16 position
    int32_t facing;       // 1024 units to a turn, -511 .. 512
    const void *prescription;  // the animation plan the actor follows, null when none
    int32_t rateScale;         // 16.16 global rate scale
    int32_t velocity[2];       // x and z, 16.16 per tick
    int32_t dest[3];           // the primary destination
    int32_t reqSpeed;          // 16.16 per tick
    int32_t maxNormSpeed;      // 16.16 per tick, normal running
    int32_t speedLocked;       // a locked speed ignores unforced requests
    int32_t heightScale;       // 16.16
    int32_t avoidCollisions;
    int32_t avoidCountdown;
    int32_t defenderMove;
    int32_t pathWarp;          // 1 while a path warp bends the root motion
    int32_t kind;              // 1 a player
    int32_t index;             // in the actor numbering
    void *owner;
};

extern ACTOR MEM_Actors[ACTOR_COUNT];

// The callbacks the match system installs, in the order ACTOR_setCallbacks
// takes them.
typedef int32_t (*ACTORIDLEFN)(ACTOR *actor);
typedef void (*ACTORBALLPOSFN)(ACTOR *actor);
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

// Starts the animation system on the motion image (null: none, the system
// starts empty), loads the sequence table "animlist.bin" (fatal when missing
// or bad) and clears the callbacks.
void ACTOR_initAnim(void *motion, int32_t memoryClass);
void ACTOR_setCallbacks(ACTORIDLEFN idle, ACTORBALLPOSFN ballPosition, ACTORFIXEDTIMEFN fixedFrameTime,
                        ACTORTIMEFN frameTime, ACTORCONTROLFN controlsBall, ACTORTIMEFN timer, ACTORLETGOFN letGo);
void ACTOR_init();
void ACTOR_purge();
void ACTOR_advanceTimer(int32_t ticks);
void _ACTOR_update__X(ACTOR *actor);
// Places the actor at the position at once (integer and 16.16 positions),
// velocity zeroed, the position its primary destination, turned to face
// facePoint when one is given.
void _ACTOR_hardBlip__X(ACTOR *actor, const int32_t *position, const int32_t *facePoint = nullptr);

// A new zeroed actor from the default memory class ("AI:actor"); null when
// there is no room.  ACTOR_free releases one (null is allowed).
ACTOR *ACTOR_new();
void ACTOR_free(ACTOR *actor);
// Fills a fresh actor for an owner at a position: facing 0, at rest, its
// destination where it stands, normal running speed 0x30000, scales 1.0.
// Kind 0 re-initialises it keeping its kind and index.
void _ACTOR_initRecord__X(ACTOR *actor, int32_t kind, const int32_t *position, void *owner, int32_t index);
void ACTOR_setPrescription(ACTOR *actor, const void *plan);
void _ACTOR_clearPathWarp__X(ACTOR *actor);
void _ACTOR_moveLikeDefender__X(ACTOR *actor, int32_t on);
// Returns the previous value; switching on from off restarts the countdown at 10.
int32_t _ACTOR_setAvoidCollisions__X(ACTOR *actor, int32_t on);
// Without force nothing changes while the actor's speed is locked.
void _ACTOR_setReqSpeed__X(ACTOR *actor, int32_t speed, int32_t force);
int32_t _ACTOR_getMaxNormSpeed__X(const ACTOR *actor);
void _ACTOR_setGlobalRateScale__X(ACTOR *actor, float scale);
void _ACTOR_setHeightScale__X(ACTOR *actor, int32_t scale);
// The destination in force.
const int32_t *_ACTOR_getDest__X(const ACTOR *actor);
