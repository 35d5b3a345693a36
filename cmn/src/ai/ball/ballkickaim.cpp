// The kicks that aim from the pass tables or search for their aim: lob,
// pretty pass and trap, ground pass, cone deflection, the curled free kick,
// the goalkeeper adjustment and the orchestration of a loose ball (see
// ballkick.h).
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/anim/animseqquery.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballcoll.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ball/ballkickcore.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/ai/goalie/goalie.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"
#include "core/print.h"

using namespace ballkick;

namespace {

// A pass-table entry of a tick; ticks beyond the table read its last entry.
const BALLPASSENTRY &passEntry(int32_t table, int32_t t) {
    // Clamps the tick only; the table number goes in unchecked, and the callers here pass 0 to 4.
    // A negative tick reads entry 0.
    if (t < 0) t = 0;
    if (t >= BALLTABLE_PASSENTRIES) t = BALLTABLE_PASSENTRIES - 1;
    return BallTables.pass[table][t];
}

// A kick from a pass-table entry, without resetting the ball first: the
// entry's launch speed, its curl angle against the spin (curlSign), and the
// horizontal speed that covers the distance as the entry's flight did.
void kickFromEntry(PLAYER *player, const int32_t *target, int32_t t, int32_t spin, uint32_t flags,
                   const BALLPASSENTRY &e, int32_t curlSign, int32_t cap) {
    DISTANGLE rec;
    const int32_t d = get_distance(Ball.pos, target, &rec);
    // A curlSign of 0 aims straight at the target; 1 or -1 turns the aim by the entry's curl angle
    // so that the spin brings the ball back.
    const int32_t dir = intatan(rec.dx, rec.dz) - curlSign * e.curlAngle;
    // 16 d / straight; a flight shorter than 16 units gives 10.0.
    const int32_t sixteenths = e.straight / 16;
    // With d = 960 and e.straight = 480, sixteenths is 30 and the speed 32.0. The test also keeps
    // the division away from zero.
    int32_t speed = sixteenths != 0 ? fixeddiv(d, sixteenths) : 10 * ONE;
    // A cap of 0 means no limit, which is what the lob and the long ground pass hand in.
    if (cap > 0 && speed > cap) speed = cap;
    int32_t s, c;
    intsincos(dir, &s, &c);
    const int32_t vel[3] = {fixmul(speed, s), e.launch, fixmul(speed, c)};
    // The spin has to be in the record before launch, which hands Ball.spin to the forecast rather
    // than taking a spin of its own.
    Ball.spin = spin;
    int32_t to[3];
    toFixed(target, to);
    BALL_setupContract(to, t);
    launch(player, vel, flags, 0, -1);
}

// Only full side-spin picks up the table's curl angle: 9000 gives 1, -9000 gives -1, and 8999
// gives 0, a straight aim.
int32_t fullSpinSign(int32_t spin) { return spin >= 9000 ? 1 : spin <= -9000 ? -1 : 0; }

bool fromGroundTable(PLAYER *player, const int32_t *target, int32_t t, int32_t spin, uint32_t flags) {
    kickFromEntry(player, target, t, spin, flags, passEntry(0, t), fullSpinSign(spin), 2 * Ball.maxSpeedXZ);
    return true;
}

// Brings an angle of 1024 a turn into -511 .. 512: 700 becomes -324, -10 stays -10 and 512 stays
// 512.
int32_t fold(int32_t a) {
    a &= 1023;
    return a > 512 ? a - 1024 : a;
}

}  // namespace

void BALL_initiateMotionTargetLob(PLAYER *player, const int32_t *target, int32_t t, int32_t, int32_t spin,
                                  uint32_t flags) {
    DISTANGLE rec;
    const int32_t d = get_distance(Ball.pos, target, &rec);
    // The wanted vertical launch speed is 5.0 up to 320 units and grows by about 0.005 a unit
    // beyond: 1320 units ask for about 9.99.
    const int32_t wanted = 5 * ONE + fixmul(327, (d > 320 ? d - 320 : 0) * ONE);
    const BALLPASSENTRY *best = nullptr;
    // Doubles as the acceptance limit: an entry 500.0 or more away from the wanted launch is not
    // taken.
    int32_t nearest = 500 * ONE;
    for (int32_t n = 1; n <= 4; ++n) {
        const BALLPASSENTRY &e = passEntry(n, t);
        // A negative key marks an entry that must not be used, the same test the pretty trap makes
        // on table 0.
        if (e.key < 0) continue;
        const int32_t diff = std::abs(e.launch - wanted);
        // The strict comparison keeps the lower-numbered table when two entries are equally near.
        if (diff < nearest) nearest = diff, best = &e;
    }
    // When none of tables 1 to 4 offers an entry, the lob falls back to the ground table's entry
    // for the tick.
    kickFromEntry(player, target, t, spin, flags, best ? *best : passEntry(0, t), fullSpinSign(spin), 0);
}

