// Positioning tools: metre and float vectors, angles and nearest players;
// see aitools.h.
#include <cmath>
#include <initializer_list>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/position/aitools.h"

namespace {

// Measures distances and angles on the ground plane and searches the player records for the
// nearest match. Positions are integer x, y, z triples; the distance helpers drop y and scale by
// METRES, so 100 units are 1.90625 m. The nearest-player searches share one pattern: walk a team's
// block of TEAM_PLAYERS entries in AIDATA_gInputData, reject candidates by a fixed filter or a
// test callback, and keep the smallest distance. Searches by facing plug
// AITOOLS_QueryPlayerThreshold into that pattern as the callback.
constexpr float PI = 3.14159265f, METRES = 0.0190625f;

COORD3 flat(const int32_t *p) { return COORD3{static_cast<float>(p[0]), 0.0f, static_cast<float>(p[2])}; }

COORD3 from(const int32_t *apex, const int32_t *p) {
    return COORD3{static_cast<float>(p[0] - apex[0]) * METRES, 0.0f, static_cast<float>(p[2] - apex[2]) * METRES};
}

bool occupied(const AIDATAINPUT &r) { return r.team >= 0 && r.player; }

// Caps the count at TEAM_PLAYERS because callers use it to index one team's block of records; a
// larger count would run past that block.
int32_t playerCount(int32_t team) {
    const uint32_t n = Team[team].playerCount;
    return n < TEAM_PLAYERS ? static_cast<int32_t>(n) : TEAM_PLAYERS;
}

// The nearest opponent of p in metres over the 11 slots, skipping
// goalkeepers, empty slots and exclude.
AIDATAINPUT *nearestOpponent(const AIDATAINPUT *p, const AIDATAINPUT *exclude) {
    if (!p || (p->team != 0 && p->team != 1)) return nullptr;
    AIDATAINPUT *best = nullptr;
    float least = 0.0f;
    for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
        AIDATAINPUT *c = &AIDATA_gInputData[(1 - p->team) * TEAM_PLAYERS + i];
        if (!occupied(*c) || c->isKeeper || c == exclude) continue;
        const float d = AITOOLS_GetDistanceBetweenInMetres(p, c);
        // While best is null, least has no meaning, so the first accepted record is taken
        // unconditionally. The strict comparison then keeps the lower slot when distances are
        // equal.
        if (!best || d < least) best = c, least = d;
    }
    return best;
}

// The address of the local threshold travels through the search as its untyped argument. That is
// valid because the test runs only during the call. A player without a record yields null.
PLAYER *facedPlayer(const PLAYER *player, float threshold, bool opponents) {
    const AIDATAINPUT *p = AIDATA_recordOf(player);
    if (!p) return nullptr;
    const AIDATAINPUT *found = opponents ? AITOOLS_GetClosestPlayerOnOppositionFunc(p, AITOOLS_QueryPlayerThreshold, &threshold)
                                         : AITOOLS_GetClosestPlayerOnMyTeamFunc(p, AITOOLS_QueryPlayerThreshold, &threshold);
    return found ? found->player : nullptr;
}

}  // namespace

void AITOOLS_GetPositionInMetres(COORD3 *out, const int32_t *p) {
    *out = COORD3{static_cast<float>(p[0]) * METRES, 0.0f, static_cast<float>(p[2]) * METRES};
}

void AITOOLS_GetVecBetweenPoints(const COORD3 *a, const COORD3 *b, COORD3 *out) {
    *out = COORD3{b->x - a->x, 0.0f, b->z - a->z};
}

float AITOOLS_GetDistanceBetweenPointsInMetres(const int32_t *a, const int32_t *b) {
    COORD3 ma, mb, d;
    AITOOLS_GetPositionInMetres(&ma, a);
    AITOOLS_GetPositionInMetres(&mb, b);
    AITOOLS_GetVecBetweenPoints(&ma, &mb, &d);
    return v3length(&d);
}

float AITOOLS_GetDistanceBetweenInMetres(const AIDATAINPUT *p, const AIDATAINPUT *q) {
    return AITOOLS_GetDistanceBetweenPointsInMetres(p->position, q->position);
}

void AITOOLS_GetVecBetweenPlayers(const AIDATAINPUT *p, const AIDATAINPUT *q, COORD3 *out) {
    AITOOLS_GetVecBetweenPlayerAndPoint(p, q->position, out);
}

// The result stays in world units, not metres: from (100, 0, 50) to (160, 0, 50) it is (60, 0, 0).
void AITOOLS_GetVecBetweenPlayerAndPoint(const AIDATAINPUT *p, const int32_t *point, COORD3 *out) {
    const COORD3 a = flat(p->position), b = flat(point);
    AITOOLS_GetVecBetweenPoints(&a, &b, out);
}

