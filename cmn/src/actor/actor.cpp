// Stands in for the actor module until it is built (see actor.h).
#include "cmn/src/actor/actor.h"

#include "cmn/src/arch/calllog.h"

ACTOR MEM_Actors[ACTOR_COUNT];
ACTORCALLBACKS ACTOR_callbacks;

void ACTOR_initAnim(void *motion, int32_t memoryClass) {
    CALLLOG_add("ACTOR_initAnim(%s,%d)", motion ? "image" : "none", static_cast<int>(memoryClass));
}

void ACTOR_setCallbacks(ACTORIDLEFN idle, ACTORBALLPOSFN ballPosition, ACTORFIXEDTIMEFN fixedFrameTime,
                        ACTORTIMEFN frameTime, ACTORCONTROLFN controlsBall, ACTORTIMEFN timer, ACTORLETGOFN letGo) {
    CALLLOG_add("ACTOR_setCallbacks");
    ACTOR_callbacks = ACTORCALLBACKS{idle, ballPosition, fixedFrameTime, frameTime, controlsBall, timer, letGo};
}

void ACTOR_init() {
    CALLLOG_add("ACTOR_init");
    for (ACTOR &a : MEM_Actors) a = ACTOR{};
}

void ACTOR_purge() { CALLLOG_add("ACTOR_purge"); }
void ACTOR_advanceTimer(int32_t ticks) { CALLLOG_tally("ACTOR_advanceTimer(%d)", static_cast<int>(ticks)); }
void _ACTOR_update__X(ACTOR *actor) {
    CALLLOG_tally("_ACTOR_update__X(%d)", actor ? static_cast<int>(actor - MEM_Actors) : -1);
}

void _ACTOR_hardBlip__X(ACTOR *actor, const int32_t *position) {
    if (!actor) return;
    for (int32_t i = 0; i < 3; ++i) {
        actor->pos[i] = position[i];
        actor->fixedPos[i] = static_cast<int32_t>(static_cast<uint32_t>(position[i]) << 16);
    }
}
