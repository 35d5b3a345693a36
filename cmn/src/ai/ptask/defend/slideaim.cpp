/*
 * Gives a computer slider his direction by leading a moving target: it picks the tacklee or the
 * ball, adds some ticks of that target's velocity to its position and returns the angle to that
 * point.
 */
#include "cmn/src/ai/ptask/defend/slideaim.h"

#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/mathematics/planar.h"

namespace {

enum { BOX_HALF_WIDTH = 1056, WIDE_MARGIN = 20, TACKLEE_STEPS = 8, BALL_STEPS = 10 };

// Division truncates toward zero, so -1.5 becomes -1 just as 1.5 becomes 1, and the lead is equal
// in both directions.
int32_t whole(int32_t v) { return v / 65536; }

bool inOwnThird(const PLAYER *p) {
    const int32_t z = p->actor->pos[2];
    // The && binds before the ?:, so a player without a side is tested against the second line.
    return p->side && p->side->end == 0 ? z < Field.thirdLineZ[0] : z > Field.thirdLineZ[1];
}

}  // namespace

int32_t TACKLE_computerSlideAim(const PLAYER *slider, const PLAYER *tacklee) {
    const ACTOR *me = slider->actor;
    if (!tacklee || !tacklee->actor) return me->facing & 0x3FF;
    const ACTOR *him = tacklee->actor;
    const int32_t myX = std::abs(me->pos[0]), hisX = std::abs(him->pos[0]);
    int32_t aim[3] = {};
    if (inOwnThird(slider) && (myX >= hisX + WIDE_MARGIN || hisX <= BOX_HALF_WIDTH)) {
        aim[0] = him->pos[0] + TACKLEE_STEPS * whole(him->velX);
        aim[2] = him->pos[2] + TACKLEE_STEPS * whole(him->velZ);
    } else {
        aim[0] = Ball.pos[0] + BALL_STEPS * whole(Ball.vel[0]);
        aim[2] = Ball.pos[2] + BALL_STEPS * whole(Ball.vel[2]);
    }
    DISTANGLE rec{};
    return GetRoughDistAngle(me->pos, aim, &rec) & 0x3FF;
}
