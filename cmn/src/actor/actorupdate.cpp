// The actor's per-tick update: clocks, motion state, root motion with smooth
// blips, path warps and translation tags, velocity, the move-direction
// class, branch points and the head angles.
#include <cmath>

#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/aimove.h"
#include "cmn/src/actor/pathwarp.h"
#include "cmn/src/anim/animseq.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/mo/mostate.h"
#include "core/intmath.h"

namespace {

int32_t clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }

// Moves toward target by at most step.
int32_t approach(int32_t from, int32_t target, int32_t step) { return from + clamp(target - from, -step, step); }

// Spends the remaining blip ticks at no more than one frame's worth per call: with 5 left and a
// frame time of 2, the calls apply 2, 2 and 1, so the total shift does not depend on the frame
// length.
void smoothBlip(ACTOR *actor) {
    if (!actor->smoothBlipTicks) return;
    const int32_t whole = ACTOR_callbacks.frameTime ? ACTOR_callbacks.frameTime() : 1;
    const int32_t n = actor->smoothBlipTicks < whole ? actor->smoothBlipTicks : whole;
    actor->smoothBlipTicks -= n;
    // A warped path carries its own origin: the blip moves that instead.
    ACTORPATHWARP &w = actor->pathWarp;
    if (w.active) {
        w.origin[0] += n * actor->smoothBlipX;
        w.origin[1] = 0;
        w.origin[2] += n * actor->smoothBlipZ;
        return;
    }
    int32_t p[3];
    MOSTATE_getPositionFast(actor->mostate, p);
    p[0] += n * actor->smoothBlipX;
    p[2] += n * actor->smoothBlipZ;
    MOSTATE_setPosition(actor->mostate, p);
}

// Adds the tag offset gathered between seqTime - ticks and seqTime, so seqTime must already be
// advanced. The height is written back as it was read.
void translationTags(ACTOR *actor, int32_t ticks) {
    int32_t dx = 0, dz = 0;
    if (!ANIMSEQUENCE_getTranslationTagOffsetDelta(actor->sequence, actor->seqStartFacing, actor->seqTime,
                                                   actor->seqTime - ticks, actor->mirrored, &dx, &dz))
        return;
    int32_t p[3];
    MOSTATE_getPositionFast(actor->mostate, p);
    p[0] += dx;
    p[2] += dz;
    MOSTATE_setPosition(actor->mostate, p);
}

// Chooses which side owns the position. For an idling actor fixedPos wins and overwrites what the
// blip, warp or tags did to the motion state; otherwise x and z come from the motion state and the
// height comes from scriptAnimYOffset alone.
void readBack(ACTOR *actor) {
    if (ACTOR_isIdling(actor)) {
        MOSTATE_setPosition(actor->mostate, actor->fixedPos);
        return;
    }
    int32_t p[3];
    MOSTATE_getPositionFast(actor->mostate, p);
    actor->fixedX = p[0];
    actor->fixedZ = p[2];
    actor->fixedY = actor->scriptAnimYOffset << 16;
    actor->x = ACTOR_round(p[0]);
    actor->y = ACTOR_round(actor->fixedY);
    actor->z = ACTOR_round(p[2]);
}

// Measures what the update really moved. velX and velZ hold the whole displacement, while speed is
// per tick: a move of 3 and 4 units over 2 ticks gives speed 2.5 in 16.16.
void velocity(ACTOR *actor, const int32_t *prev, int32_t ticks) {
    const int32_t dx = actor->fixedX - prev[0], dz = actor->fixedZ - prev[2];
    actor->facing = ACTOR_fold(MOSTATE_getFacing(actor->mostate));
    actor->headYaw = static_cast<int16_t>(actor->facing);
    // Without displacement there is no direction to take, so the facing stands in.
    actor->moveAngle = dx || dz ? intatan(dx, dz) : actor->facing;
    const float fx = static_cast<float>(dx), fz = static_cast<float>(dz);
    actor->speed = static_cast<int32_t>(std::sqrt(fx * fx + fz * fz) / static_cast<float>(ticks));
    actor->velX = dx;
    actor->velZ = dz;
    actor->velAngle = actor->moveAngle;
    // Reads the moveAngle, facing and speed set above, so it has to follow them.
    _ACTOR_updateMoveDir(actor);
    _ACTOR_calcDistToDest(actor);
}

// The blip comes before the warp because it may shift the warp's origin. Velocity comes last, so
// it is taken from the position left after contacts and boundaries.
void rootMotion(ACTOR *actor, int32_t ticks, int32_t *prev) {
    smoothBlip(actor);
    if (actor->pathWarp.active) _ACTOR_advancePathWarp(actor, ticks);
    else translationTags(actor, ticks);
    readBack(actor);
    if (actor->id < ACTOR_PEOPLE) _ACTOR_resolveContacts(actor);
    if (actor->id < ACTOR_PLAYERS && actor->parent) _ACTOR_checkBoundaries(actor, prev);
    velocity(actor, prev, ticks);
}

void branch(ACTOR *actor) {
    if (!MOVE_atBranch(actor) || !actor->moveBranchCallback) return;
    // Zeroed, so a callback that leaves sequence unset starts nothing.
    ACTORBRANCH out{};
    if (!actor->moveBranchCallback(actor, actor->parent, &out) || !out.sequence) return;
    _ACTOR_playSeqStartFacing__X(actor, out.sequence->id, out.facing, out.callback, nullptr, 0, 1, 0, out.data, 0,
                                 out.blend);
}

