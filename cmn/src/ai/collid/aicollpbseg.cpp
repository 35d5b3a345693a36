// The exact test of the ball's path against the body's segments (see
// aicollpb.h).
#include <cstring>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/collid/aicollpb.h"
#include "cmn/src/mathematics/fixedvec.h"
#include "cmn/src/mo/mopose.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

constexpr int32_t ONE = 0x10000;
constexpr int32_t SLACK = 2 * ONE;
// Starting distance of the scan. UpdateBest wants a strictly smaller one, so a real hit replaces
// it.
constexpr int32_t FAR = 0x7FFFFFFF;

const ACTOR *bodyOf(const PLAYER *player) { return player ? player->actor : &MEM_Actors[ACTOR_REFEREE]; }

int32_t lower(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t upper(int32_t a, int32_t b) { return a > b ? a : b; }

// The segment's 16.16 radius under the configured body scale; a scale that
// leaves no radius or one beyond the pitch (or is not a number) gives none.
int32_t radiusOf(const AICOLLPB_SEGMENT &s, float scale) {
    // With scale 1, a diameter of 10.56 gives a radius of 5.28 units, about 346030 in 16.16.
    const float r = scale * s.diameter * 0.5f * 65536.0f;
    // The range is tested before the cast, since converting a float that does not fit an int32_t
    // is undefined; a NaN fails both comparisons. A radius of 0 does not switch the segment off:
    // CheckIntersect still adds the ball's radius.
    return r > 0.0f && r < 8192.0f * 65536.0f ? static_cast<int32_t>(r) : 0;
}

}  // namespace

// Bones are the skeleton's joints: 1 pelvis, 2 chest, 3 neck, 4 head; 6-8 and
// 10-12 the arms down to the hands; 14-16 and 18-20 the legs down to the
// ankles.
const AICOLLPB_SEGMENT AICOLLPB_segments[AICOLLPB_SEGMENTS] = {
    {4, 3, 10.56f, 39321, 20 * ONE, 18 * ONE},  {3, 2, 17.28f, 16384, 25 * ONE, 20 * ONE},
    {2, 1, 17.28f, 16384, 25 * ONE, 20 * ONE},  {6, 7, 6.72f, 16384, 30 * ONE, 25 * ONE},
    {7, 8, 5.76f, 16384, 99 * ONE, 30 * ONE},   {10, 11, 6.72f, 16384, 30 * ONE, 25 * ONE},
    {11, 12, 5.76f, 16384, 99 * ONE, 30 * ONE}, {1, 14, 10.56f, 19660, 99 * ONE, 30 * ONE},
    {14, 15, 8.64f, 32768, 99 * ONE, 99 * ONE}, {15, 16, 8.64f, 26214, 99 * ONE, 99 * ONE},
    {1, 18, 10.56f, 19660, 99 * ONE, 30 * ONE}, {18, 19, 8.64f, 39321, 99 * ONE, 99 * ONE},
    {19, 20, 8.64f, 26214, 99 * ONE, 99 * ONE},
};

int32_t _AICOLLPB_pointsOutsideOfBoundingBox(const int32_t *p, const int32_t *q, const int32_t *a, const int32_t *b,
                                             int32_t grow) {
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t lo = lower(a[i], b[i]) - grow, hi = upper(a[i], b[i]) + grow;
        // Both ends must be beyond the same side. With a = 10, b = 20 and grow = 5, ends at 2 and
        // 4 are outside, but 2 and 30 may pass through. A result of 0 therefore only means that
        // the exact test is needed.
        if ((p[i] < lo && q[i] < lo) || (p[i] > hi && q[i] > hi)) return 1;
    }
    return 0;
}

// The slack absorbs rounding and keeps a flat box usable: a level ball path has no thickness in y,
// and a computed point would seldom match it exactly.
int32_t PointInBox(const int32_t *point, const int32_t *a, const int32_t *b) {
    for (int32_t i = 0; i < 3; ++i)
        if (point[i] < lower(a[i], b[i]) - SLACK || point[i] > upper(a[i], b[i]) + SLACK) return 0;
    return 1;
}

int32_t UpdateBest(AICOLLPB_HIT *best, int32_t distance, const int32_t *normal, const int32_t *point, int32_t part) {
    // On equal distances the earlier segment stays, so the order of the table decides ties.
    if (distance >= best->distance) return 0;
    best->distance = distance;
    std::memcpy(best->normal, normal, sizeof best->normal);
    std::memcpy(best->point, point, sizeof best->point);
    best->part = part;
    return 1;
}

