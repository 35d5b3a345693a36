// Stands in until the actor's path warping provides these (see
// actorwarp_seam_f.h).
#include "cmn/src/actor/actorwarp_seam_f.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/arch/calllog.h"

// Records a path warp's start angle, end angle and end position as floats in the actor's pathWarp
// and marks it active. Setup fills the end through the two setters, which can also be called alone
// to move the end and leave the active mark as it is.
void _ACTOR_setupPathWarp__X(ACTOR *actor, int32_t startAngle, int32_t endAngle, const int32_t *endPos) {
    CALLLOG_tally("_ACTOR_setupPathWarp__X");
    ACTORPATHWARP &w = actor->pathWarp;
    w.active = 1;
    w.startAngle = static_cast<float>(startAngle);
    _ACTOR_setPathWarpEndAngle__X(actor, endAngle);
    _ACTOR_setPathWarpEndPos__X(actor, endPos);
}

void _ACTOR_setPathWarpEndPos__X(ACTOR *actor, const int32_t *endPos) {
    for (int32_t i = 0; i < 3; ++i) actor->pathWarp.end[i] = static_cast<float>(endPos[i]);
}

void _ACTOR_setPathWarpEndAngle__X(ACTOR *actor, int32_t endAngle) {
    actor->pathWarp.endAngle = static_cast<float>(endAngle);
}

int32_t _ACTOR_getPathWarpEndFaceAngle(const ACTOR *actor) {
    return actor->pathWarp.active ? static_cast<int32_t>(actor->pathWarp.endAngle) : actor->facing;
}
