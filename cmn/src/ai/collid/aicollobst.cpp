// Obstacle geometry about a circular obstacle (see aicollpp.h).
#include <initializer_list>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/collid/aicollpp.h"
#include "cmn/src/mathematics/lines.h"
#include "cmn/src/mathematics/planar.h"
#include "core/intmath.h"

namespace {

bool samePlace(const int32_t *a, const int32_t *b) { return a[0] == b[0] && a[2] == b[2]; }

int32_t angleOf(int32_t dx, int32_t dz) { return intatan(dx, dz); }

int32_t distance(const int32_t *from, const int32_t *to) {
    DISTANGLE d;
    return get_distance(from, to, &d);
}

// Distance from `from` to the obstacle; the direction of that offset, else
// from `fallback` to the obstacle, else of vector, else `last`.
int32_t obstacleDist(const int32_t *from, const int32_t *fallback, const int32_t *obstacle, const int32_t *vector,
                     int32_t last, int32_t *angle) {
    DISTANGLE d;
    const int32_t dist = get_distance(from, obstacle, &d);
    // The fallbacks are tried in order because a zero offset has no direction. The first non-zero
    // one wins, so the angle is written on every path, even with `from` standing on the obstacle.
    if (d.dx != 0 || d.dz != 0) *angle = angleOf(d.dx, d.dz);
    else if (fallback && !samePlace(fallback, obstacle)) *angle = angleOf(obstacle[0] - fallback[0], obstacle[2] - fallback[2]);
    else if (vector && (vector[0] != 0 || vector[2] != 0)) *angle = angleOf(vector[0], vector[2]);
    else *angle = ACTOR_fold(last);
    return dist;
}

}  // namespace

int32_t _AICOLLPP_getObstaclePlayerDist(const PLAYER *player, const int32_t *obstacle, const int32_t *previous,
                                        const int32_t *vector, int32_t *angle) {
    // The last resort, facing + 512, is passed unfolded; obstacleDist folds it before use.
    return obstacleDist(player->actor->pos, previous, obstacle, vector, player->actor->facing + 512, angle);
}

int32_t _AICOLLPP_getObstacleDestDist(const int32_t *position, const int32_t *dest, const int32_t *obstacle,
                                      const int32_t *vector, int32_t *angle) {
    // With position, dest and obstacle on one spot and no vector, the angle comes out as the
    // folded constant 512.
    return obstacleDist(position, dest, obstacle, vector, 512, angle);
}

void _AICOLLPP_getPointJustOutsideOfObstacle(const int32_t *mid, int32_t radius, int32_t angle, int32_t *out) {
    // Polar points land on whole units, so one aimed at exactly the radius can measure on or
    // inside the circle. The aim grows by one unit until the measured distance is strictly
    // greater: for radius 24 along an axis, 24 is refused and 25 taken. `out` must not be the same
    // array as `mid`, or the measured offset would stay zero and the loop would not end.
    for (int32_t k = 0;; ++k) {
        addpolarcoordxz(mid, radius + k, angle, out);
        if (inthypot(out[0] - mid[0], out[2] - mid[2]) > radius) break;
    }
    out[1] = 0;
}

void _AICOLLPP_getEffectivePlayerPos(const int32_t *position, const int32_t *mid, int32_t radius, int32_t *out) {
    // A position strictly outside is copied with its height. One on or inside the circle is moved
    // out along its own bearing from mid and gets height 0.
    if (distance(mid, position) > radius) {
        out[0] = position[0], out[1] = position[1], out[2] = position[2];
        return;
    }
    _AICOLLPP_getPointJustOutsideOfObstacle(mid, radius, angleOf(position[0] - mid[0], position[2] - mid[2]), out);
}

void _AICOLLPP_moveTangentsApart(const int32_t *position, const int32_t *mid, int32_t *t1, int32_t *t2) {
    // The pair is left alone only when t1, t2 and position are three different places in x and z.
    // Otherwise a bearing from position to a tangent, or the wedge between the two, would be
    // undefined.
    if (!samePlace(t1, t2) && !samePlace(t1, position) && !samePlace(t2, position)) return;
    const int32_t side = angleOf(mid[0] - position[0], mid[2] - position[2]) + 256;
    addpolarcoordxz(position, 2, side, t1);
    addpolarcoordxz(position, 2, side, t2);
    t1[1] = t2[1] = 0;
}

