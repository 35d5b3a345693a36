// The actors: the animated bodies of the players, the referee and the
// linesmen, indexed 0 to 10 and 11 to 21 (the sides' players), 22 (the
// referee), 23 and 24 (the linesmen).
//
// PLACEHOLDER: stands in for the actor module until it is built.  An actor
// holds only its positions, facing, prescription and rate scale; the calls are
// recorded in the call log (per tick: tallied).
#pragma once
#include <cstdint>

enum { ACTOR_COUNT = 25, ACTOR_REFEREE = 22 };

struct ACTOR {
    int32_t pos[3];       // integer position (the first three words)
    int32_t fixedPos[3];  // 16.16 position
    int32_t facing;       // 16.16 angle, 65,536 to a turn
    const void *prescription;  // the animation plan the actor follows, null when none
    int32_t rateScale;         // 16.16 global rate scale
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

void ACTOR_initAnim(void *motion, int32_t memoryClass);
void ACTOR_setCallbacks(ACTORIDLEFN idle, ACTORBALLPOSFN ballPosition, ACTORFIXEDTIMEFN fixedFrameTime,
                        ACTORTIMEFN frameTime, ACTORCONTROLFN controlsBall, ACTORTIMEFN timer, ACTORLETGOFN letGo);
void ACTOR_init();
void ACTOR_purge();
void ACTOR_advanceTimer(int32_t ticks);
void _ACTOR_update__X(ACTOR *actor);
// Places the actor at the position at once (integer and 16.16 positions).
void _ACTOR_hardBlip__X(ACTOR *actor, const int32_t *position);
