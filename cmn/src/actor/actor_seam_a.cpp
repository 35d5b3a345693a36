// Stands in until the actor module provides them (see actor_seam_a.h).
#include "cmn/src/actor/actor_seam_a.h"

#include "cmn/src/arch/calllog.h"

int32_t ACTOR_getSequenceRelFacing(const ACTOR *) { return CALLLOG_result("ACTOR_getSequenceRelFacing", 0); }
int32_t ACTOR_isMirrored(const ACTOR *) { return CALLLOG_result("ACTOR_isMirrored", 0); }
int32_t ACTOR_getSequenceType(const ACTOR *) { return CALLLOG_result("ACTOR_getSequenceType", 1); }
