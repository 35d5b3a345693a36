// The kick code's shared steps (see ballkickcore.h).
#include "cmn/src/ai/ball/ballkickcore.h"

#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace ballkick {

// Fractions are dropped before subtracting, so x from 10.9 to 13.2 counts as 3 units. Height plays
// no part.
int32_t distance(const int32_t *start, const int32_t *target) {
    return inthypot((target[0] >> 16) - (start[0] >> 16), (target[2] >> 16) - (start[2] >> 16)) * ONE;
}

int32_t aim(const int32_t *start, const int32_t *target, int32_t spin, int32_t t) {
    int32_t dir = fixedatan((target[0] >> 16) - (start[0] >> 16), (target[2] >> 16) - (start[2] >> 16));
    // Here t indexes the table unchecked: solvers A, B and C reject bad ticks first, and E passes
    // 0.
    dir -= fixmul(spin, BallTables.offset[t]);
    // One correction each way: 70000 becomes 4464, while 65536 itself stays.
    if (dir > 65536) dir -= 65536;
    else if (dir < 0) dir += 65536;
    return dir;
}

void setVelocity(int32_t *vel, int32_t speedXZ, int32_t direction, int32_t vy) {
    int32_t s, c;
    fixedsincos(direction, &s, &c);
    vel[0] = fixmul(speedXZ, s);
    vel[1] = vy;
    vel[2] = fixmul(speedXZ, c);
}

// Solvers return through here before setting up a contract, so a refused flight promises nothing.
int32_t noFlight(int32_t *vel) {
    vel[0] = vel[1] = vel[2] = 0;
    return 1;
}

void reset() {
    // The copy keeps the argument from pointing into the record that is being reset.
    int32_t at[3];
    std::memcpy(at, Ball.fixedPos, sizeof at);
    BALL_resetPosition(at, 0, 1);
    // A promise made for an earlier kick must not bend this one.
    Ball.forecast.contractOffset = -1;
}

void launch(PLAYER *player, const int32_t *vel, uint32_t flags, int32_t marker, int32_t horizon) {
    BALL &b = Ball;
    std::memcpy(b.vel, vel, sizeof b.vel);
    b.flags &= ~BALLFLAG_IN_HANDS;
    b.speedXZ = roughhypot(vel[0], vel[2]);
    // Without a player the previous kicker and deflection marker stay.
    if (player) {
        BALL_setKicker(player, flags);
        b.deflectionMarker = marker;
    }
    // -1025 lies outside a turn of 1024 and stands for no facing.
    const int32_t facing = player && player->actor ? player->actor->facing : -1025;
    BALL_forecastInitiateMotion(&b.forecast, vel[0], vel[1], vel[2], b.spin, horizon, facing);
}

// Reads the forecast, so it belongs after launch. A goal offset behind the forecast clock counts
// as off target.
void countShot(PLAYER *player, uint32_t flags) {
    if (!player || !(flags & KICKFLAG_SHOT)) return;
    const int32_t goal = Ball.forecast.goalOffset;
    STATS_addShot(player->team, player->slot, goal != -1 && goal >= Ball.forecastClock ? 1 : 0);
}

void ballStart(int32_t *start) { std::memcpy(start, Ball.fixedPos, sizeof Ball.fixedPos); }

void toFixed(const int32_t *whole, int32_t *fixed) {
    // Shifting as unsigned keeps negative coordinates well defined: -3 becomes -3.0.
    for (int32_t i = 0; i < 3; ++i) fixed[i] = static_cast<int32_t>(static_cast<uint32_t>(whole[i]) << 16);
}

}  // namespace ballkick
