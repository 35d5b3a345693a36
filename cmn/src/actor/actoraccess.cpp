// The actor's small accessors: motion handles, facing and head requests,
// speeds, scales, switches and the ball held by the animation.
#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/aimove.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/mo/mostate.h"
#include "core/intmath.h"

// Reads and writes single pieces of an actor's state for the code that steers and animates it.
// Facing and speed come in pairs, a current value and a requested one: the plain setters change
// only the request, while the blip calls move the current facing at once. Positions are kept both
// in 16.16 and in whole units, so callers must match the scale they are given. Pointers returned
// here refer to the actor's own data, not to copies.
int32_t *_ACTOR_getFixedPosition__X(ACTOR *actor) { return actor->fixedPos; }
int32_t _ACTOR_getChestHeight__X(ACTOR *actor) { return MOSTATE_getPositionYFast(actor->mostate) >> 16; }
MOSTATE *_ACTOR_getMostate__X(ACTOR *actor) { return actor->mostate; }
MOSECONDARY_INSTANCE *_ACTOR_getMoSecondaryState__X(ACTOR *actor) { return actor->moSecondaryState; }
MOPOSE_BUFFER *_ACTOR_getMoPoseBuffer__X(ACTOR *actor) { return actor->moPoseBuffer; }
void _ACTOR_getSkeleton__X(ACTOR *actor, MOMATRIX *out) {
    MOSTATE_getGlobalMatrixPose(actor->mostate, out, actor->moPoseBuffer);
}
void _ACTOR_getJoints__X(ACTOR *actor, MOMATRIX *out, uint32_t joints) {
    MOSTATE_getGlobalJoints(actor->mostate, out, actor->moPoseBuffer, joints);
}
int32_t _ACTOR_getSeqID__X(const ACTOR *actor) { return actor->sequence->id; }
int32_t _ACTOR_getSequenceID__X(const ACTOR *actor) { return actor->sequence->id; }

// Judged from the sequence, not from the speed: type 12 needs flag 0x4 and type 1 needs flag 0x8.
// A fast actor in another type of sequence answers 0.
int32_t _ACTOR_isSprinting__X(const ACTOR *actor) {
    const ANIMSEQUENCE *s = actor->sequence;
    return (s->type == 12 && (s->flags & 0x4)) || (s->type == 1 && (s->flags & 0x8)) ? 1 : 0;
}

int32_t _ACTOR_isAnimCritical__X(const ACTOR *actor) {
    const ANIMSEQUENCE *s = actor->sequence;
    // Only the first animation's flag counts, even when a later one is playing. The count is
    // tested first because an empty sequence has no entry 0 to read.
    return s->animCount && (s->anims[0].flags & ANIMSEQ_CRITICAL) ? 1 : 0;
}

int32_t _ACTOR_isAnimMirrored__X(const ACTOR *actor) { return actor->mirrored; }
int32_t _ACTOR_isInContactWithBall__X(const ACTOR *actor) { return actor->inContactWithBall; }
int32_t _ACTOR_getInvokeAngle__X(const ACTOR *actor) { return actor->invokeAngle; }
int32_t _ACTOR_getAnimTime__X(const ACTOR *actor) { return MOSTATE_getElapsedTime(actor->mostate) >> 8; }

// Answers 1 only during the first animation of a sequence. At a later index the answer is 0 even
// if the motion state has a next one.
int32_t _ACTOR_isBlendingBetweenTwoSequences__X(const ACTOR *actor) {
    if (actor->animIndex != 0) return 0;
    return actor->mostate && actor->mostate->next ? 1 : 0;
}

// A standing actor has no direction of travel, so his facing is used instead of the move angle
// left in the field.
int32_t _ACTOR_getMoveAngle__X(const ACTOR *actor) { return actor->speed ? actor->moveAngle : actor->facing; }
// At speed 0 this gives the same answer as _ACTOR_isFacingReqAngle__X, because the move angle is
// then the facing.
int32_t _ACTOR_isTryingToFaceMoveAngle__X(const ACTOR *actor) {
    return actor->reqFaceAngle == _ACTOR_getMoveAngle__X(actor) ? 1 : 0;
}
int32_t _ACTOR_isFacingReqAngle__X(const ACTOR *actor) { return actor->facing == actor->reqFaceAngle ? 1 : 0; }
int32_t _ACTOR_getReqFaceAngle__X(const ACTOR *actor) { return actor->reqFaceAngle; }
void _ACTOR_setFaceAngle__X(ACTOR *actor, int32_t angle) { actor->reqFaceAngle = ACTOR_fold(angle); }

void _ACTOR_setFaceXZ__X(ACTOR *actor, int32_t dx, int32_t dz) {
    // A zero vector has no direction, so the earlier request is kept.
    if (dx || dz) actor->reqFaceAngle = ACTOR_fold(intatan(dx, dz));
}

void _ACTOR_facePos__X(ACTOR *actor, const int32_t *pos) { _ACTOR_setFaceXZ__X(actor, pos[0] - actor->x, pos[2] - actor->z); }