void AITOOLS_GetPlayerPositionCOORD3(COORD3 *out, const AIDATAINPUT *p) {
    *out = COORD3{static_cast<float>(p->position[0]), static_cast<float>(p->position[1]),
                  static_cast<float>(p->position[2])};
}

// Unsigned angle between two directions, so it can't tell left from right. A zero-length vector
// has no direction and gives 0, which also avoids dividing by zero.
float AITOOLS_GetAngleBetweenRadians(const COORD3 *a, const COORD3 *b) {
    const float la = v3length(a), lb = v3length(b);
    if (la == 0.0f || lb == 0.0f) return 0.0f;
    const COORD3 ua{a->x / la, a->y / la, a->z / la}, ub{b->x / lb, b->y / lb, b->z / lb};
    const float dot = v3dotprod(&ua, &ub);
    // Rounding can push the dot product of two unit vectors slightly outside -1 to 1, where acos
    // returns NaN, so both ends are handled before the call.
    float angle = dot <= -1.0f ? PI : dot >= 1.0f ? 0.0f : std::acos(dot);
    if (angle > PI) angle = 2.0f * PI - angle;
    return AITOOLS_fclamp(angle, 0.0f, PI);
}

float AITOOLS_GetAngleBetweenNormalized(const COORD3 *a, const COORD3 *b) { return AITOOLS_GetAngleBetweenRadians(a, b) / PI; }

// The threshold counts to either side of the line from apex to q, so it is half the opening. A
// point exactly on the threshold is outside; one on the apex has angle 0 and is inside for a
// positive threshold.
int32_t AITOOLS_IsPointInAngularThreshold(const int32_t *p, const int32_t *apex, const int32_t *q, float threshold) {
    const COORD3 a = from(apex, p), b = from(apex, q);
    return AITOOLS_GetAngleBetweenRadians(&a, &b) < threshold ? 1 : 0;
}

// A point within halfAngle of the axis is copied unchanged, y included. Otherwise it moves to the
// nearer of the two feet found on the wedge's edges, with y set to 0. A point on the apex, or an
// axis of no length, gives angle 0 and so counts as inside.
void AITOOLS_ClipPointToWedge(int32_t *out, const int32_t *p, const int32_t *apex, const int32_t *axisPoint,
                              float halfAngle) {
    const COORD3 toP = from(apex, p), axis = from(apex, axisPoint);
    if (AITOOLS_GetAngleBetweenRadians(&toP, &axis) <= halfAngle) {
        out[0] = p[0], out[1] = p[1], out[2] = p[2];
        return;
    }
    // The two edges: the axis turned by plus and minus the half angle.
    const float dx = static_cast<float>(axisPoint[0] - apex[0]), dz = static_cast<float>(axisPoint[2] - apex[2]);
    int32_t best[3] = {apex[0], 0, apex[2]};
    // A negative value marks that no edge has been tried yet, since a squared distance can't be
    // negative.
    int64_t least = -1;
    for (float s : {1.0f, -1.0f}) {
        const float c = std::cos(halfAngle), n = std::sin(halfAngle) * s;
        // Rotates the axis and truncates to whole units. An axis of (100, 0) with a half angle of
        // 45 degrees gives edges through (70, 70) and (70, -70) relative to the apex.
        const int32_t edge[3] = {apex[0] + static_cast<int32_t>(dx * c - dz * n), 0,
                                 apex[2] + static_cast<int32_t>(dx * n + dz * c)};
        int32_t foot[3];
        SPATIAL_nearestPointOnLine(foot, apex, edge, p);
        const int64_t ex = foot[0] - p[0], ez = foot[2] - p[2], d = ex * ex + ez * ez;
        if (least < 0 || d < least) least = d, best[0] = foot[0], best[2] = foot[2];
    }
    out[0] = best[0], out[1] = 0, out[2] = best[2];
}

// The test runs before the distance is measured, and p itself is never a candidate. Goalkeepers
// are not filtered here as they are in nearestOpponent, so a caller that doesn't want them must
// reject them in test.
AIDATAINPUT *AITOOLS_GetClosestPlayerFunc(const AIDATAINPUT *p, int32_t team, AITOOLSTESTFN test, void *argument) {
    if (!p || (team != 0 && team != 1)) return nullptr;
    AIDATAINPUT *best = nullptr;
    float least = 0.0f;
    for (int32_t i = 0; i < playerCount(team); i++) {
        AIDATAINPUT *c = &AIDATA_gInputData[team * TEAM_PLAYERS + i];
        if (c == p || !test(p, c, argument)) continue;
        const float d = AITOOLS_GetDistanceBetweenInMetres(p, c);
        if (!best || d < least) best = c, least = d;
    }
    return best;
}

