// Stands in until the actor module provides it (see actor_seam_d.h).
#include "cmn/src/actor/actor_seam_d.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/arch/calllog.h"

int32_t _ACTOR_getMaxSpeed__X(const ACTOR *actor) {
    CALLLOG_tally("_ACTOR_getMaxSpeed__X");
    return CALLLOG_result("_ACTOR_getMaxSpeed__X", _ACTOR_getMaxNormSpeed__X(actor));
}
