// One-bounce flights: the time to a height after one bounce, the launch
// speed searches that meet a time, and the bounced kick (see ballflight.h).
#include <cmath>
#include <cstdlib>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballflight.h"
#include "core/intmath.h"

namespace {

// Finds the launch of a kick that bounces once on its way to a target. oneBounce joins two flights
// from ballflight.cpp at the ground and gives the total time for a speed; searchLaunch runs it in
// reverse by bracketing and halving. BALL_findStartVelocityBounced tries the four kinds of launch,
// adds the horizontal speed and sets the contract that pulls the forecast onto the target.
constexpr int32_t ONE = 0x10000;

typedef int32_t (*BOUNCEFN)(int32_t h0, int32_t h, int32_t v0, int32_t *total);

// The crossings after the bounce: falling (later) or rising (earlier).
int32_t oneBounce(int32_t h0, int32_t h, int32_t v0, int32_t *total, bool falling) {
    int32_t ta, unusedEarlier;
    if (!timeFrom_h0_h_v0(h0, 0, v0, &ta, &unusedEarlier)) return 0;
    const int32_t vl = velocityFrom_v0_t(v0, ta);
    // Must match the rebound in groundBounce of ballforecast.cpp, or the forecast would miss the
    // target. Landing at 4.0 gives k = 6, q = 6/7 and a rebound of about 2.94.
    const int32_t k = fixmul(std::abs(vl), 0x18000);
    const int32_t q = fixeddiv(k, k + ONE);
    int32_t down, up;
    if (!timeFrom_h0_h_v0(0, h, -fixmul(fixmul(vl, q), q), &down, &up)) return 0;
    // Written at each solvable probe, so after a search these belong to the last such probe and
    // not exactly to the speed returned.
    bounce_ta = ta;
    bounce_tbu = up;
    bounce_tbd = down;
    *total = ta + (falling ? down : up);
    return 1;
}

// The search for a launch speed of sign `sign` whose total time is t;
// `shrinking` when the total time falls as the speed grows.
int32_t searchLaunch(BOUNCEFN relation, int32_t sign, bool shrinking, int32_t h0, int32_t h, int32_t t, int32_t *v0) {
    // Shared by both lambdas: solvable writes it, and a failing probe leaves the former time in
    // it.
    int32_t T = 0;
    auto solvable = [&](int32_t v) { return relation(h0, h, v, &T) == 1; };
    // Before t, in the direction the search moves.
    auto before = [&](int32_t total) { return shrinking ? total > t : total < t; };
    int32_t s = 0;
    if (!solvable(0)) {
        if (h < h0) return 0;
        // Looks for a solvable speed near the smallest one: halves from 1.0 until a speed fails,
        // then doubles back to the first that works.
        s = sign * ONE;
        if (solvable(s)) {
            for (int32_t halvings = 0; solvable(s);) {
                s /= 2;
                if (++halvings >= 14) return 0;
            }
        }
        for (int32_t doublings = 0; !solvable(s);) {
            if (doublings++ == 13) return 0;
            s *= 2;
        }
    }
    solvable(s);
    // The search moves one way only, so a start already past t cannot be bracketed.
    if (shrinking ? T <= t : T > t) return 0;
    int32_t s1 = s + sign * ONE;
    if (!solvable(s1)) return 0;
    // Afterwards s still lies before t and s1 at or past it, which the halving below keeps true.
    for (int32_t doublings = 0; before(T);) {
        s = s1;
        s1 *= 2;
        if (++doublings > 14 || !solvable(s1)) return 0;
    }
    // Fifteen halvings bring a bracket of 1.0 down to 2 raw units, and one of 16.0 to 32.
    for (int32_t step = 0; step < 15; ++step) {
        const int32_t m = (s + s1) / 2;
        if (!solvable(m)) return 0;
        if (before(T)) s = m;
        else s1 = m;
    }
    *v0 = (s + s1) / 2;
    return 1;
}

}  // namespace

int32_t time1bouncedd(int32_t h0, int32_t h, int32_t v0, int32_t *total) { return oneBounce(h0, h, v0, total, true); }

int32_t time1bouncedu(int32_t h0, int32_t h, int32_t v0, int32_t *total) {
    return oneBounce(h0, h, v0, total, false);
}

int32_t vel0From_h0_h_t_ud(int32_t h0, int32_t h, int32_t t, int32_t *v0) {
    return searchLaunch(time1bouncedd, 1, false, h0, h, t, v0);
}

int32_t vel0From_h0_h_t_uu(int32_t h0, int32_t h, int32_t t, int32_t *v0) {
    return searchLaunch(time1bouncedu, 1, false, h0, h, t, v0);
}

int32_t vel0From_h0_h_t_dd(int32_t h0, int32_t h, int32_t t, int32_t *v0) {
    return searchLaunch(time1bouncedd, -1, false, h0, h, t, v0);
}

int32_t vel0From_h0_h_t_du(int32_t h0, int32_t h, int32_t t, int32_t *v0) {
    // The one launch searched as shrinking: a harder throw at the ground lands sooner and rises to
    // h faster.
    return searchLaunch(time1bouncedu, -1, true, h0, h, t, v0);
}

int32_t BALL_findStartVelocityBounced(const int32_t *start, const int32_t *target, int32_t t, int32_t *vel) {
    if (t <= 0) return 0;
    const int32_t dx = (target[0] >> 16) - (start[0] >> 16), dz = (target[2] >> 16) - (start[2] >> 16);
    const int32_t d = inthypot(dx, dz);
    const int32_t h0 = start[1], h = target[1], tf = t * ONE;
    int32_t vy;
    // The order is a preference: the first launch that meets the time wins, falling crossings
    // before rising ones.
    if (!vel0From_h0_h_t_ud(h0, h, tf, &vy) && !vel0From_h0_h_t_dd(h0, h, tf, &vy) &&
        !vel0From_h0_h_t_uu(h0, h, tf, &vy) && !vel0From_h0_h_t_du(h0, h, tf, &vy))
        return 0;
    // A fixed horizontal drag of 0.011037 a tick.
    const float factor = 0.011037f / (1.0f - std::pow(0.988963f, static_cast<float>(t)));
    // The drag's geometric sum turned round: 1000 units in 50 ticks need about 25.9 a tick.
    const int32_t speed = fixmul(d * ONE, static_cast<int32_t>(factor * 65536.0f));
    int32_t dir = fixedatan(target[0] - start[0], target[2] - start[2]);
    if (dir > 65536) dir -= 65536;
    else if (dir < 0) dir += 65536;
    int32_t sn, cs;
    fixedsincos(dir, &sn, &cs);
    // Sine goes to x and cosine to z, so the direction counts from the z axis, 65536 to a full
    // turn.
    vel[0] = fixmul(speed, sn);
    vel[1] = vy;
    vel[2] = fixmul(speed, cs);
    // Can precede the kick because BALL_forecastInitiateMotion leaves the contract fields as they
    // are.
    BALL_setupContract(target, t);
    return 1;
}

// Leaves its constants in the global BallFlight and, when a bounce is found, a contract in
// Ball.forecast.
void testtesttesttest() {
    BALL_calcPhysicalConstants(0.009812f, -0.217f, 0.98f);
    const int32_t from[3] = {0, 0, 0}, to[3] = {0, 0, 1000 * ONE};
    int32_t vel[3];
    BALL_findStartVelocityBounced(from, to, 50, &vel[0]);
}
