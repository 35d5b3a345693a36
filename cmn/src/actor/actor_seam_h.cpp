// Stands in until the actor module provides it (see actor_seam_h.h).
#include "cmn/src/actor/actor_seam_h.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/arch/calllog.h"

void _ACTOR_resetParent__X(ACTOR *actor, void *parent) {
    CALLLOG_add("_ACTOR_resetParent__X");
    if (actor) actor->owner = parent;
}