void BALL_initiateMotionTargetPrettyPass(PLAYER *player, const int32_t *target, int32_t t, int32_t spin,
                                         uint32_t flags) {
    DISTANGLE rec;
    const int32_t d = get_distance(Ball.pos, target, &rec);
    // Short, near or slow passes roll instead. Testing t < 15 first keeps a zero t out of the
    // division. 600 units in 60 ticks average exactly 10.0 and use the table; in 61 ticks they
    // roll.
    if (t < 15 || d < 480 || fixeddiv(d, t) < 10 * ONE) {
        BALL_initiateMotionRolling(player, target, t, flags);
        return;
    }
    fromGroundTable(player, target, t, spin, flags);
}

void BALL_initiateMotionTargetPrettyTrap(PLAYER *player, const int32_t *target, int32_t t, int32_t spin,
                                         uint32_t flags) {
    // The range is tested here because passEntry would clamp a tick outside the table and answer
    // with an entry made for another flight time.
    if (t < 0 || t >= BALLTABLE_PASSENTRIES || passEntry(0, t).key < 0) {
        BALL_initiateMotionRolling(player, target, t, flags);
        return;
    }
    fromGroundTable(player, target, t, spin, flags);
}

void BALL_initiateMotionPass(PLAYER *player, const BALLPASSOFFSET *offset, int32_t spin) {
    const int32_t target[3] = {Ball.pos[0] + offset->dx, 0, Ball.pos[2] + offset->dz};
    if (offset->distance > 480) {
        // The flight time follows from the distance alone: 600 units take 30 ticks.
        const int32_t t = fixmul(offset->distance, 3277);  // 0.05 a unit
        // Any non-zero spin takes the table's curl here, unlike fullSpinSign, which wants 9000 or
        // more.
        const int32_t sign = spin > 0 ? 1 : spin < 0 ? -1 : 0;
        Ball.flags |= BALLFLAG_LANDING_FIXED;
        kickFromEntry(player, target, t, spin, KICKFLAG_PASS, passEntry(0, t), sign, 0);
        return;
    }
    // The time to cover the distance for a ball leaving at 9.0, rounded to the nearest tick: 12.5
    // becomes 13.
    const int32_t t = (timeFrom_d_v(offset->distance * ONE, 9 * ONE) + 0x8000) >> 16;
    // Comes before the solver, which sets up the new contract; resetting afterwards would wipe it
    // out.
    reset();
    int32_t start[3], to[3], vel[3];
    ballStart(start);
    toFixed(target, to);
    BALL_findStartVelocityE(start, to, t, 50 * ONE, vel);
    launch(player, vel, KICKFLAG_PASS, 0, -1);
}

void BALL_initiateMotionCone(PLAYER *player, const BALLCONE *cone, int32_t speed, int32_t spin, int32_t marker,
                             uint32_t flags, int32_t receiverParameter) {
    const ACTOR *actor = player ? player->actor : nullptr;
    const int32_t mirrored = actor ? actor->mirrored : 0;
    // The facing the kicker's sequence began with.
    int32_t base = actor ? actor->facing : 0;
    if (actor && actor->sequence) base -= ANIMSEQUENCE_getSequenceRelFacingAngle(actor->sequence, actor->seqTime, mirrored);
    // A mirrored animation swaps left and right, so the cone's yaw offset changes sign with it.
    base += mirrored ? -cone->yaw : cone->yaw;
    const int32_t w = cone->spread;
    // Two draws whatever the spread; a spread of 0 (or less) scatters nothing.
    const int32_t r1 = static_cast<int32_t>(simrand()), r2 = static_cast<int32_t>(simrand());
    int32_t yaw = base, pitch = cone->pitch;
    if (w > 0) {
        // With a spread of 100, a draw of 0 turns the yaw by -50 and one of 99 by 49, so the
        // scatter stays within half the spread on each side.
        yaw += r1 % w - w / 2;
        pitch += r2 % w - w / 2;
    }
    // A ball already above the goal height and deflected upward skips the goalpost test and keeps
    // its scattered yaw.
    if (!(Ball.pos[1] > Field.goalHeight && pitch > 0)) {
        const int32_t high = fold(base + w), low = fold(base - w);
        const int32_t gw = Field.goalHalfWidth, hl = Field.halfLength;
        // The two posts of the goal at the ball's end of the field. The sign of x changes with the
        // end, so that first and second keep their sides as seen when facing that goal.
        const int32_t first[3] = {Ball.pos[2] > 0 ? gw : -gw, 0, Ball.pos[2] > 0 ? hl : -hl};
        const int32_t second[3] = {-first[0], 0, first[2]};
        const int32_t a1 = GOALIEMATH_getAngle(Ball.pos, first), a2 = GOALIEMATH_getAngle(Ball.pos, second);
        // A post inside the window of base +- w replaces the scattered yaw by that edge of the
        // window. With base 0, w 64 and the first post at 40, the yaw becomes 64, beyond the post.
        // The scattered pitch stays.
        if (a1 > low && a1 < high) yaw = base + w;
        else if (a2 > low && a2 < high) yaw = base - w;
    }
    int32_t vel[3];
    MATH_ConvertAIPitchYawToNormalisedVector(vel, yaw, pitch);
    for (int32_t &v : vel) v = fixmul(v, speed);
    BALL_initiateMotionDirect(player, vel, spin, marker, flags);
    // Set after the kick because launch stores its own marker in this field when there is a
    // player.
    Ball.deflectionMarker = 1;
    // In open play the deflection is then planned again for a receiver. The final 0 keeps
    // orchestrate from clearing the back-pass marks.
    if (Game.state == GAMESTATE_INPLAY) BALL_orchestrate(player, spin, static_cast<int32_t>(flags), receiverParameter, 1, 0);
}

