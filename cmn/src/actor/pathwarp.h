// Path warping: an animation's root motion bent onto a cubic Bezier curve
// that ends at a chosen point and direction, keeping the animation's own
// sideways sway.
//
// The owner's path function gives the unwarped root point (float world
// units, x and z used) and a facing at a curve parameter t in 0..1.  The
// curve runs from the path's start to its end with tangents set by a start
// and an end angle; every unwarped point is carried from its nearest point
// on the straight chord to the curve point at the same chord parameter,
// its offset from the chord turned with the curve.  Angles are in turns
// (1.0 a full turn); a polar step of length L at angle a adds
// (L sin 2πa, L cos 2πa) to x and z.
#pragma once
#include <cstdint>

#include "cmn/src/actor/actor.h"

// out: the unwarped point at t; outFacing: the facing there (1,024 a turn).
typedef void (*PATHWARPFN)(float *out, void *data, int32_t *outFacing, float t);
// The curve record lives in the actor's path-warp block.
typedef ACTORPATHWARP PATHWARP;

// A straight curve along the path's chord: control points at the thirds.
void PATHWARP_init(PATHWARP *warp, PATHWARPFN path, void *data);
void PATHWARP_setStartAngle(PATHWARP *warp, float turns);
// Keeps the direction of the current first leg as the start angle.
void PATHWARP_setEndAngle(PATHWARP *warp, float turns);
// The warped point at t (y 0); outFacing gets the path's facing at t.
void PATHWARP_getWarppedPoint(float *out, PATHWARP *warp, int32_t *outFacing, float t);
// The curve's direction at t in turns; 0 when the path starts and ends on
// one point.
float PATHWARP_getTangentAngle(const PATHWARP *warp, float t);

// Actor side.  Angles in 1,024 a turn; times in ticks.
void _ACTOR_setupPathWarp__X(ACTOR *actor, PATHWARPFN path, int32_t startAngle, int32_t endAngle, void *data,
                             int32_t facingBlendTicks, float startTime, float endTime);
// Not folded: 768 is 0.75 turns.
void _ACTOR_setPathWarpEndAngle__X(ACTOR *actor, int32_t angle);
void _ACTOR_setPathWarpEndPos__X(ACTOR *actor, const int32_t *pos);
// The facing at the warp's end; the actor's facing without a warp.
int32_t _ACTOR_getPathWarpEndFaceAngle(ACTOR *actor);
// One update's advance of an active warp: the motion state's position and
// angle follow the curve; the warp ends when t reaches 1.
void _ACTOR_advancePathWarp(ACTOR *actor, int32_t ticks);
