// Stands in until the receiving plans provide it (see recvplan_seam_r.h).
#include "cmn/src/ai/ptask/attack/recvplan_seam_r.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/arch/calllog.h"
#include "cmn/src/mathematics/planar.h"

// Logs the call and launches the ball at the target, if there is one, in a time taken from its
// rough distance.
void PLANB_midLobToPlayer(PLAYER *passer, PLAYER *receiver, int32_t *target) {
    CALLLOG_add("PLANB_midLobToPlayer(%d,%d)", passer ? static_cast<int>(passer - MEM_Players) : -1,
                receiver ? static_cast<int>(receiver - MEM_Players) : -1);
    if (!target) return;
    DISTANGLE rec{};
    // At 20 units a tick 500 units take 25 ticks; 150 would take 7 and are raised to 10.
    const int32_t ticks = getroughdist(Ball.pos, target, &rec) / 20;
    BALL_initiateMotionTargetTime(passer, target, ticks < 10 ? 10 : ticks, 0, 1, 0, 0);
}