void BALL_initiateMotionTargetSpeedLaminar(PLAYER *player, const int32_t *target, int32_t speed, int32_t spin,
                                           uint32_t flags) {
    BALL &b = Ball;
    const FREEKICKDATA &fk = g_FreeKickData;
    const int32_t d = inthypot(target[0] - b.pos[0], target[2] - b.pos[2]);
    const int32_t t = BALL_calcTargetTime(d * ONE, speed);
    const int32_t now = GAMETIME_getTimer();
    // The laminar phases begin at fractions of the estimated flight: with t = 60 and start1 = 0.5,
    // the first begins 30 ticks from now.
    const int32_t t1 = now + static_cast<int32_t>(static_cast<float>(t) * fk.start1);
    const int32_t t2 = now + static_cast<int32_t>(static_cast<float>(t) * fk.start2);
    const int32_t saved[3] = {b.fixedPos[0], b.fixedPos[1], b.fixedPos[2]};
    // The trials fly from x = z = 0 at the ball's own height, so the target is made relative to
    // the ball in x and z but keeps its absolute height.
    const int32_t aside[3] = {target[0] - b.pos[0], target[1], target[2] - b.pos[2]};
    const int32_t origin[3] = {0, saved[1], 0};
    int32_t aim[3] = {aside[0], aside[1], aside[2]}, bestAim[3] = {aim[0], aim[1], aim[2]};
    int32_t bestMiss[3] = {0, 0, 0}, best = INT32_MAX;
    // Shoots, measures the miss at tick t and shifts the aim against it, for at most 25 trials or
    // until a miss is under 6 units.
    for (int32_t trial = 0; trial < 25 && best >= 6; ++trial) {
        // Each trial has to put the ball back, since the one before launched it.
        BALL_resetPosition(origin, 0, 1);
        BALL_allowLaminarPhysics(1);
        BALL_setLaminarTime(t1, fk.duration1, t2, fk.duration2, fk.multiplier1, fk.multiplier2);
        BALL_disableCollisionChecks();
        // Flags of 0 keep a trial from being counted as a shot; the caller's flags go only to the
        // real kick.
        BALL_initiateMotionTargetSpeed(player, aim, speed, spin, 0);
        BALL_enableCollisionChecks();
        BALL_allowLaminarPhysics(0);
        int32_t at[3];
        BALL_forecastPosition(t, 1, at);
        int32_t miss[3];
        for (int32_t i = 0; i < 3; ++i) {
            miss[i] = at[i] - aside[i];
            // A flight arriving 10 units too far along an axis moves the next aim 10 units back on
            // it.
            aim[i] -= miss[i];
        }
        const int32_t length = isqrt(static_cast<uint32_t>(miss[0] * miss[0] + miss[1] * miss[1] + miss[2] * miss[2]));
        if (length < best) {
            best = length;
            for (int32_t i = 0; i < 3; ++i) bestAim[i] = aim[i], bestMiss[i] = miss[i];
        }
    }
    PRINT_string(PRINT_ALERT, "Error (%d,%d,%d)\n", bestMiss[0], bestMiss[1], bestMiss[2]);
    // Must precede the real kick and the use of b.pos below, as the trials moved the ball to the
    // origin.
    BALL_resetPosition(saved, 0, 1);
    // If even the nearest trial missed by 65 units or more, the laminar phases are neutralised
    // with past start times, no duration and multipliers of 1, and the kick goes at the caller's
    // target.
    if (best >= 65) {
        BALL_setLaminarTime(-100000, 0, -100000, 0, 1.0f, 1.0f);
        BALL_initiateMotionTargetSpeed(player, target, speed, spin, flags);
        return;
    }
    const int32_t absolute[3] = {bestAim[0] + b.pos[0], bestAim[1], bestAim[2] + b.pos[2]};
    BALL_allowLaminarPhysics(1);
    // The real kick gets the same phases the trials were tuned with; other values would make the
    // found aim miss.
    BALL_setLaminarTime(t1, fk.duration1, t2, fk.duration2, fk.multiplier1, fk.multiplier2);
    BALL_initiateMotionTargetSpeed(player, absolute, speed, spin, flags);
    BALL_allowLaminarPhysics(0);
}
