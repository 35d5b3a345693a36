// How far an actor can travel in a number of ticks: a turn first, then
// acceleration from its present speed toward a capped target speed.
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/mathematics/solve.h"
#include "core/intmath.h"

namespace {

// Speed caps by move direction: none, forward, backward, sideways.
constexpr int32_t maxMove[5] = {11 << 16, 11 << 16, 5 << 16, 5 << 16, 5 << 16};

}  // namespace

// Speeds and times are 16.16 fixed point and the result is in whole units. At speed 2, target 6
// and accel 0.5, 20 ticks give 8 ticks at an average of 4 and 12 at 6: 32 + 72 = 104.
int32_t _ACTOR_calcFutureDist(ACTOR *actor, int32_t targetSpeed, int32_t angle, int32_t ticks, int32_t useMaxSpeed,
                              int32_t forceForward) {
    const int32_t dir = forceForward || actor->moveDir == 0 ? 1 : actor->moveDir;
    if (dir >= 0 && dir < 5 && targetSpeed > maxMove[dir]) targetSpeed = maxMove[dir];
    const int32_t cap = useMaxSpeed ? actor->maxSpeed : actor->maxNormSpeed;
    if (targetSpeed > cap) targetSpeed = cap;
    int32_t T = static_cast<int32_t>(static_cast<uint32_t>(ticks) << 16);
    const int32_t v = actor->speed;
    if (v && !ACTOR_isIdling(actor)) {
        const int32_t turn = std::abs(ACTOR_fold(actor->moveAngle - angle));
        // The turn rate drops from 43 near rest to 3 at speed 8 and stays there, so a turn of 60
        // at speed 8 costs about 0.35 * 60 / 3 = 7 ticks.
        const int32_t R = v >= (8 << 16) ? 3 << 16 : AIMATH_linearInterpolate(0, 8 << 16, 43 << 16, 3 << 16, v);
        if (R > 0) T -= fixeddiv(fixmul(0x5999, turn << 16), R);
    }
    if (T <= 0) return 0;
    int64_t dist;
    if (v == targetSpeed) {
        dist = fixmul(targetSpeed, T);
    } else {
        const int32_t accel = targetSpeed < v ? -actor->accel : actor->accel;
        if (accel == 0) return fixmul(v, T) >> 16;
        int32_t tA = fixeddiv(targetSpeed - v, accel);
        if (tA < 0) tA = -tA;
        // The target is not reached within T, so the average runs from v to the speed held when T
        // ends.
        if (tA >= T) dist = fixmul((v + v + fixmul(accel, T)) / 2, T);
        else dist = static_cast<int64_t>(fixmul((v + targetSpeed) / 2, tA)) + fixmul(targetSpeed, T - tA);
    }
    return static_cast<int32_t>(dist >> 16);
}

// Asks for maxSpeed, which the callee still cuts to a lower maxNormSpeed when useMaxSpeed is 0.
int32_t _ACTOR_getMaxTravelDist__X(ACTOR *actor, int32_t angle, int32_t ticks, int32_t useMaxSpeed, int32_t forceForward) {
    return _ACTOR_calcFutureDist(actor, actor->maxSpeed, angle, ticks, useMaxSpeed, forceForward);
}
