// The ball held by a net (see ballnet.h).
#include "cmn/src/ai/ball/ballnet.h"

#include <cstdlib>

#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ball/ballcoll.h"
#include "cmn/src/ai/ball/ballgoal.h"
#include "cmn/src/ai/ball/ballsweep.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"

namespace {

// Steps a netted ball by changing its velocity, not its position. BALL_processBallNetInteraction
// first asks stillHeld whether the position is still beyond the part's plane, marks the release if
// not, and then applies outsideRoof for part 5 or bag for the others.
// BALL_makeSureWeDoNotMoveIntoOtherNetSegment is a separate pass over the same velocity, turning
// back motion that would cross into an adjoining part. Lengths and speeds are 16.16 fixed point,
// with ONE as 1.0.
constexpr int32_t ONE = 0x10000;

// Signs of the position before the net was met, 0 counting as positive.
int32_t signOrPlus(int32_t v) { return v >= 0 ? 1 : -1; }

// Whether the ball is still beyond its part's plane: the part's swept test
// from a reference point on the ball's own side of the part to wPos.
bool stillHeld(const BALLFORECAST &fc, const GOALGEOMETRY &g) {
    const int32_t s = signOrPlus(fc.netPrevPos[2]), sx = signOrPlus(fc.netPrevPos[0]);
    const int32_t front = s * (net_insidetopdepth - 16 * ONE);
    int32_t best = ONE;
    switch (fc.netSide) {
    case 1: {
        const int32_t ref[3] = {0, 16 * ONE, front};
        return BALL_checkInsideTopNetCollision(ref, fc.wPos, best, 0);
    }
    case 2:
    case 3: {
        const int32_t ref[3] = {0, 16 * ONE, front};
        return BALL_checkInsideSideNetCollision(ref, fc.wPos, best, 0);
    }
    case 4: {
        // This deep the ball counts as held without the swept test.
        if (fc.absZ >= net_insidebottomdepth + 16 * ONE) return true;
        const int32_t low = g.Hi - 16 * ONE;
        const int32_t ref[3] = {0, fc.wPos[1] < low ? fc.wPos[1] : low, front};
        return BALL_checkBackNetCollision(ref, fc.wPos, best, 0);
    }
    case 5: {
        const int32_t ref[3] = {0, g.Hb + 16 * ONE, front};
        return BALL_checkOutsideTopNetCollision(ref, fc.wPos, best, 0);
    }
    case 6:
    case 7: {
        const int32_t ref[3] = {sx * (g.Wo + 16 * ONE), 16 * ONE, front};
        return BALL_checkOutsideSideNetCollision(ref, fc.wPos, best, 0);
    }
    case 8: {
        const int32_t ref[3] = {0, 16 * ONE, s * (net_outsidebottomdepth + 16 * ONE)};
        return BALL_checkBackNetCollision(ref, fc.wPos, best, 0);
    }
    default:
        // An unknown part counts as not held, so the caller releases the ball.
        return false;
    }
}

// The roof from outside: a string between the crossbar and the roof's back
// edge.
void outsideRoof(const BALL &b, BALLFORECAST &fc, const GOALGEOMETRY &g) {
    int32_t *v = fc.wVel;
    // The squares sum to more than 64 when the horizontal speed is over 8. The ball then bounces
    // up with 0.3 of its fall speed, kept within 3 to 5: falling at 12 gives 3.6, at 20 gives 5.
    if (fixmul(v[0], v[0]) + fixmul(v[2], v[2]) > 64 * ONE && v[1] < 0) {
        const int32_t up = fixmul(19660, -v[1]);
        v[1] = clamp(up, 3 * ONE, 5 * ONE);
        v[0] = fixmul(v[0], 13107);
        v[2] = fixmul(v[2], 13107);
        return;
    }
    const int32_t s = fc.wPos[2] > 0 ? 1 : -1;
    const int32_t d = g.Hb - fc.wPos[1];
    const int32_t e1 = s * net_outsidetopdepth - fc.wPos[2], e2 = s * g.L - fc.wPos[2];
    const int32_t span = net_outsidetopdepth - g.L;
    // Zero on the straight line between the edges, growing with the sag. With a span of 40 and the
    // ball midway, a sag of about 9.2 makes 44 - 40 = 4, the tenth of the span needed below.
    const int32_t stretch = fixedsqrt(fixmul(e1, e1) + fixmul(d, d)) + fixedsqrt(fixmul(e2, e2) + fixmul(d, d)) - span;
    if (stretch > fixmul(span, 6553)) {
        // The bisector of the directions to the two edges.
        int32_t alpha = (intatan(e1, d) + intatan(e2, d)) & 1023;
        // Made signed before halving: 1000 stands for -24 and must give -12, close to straight up,
        // where 500 would point down.
        if (alpha > 512) alpha -= 1024;
        alpha >>= 1;
        const int32_t n[3] = {0, intcos(alpha), intsin(alpha)};
        const int32_t vy = std::abs(v[1]);
        if (vy < 327) {
            v[0] = v[1] = v[2] = 0;
            // One addition of gravityFixed brings this back to zero.
            v[1] = -b.gravityFixed;
        } else if (vy <= 131071) {
            BALL_calcCollisionRebound(&fc, n, 64225);
        } else if (v[1] < 0) {
            BALL_calcCollisionRebound(&fc, n, 19660);
        }
    }
    if (std::abs(fc.wPos[0]) > g.Wo) v[0] = -v[0];
}

// The bag: damped and pulled toward the anchor.
void bag(BALLFORECAST &fc) {
    int32_t *v = fc.wVel;
    for (int32_t i = 0; i < 3; ++i) v[i] = fixmul(v[i], 49152);
    int32_t dv[3];
    uint32_t squares = 0;
    for (int32_t i = 0; i < 3; ++i) {
        dv[i] = fc.netContact[i] - fc.wPos[i];
        // Whole units keep the squares small enough to sum in 32 bits.
        const int32_t whole = dv[i] >> 16;
        squares += static_cast<uint32_t>(whole * whole);
    }
    const int32_t dist = isqrt(squares);
    // The pull is 0.8 long from 5 units outward and fades inside that: at 10 units k is 0.08, at 2
    // units it is 0.16 and the pull 0.32. The floor of 5 also avoids dividing by zero.
    const int32_t k = fixeddiv(52428, (dist > 5 ? dist : 5) * ONE);
    const int32_t h0 = roughhypot(v[0], v[2]);
    for (int32_t i = 0; i < 3; ++i) v[i] += fixmul(dv[i], k);
    const int32_t h1 = roughhypot(v[0], v[2]);
    // Only a pull that raised the horizontal speed is capped, at 16 with its direction kept.
    if (h1 > h0 && h1 > 16 * ONE) {
        const int32_t a = intatan(v[0], v[2]);
        v[0] = fixmul(16 * ONE, intsin(a));
        v[2] = fixmul(16 * ONE, intcos(a));
    }
}

bool outward(int32_t v, int32_t pos) { return (v > 0 && pos > 0) || (v < 0 && pos < 0); }

// Sends the ball back at a quarter of its speed: 8 becomes -2.
void reverse(int32_t &v) { v = -fixmul(v, 16384); }

}  // namespace

