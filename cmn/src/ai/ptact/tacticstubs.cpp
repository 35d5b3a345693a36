// PLACEHOLDER: see tacticstubs.h.
#include "cmn/src/ai/ptact/tacticstubs.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/arch/calllog.h"

namespace {
// Both entry points do nothing but log the call, naming the player by his index in MEM_Players or
// -1 for null; the open factor is 0 whatever the angle.
int slotOf(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }
}  // namespace

float AICNTRL_getPlayerOpenFactor(const PLAYER *player, int32_t angle) {
    CALLLOG_add("AICNTRL_getPlayerOpenFactor(%d,%d)", slotOf(player), static_cast<int>(angle));
    return 0.0f;
}


void RECVBALL_setup(PLAYER *receiver, const int32_t *point) {
    // The middle element of the point is left out of the log.
    if (point) CALLLOG_add("RECVBALL_setup(%d,%d,%d)", slotOf(receiver), static_cast<int>(point[0]),
                           static_cast<int>(point[2]));
    else CALLLOG_add("RECVBALL_setup(%d)", slotOf(receiver));
}
