// Stands in until the receiving-plan module provides them (see
// recvplan_seam_p.h).
#include "cmn/src/ai/ptask/attack/recvplan_seam_p.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/arch/calllog.h"
#include "core/intmath.h"

namespace {
// Logs each requested pass, with players shown as their index in MEM_Players or -1 for null, and
// then launches the ball straight at the receiver or the given point. The flight time comes from
// the ground distance.
int index(const PLAYER *p) { return p ? static_cast<int>(p - MEM_Players) : -1; }

// Ticks for the ball to cover the way at a plain 20 units a tick.
int32_t flightTicks(const PLAYER *passer, const int32_t *to, int32_t speed) {
    // Without a passer the way is measured from the ball.
    const int32_t *from = passer ? PLAYER_position(passer) : Ball.pos;
    // Whole ticks, at least 1: 450 units at 20 give 22, and a target underfoot gives 1 instead of
    // 0.
    const int32_t t = inthypot(to[0] - from[0], to[2] - from[2]) / (speed > 0 ? speed : 20);
    return t > 0 ? t : 1;
}
}  // namespace

void PLANB_groundPassToPlayer(PLAYER *passer, PLAYER *receiver, int32_t speed) {
    CALLLOG_add("PLANB_groundPassToPlayer(%d,%d,%d)", index(passer), index(receiver), static_cast<int>(speed));
    if (!receiver) return;
    const int32_t *to = PLAYER_position(receiver);
    BALL_initiateMotionRolling(passer, to, flightTicks(passer, to, speed), 1);
}

void PLANB_highLobToPlayer(PLAYER *passer, PLAYER *receiver) {
    CALLLOG_add("PLANB_highLobToPlayer(%d,%d)", index(passer), index(receiver));
    if (!receiver) return;
    const int32_t *to = PLAYER_position(receiver);
    // Speed 0 selects the default of 20 units a tick.
    BALL_initiateMotionTargetTime(passer, to, flightTicks(passer, to, 0), 0, 1, 0, 0);
}

void PLANB_midLobToPlayer(PLAYER *passer, PLAYER *receiver, const int32_t *target) {
    CALLLOG_add("PLANB_midLobToPlayer(%d,%d)", index(passer), index(receiver));
    // Only the target is needed for the kick; the receiver may be null and is just logged.
    if (!target) return;
    BALL_initiateMotionTargetTime(passer, target, flightTicks(passer, target, 0), 0, 1, 0, 0);
}
