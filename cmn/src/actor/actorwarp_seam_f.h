// Stands in until the actor's path warping provides these.
#pragma once
#include <cstdint>

struct ACTOR;

// Bends the sequence's root motion toward endPos (recorded; the stand-in
// marks the warp active with its end and bends nothing).
void _ACTOR_setupPathWarp__X(ACTOR *actor, int32_t startAngle, int32_t endAngle, const int32_t *endPos);
void _ACTOR_setPathWarpEndPos__X(ACTOR *actor, const int32_t *endPos);
void _ACTOR_setPathWarpEndAngle__X(ACTOR *actor, int32_t endAngle);
// The facing at the warp's end; the facing when none is active.
int32_t _ACTOR_getPathWarpEndFaceAngle(const ACTOR *actor);