AIDATAINPUT *AITOOLS_GetClosestPlayerOnMyTeamFunc(const AIDATAINPUT *p, AITOOLSTESTFN test, void *argument) {
    return p ? AITOOLS_GetClosestPlayerFunc(p, p->team, test, argument) : nullptr;
}

AIDATAINPUT *AITOOLS_GetClosestPlayerOnOppositionFunc(const AIDATAINPUT *p, AITOOLSTESTFN test, void *argument) {
    return p && (p->team == 0 || p->team == 1) ? AITOOLS_GetClosestPlayerFunc(p, 1 - p->team, test, argument) : nullptr;
}

// Here the reference is a bare point, so no player is skipped as being himself, and the test also
// receives the team.
AIDATAINPUT *AITOOLS_GetClosestPlayerToPointFunc(const int32_t *point, int32_t team, AITOOLSPOINTTESTFN test,
                                                 void *argument) {
    if (team != 0 && team != 1) return nullptr;
    AIDATAINPUT *best = nullptr;
    float least = 0.0f;
    for (int32_t i = 0; i < playerCount(team); i++) {
        AIDATAINPUT *c = &AIDATA_gInputData[team * TEAM_PLAYERS + i];
        if (!test(point, c, team, argument)) continue;
        const float d = AITOOLS_GetDistanceBetweenPointsInMetres(point, c->position);
        if (!best || d < least) best = c, least = d;
    }
    return best;
}

AIDATAINPUT *AITOOLS_GetClosestOpposingPlayer(const AIDATAINPUT *p, const AIDATAINPUT *exclude) {
    return nearestOpponent(p, exclude);
}

// The second search excludes the first result. With one eligible opponent, out[0] is set while
// out[1] and the return value are null.
AIDATAINPUT *AITOOLS_GetClosestTwoOpposingPlayers(const AIDATAINPUT *p, AIDATAINPUT **out) {
    out[0] = nearestOpponent(p, nullptr);
    out[1] = nearestOpponent(p, out[0]);
    return out[1];
}

// out needs room for TEAM_PLAYERS pointers, since all are cleared first, even when p is null.
// Matches come in slot order, not by distance, and include goalkeepers.
int32_t AITOOLS_GetAllOpposingPlayersInDist(const AIDATAINPUT *p, AIDATAINPUT **out, float metres) {
    for (int32_t i = 0; i < TEAM_PLAYERS; i++) out[i] = nullptr;
    if (!p || (p->team != 0 && p->team != 1)) return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < TEAM_PLAYERS; i++) {
        AIDATAINPUT *c = &AIDATA_gInputData[(1 - p->team) * TEAM_PLAYERS + i];
        if (occupied(*c) && AITOOLS_GetDistanceBetweenInMetres(p, c) < metres) out[n++] = c;
    }
    return n;
}

// Tests whether q lies within threshold radians of the way p faces.
int32_t AITOOLS_AreYouLookingAtMe(const AIDATAINPUT *p, const AIDATAINPUT *q, float threshold) {
    const int32_t f = p->facing, magnitude = f < 0 ? -f : f;
    const float sign = f < 0 ? -1.0f : f > 0 ? 1.0f : 0.0f;
    // Facing has 512 units to the half turn and is capped there: 256 becomes PI / 2, and -600
    // counts as -PI.
    const float facing = sign * static_cast<float>(magnitude < 512 ? magnitude : 512) / 512.0f * PI;
    // With x as the first argument, angle 0 points along +z and PI / 2 along +x, so a player with
    // facing 256 looks straight at someone on his +x side.
    const float direction = std::atan2(static_cast<float>(q->position[0] - p->position[0]),
                                       static_cast<float>(q->position[2] - p->position[2]));
    return AITOOLS_fabsf(AITOOLS_GetAngularDiff(facing, direction)) < threshold ? 1 : 0;
}

// Adapts the facing test to the callback signature. The argument must point to a live float, as it
// is read without a null check.
int32_t AITOOLS_QueryPlayerThreshold(const AIDATAINPUT *p, const AIDATAINPUT *candidate, void *thresholdPointer) {
    return AITOOLS_AreYouLookingAtMe(p, candidate, *static_cast<const float *>(thresholdPointer));
}

PLAYER *AITOOLS_GetClosestPlayerInAngularThreshold(const PLAYER *player, float threshold) {
    return facedPlayer(player, threshold, false);
}

PLAYER *AITOOLS_GetClosestOpposingPlayerInAngularThreshold(const PLAYER *player, float threshold) {
    return facedPlayer(player, threshold, true);
}