void _AICOLLPP_getTangentsToObstacle(const int32_t *position, const int32_t *mid, int32_t radius, int32_t *t1,
                                     int32_t *t2) {
    // The exact tangents touch the circle, so each is then pushed out along its bearing from mid
    // until it measures strictly beyond the radius.
    AIMATH_getTangentialPoints(mid, radius, position, t1, t2);
    for (int32_t *t : {t1, t2}) {
        int32_t out[3];
        _AICOLLPP_getPointJustOutsideOfObstacle(mid, radius, angleOf(t[0] - mid[0], t[2] - mid[2]), out);
        t[0] = out[0], t[1] = out[1], t[2] = out[2];
    }
    // This comes last because it must judge the final whole-unit points, after the push has moved
    // them.
    _AICOLLPP_moveTangentsApart(position, mid, t1, t2);
}

int32_t _AICOLLPP_destNotTowardsObstacle(const int32_t *position, const int32_t *dest, const int32_t *t1,
                                         const int32_t *t2) {
    // A tangent on the position itself gives no bearing to measure a wedge from.
    if (samePlace(position, t2)) return 1;
    const int32_t a1 = angleOf(t1[0] - position[0], t1[2] - position[2]);
    const int32_t a2 = angleOf(t2[0] - position[0], t2[2] - position[2]);
    const int32_t d = angleOf(dest[0] - position[0], dest[2] - position[2]);
    // Both angles are taken relative to t1 and folded, so the test works whichever side t2 lies
    // on. With a1 = 100, a2 = -60 and d = 20, wedge is -160 and off is -80: inside, so the result
    // is 0. The edges count as inside.
    const int32_t wedge = ACTOR_fold(a2 - a1), off = ACTOR_fold(d - a1);
    const bool inside = wedge >= 0 ? off >= 0 && off <= wedge : off <= 0 && off >= wedge;
    return inside ? 0 : 1;
}

int32_t _AICOLLPP_destFallsShortOfObstacle(const int32_t *position, const int32_t *dest, const int32_t *mid) {
    // Gives 1 when dest is at least as far from position as the obstacle's centre, equality
    // included: 100 against 80 gives 1, 60 against 80 gives 0.
    return distance(position, dest) >= distance(position, mid) ? 1 : 0;
}

void _AICOLLPP_getTangentBehindObstacle(const int32_t *position, const int32_t *t1, const int32_t *t2, int32_t angle,
                                        int32_t *out) {
    const int32_t off1 = ACTOR_fold(angleOf(t1[0] - position[0], t1[2] - position[2]) - angle);
    const int32_t off2 = ACTOR_fold(angleOf(t2[0] - position[0], t2[2] - position[2]) - angle);
    // Takes the tangent whose bearing turns further from `angle`, to either side; a tie goes to
    // t2. With offsets of 30 and -50, t2 is taken.
    const int32_t *pick = (off1 < 0 ? -off1 : off1) > (off2 < 0 ? -off2 : off2) ? t1 : t2;
    out[0] = pick[0], out[1] = pick[1], out[2] = pick[2];
}

void _AICOLLPP_getClosestTangentToDest(const int32_t *dest, const int32_t *t1, const int32_t *t2, int32_t *out) {
    // Equal distances go to t2. Unlike getTangentBehindObstacle, the height is dropped to 0.
    const int32_t *pick = distance(dest, t1) < distance(dest, t2) ? t1 : t2;
    out[0] = pick[0], out[1] = 0, out[2] = pick[2];
}

int32_t _AICOLLPP_canRunToClosestPointOnObstacle(const int32_t *position, const int32_t *dest, const int32_t *mid) {
    const int32_t ux = dest[0] - position[0], uz = dest[2] - position[2];
    int32_t foot[3] = {0, 0, 0};
    // Crosses the running line with its perpendicular through mid, (-uz, ux), to find the point of
    // the line nearest the obstacle. Without a crossing the answer is 1.
    if (!MATH_getLineInterception(position, mid, ux, uz, -uz, ux, foot)) return 1;
    const int32_t toFoot = distance(position, foot), toObstacle = distance(position, mid);
    // From (0, 0) towards (100, 0) with the obstacle at (40, 30), the foot is (40, 0): 40 is less
    // than 50, so the result is 0. With the obstacle on the line both distances are equal and the
    // result is 1, as it is when either is under 3 units.
    return toFoot < toObstacle && toFoot >= 3 && toObstacle >= 3 ? 0 : 1;
}
