// The actor module's life cycle, record initialisation and destinations.
#include "cmn/src/actor/actor.h"

#include <cmath>

#include "cmn/src/actor/aimove.h"
#include "cmn/src/anim/animate.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mo/mosecondary.h"
#include "cmn/src/mo/mostate.h"
#include "cmn/src/mo/moworld.h"
#include "core/calllog.h"
#include "core/intmath.h"
#include "core/mem.h"

ACTOR MEM_Actors[ACTOR_COUNT];
ACTORCALLBACKS ACTOR_callbacks;

// The start is recorded in the call log: a run's checks read from it which
// motion image the match system handed over.
void ACTOR_initAnim(void *motion, int32_t memoryClass) {
    CALLLOG_add("ACTOR_initAnim(%s,%d)", motion ? "image" : "none", static_cast<int>(memoryClass));
    ANIMATE_nseqInit(motion, static_cast<uint32_t>(memoryClass));
    ANIMSEQUENCE_init();
    ACTOR_callbacks = ACTORCALLBACKS{};
}

void ACTOR_reinitAnim(void *motion) { ANIMATE_NSEQreinit(motion); }

namespace {

template <typename T> void keep(T &slot, T value) {
    if (value) slot = value;
}

// Gives the actor's motion states back to the pool (the pool goes with the
// animation system, so a freed record leaves them to it); a state that is
// not one of the pool's live ones is only forgotten.
void releaseMotion(ACTOR *actor) {
    const MOSTATE *s = actor->mostate;
    const bool pooled = s && pMo && pMo->pool && s >= pMo->pool && s < pMo->pool + pMo->stateCount &&
                        (s->flags & MOSTATE_INUSE);
    if (!pooled) {
        actor->mostate = nullptr;
        return;
    }
    MOSTATE_deleteTheChildren(actor->mostate);
    MOSTATE_delete(actor->mostate);
    actor->mostate = nullptr;
}

}  // namespace

void ACTOR_setCallbacks(ACTORIDLEFN idle, ACTORBALLPOSFN ballPosition, ACTORFIXEDTIMEFN fixedFrameTime,
                        ACTORTIMEFN frameTime, ACTORCONTROLFN controlsBall, ACTORTIMEFN timer, ACTORLETGOFN letGo) {
    ACTORCALLBACKS &c = ACTOR_callbacks;
    keep(c.idleFlags, idle);
    keep(c.ballPosition, ballPosition);
    keep(c.fixedFrameTime, fixedFrameTime);
    keep(c.frameTime, frameTime);
    keep(c.controlsBall, controlsBall);
    keep(c.timer, timer);
    keep(c.letGoBall, letGo);
}

// The officials' records start empty with every new motion world: a motion
// state or face instance of an earlier one is not theirs any more.
void ACTOR_init() {
    for (ACTOR &a : MEM_Actors) a = ACTOR{};
    MOVE_initPlanning(32768, -32768);
    AIMOVE_init();
}

void ACTOR_purge() {
    AIMOVE_purge();
    MOSECONDARY_purgeAllInstances();
    for (ACTOR &a : MEM_Actors) a = ACTOR{};
}

void ACTOR_advanceTimer(int32_t ticks16) {
    Animate.clock = (ticks16 >> 16) * 9;
    MO_advanceTimer(ticks16 >> 8);
}

ACTOR *ACTOR_new() {
    // The allocator does not clear a block, whatever its name says.
    ACTOR *actor = static_cast<ACTOR *>(MEM_alloc("AI:ACTOR DEF", sizeof(ACTOR), 0));
    if (actor) *actor = ACTOR{};
    return actor;
}

int32_t ACTOR_free(ACTOR *actor) {
    if (!actor) return 0;
    MEM_free(actor);
    return 1;
}

