// Stands in for the actor module until it is built (see actor.h).
#include "cmn/src/actor/actor.h"

#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/arch/calllog.h"
#include "core/intmath.h"
#include "core/mem.h"

ACTOR MEM_Actors[ACTOR_COUNT];
ACTORCALLBACKS ACTOR_callbacks;

// Without a motion image the animation system starts empty: the sequence
// table still loads, its animation rows stay null.
void ACTOR_initAnim(void *motion, int32_t memoryClass) {
    CALLLOG_add("ACTOR_initAnim(%s,%d)", motion ? "image" : "none", static_cast<int>(memoryClass));
    ANIMATE_nseqInit(motion, static_cast<uint32_t>(memoryClass));
    ANIMSEQUENCE_init();
    ACTOR_callbacks = ACTORCALLBACKS{};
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
    CALLLOG_tally("_ACTOR_update__X(%d)", actor ? static_cast<int>(actor->owner ? actor->index : actor - MEM_Actors) : -1);
}

void _ACTOR_hardBlip__X(ACTOR *actor, const int32_t *position, const int32_t *facePoint) {
    if (!actor) return;
    for (int32_t i = 0; i < 3; ++i) {
        actor->pos[i] = position[i];
        actor->fixedPos[i] = static_cast<int32_t>(static_cast<uint32_t>(position[i]) << 16);
        actor->dest[i] = position[i];
    }
    actor->velocity[0] = actor->velocity[1] = 0;
    if (facePoint && (facePoint[0] != position[0] || facePoint[2] != position[2]))
        actor->facing = intatan(facePoint[0] - position[0], facePoint[2] - position[2]);
}

ACTOR *ACTOR_new() { return static_cast<ACTOR *>(MEM_allocz("AI:actor", sizeof(ACTOR), 0)); }
void ACTOR_free(ACTOR *actor) {
    if (actor) MEM_free(actor);
}

void _ACTOR_initRecord__X(ACTOR *actor, int32_t kind, const int32_t *position, void *owner, int32_t index) {
    if (!actor) return;
    const int32_t at[3] = {position[0], position[1], position[2]};  // may be the actor's own
    if (kind == 0) {  // re-initialised where it stands: it keeps its kind and number
        kind = actor->kind;
        index = actor->index;
    }
    const ACTOR fresh{};
    *actor = fresh;
    _ACTOR_hardBlip__X(actor, at);
    actor->rateScale = 0x10000;
    actor->heightScale = 0x10000;
    actor->maxNormSpeed = 0x30000;
    actor->kind = kind;
    actor->owner = owner;
    actor->index = index;
}

void ACTOR_setPrescription(ACTOR *actor, const void *plan) {
    if (actor) actor->prescription = plan;
}
void _ACTOR_clearPathWarp__X(ACTOR *actor) {
    if (actor) actor->pathWarp = 0;
}
void _ACTOR_moveLikeDefender__X(ACTOR *actor, int32_t on) {
    if (actor) actor->defenderMove = on;
}

int32_t _ACTOR_setAvoidCollisions__X(ACTOR *actor, int32_t on) {
    if (!actor) return 0;
    const int32_t was = actor->avoidCollisions;
    if (on && !was) actor->avoidCountdown = 10;
    actor->avoidCollisions = on;
    return was;
}

void _ACTOR_setReqSpeed__X(ACTOR *actor, int32_t speed, int32_t force) {
    if (actor && (force || !actor->speedLocked)) actor->reqSpeed = speed;
}
int32_t _ACTOR_getMaxNormSpeed__X(const ACTOR *actor) { return actor ? actor->maxNormSpeed : 0; }
void _ACTOR_setGlobalRateScale__X(ACTOR *actor, float scale) {
    if (actor) actor->rateScale = static_cast<int32_t>(scale * 65536.0f);
}
void _ACTOR_setHeightScale__X(ACTOR *actor, int32_t scale) {
    if (actor) actor->heightScale = scale;
}
const int32_t *_ACTOR_getDest__X(const ACTOR *actor) { return actor->dest; }
