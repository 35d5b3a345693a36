// The kick solvers and the queries that answer without kicking (see
// ballkick.h).
#include <cmath>
#include <cstdlib>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ball/ballkickcore.h"
#include "cmn/src/ai/ball/balltables.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"
#include "core/matrix.h"

using namespace ballkick;

namespace {

// A flight time the tables hold: 1 .. 479 ticks.
bool inTables(int32_t t) { return t >= 1 && t < BALLTABLE_TICKS; }

// The crossing time of the target height by solver C's rule: the preferred
// crossing, else the other when that one is positive; 480 ticks when the
// flight never reaches the height.
int32_t crossingTime(int32_t h0, int32_t h, int32_t vy, bool rising) {
    int32_t later = BALLFLIGHT_NO_TIME, earlier = BALLFLIGHT_NO_TIME;
    // The 480 ticks answered here fail inTables, so solver C turns an unreachable height into a
    // zero velocity.
    if (!timeFrom_h0_h_v0(h0, h, vy, &later, &earlier)) return BALLTABLE_TICKS;
    int32_t t = rising ? earlier : later;
    const int32_t other = rising ? later : earlier;
    // A negative crossing lies before the kick. A ball starting above the target height and asked
    // for its rising crossing thus gets the falling one.
    if (t < 0 && other > 0) t = other;
    return (t + 0x8000) >> 16;
}

// Limits the vertical speed to +-limit: 1 when it had to.
int32_t clampVertical(int32_t &vy, int32_t limit) {
    // Changes vy in place and keeps its sign; limit is expected to be positive.
    if (vy <= limit && vy >= -limit) return 0;
    vy = vy > 0 ? limit : -limit;
    return 1;
}

}  // namespace

int32_t BALL_findStartVelocityA(const int32_t *start, const int32_t *target, int32_t spin, int32_t t, int32_t *vel) {
    return BALL_findStartVelocityAWithSpinCompensation(start, target, spin, t, vel, 1.0f);
}

int32_t BALL_findStartVelocityAWithSpinCompensation(const int32_t *start, const int32_t *target, int32_t spin,
                                                    int32_t t, int32_t *vel, float factor) {
    // Has to come before the table reads below, which use t as an index.
    if (!inTables(t)) return noFlight(vel);
    const int32_t straight = fixmul(distance(start, target), BallTables.distance[t]);
    // A factor of exactly 1.0 stays in integers, because a float cannot hold every 16.16 speed
    // from 256.0 up. The factor scales only the horizontal speed, not the direction or the
    // vertical speed.
    const int32_t speed = factor == 1.0f ? straight : static_cast<int32_t>(static_cast<float>(straight) * factor);
    setVelocity(vel, speed, aim(start, target, spin, t), initVelocityFrom_h0_h_t(start[1], target[1], t * ONE));
    BALL_setupContract(target, t);
    return 0;
}

int32_t BALL_findStartVelocityB(const int32_t *start, const int32_t *target, int32_t spin, int32_t speed,
                                int32_t limitY, int32_t *vel) {
    const int32_t d = distance(start, target);
    // The requested speed serves to find a whole number of ticks; the table then gives the speed
    // that covers the distance in that time. The ball leaves at the table's speed, even when bit 1
    // reports the difference.
    const int32_t t = BALL_calcTargetTime(d, speed);
    if (!inTables(t)) return noFlight(vel);
    int32_t result = 0;
    const int32_t speedXZ = fixmul(d, BallTables.distance[t]);
    // Asked for 20.0 with the table answering 20.75, this sets bit 1; a table speed of 20.5 does
    // not.
    if (std::abs(speedXZ - speed) > 0x8000) result |= 2;
    int32_t vy = initVelocityFrom_h0_h_t(start[1], target[1], t * ONE);
    result |= clampVertical(vy, limitY);
    setVelocity(vel, speedXZ, aim(start, target, spin, t), vy);
    BALL_setupContract(target, t);
    return result;
}

