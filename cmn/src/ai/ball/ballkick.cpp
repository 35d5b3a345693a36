// The kick entry points that solve straight from a target, a speed, a peak
// or a velocity (see ballkick.h).
#include "cmn/src/ai/ball/ballkick.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/ballkickcore.h"
#include "cmn/src/ai/pad/aipadlog.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"

using namespace ballkick;

namespace {

// Steps 1 and 2 of a solved kick: the ball stops, takes the spin, and the
// solver gets its 16.16 start and target.
void prepare(int32_t spin, const int32_t *target, int32_t *start, int32_t *to) {
    reset();
    Ball.spin = spin;
    ballStart(start);
    toFixed(target, to);
}

}  // namespace

// A null player changes nothing, so the previous kicker stays on record. The restart taker is
// forgotten as soon as someone else kicks, but stays set while he is the one kicking.
void BALL_setKicker(PLAYER *player, uint32_t flags) {
    if (!player) return;
    if (player != Game.restartTaker) Game.restartTaker = nullptr;
    Ball.lastKicker = player;
    // The mask keeps the index at 0 or 1, one last kicker for each side.
    Ball.teamKicker[player->team & 1] = player;
    Ball.kickKind = flags;
    STATS_addKickRecord(player, flags);
    AIPADLOG_kick(player, flags);
}

void BALL_initiateMotionRolling(PLAYER *player, const int32_t *target, int32_t t, uint32_t flags) {
    reset();
    // The target's height is ignored; a rolling ball is aimed at the ground.
    int32_t start[3], to[3] = {target[0] * ONE, 0, target[2] * ONE}, vel[3];
    ballStart(start);
    BALL_findStartVelocityE(start, to, t, 2 * Ball.maxSpeedXZ, vel);
    launch(player, vel, flags, 0, -1);
    // Written after the launch so that the caller's target and time are what remain as the
    // landing.
    Ball.landingPos[0] = target[0];
    Ball.landingPos[1] = 0;
    Ball.landingPos[2] = target[2];
    Ball.landingOffset = t;
}

void BALL_initiateMotionTargetTime(PLAYER *player, const int32_t *target, int32_t t, int32_t spin, uint32_t flags,
                                   int32_t allowBounce, float spinFactor) {
    int32_t start[3], to[3], vel[3];
    prepare(spin, target, start, to);
    // The bouncing solution is tried only for a kick without spin. If it finds none, the direct
    // solvers below fill vel instead.
    if (!(allowBounce && spin == 0 && BALL_findStartVelocityBounced(start, to, t, vel))) {
        if (spinFactor != 0.0f) BALL_findStartVelocityAWithSpinCompensation(start, to, spin, t, vel, spinFactor);
        else BALL_findStartVelocityA(start, to, spin, t, vel);
    }
    launch(player, vel, flags, 0, t);
    countShot(player, flags);
}

int32_t BALL_initiateMotionTargetSpeed(PLAYER *player, const int32_t *target, int32_t speed, int32_t spin,
                                       uint32_t flags) {
    int32_t start[3], to[3], vel[3];
    prepare(spin, target, start, to);
    // The result does not stop the kick: the ball is launched with the solver's velocity either
    // way, and the caller learns the outcome from the return value.
    const int32_t result = BALL_findStartVelocityB(start, to, spin, speed, Ball.maxSpeedY, vel);
    launch(player, vel, flags, 0, -1);
    countShot(player, flags);
    return result;
}

int32_t BALL_initiateMotionTargetPeak(PLAYER *player, const int32_t *target, int32_t spin, int32_t rising,
                                      int32_t peak, uint32_t flags) {
    int32_t start[3], to[3], vel[3];
    prepare(spin, target, start, to);
    // The target and peak come in whole units and the solver works in 16.16, so a peak of 3 is
    // passed as 3.0.
    const int32_t result =
        BALL_findStartVelocityC(start, to, spin, peak * ONE, rising, Ball.maxSpeedXZ, Ball.maxSpeedY, vel);
    launch(player, vel, flags, 0, -1);
    countShot(player, flags);
    return result;
}

void BALL_initiateMotionDirect(PLAYER *player, const int32_t *vel, int32_t spin, int32_t marker, uint32_t flags) {
    int32_t v[3];
    // Copied before the reset, so the velocity survives even if the caller passed a pointer into
    // Ball itself.
    std::memcpy(v, vel, sizeof v);
    reset();
    Ball.spin = spin;
    // The flag is set or cleared on each direct kick, before the launch, so none inherits it from
    // an earlier motion.
    if (flags & KICKFLAG_PASS) Ball.flags |= BALLFLAG_LANDING_FIXED;
    else Ball.flags &= ~BALLFLAG_LANDING_FIXED;
    launch(player, v, flags, marker, -1);
    countShot(player, flags);
}

// A stop is a direct kick with no velocity and no kicker, so it takes the same reset and launch
// path. Its flags of 0 also clear BALLFLAG_LANDING_FIXED.
void BALL_stop() {
    const int32_t zero[3] = {0, 0, 0};
    BALL_initiateMotionDirect(nullptr, zero, 0, 1, 0);
}

void BALL_initiateMotionNormalRebound(PLAYER *player, const int32_t *normal, int32_t restitution, int32_t marker) {
    int32_t v[3];
    // The limit keeps the sum of squares below within 16.16: three components of 60 give 10800,
    // under the limit of 32768. The velocity must be read before the reset stops the ball.
    for (int32_t i = 0; i < 3; ++i) v[i] = clamp(Ball.vel[i], -60 * ONE, 60 * ONE);
    const int32_t speed = fixedsqrt(fixmul(v[0], v[0]) + fixmul(v[1], v[1]) + fixmul(v[2], v[2]));
    int32_t u[3];
    // A ball at rest has no direction; zeros avoid the division and give a zero rebound.
    for (int32_t i = 0; i < 3; ++i) u[i] = speed ? fixeddiv(v[i], speed) : 0;
    // The reflection u - 2 (u.n) n, with the dot taken against -u (the way
    // back out along the normal).
    const int32_t back = -(fixmul(u[0], normal[0]) + fixmul(u[1], normal[1]) + fixmul(u[2], normal[2]));
    const int32_t out = fixmul(restitution, speed);
    int32_t vel[3];
    // The normal must have unit length, but its sign cancels out. With u (0, -1, 0), normal (0, 1,
    // 0), speed 10 and restitution 0.5, back is 1 and out is 5, giving (0, 5, 0).
    for (int32_t i = 0; i < 3; ++i) vel[i] = fixmul(u[i] + 2 * fixmul(back, normal[i]), out);
    reset();
    launch(player, vel, 0, marker, -1);
}

void BALL_initiateMotionDribble(PLAYER *player, int32_t direction, int32_t speed) {
    int32_t s, c;
    intsincos(direction, &s, &c);
    // The sine drives x and the cosine z, so direction 0 runs along positive z.
    int32_t vel[3] = {fixmul(s, speed), 0, fixmul(c, speed)};
    // A low or rolling ball is put on the ground, in both its 16.16 and whole-unit heights, and
    // gets no vertical speed.
    if (Ball.pos[1] < 8 || (Ball.curFlags & BALLREC_ROLLING)) {
        Ball.fixedPos[1] = 0;
        Ball.pos[1] = 0;
    } else {
        // A ball in the air keeps its rise or fall, limited to 6.0 either way. This is read before
        // the reset, which stops the ball.
        vel[1] = clamp(Ball.vel[1], -6 * ONE, 6 * ONE);
    }
    reset();
    launch(player, vel, KICKFLAG_PASS, 0, 5);
}
