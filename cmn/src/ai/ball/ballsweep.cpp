// Swept tests against the goal frame and nets, and their primitives (see
// ballsweep.h).
#include "cmn/src/ai/ball/ballsweep.h"

#include <cstdlib>

#include "cmn/src/ai/ball/ballgoal.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"

namespace {

// Finds how far along one forecast step, from start to end, the ball meets a part of the goal.
// Each check reduces its surface to a plane on one axis, a sloping line in the y-z plane or a
// circle, gets a fraction from the matching primitive and lets usable() filter it. When a caller
// passes the same best through several checks, each hit that stores its fraction shortens the
// stretch in which the next can answer, so the earliest contact is left standing. The goal
// dimensions are fetched anew in each check.
constexpr int32_t ONE = 0x10000;

// Zero counts as negative, so a step that ends exactly at x = 0 or z = 0 is tested against the
// surface on the negative side.
int32_t sign(int32_t v) { return v > 0 ? 1 : -1; }

// The fraction passes when it answers, is not behind the start and beats
// best.
bool usable(int32_t answered, int32_t f, int32_t best) { return answered && f >= 0 && f < best; }

void contactPoint(const int32_t *start, const int32_t *end, int32_t f, int32_t *c) {
    for (int32_t i = 0; i < 3; ++i) c[i] = start[i] + fixmul(f, end[i] - start[i]);
}

// The crossing of the plane axis = plane: f, or false.
bool planeCrossing(const int32_t *start, const int32_t *end, int32_t axis, int32_t plane, int32_t best,
                   int32_t &f) {
    // The fraction is (plane - start) / (end - start): a step from 2.0 to 6.0 meets a plane at 3.0
    // at 1.0 / 4.0, which is 0x4000. A step parallel to the plane has a divisor of 0 and gets no
    // answer.
    const int32_t answered = BALL_intersection1DPlaneLine(end[axis] - start[axis], plane - start[axis], f);
    return usable(answered, f, best);
}

int32_t clampUnit(int32_t g) { return g < 0 ? 0 : g > ONE ? ONE : g; }

// A net plane test: a crossing, then (with extent) the contact's extent.
template <typename INSIDE>
int32_t netPlane(const int32_t *start, const int32_t *end, int32_t axis, int32_t plane, int32_t &best,
                 int32_t extent, INSIDE inside) {
    int32_t f = 0;
    if (!planeCrossing(start, end, axis, plane, best, f)) return 0;
    if (!extent) return 1;
    int32_t c[3];
    contactPoint(start, end, f, c);
    if (!inside(c)) return 0;
    best = f;
    return 1;
}

// The limit of |z| along a sloping wall at the contact's height: bottom at
// the ground, top at height h.
int32_t slopedLimit(int32_t y, int32_t h, int32_t bottom, int32_t top) {
    // The clamp makes a contact below the ground use bottom and one above h use top. With bottom
    // 100, top 60 and y at half of h, g is 0x8000 and the limit is 100 - (50 - 30) = 80.
    const int32_t g = clampUnit(fixeddiv(y, h));
    return bottom - (fixmul(g, bottom) - fixmul(g, top));
}

// The entry into the circle of a whole-unit radius around (a, z) in the
// plane of the axis and z.
int32_t circleTest(const int32_t *start, const int32_t *end, int32_t axis, int32_t a, int32_t z, int32_t radius,
                   int32_t &best);

}  // namespace

int32_t BALL_intersection1DPlaneLine(int32_t d, int32_t n, int32_t &out) {
    if (d == 0) return 0;
    const int64_t ad = std::llabs(d), an = std::llabs(n);
    // A 16.16 quotient must stay below 32768.0, so d = 1 with n = 32768 is refused. From a
    // magnitude of 65536 upward the product would be at least 2^31, which no 32-bit n exceeds, so
    // larger divisors skip the test.
    if (ad <= 65535 && an >= 32768 * ad) return 0;
    out = fixeddiv(n, d);
    return 1;
}

int32_t BALL_intersection2DPlaneLine(int32_t dy, int32_t dz, int32_t h, int32_t dd, int32_t e, int32_t f,
                                     int32_t &out) {
    // Taking the cross product with the line's direction (h, dd) removes the unknown position
    // along the line, which leaves (e dd - f h) / (dy dd - dz h). A motion parallel to the line
    // makes the divisor 0.
    const int32_t denominator = fixmul(dy, dd) - fixmul(dz, h);
    // The quotient is taken as the 1D one, so that one too large for 16.16
    // gives no answer instead of a wrapped fraction.
    return BALL_intersection1DPlaneLine(denominator, fixmul(e, dd) - fixmul(f, h), out);
}