void _ACTOR_blipFaceTowardsPos__X(ACTOR *actor, const int32_t *pos) {
    // The shift drops the fraction of the 16.16 position, whereas _ACTOR_facePos__X measures from
    // the whole-unit x and z. The two can differ slightly for a point close by.
    const int32_t dx = pos[0] - (actor->fixedX >> 16), dz = pos[2] - (actor->fixedZ >> 16);
    if (dx || dz) actor->facing = actor->reqFaceAngle = ACTOR_fold(intatan(dx, dz));
}

void _ACTOR_blipFaceAngle__X(ACTOR *actor, int32_t angle) {
    // The change has to be taken before the next line overwrites the old facing.
    const int32_t a = ACTOR_fold(angle), change = a - actor->facing;
    actor->facing = actor->reqFaceAngle = a;
    if (MOSTATE *m = actor->mostate) {
        const int32_t facing = MOSTATE_getFacing(m);
        // Turns the motion state by the same change and takes out the part of the facing that the
        // animation itself adds. With the actor turning from 100 to 300, a motion facing of 110
        // and an animation facing of 10, the angle set is 110 + 200 - 10 = 300.
        MOSTATE_setAngle(m, ACTOR_fold(facing + change - MOSTATE_getAnimFacing(m)));
    }
}

void _ACTOR_pointHeadAtCoord__X(ACTOR *actor, const int32_t *point) {
    const int32_t at[3] = {actor->fixedX >> 16, actor->fixedY >> 16, actor->fixedZ >> 16};
    DISTANGLE d;
    const int32_t rough = getroughdist(at, point, &d);
    // A point directly above or below gives no yaw, so the head then follows the body's facing.
    actor->headYawAngle = static_cast<int16_t>(d.dx || d.dz ? intatan(d.dx, d.dz) : actor->facing);
    actor->flags |= ACTORFLAG_HEADTILT;
    // The point's height is taken relative to a fixed 96 units, not to the actor's own y. The
    // result is negated, so points above and below that level tilt the head in opposite
    // directions.
    actor->headTiltAngle = static_cast<int16_t>(-intatan(point[1] - 96, rough));
}

void _ACTOR_setHeadYawAngle__X(ACTOR *actor, int32_t angle) { actor->headYawAngle = static_cast<int16_t>(angle); }
void _ACTOR_setHeadTiltAngle__X(ACTOR *actor, int32_t angle) { actor->headTiltAngle = static_cast<int16_t>(angle); }
void _ACTOR_cancelPlan__X(ACTOR *actor) { actor->prescriptiveMovement = 0; }
int32_t _ACTOR_getMaxSpeed__X(const ACTOR *actor) { return actor->maxSpeed; }
int32_t _ACTOR_getMaxNormSpeed__X(const ACTOR *actor) { return actor->maxNormSpeed; }
int32_t _ACTOR_getReqSpeed__X(const ACTOR *actor) { return actor->reqSpeed; }
void _ACTOR_setMaxSpeed__X(ACTOR *actor, int32_t speed) { actor->maxSpeed = speed; }
void _ACTOR_setNormMaxSpeed__X(ACTOR *actor, int32_t speed) { actor->maxNormSpeed = speed; }
void _ACTOR_setAccel__X(ACTOR *actor, int32_t accel) { actor->accel = accel; }

// While prescriptiveMovement is set, an ordinary request is dropped without notice; only force
// gets through. _ACTOR_cancelPlan__X clears that field and lets ordinary requests in again.
void _ACTOR_setReqSpeed__X(ACTOR *actor, int32_t speed, int32_t force) {
    if (force || !actor->prescriptiveMovement) actor->reqSpeed = speed;
}

void _ACTOR_setHeightScale__X(ACTOR *actor, int32_t scale) { actor->heightScale = scale; }
void _ACTOR_setUseHeightScale__X(ACTOR *actor, int32_t on) { actor->useHeightScale = on; }
// With the switch off the answer is 0x10000, which is 1.0 in 16.16, and the stored scale is kept
// for later.
int32_t _ACTOR_getHeightScale__X(const ACTOR *actor) { return actor->useHeightScale ? actor->heightScale : 0x10000; }
void _ACTOR_setWVHeightScale__X(ACTOR *actor, int32_t scale) { actor->wvHeightScale = scale; }
void _ACTOR_setUseWVHeightScale__X(ACTOR *actor, int32_t on) { actor->useWVHeightScale = on; }
// Returns the stored scale whatever the switch says; _ACTOR_getEffectiveHeightScale is the one
// that honours the switch.
int32_t _ACTOR_getWVHeightScale__X(const ACTOR *actor) { return actor->wvHeightScale; }
int32_t _ACTOR_getEffectiveHeightScale(const ACTOR *actor) {
    return actor->useWVHeightScale ? actor->wvHeightScale : 0x10000;
}
void _ACTOR_setScriptAnimTurnRate__X(ACTOR *actor, int32_t rate) { actor->scriptAnimTurnRate = static_cast<int16_t>(rate); }
void _ACTOR_setScriptAnimScaleRate__X(ACTOR *actor, int32_t rate) { actor->rateScale = rate; }
void _ACTOR_setScriptAnimYOffset__X(ACTOR *actor, int32_t offset) { actor->scriptAnimYOffset = static_cast<int16_t>(offset); }
int32_t _ACTOR_getScriptAnimYOffset__X(const ACTOR *actor) { return actor->scriptAnimYOffset; }
void _ACTOR_setGlobalRateScale__X(ACTOR *actor, float scale) { actor->globalRateScale = scale; }

