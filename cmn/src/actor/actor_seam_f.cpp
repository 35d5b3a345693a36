// Stands in until the actor module provides it (see actor_seam_f.h).
#include "cmn/src/actor/actor_seam_f.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/arch/calllog.h"

namespace {
// Records animation and destination requests as text in the call log and leaves the actor
// unchanged. A null actor is accepted throughout and is logged as index -1. The two queries answer
// directly without adding a log entry.
int indexOf(const ACTOR *actor) { return actor ? static_cast<int>(actor->index) : -1; }
}  // namespace

void _ACTOR_playSeqStartFacing__X(ACTOR *actor, int32_t seqId, int32_t facing, void *, void *, int32_t, int32_t,
                                  int32_t mirror, void *, int32_t, int32_t) {
    CALLLOG_add("_ACTOR_playSeqStartFacing__X(%d,%d,%d,%d)", indexOf(actor), static_cast<int>(seqId),
                static_cast<int>(facing), static_cast<int>(mirror));
}

void _ACTOR_playSeqMatchFacing__X(ACTOR *actor, int32_t seqId, void *, void *, int32_t, int32_t, int32_t, void *,
                                  int32_t, int32_t) {
    // The mirror argument is left out here, so a mirrored and an unmirrored request log the same
    // text.
    CALLLOG_add("_ACTOR_playSeqMatchFacing__X(%d,%d)", indexOf(actor), static_cast<int>(seqId));
}

int32_t _ACTOR_getMoveAngle__X(const ACTOR *actor) { return actor ? actor->facing : 0; }

int32_t _ACTOR_setSecondaryDest__X(ACTOR *actor, const int32_t *pos) {
    // Only x and z are logged. A null position logs 0,0, which reads the same as a destination at
    // the origin.
    CALLLOG_add("_ACTOR_setSecondaryDest__X(%d,%d,%d)", indexOf(actor), pos ? static_cast<int>(pos[0]) : 0,
                pos ? static_cast<int>(pos[2]) : 0);
    return 0;
}

void _ACTOR_clearAnim__X(ACTOR *actor) { CALLLOG_add("_ACTOR_clearAnim__X(%d)", indexOf(actor)); }
void _ACTOR_interruptCannedAnim__X(ACTOR *actor) { CALLLOG_add("_ACTOR_interruptCannedAnim__X(%d)", indexOf(actor)); }
int32_t _ACTOR_getSeqID__X(const ACTOR *) { return -1; }