int32_t BALL_findStartVelocityC(const int32_t *start, const int32_t *target, int32_t spin, int32_t peak,
                                int32_t rising, int32_t limitXZ, int32_t limitY, int32_t *vel) {
    // A peak below the start cannot be reached by rising, so one 4.0 above the start takes its
    // place.
    if (peak < start[1]) peak = start[1] + 4 * ONE;
    const int32_t tp = peakTimeFrom_h0_h(start[1], peak);
    int32_t vy = initVelocityFrom_peakTime(tp);
    // Without a usable peak time the rising crossing is dropped and the later one preferred.
    if (tp == -1) rising = 0;
    const int32_t t = crossingTime(start[1], target[1], vy, rising != 0);
    if (!inTables(t)) return noFlight(vel);
    int32_t result = 0;
    int32_t speedXZ = fixmul(distance(start, target), BallTables.distance[t]);
    // Compares squared total speeds, summed in 64 bits so that the addition cannot overflow.
    const int64_t have = static_cast<int64_t>(fixmul(speedXZ, speedXZ)) + fixmul(vy, vy);
    const int64_t allowed = static_cast<int64_t>(fixmul(limitXZ, limitXZ)) + fixmul(limitY, limitY);
    if (have > allowed && have > 0) {
        // Both parts shrink by the same factor, which keeps the launch angle: 400.0 against an
        // allowed 100.0 gives a ratio of 0.25 and a scale of 0.5.
        const int32_t scale = fixedsqrt(static_cast<int32_t>((allowed << 16) / have));
        speedXZ = fixmul(speedXZ, scale);
        vy = fixmul(vy, scale);
        result |= 1;
    }
    // Still needed after the joint limit: with limits of 30.0 and 10.0, speeds of 20.0 and 20.0
    // pass it (800 against 1000), yet the vertical one has to come down to 10.0.
    result |= clampVertical(vy, limitY);
    setVelocity(vel, speedXZ, aim(start, target, spin, t), vy);
    BALL_setupContract(target, t);
    return result;
}

int32_t BALL_findStartVelocityE(const int32_t *start, const int32_t *target, int32_t t, int32_t cap, int32_t *vel) {
    // Works from a formula instead of the flight tables, so t is not held to their range here.
    int32_t speed = initVelocityFrom_d_t(distance(start, target), t * ONE);
    int32_t result = 0;
    // The replacement speed is fixed and does not follow the cap: with a cap of 50.0, a needed
    // 60.0 leaves at 35.0.
    if (speed > cap) {
        speed = 35 * ONE;
        result = 1;
    }
    // Spin and tick of 0 give the straight direction, and a vertical speed of 0 gives the ball no
    // upward launch.
    setVelocity(vel, speed, aim(start, target, 0, 0), 0);
    BALL_setupContract(target, t);
    return result;
}

int32_t BALL_getSpeedFromTargetTime(int32_t, const int32_t *target, int32_t t) {
    int32_t start[3], to[3], v[3];
    ballStart(start);
    toFixed(target, to);
    // Runs solver A in full, including its contract for this target. A time outside the tables
    // leaves a zero vector and so a speed of 0.
    BALL_findStartVelocityA(start, to, 0, t, v);
    const float x = static_cast<float>(v[0]) / 65536.0f, y = static_cast<float>(v[1]) / 65536.0f,
                z = static_cast<float>(v[2]) / 65536.0f;
    // The total speed, vertical part included: components of 3.0, 4.0 and 0 answer 5.0.
    return static_cast<int32_t>(std::sqrt(x * x + y * y + z * z) * 65536.0f);
}

int32_t BALL_getTimeFromTargetSpeed(const int32_t *start, const int32_t *target, int32_t speed) {
    return BALL_calcTargetTime(inthypot(target[0] - start[0], target[2] - start[2]) * ONE, speed);
}

// Takes whole units and answers whole ticks for the later crossing of the target height, or 480
// when the flight never gets there.
int32_t BALL_getTimeFromTargetPeak(const int32_t *start, const int32_t *target, int32_t peak) {
    int32_t h0 = start[1] * ONE, top = peak * ONE;
    if (top < h0) top = h0 + 4 * ONE;
    const int32_t vy = initVelocityFrom_peakTime(peakTimeFrom_h0_h(h0, top));
    return crossingTime(h0, target[1] * ONE, vy, false);
}