void headAngles(ACTOR *actor) {
    MOSTATE *m = actor->mostate;
    const int32_t F = MOSTATE_getFacing(m);
    int32_t T = actor->speed > 0x30000 ? actor->runFatigueTilt : -6;
    if (actor->flags & ACTORFLAG_HEADTILT) T = ACTOR_fold(actor->headTiltAngle);
    // The head turns at most 85 to either side of the body: facing 100 with a wanted yaw of 300
    // gives a turn of 85 and a headYaw of 185.
    const int32_t turn = clamp(ACTOR_fold(actor->headYawAngle - F), -85, 85);
    actor->headYaw = static_cast<int16_t>(F + turn);
    actor->headTilt = static_cast<int16_t>(approach(actor->headTilt, clamp(T, -199, 142), 1000));
    // The turn read back is the turn itself unless the yaw was cut to 16 bits.
    const int32_t back = actor->headYaw - F;
    int32_t yaw = back == turn ? turn : clamp(ACTOR_fold(back), -85, 85), tilt = actor->headTilt;
    // Only the targets become zero; the applied angles still ease back by the steps below.
    if (actor->flags & ACTORFLAG_NOLOOK) yaw = tilt = 0;
    // The step is per call, not per tick: going from 0 to 85 takes nine calls.
    yaw = approach(actor->appliedHeadYaw, yaw, 10);
    tilt = approach(actor->appliedHeadTilt, tilt, 10);
    MOSTATE_addHeadAngle(m, yaw);
    MOSTATE_addHeadTilt(m, tilt);
    actor->appliedHeadYaw = static_cast<int16_t>(yaw);
    actor->appliedHeadTilt = static_cast<int16_t>(tilt);
}

}  // namespace

void _ACTOR_update__X(ACTOR *actor, int32_t ticks) {
    if (ticks <= 0 || !actor->mostate) return;
    MOSTATE_setGlobalRateScale(actor->mostate, static_cast<int32_t>(actor->globalRateScale * 65536.0f));
    // Taken before anything moves, as the start point for the boundary check and the velocity.
    int32_t prev[3] = {actor->fixedX, actor->fixedY, actor->fixedZ};
    // A one-time advance: it lengthens this update's ticks for the clock, the root motion and the
    // speed divisor, then is cleared.
    if (actor->seqTimeAdvance) {
        ticks += actor->seqTimeAdvance;
        actor->seqTimeAdvance = 0;
    }
    actor->seqClock += ticks;
    actor->prevSeqTime = actor->seqTime;
    // Computed afresh from the unscaled clock, so truncation does not add up over updates. With
    // base 10, clock 30 and scale 0.5 the time is 20.
    actor->seqTime = static_cast<int32_t>(static_cast<float>(actor->seqRateBase) +
                                          static_cast<float>(actor->seqClock - actor->seqRateBase) * actor->globalRateScale);
    // Takes the address of the pointer, so actor->mostate is tested again before further use.
    MOSTATE_advanceAnim(&actor->mostate);
    if (!actor->mostate) return;
    rootMotion(actor, ticks, prev);
    branch(actor);
    _ACTOR_updateMotion(actor, 0, 0);
}

// Turns the motion state so that the animation's own direction at its start lands on the wanted
// one: a move angle of 200 with an animation that moves at 50 gives 150. At zero speed facings are
// matched instead of move angles.
void _ACTOR_updateMotionAngle(ACTOR *actor) {
    const ANIMSEQUENCE *seq = actor->sequence;
    int32_t angle;
    if (actor->speed)
        angle = _ACTOR_getMoveAngle__X(actor) -
                ANIMSEQUENCE_getAnimationMovementAngle(seq, 0, ANIMSEQ_QSTART, actor->mirrored, actor->transScale);
    else
        angle = actor->facing - ANIMSEQUENCE_getAnimationFacingAngle(seq, 0, ANIMSEQ_QSTART, actor->mirrored);
    MOSTATE_setAngle(actor->mostate, ACTOR_fold(angle));
}

void _ACTOR_updateMotion(ACTOR *actor, int32_t pushPosition, int32_t pushAngle) {
    if (!actor->mostate) return;
    if (pushAngle) _ACTOR_updateMotionAngle(actor);
    if (pushPosition) MOSTATE_setPosition(actor->mostate, actor->fixedPos);
    headAngles(actor);
}

// The limits depend on the previous class, so an angle near a limit does not flip the class back
// and forth. A difference of 120 stays forward after class 1 (limit 142) but stays sideways after
// class 3 or 4 (limit 114).
int32_t _ACTOR_getMoveDirRelFacing(int32_t moveAngle, int32_t facing, int32_t speed, int32_t previousClass) {
    if (speed == 0) return 0;
    int32_t forward = 128, backward = 398;
    if (previousClass == 1) forward = 142, backward = 412;
    else if (previousClass == 3 || previousClass == 4) forward = 114, backward = 426;
    const int32_t d = ACTOR_fold(moveAngle - facing), a = d < 0 ? -d : d;
    if (a < forward) return 1;
    if (a >= backward) return 2;
    return d > 0 ? 4 : 3;
}

void _ACTOR_updateMoveDir(ACTOR *actor) {
    const int32_t c = _ACTOR_getMoveDirRelFacing(actor->moveAngle, actor->facing, actor->speed, actor->moveDir);
    // The flag is only raised here, never cleared.
    if (c != actor->moveDir) actor->flags |= ACTORFLAG_DISCONTINUITY;
    actor->moveDir = c;
}