// The ball is shrunk to a point and the segment thickened by the ball's radius, which turns the
// test into a ray against a cylinder. The outputs are written only on a hit.
int32_t CheckIntersect(const MOMATRIX *skeleton, int32_t a, int32_t b, int32_t radius, int32_t *distance,
                       int32_t *normal, int32_t *point, const PLAYER *player) {
    const int32_t lift = Ball.radius * ONE;
    const int32_t p0[3] = {Ball.tickStartPos[0], Ball.tickStartPos[1] + lift, Ball.tickStartPos[2]};
    const int32_t p1[3] = {Ball.fixedPos[0], Ball.fixedPos[1] + lift, Ball.fixedPos[2]};
    int32_t d[3] = {p1[0] - p0[0], p1[1] - p0[1], p1[2] - p0[2]};
    if (d[0] == 0 && d[1] == 0 && d[2] == 0) {
        // A ball at rest meets a body moving into it.
        const ACTOR *body = bodyOf(player);
        // Seen from the body, a resting ball moves against the body's velocity. Only the direction
        // matters, as it is normalised below. p1 still equals p0, so the later path check accepts
        // a contact only within the slack of 2.0 around the ball.
        d[0] = -body->velX;
        d[2] = -body->velZ;
        if (d[0] == 0 && d[2] == 0) return 0;
    }
    const int32_t *ja = skeleton[a].t, *jb = skeleton[b].t;
    const int32_t reach = radius + lift;
    // A cheap rejection before the unit vectors and the cylinder test.
    if (_AICOLLPB_pointsOutsideOfBoundingBox(p0, p1, ja, jb, reach)) return 0;
    int32_t dir[3], axis[3];
    // With a unit direction, tIn is a length along the path, so hits on different segments can be
    // compared.
    AIMATH_fixedUnitVector(d, dir);
    const int32_t along[3] = {jb[0] - ja[0], jb[1] - ja[1], jb[2] - ja[2]};
    AIMATH_fixedUnitVector(along, axis);
    int32_t tIn, tOut, n[3];
    // The cylinder is given by a point and an axis alone, with no length, so a hit may lie beyond
    // either joint or outside this tick's path.
    if (!AIMATH_cylRayIntersect(p0, dir, ja, axis, reach, &tIn, &tOut, n)) return 0;
    int32_t at[3];
    for (int32_t i = 0; i < 3; ++i) at[i] = p0[i] + fixmul(dir[i], tIn);
    const int32_t lo[3] = {lower(ja[0], jb[0]) - reach, lower(ja[1], jb[1]) - reach, lower(ja[2], jb[2]) - reach};
    const int32_t hi[3] = {upper(ja[0], jb[0]) + reach, upper(ja[1], jb[1]) + reach, upper(ja[2], jb[2]) + reach};
    // The first box limits the hit to the stretch between the joints, the second to the ball's
    // travel in this tick.
    if (!PointInBox(at, lo, hi) || !PointInBox(at, p0, p1)) return 0;
    *distance = tIn;
    std::memcpy(normal, n, sizeof n);
    std::memcpy(point, at, sizeof at);
    return 1;
}

int32_t AccurateCollision(const PLAYER *player, const void *, int32_t *normal, int32_t *part) {
    *part = AICOLLPB_NOPART;
    ACTOR *body = const_cast<ACTOR *>(bodyOf(player));
    // Without a body or its motion state there is no skeleton to test; part already says that
    // nothing was hit.
    if (!body || !body->mostate) return 0;
    // The segments read only their end joints' positions.
    static const uint32_t joints = [] {
        // One bit per joint, so bones 4 and 3 give 0x18. The table is constant, so the mask is
        // built once, on the first call.
        uint32_t mask = 0;
        for (const AICOLLPB_SEGMENT &seg : AICOLLPB_segments) mask |= 1u << seg.boneA | 1u << seg.boneB;
        return mask;
    }();
    // The buffer is shared by all calls and refilled for each body, so calls must not overlap.
    static MOMATRIX skeleton[MO_BONES];
    _ACTOR_getJoints__X(body, skeleton, joints);
    const float scale = VAR_getFloat("BODY_COLLISION_SCALING");
    AICOLLPB_HIT best = {FAR, {0, 0, 0}, {0, 0, 0}, AICOLLPB_NOPART};
    for (int32_t s = 0; s < AICOLLPB_SEGMENTS; ++s) {
        const AICOLLPB_SEGMENT &seg = AICOLLPB_segments[s];
        int32_t distance, n[3], at[3];
        // distance, n and at are uninitialised until CheckIntersect returns 1, so UpdateBest may
        // run only then.
        if (CheckIntersect(skeleton, seg.boneA, seg.boneB, radiusOf(seg, scale), &distance, n, at, player))
            UpdateBest(&best, distance, n, at, s);
    }
    if (best.part == AICOLLPB_NOPART) return 0;
    std::memcpy(normal, best.normal, sizeof best.normal);
    *part = best.part;
    // The ball is moved only after the scan, because CheckIntersect reads fixedPos as the end of
    // the path for each segment.
    std::memcpy(Ball.fixedPos, best.point, sizeof best.point);
    // The whole-unit position must follow the 16.16 one. The shift rounds down, so 1.5 becomes 1
    // and -0.5 becomes -1.
    for (int32_t i = 0; i < 3; ++i) Ball.pos[i] = best.point[i] >> 16;
    return 1;
}