int32_t BALL_intersectionCircleLine(int32_t cx, int32_t cz, int32_t dx, int32_t dz, int32_t r2, int32_t &out) {
    const int32_t a = fixmul(dx, dx) + fixmul(dz, dz);
    if (a == 0) return 0;
    const int32_t k = fixmul(dx, cx) + fixmul(dz, cz);
    const int32_t x = fixmul(dx, cz) - fixmul(dz, cx);
    // r2 is in whole units and one factor x drops its fraction, so disc is a whole number, not
    // 16.16, and its root must be shifted up by 16 before it is taken from k. Motion (20, 0),
    // centre (10, 0) and r2 = 16 give a = 400, k = 200, disc = 6400, root 80 and f = 120 / 400 =
    // 0.3, the point x = 6.
    const int32_t disc = fixmul(a, r2) - fixmul(x, x >> 16);
    if (disc < 0) return 0;
    // Subtracting the root picks the entry, not the exit. From a start well inside the circle the
    // result is negative, and usable() then refuses it.
    out = fixeddiv(k - static_cast<int32_t>(static_cast<uint32_t>(isqrt(static_cast<uint32_t>(disc))) << 16), a);
    return 1;
}

namespace {

int32_t circleTest(const int32_t *start, const int32_t *end, int32_t axis, int32_t a, int32_t z, int32_t radius,
                   int32_t &best) {
    int32_t f = 0;
    const int32_t answered = BALL_intersectionCircleLine(a - start[axis], z - start[2], end[axis] - start[axis],
                                                         end[2] - start[2], radius * radius, f);
    if (!usable(answered, f, best)) return 0;
    best = f;
    return 1;
}

}  // namespace

int32_t BALL_checkPostCollision(const int32_t *start, const int32_t *end, int32_t &best) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    // The circle lies in the x-z plane, so the height of the ball plays no part. The shift turns
    // the radius into the whole units that circleTest squares.
    return circleTest(start, end, 0, sign(end[0]) * g.Wp, sign(end[2]) * g.Zp, (g.P2 + g.r) >> 16, best);
}

int32_t BALL_checkCrossbarCollision(const int32_t *start, const int32_t *end, int32_t &best) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    return circleTest(start, end, 1, g.Hb - g.r, sign(end[2]) * g.Zp, (g.B2 + g.r) >> 16, best);
}

int32_t BALL_checkBackNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    const int32_t s = sign(end[2]);
    // The back line runs from (y 0, z s insideBottom) to (y Hi, z s insideTop).
    int32_t f = 0;
    // The line's direction is its top point minus its bottom point, and its bottom point relative
    // to the start supplies the last two inputs.
    const int32_t answered = BALL_intersection2DPlaneLine(end[1] - start[1], end[2] - start[2], g.Hi,
                                                          s * (net_insidetopdepth - net_insidebottomdepth),
                                                          -start[1], s * net_insidebottomdepth - start[2], f);
    if (!usable(answered, f, best)) return 0;
    if (!extent) return 1;
    int32_t c[3];
    contactPoint(start, end, f, c);
    const int32_t az = std::abs(c[2]);
    // With equal depths the range below shrinks to a single value, which a rounded contact could
    // miss by one bit, so the depth test is dropped.
    const bool vertical = net_insidetopdepth == net_insidebottomdepth;
    if (!(std::abs(c[0]) < g.Wi && (vertical || (net_insidetopdepth <= az && az <= net_insidebottomdepth))))
        return 0;
    best = f;
    return 1;
}

int32_t BALL_checkInsideSideNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    return netPlane(start, end, 0, sign(end[0]) * g.Wi, best, extent, [&](const int32_t *c) {
        const int32_t az = std::abs(c[2]);
        return g.L < az && az < slopedLimit(c[1], g.Hi, net_insidebottomdepth, net_insidetopdepth);
    });
}

int32_t BALL_checkInsideTopNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    return netPlane(start, end, 1, g.Hi, best, extent, [&](const int32_t *c) {
        const int32_t az = std::abs(c[2]);
        return std::abs(c[0]) < g.Wi && g.L < az && az < net_insidetopdepth;
    });
}

int32_t BALL_checkOutsideTopNetCollision(const int32_t *start, const int32_t *end, int32_t &best, int32_t extent) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    return netPlane(start, end, 1, g.Hb, best, extent, [&](const int32_t *c) {
        const int32_t az = std::abs(c[2]);
        return std::abs(c[0]) < g.Wo && g.L < az && az < net_outsidetopdepth;
    });
}

int32_t BALL_checkOutsideSideNetCollision(const int32_t *start, const int32_t *end, int32_t &best,
                                          int32_t extent) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    return netPlane(start, end, 0, sign(end[0]) * g.Wo, best, extent, [&](const int32_t *c) {
        const int32_t az = std::abs(c[2]);
        // The outer side accepts contacts up to 8 units deeper than the sloping limit.
        return g.L < az && az < slopedLimit(c[1], g.Hb, net_outsidebottomdepth, net_outsidetopdepth) + 8 * ONE;
    });
}

int32_t BALL_checkGoalLineCollision(const int32_t *start, const int32_t *end, int32_t &best) {
    const GOALGEOMETRY g = BALL_goalGeometry();
    // The extent is fixed at 1, so a hit here always lowers best, and the bounds on x and height
    // are inclusive, unlike those of the nets.
    return netPlane(start, end, 2, sign(end[2]) * (g.L + g.r), best, 1,
                    [&](const int32_t *c) { return std::abs(c[0]) <= g.Wi && c[1] <= g.Hi; });
}