int32_t _ACTOR_setAvoidCollisions__X(ACTOR *actor, int32_t on) {
    const int32_t was = actor->avoidCollisions;
    // The tick limit starts only on the change from off to on, so repeating the call with on does
    // not restart it. The old setting is returned so that a caller can restore it.
    if (on && !was) actor->collisionLimitTicks = 10;
    actor->avoidCollisions = static_cast<uint8_t>(on);
    return was;
}

void _ACTOR_moveLikeGoalie__X(ACTOR *actor, int32_t on) { actor->moveLikeGoalie = static_cast<uint8_t>(on); }
int32_t _ACTOR_isMovingLikeGoalie__X(const ACTOR *actor) { return actor->moveLikeGoalie; }
void _ACTOR_moveLikeDefender__X(ACTOR *actor, int32_t on) { actor->moveLikeDefender = static_cast<uint8_t>(on); }

void _ACTOR_setAnimCallback__X(ACTOR *actor, ACTORANIMFN callback, void *data) {
    actor->animCallback = callback;
    actor->animCallbackData = data;
}

void _ACTOR_resetMoveBranchCallback__X(ACTOR *actor) { actor->moveBranchCallback = ACTORTASK_move; }
void ACTOR_setPrescription(ACTOR *actor, int32_t value) { actor->prescription = value; }
void _ACTOR_setFlags__X(ACTOR *actor, uint32_t bits) { actor->flags |= bits; }
void _ACTOR_clearFlags__X(ACTOR *actor, uint32_t bits) { actor->flags &= ~bits; }
void _ACTOR_toggleFlags__X(ACTOR *actor, uint32_t bits) { actor->flags ^= bits; }
// Replaces the whole flag word, so bits set elsewhere, such as ACTORFLAG_HEADTILT, are lost unless
// they are passed in.
void _ACTOR_setFlagsTo__X(ACTOR *actor, uint32_t bits) { actor->flags = bits; }
void _ACTOR_clearPathWarp__X(ACTOR *actor) { actor->pathWarp.active = 0; }

void _ACTOR_setupRunFatigue__X(ACTOR *actor, int32_t level) {
    // Levels outside 0 to 14 are clamped.
    const int32_t l = level < 0 ? 0 : level > 14 ? 14 : level;
    // Each level is worth one and a half degrees, with halves dropped, converted with rounding to
    // 1024 units a turn and then lowered by 6. Level 0 gives -6; level 5 gives 7 degrees, 20 units
    // and so 14; level 14 gives 21 degrees, 60 units and so 54.
    actor->runFatigueTilt = static_cast<int16_t>(((l + l / 2) * 1024 + 180) / 360 - 6);
}

namespace {

// The ball held by the animation, 16.16, with y lowered by 8.0.
void heldBall(ACTOR *actor, int32_t *out) {
    MOSTATE_getBallPosition(actor->mostate, out, _ACTOR_getEffectiveHeightScale(actor));
    out[1] -= 8 << 16;
}

}  // namespace

void _ACTOR_updateBallPosition__X(ACTOR *actor) {
    // The ball is moved only when the animation touches it and the callback confirms that this
    // actor controls it. With no callback installed nothing happens.
    if (!actor->inContactWithBall || !ACTOR_callbacks.controlsBall || !ACTOR_callbacks.controlsBall(actor)) return;
    int32_t ball[3];
    heldBall(actor, ball);
    if (ACTOR_callbacks.ballPosition) ACTOR_callbacks.ballPosition(ball);
}

void _ACTOR_getBallPos__X(ACTOR *actor, int32_t *out) {
    MOSTATE_getBallPosition(actor->mostate, out, _ACTOR_getEffectiveHeightScale(actor));
    // Rounds to whole units first, so the 8 taken off below is in units and not in 16.16.
    for (int32_t k = 0; k < 3; k++) out[k] = ACTOR_round(out[k]);
    out[1] -= 8;
    // Keeps the ball from going below ground, which ACTOR_heldBall does not do: a height of 5
    // becomes 0 here but -3.0 there.
    if (out[1] < 0) out[1] = 0;
}

void ACTOR_heldBall(ACTOR *actor, int32_t *out) { heldBall(actor, out); }

int32_t ACTOR_isIdling(const ACTOR *actor) {
    // A remaining distance below 1.0 unit counts as arrived, so the fraction need not reach zero.
    return (actor->flags & ACTORFLAG_IDLE) && (actor->destDist >> 16) < 1 && actor->facing == actor->reqFaceAngle &&
                   actor->speed == 0
               ? 1
               : 0;
}
