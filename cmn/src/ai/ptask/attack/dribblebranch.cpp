// Dribble branching (see dribblebranch.h).
#include "cmn/src/ai/ptask/attack/dribblebranch.h"

ANIMSEQUENCE *REALDRIBBLE_getBranchAnim(PLAYER *, ANIMSEQUENCE *, int32_t, int32_t, int32_t *blend) {
    *blend = -1;
    return nullptr;
}