void BALL_processBallNetInteraction(BALL *ball, BALLFORECAST *fc) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    if (!stillHeld(*fc, g)) {
        // Only the state changes here; the velocity step below still runs for this record.
        fc->netState = 1;
        fc->netTimer = 60;
    }
    if (fc->netSide == 5) outsideRoof(*ball, *fc, g);
    else bag(*fc);
}

void BALL_makeSureWeDoNotMoveIntoOtherNetSegment(BALLFORECAST *fc) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    int32_t *v = fc->wVel;
    const int32_t *p = fc->wPos;
    switch (fc->netSide) {
    case 1:
        // Only outward motion is reversed, so a ball already coming back is not flipped again on
        // the next call.
        if (fc->absX >= g.Wi && outward(v[0], p[0])) reverse(v[0]);
        if (fc->absZ >= net_insidetopdepth && outward(v[2], p[2])) reverse(v[2]);
        break;
    case 2:
    case 3:
        if (fc->wPrevPos[1] >= g.Hi && v[1] > 0) reverse(v[1]);
        if (fc->absZ >= net_insidetopdepth && outward(v[2], p[2])) reverse(v[2]);
        break;
    case 4:
        if (fc->absX >= g.Wi && outward(v[0], p[0])) reverse(v[0]);
        break;
    default:
        break;
    }
}