void _ACTOR_initRecord__X(ACTOR *actor, int32_t full, const int32_t *position, void *parent, int32_t id) {
    const int32_t at[3] = {position[0], position[1], position[2]};  // may be the actor's own
    if (full) {
        // A motion state of an earlier initialisation goes back to the pool
        // rather than being lost with the pointer.
        releaseMotion(actor);
        actor->avoidCollisions = 0;
        actor->collisionLimitTicks = 0;
        actor->sequence = nullptr;
        actor->animCallback = nullptr;
        actor->moveTaskState = 0;
        actor->seqTime = actor->seqClock = actor->seqRateBase = 0;
        actor->runFatigueTilt = -6;
        actor->parent = parent;
        actor->id = id;
        actor->prevSeqTime = -1;
        actor->globalRateScale = 1.0f;
        _ACTOR_resetMoveBranchCallback__X(actor);
        if (actor->moSecondaryState) MOSECONDARY_reset(actor->moSecondaryState, 1);
        else actor->moSecondaryState = MOSECONDARY_initInstance();
    }
    _ACTOR_playSequence__X(actor, ACTOR_standSequenceId(), 0, nullptr, nullptr, 0, 0, 0, nullptr, 0, -1);
    actor->headTiltAngle = actor->appliedHeadYaw = actor->appliedHeadTilt = 0;
    actor->useHeightScale = 1;
    actor->headTilt = actor->runFatigueTilt;
    actor->moPoseBuffer = &Animate.pose;
    const int32_t f = actor->mostate ? MOSTATE_getFacing(actor->mostate) : actor->facing;
    actor->headYawAngle = actor->headYaw = static_cast<int16_t>(f);
    actor->fixedX = static_cast<int32_t>(static_cast<uint32_t>(at[0]) << 16);
    actor->fixedZ = static_cast<int32_t>(static_cast<uint32_t>(at[2]) << 16);
    actor->x = at[0];
    actor->y = ACTOR_round(actor->fixedY);
    actor->z = at[2];
    actor->prescriptiveMovement = 0;
    _ACTOR_setPrimaryDest__X(actor, at);
    actor->prescription = 0;
    actor->moveDir = 0;
}

void ACTOR_forgetMotionState(ACTOR *actor) {
    if (actor) actor->mostate = nullptr;
}

void _ACTOR_resetParent__X(ACTOR *actor, void *parent) { actor->parent = parent; }

void _ACTOR_calcDistToDest(ACTOR *actor) {
    const int32_t x = static_cast<int32_t>(static_cast<uint32_t>(actor->dest[0]) * 65536u) - actor->fixedX;
    const int32_t z = static_cast<int32_t>(static_cast<uint32_t>(actor->dest[2]) * 65536u) - actor->fixedZ;
    // The angle and length of an offset already held are the ones this
    // routine left with it: only it writes the four.  A zero offset is
    // worked out again, since a new actor holds it with a zero angle.
    if (x == actor->destDistX && z == actor->destDistZ && (x | z) != 0) return;
    actor->destDistX = x;
    actor->destDistZ = z;
    actor->destDistAngle = intatan(actor->destDistX, actor->destDistZ);
    const float dx = static_cast<float>(actor->destDistX), dz = static_cast<float>(actor->destDistZ);
    actor->destDist = static_cast<int32_t>(std::sqrt(dx * dx + dz * dz));
}

void _ACTOR_setPrimaryDest__X(ACTOR *actor, const int32_t *pos) {
    if (!actor->secondarySet && actor->dest && actor->dest[0] == pos[0] && actor->dest[2] == pos[2]) return;
    actor->prescriptiveMovement = 0;
    actor->primaryDest[0] = pos[0];
    actor->primaryDest[2] = pos[2];
    actor->dest = actor->primaryDest;
    actor->secondarySet = 0;
    if (pos[0] == (actor->fixedX >> 16) && pos[2] == (actor->fixedZ >> 16) && actor->speed == 0) {
        const int32_t at[3] = {pos[0], 0, pos[2]};
        _ACTOR_blip__X(actor, at);
    } else {
        _ACTOR_calcDistToDest(actor);
    }
}

int32_t _ACTOR_setSecondaryDest__X(ACTOR *actor, const int32_t *pos) {
    if (actor->secondarySet && actor->dest[0] == pos[0] && actor->dest[2] == pos[2]) return 0;
    actor->prescriptiveMovement = 0;
    actor->secondaryDest[0] = pos[0];
    actor->secondaryDest[2] = pos[2];
    actor->secondarySet = 1;
    actor->dest = actor->secondaryDest;
    _ACTOR_calcDistToDest(actor);
    return 1;
}

void _ACTOR_clearSecondaryDest__X(ACTOR *actor) {
    if (!actor->secondarySet) return;
    actor->dest = actor->primaryDest;
    actor->secondarySet = 0;
    _ACTOR_calcDistToDest(actor);
}

const int32_t *_ACTOR_getDest__X(const ACTOR *actor) { return actor->dest ? actor->dest : actor->primaryDest; }
int32_t *_ACTOR_getPrimaryDest__X(ACTOR *actor) { return actor->primaryDest; }
int32_t _ACTOR_getDestDistZ__X(const ACTOR *actor) { return actor->destDistZ >> 16; }
int32_t _ACTOR_isSecondarySet__X(const ACTOR *actor) { return actor->secondarySet; }

int32_t _ACTOR_getDestDistAngle__X(const ACTOR *actor) {
    if ((actor->destDist >> 16) >= 1) return actor->destDistAngle;
    return _ACTOR_getMoveAngle__X(actor);
}
