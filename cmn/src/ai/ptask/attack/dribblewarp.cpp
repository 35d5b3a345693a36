// Path warps of the dribble: the unbent path toward the coming touch that
// the actor's warp bends (see dribblebranch.h).
#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/actorwarp_seam_f.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptask/attack/dribblebranch.h"
#include "cmn/src/ai/ptask/attack/dribblestate.h"

void DRIBBLE_setupPathWarpForTouch(PLAYER *, int32_t, int32_t) {}
void DRIBBLE_setupPathWarpForKick(PLAYER *, int32_t, int32_t) {}
void DRIBBLE_setupPathWarpForWarppedTouch(PLAYER *, int32_t, int32_t, int32_t) {}
