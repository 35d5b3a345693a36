// Stands in until the touch-dribbling module provides it (see
// realdribble_seam_a.h).
#include "cmn/src/ai/ptask/attack/realdribble_seam_a.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {
// Gives the position within MEM_Players, or -1 for null, so log entries hold a stable number
// instead of an address.
int index(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
}  // namespace

// The sequence, tag and other unnamed arguments are not logged, so calls differing only in them
// look alike.
void REALDRIBBLE_launchDribbleTrap(PLAYER *player, const ANIMSEQUENCE *, const ANIMSEQUENCE_TAG *, const int32_t *,
                                   int32_t, int32_t leftFooted, int32_t elapsed) {
    CALLLOG_add("REALDRIBBLE_launchDribbleTrap(%d,%d,%d)", index(player), static_cast<int>(leftFooted),
                static_cast<int>(elapsed));
}

// Nothing is launched and the player is left unchanged; the entry in the call log is the only
// effect.
void REALDRIBBLE_launchFromAnimAtRelease(PLAYER *player, int32_t sequenceId, int32_t mirror) {
    CALLLOG_add("REALDRIBBLE_launchFromAnimAtRelease(%d,%d,%d)", index(player), static_cast<int>(sequenceId),
                static_cast<int>(mirror));
}
