// The penalty taker's choice of side and power, and the aim it gives.
#include "cmn/src/ai/ptask/outof/penaltyaim.h"

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/mathematics/aimath.h"

namespace {

enum { TASK_SHOOTOUTKICK = 16, KEEPER_OFFSET = 96, POST_INSET = 16, WIDE = 32 };
enum : uint32_t { SHOOTOUT_CRITICAL = 0x2 | 0x4 };

const int32_t *positionOf(const PLAYER *p) { return p->actor ? p->actor->pos : p->pos; }

int32_t fold(int32_t a) { return ((a + 511) & 1023) - 511; }

int32_t powerClass(float p, const float (&limits)[4]) {
    for (int32_t c = 0; c < 4; ++c)
        if (p < limits[c]) return c;
    return PENALTY_WIDE;
}

}  // namespace

int32_t PENALTYKICK_pickQuadrant(const PLAYER *taker) {
    if (!taker->pad) return static_cast<int32_t>(simrand() % 3);
    const int32_t base = positionOf(taker)[2] < 1 ? 512 : 0;
    int32_t angle = base;
    if (!AIPAD_getAngleNoLock(taker->pad, &angle)) angle = base;
    const int32_t rel = fold(angle - base);
    if (rel >= 86 && rel <= 427) return PENALTY_SIDE1;
    if (rel >= -425 && rel <= -84) return PENALTY_SIDE2;
    return PENALTY_MIDDLE;
}

int32_t PENALTYKICK_getPower(const PLAYER *taker) {
    static constexpr float HUMAN[4] = {0.5f, 0.88f, 0.93f, 0.98f};
    static constexpr float COMPUTER[4] = {0.5f, 0.85f, 0.9f, 0.95f};
    if (taker->pad) return powerClass(static_cast<float>(AICTL_getShotPower(taker->team & 1)) / 65536.0f, HUMAN);
    return powerClass(static_cast<float>(simrand() % 100) / 100.0f, COMPUTER);
}

int32_t GAME_penaltyIsCritical(const PLAYER *taker) {
    if (taker->task == TASK_SHOOTOUTKICK) return (AIstats.shootOut.flags & SHOOTOUT_CRITICAL) ? 1 : 0;
    if (GameTime.periodIndex == 1) return 0;
    if (GameTime.periodIndex == 0 && 2ull * GameTime.periodSecs >= 3ull * GameTime.clockSecs) return 0;
    const int32_t side = taker->team & 1;
    const int32_t lead = AIstats.goals[side] - AIstats.goals[1 - side];
    return lead == 0 || lead == -1 ? 1 : 0;
}

int32_t PENALTYKICK_aim(const PLAYER *taker, const PLAYER *keeper, int32_t quadrant, int32_t power, int32_t *aim) {
    const int32_t z = positionOf(taker)[2];
    const int32_t s = z >= 1 ? 1 : -1;
    if (quadrant == PENALTY_MIDDLE && power == PENALTY_PLACED) power = PENALTY_WEAK;
    if (quadrant == PENALTY_MIDDLE && power == PENALTY_NEARPOST) power = PENALTY_WOODWORK;
    const int32_t half = Field.goalHalfWidth;
    const int32_t keeperX = keeper ? positionOf(keeper)[0] : 0;
    int32_t x = 0, y = 64;
    switch (power) {
    case PENALTY_WEAK: x = keeperX + KEEPER_OFFSET; break;
    case PENALTY_PLACED: x = half - POST_INSET, y = 48; break;
    case PENALTY_NEARPOST: x = half - POST_INSET; break;
    case PENALTY_WOODWORK:
        if (quadrant == PENALTY_MIDDLE) y = Field.goalHeight;
        else x = half + static_cast<int32_t>(simrand() & 7);
        break;
    default:
        if (quadrant == PENALTY_MIDDLE) y = Field.goalHeight + WIDE;
        else x = half + WIDE;
        break;
    }
    if (quadrant == PENALTY_MIDDLE) x = 0;
    else if (quadrant == PENALTY_SIDE2) x = power == PENALTY_WEAK ? keeperX - KEEPER_OFFSET : -x;
    aim[0] = x * s;
    aim[1] = y;
    aim[2] = z > 0 ? Field.halfLength : -Field.halfLength;
    return power;
}