void BALL_getVelocityVectorForFreeKickShot(const int32_t *target, int32_t speed, int32_t spin, int32_t *vel) {
    int32_t start[3], to[3];
    ballStart(start);
    toFixed(target, to);
    // The solver's status is not passed on: a time outside the tables shows only as a zero
    // velocity.
    BALL_findStartVelocityB(start, to, spin, speed, 100 * ONE, vel);
}

void BALL_getKickSetupInfo(int32_t direction, int32_t speedXZ, int32_t speedY, int32_t spin, DISTANGLE *landing,
                           int32_t *peak, int32_t *vel) {
    const int32_t tp = peakTimeFrom_v0(speedY);
    *peak = peakHeightFrom_h0_peakTime(0, tp) >> 16;
    int32_t later = 0, earlier = 0, t = tp;
    // The later crossing of height 0 is the full flight, up and down; without one the peak time
    // stands in.
    if (timeFrom_h0_h_v0(0, 0, speedY, &later, &earlier)) t = later;
    t = (t + 0x8000) >> 16;
    // The arrow's flight must stay inside the tables.
    if (t < 0) t = 0;
    // Unlike the solvers, which refuse long flights, this holds the time to the last table tick so
    // that a landing can still be given.
    if (t > BALLTABLE_TICKS - 1) t = BALLTABLE_TICKS - 1;
    const int32_t entry = BallTables.distance[t];
    // Solver A multiplies a distance by this entry to get a speed, so dividing goes the other way:
    // 20.0 over an entry of 0.05 is about 400 units. A zero entry gives distance 0.
    const int32_t dist = entry ? fixeddiv(speedXZ, entry) >> 16 : 0;
    polarcoordxz_dist(dist, direction, landing);
    if (!vel) return;
    // The table's curl is 65536 a turn, and the shift by 6 makes it 1024 a turn: 6400 becomes 100.
    // The landing above uses the plain direction, while the velocity is turned against the curl to
    // end there.
    const int32_t dir = (direction - (fixmul(spin, BallTables.offset[t]) >> 6)) & 1023;
    int32_t s, c;
    intsincos(dir, &s, &c);
    vel[0] = fixmul(speedXZ, s);
    vel[1] = speedY;
    vel[2] = fixmul(speedXZ, c);
}

// The curl angle, 1024 a turn, of a flight that returns to its starting height. Speeds with no
// such flight, or one outside the tables, answer 0.
int32_t BALL_getAngleCompensation(int32_t speedY, int32_t, int32_t spin) {
    int32_t later = 0, earlier = 0;
    if (!timeFrom_h0_h_v0(0, 0, speedY, &later, &earlier) || later <= 0) return 0;
    const int32_t t = (later + 0x8000) >> 16;
    if (!inTables(t)) return 0;
    return fixmul(spin, BallTables.offset[t]) >> 6;
}

int32_t BALL_getAngleCompensationD(int32_t distance, int32_t speed, int32_t spin) {
    // The flight time comes from distance and speed here, not from the vertical speed; the
    // rounding and the table lookup are the same as above.
    const int32_t time = timeFrom_d_v_air(distance, speed);
    if (time <= 0) return 0;
    const int32_t t = (time + 0x8000) >> 16;
    if (!inTables(t)) return 0;
    return fixmul(spin, BallTables.offset[t]) >> 6;
}

void MATH_ConvertAIPitchYawToNormalisedVector(int32_t *out, int32_t yaw, int32_t pitch) {
    MATRIX3 rx, ry, m;
    // The rotations take fractions of a turn, so a pitch of 256 becomes -0.25.
    m3setxrot(&rx, -static_cast<float>(pitch) / 1024.0f);
    m3setyrot(&ry, static_cast<float>(yaw) / 1024.0f);
    // The order matters, since turning about x and then y differs from the reverse. Yaw and pitch
    // of 0 leave (0, 0, 65536).
    m3mult(&rx, &ry, &m);
    const COORD3 forward = {0.0f, 0.0f, 1.0f};
    COORD3 v;
    m3xform(1, &forward, &m, &v);
    out[0] = static_cast<int32_t>(v.x * 65536.0f);
    out[1] = static_cast<int32_t>(v.y * 65536.0f);
    out[2] = static_cast<int32_t>(v.z * 65536.0f);
}
