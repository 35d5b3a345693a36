// Queries over the players' cells: neighbours, owners, vertices, the ray to
// the cell's boundary and the run time.
#include <cmath>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/util/intmath.h"
#include "core/intmath.h"

namespace {

// NEAREST_LIMIT bounds the search in SPATIAL_nearestPlayer; CANNOT_RUN is the run time answered
// when the speed is not positive.
enum { ALL_PLAYERS = 5, NEAREST_LIMIT = 16000, RUN_AHEAD = 30, CANNOT_RUN = 0x7FFF };

COORD3 floatPoint(const int32_t *p) { return {static_cast<float>(p[0]), 0.0f, static_cast<float>(p[2])}; }

const int32_t *posOf(const PLAYER *p) { return p->actor->pos; }

// The player across edge e of a walked face, or null.
inline PLAYER *across(const DCEL *d, uint8_t e) {
    // An edge without a twin has no cell beyond it. Otherwise the twin belongs to the neighbour's
    // face, whose site names the player; both indices are checked before use.
    const uint8_t twin = d->edges[e].twin;
    if (twin == VORONOI_NONE || twin >= d->edgeCount) return nullptr;
    const uint8_t face = d->edges[twin].face;
    if (face == VORONOI_NONE || face >= d->siteCount) return nullptr;
    return d->sites[face].owner;
}

// Runs fn(edge) over the player's face in diagram d (by his own face index
// there); false when the walk failed.
template <typename F>
bool eachEdge(const DCEL *d, const PLAYER *p, int32_t diagram, F fn) {
    DCELITER it;
    for (uint8_t e = DCEL_edgeIterInit(&it, d, SPATIAL_siteIndex(p, diagram)); e != VORONOI_NONE;
         e = DCEL_edgeIterNext(&it))
        fn(e);
    // VORONOI_NONE ends the loop on a failed walk too, so the error flag decides. fn may have run
    // for some edges by then.
    return !it.error;
}

PLAYER *ownerAt(const DCEL *d, const COORD3 &point) {
    const uint8_t face = SPATIAL_inWhichPoly(&point, d);
    return face == VORONOI_NONE ? nullptr : d->sites[face].owner;
}

// The origin vertex of every edge of the player's diagram-5 face.
template <typename F>
void eachVertex(const PLAYER *p, F fn) {
    // In a closed ring each corner starts one edge, so fn sees it once. The walk's result is
    // dropped: if nothing is visited, callers keep the point they set beforehand.
    const DCEL *d = SPATIAL_diagram(ALL_PLAYERS);
    eachEdge(d, p, ALL_PLAYERS, [&](uint8_t e) { fn(d->vertices[d->edges[e].start]); });
}

void setPoint(int32_t *out, int32_t x, int32_t z) {
    out[0] = x;
    out[1] = 0;
    out[2] = z;
}

int64_t square(int64_t v) { return v * v; }

}  // namespace

PLAYER *SPATIAL_nearestOpponent(const PLAYER *player) {
    // The diagram of the other side, numbered as in SPATIAL_coordOwnerByTeam: 2 for team 0, 3 for
    // team 1.
    const int32_t diagram = player->team == 0 ? 3 : 2;
    if (PLAYER *owner = ownerAt(SPATIAL_diagram(diagram), floatPoint(posOf(player)))) return owner;
    // Reached when the player stands in no cell, or in one without an owner: search the other team
    // directly.
    return player_closest_to(posOf(player), &Team[player->team == 0 ? 1 : 0], -1, nullptr);
}

PLAYER *SPATIAL_nearestPlayer(const PLAYER *player) {
    const DCEL *d = SPATIAL_diagram(ALL_PLAYERS);
    PLAYER *best = nullptr;
    int32_t bestDist = NEAREST_LIMIT;
    // In a Voronoi diagram the nearest other site shares an edge with the cell, so testing the
    // neighbours is enough.
    const bool walked = eachEdge(d, player, ALL_PLAYERS, [&](uint8_t e) {
        PLAYER *q = across(d, e);
        if (!q) return;
        const int32_t dist = roughhypot(posOf(q)[0] - posOf(player)[0], posOf(q)[2] - posOf(player)[2]);
        if (dist < bestDist) best = q, bestDist = dist;
    });
    // A failed walk may have missed neighbours, so its partial best is discarded.
    return walked ? best : nullptr;
}

int32_t SPATIAL_edgeExistsBetweenPlayers(int32_t d, const PLAYER *a, const PLAYER *b) {
    const DCEL *dcel = SPATIAL_diagram(d);
    int32_t found = 0;
    eachEdge(dcel, a, d, [&](uint8_t e) {
        // b must not be null: across answers null at an edge without a twin, which would count as
        // a match.
        if (across(dcel, e) == b) found = 1;
    });
    return found;
}

// Sets kind to 1 with a null answer when a and b are neighbours, or to 2 with the linking player.
// When neither holds kind is not written, so the caller should preset it.
PLAYER *SPATIAL_edgeExistsBetweenPlayers1degreeSeperation(int32_t d, const PLAYER *a, const PLAYER *b,
                                                          int32_t *kind) {
    if (SPATIAL_edgeExistsBetweenPlayers(d, a, b)) {
        *kind = 1;
        return nullptr;
    }
    const DCEL *dcel = SPATIAL_diagram(d);
    PLAYER *best = nullptr;
    int32_t bestDist = 0;
    // Walks b's neighbours for a teammate of a who also borders a, and keeps the one closest to a.
    eachEdge(dcel, b, d, [&](uint8_t e) {
        PLAYER *c = across(dcel, e);
        if (!c || c->team != a->team || !SPATIAL_edgeExistsBetweenPlayers(d, a, c)) return;
        const int32_t dx = posOf(c)[0] - posOf(a)[0], dz = posOf(c)[2] - posOf(a)[2];
        const int32_t dist = isqrt(static_cast<uint32_t>(dx * dx + dz * dz));
        if (!best || dist < bestDist) best = c, bestDist = dist;
    });
    if (best) *kind = 2;
    return best;
}

PLAYER *SPATIAL_coordOwnerByTeam(const int32_t *point, int32_t team) {
    const int32_t diagram = team == 0 ? 2 : team == 1 ? 3 : ALL_PLAYERS;
    return ownerAt(SPATIAL_diagram(diagram), floatPoint(point));
}

void SPATIAL_getClosestToNetVertexCoord(int32_t *out, const PLAYER *player) {
    const int32_t goalZ = Field.goalLineZ[Team[player->team == 0 ? 1 : 0].end & 1];
    // The distance runs to the middle of the goal line (x = 0) at the other team's end. Vertices a
    // full field length away or more are not taken, leaving the zero point.
    int64_t best = square(Field.length);
    setPoint(out, 0, 0);
    eachVertex(player, [&](const DCELVERTEX &v) {
        const int64_t dist = square(v.xi) + square(v.zi - goalZ);
        if (dist < best) best = dist, setPoint(out, v.xi, v.zi);
    });
}

void SPATIAL_getDeepestVertexCoord(int32_t *out, const PLAYER *player) {
    const int32_t ownLine = Team[player->team & 1].end == 0 ? -Field.halfLength : Field.halfLength;
    int32_t bestDepth = 0, bestX = Field.halfWidth + 10;
    setPoint(out, 0, 0);
    eachVertex(player, [&](const DCELVERTEX &v) {
        const int32_t depth = std::abs(v.zi - ownLine), x = std::abs(int32_t{v.xi});
        // Depth is the distance from the player's own goal line; equal depths go to the vertex
        // nearer x = 0. With the line at -500, (200, 300) and (-50, 300) are both 800 deep and the
        // second wins.
        if (depth > bestDepth || (depth == bestDepth && x < bestX)) {
            bestDepth = depth, bestX = x;
            setPoint(out, v.xi, v.zi);
        }
    });
}

void SPATIAL_getVertexClosestTo(int32_t *out, const PLAYER *player, const int32_t *point) {
    // The player's own position is the answer if no vertex is taken.
    setPoint(out, posOf(player)[0], posOf(player)[2]);
    int64_t best = 0x7FFFFFFF;
    eachVertex(player, [&](const DCELVERTEX &v) {
        const int64_t dist = square(int64_t{v.xi} - point[0]) + square(int64_t{v.zi} - point[2]);
        if (dist < best) best = dist, setPoint(out, v.xi, v.zi);
    });
}

void SPATIAL_intersectDcelPoly(int32_t *out, const PLAYER *player, const COORD3 *target, uint8_t *edgeOut,
                               const DCEL *dcel, int32_t mode, const COORD3 *start, int32_t skipEdge) {
    const DCEL *d = dcel ? dcel : SPATIAL_diagram(ALL_PLAYERS);
    const COORD3 o = start ? *start : floatPoint(posOf(player));
    if (edgeOut) *edgeOut = VORONOI_NONE;
    // Until an edge is accepted the answer is the origin itself with VORONOI_NONE.
    setPoint(out, SPATIAL_trunc(o.x), SPATIAL_trunc(o.z));
    const float tx = target->x - o.x, tz = target->z - o.z;
    const float len = std::sqrt(tx * tx + tz * tz);
    // A target on the origin gives no direction: no edge is taken.
    if (len == 0.0f) return;
    const float dx = tx / len, dz = tz / len;
    const float nx = tz / len, nz = -tx / len;
    DCELITER it;
    // The face comes from the player's index in diagram 5 even when dcel is given, so that dcel
    // must number its faces alike.
    for (uint8_t e = DCEL_edgeIterInit(&it, d, SPATIAL_siteIndex(player, ALL_PLAYERS)); e != VORONOI_NONE;
         e = DCEL_edgeIterNext(&it)) {
        const DCELEDGE &edge = d->edges[e];
        const DCELVERTEX &va = d->vertices[edge.start], &vb = d->vertices[edge.end];
        if (va.xi == vb.xi && va.zi == vb.zi) continue;
        const float ax = va.xi, az = va.zi, bx = vb.xi, bz = vb.zi;
        const float denom = (ax - bx) * nx + (az - bz) * nz;
        // An edge along the ray never crosses it.
        if (denom == 0.0f) continue;
        // n is perpendicular to the ray, so t is where the edge meets the ray's line. From (0, 0)
        // towards (0, 10), n is (1, 0); the edge (-4, 6)-(4, 6) gives t = -4 / -8 = 0.5 and the
        // point (0, 6).
        const float t = ((ax - o.x) * nx + (az - o.z) * nz) / denom;
        const int32_t px = va.xi + SPATIAL_trunc((bx - ax) * t), pz = va.zi + SPATIAL_trunc((bz - az) * t);
        float rx = static_cast<float>(px) - o.x, rz = static_cast<float>(pz) - o.z;
        // A crossing on the origin has no length to divide by, so (1, 1) replaces it.
        if (rx == 0.0f && rz == 0.0f) rx = rz = 1.0f;
        const float rlen = std::sqrt(rx * rx + rz * rz);
        const float along = rx / rlen * dx + rz / rlen * dz;
        if (e == skipEdge || !(t >= 0.0f && t <= 1.0f)) continue;
        // Mode 0 takes a crossing ahead of the origin, 1 one behind it, 3 either. The first edge
        // in ring order that fits ends the walk.
        if ((mode == 0 && along >= 0.0f) || (mode == 1 && along <= 0.0f) || mode == 3) {
            if (edgeOut) *edgeOut = e;
            setPoint(out, px, pz);
            return;
        }
    }
}

int32_t SPATIAL_getRunTime(const PLAYER *player, const int32_t *target) {
    if (!player) return 0;
    const ACTOR *a = player->actor;
    constexpr int32_t AHEAD = RUN_AHEAD << 16;
    // Starts from where the current velocity carries the actor in RUN_AHEAD steps: at 0.5 a step
    // (0x8000) that is 15 units on.
    const int32_t x = a->pos[0] + (fixmul(AHEAD, a->velX) >> 16);
    const int32_t z = a->pos[2] + (fixmul(AHEAD, a->velZ) >> 16);
    const int32_t dist = inthypot(target[0] - x, target[2] - z);
    const int32_t normal = _ACTOR_getMaxNormSpeed__X(a);
    // Halfway between the two speeds: 2.0 and 3.0 give 2.5.
    const int32_t speed = normal + fixeddiv(_ACTOR_getMaxSpeed__X(a) - normal, 2 << 16);
    if (speed <= 0) return CANNOT_RUN;
    // The steps already spent running ahead are added back: 100 units at 2.5 take 40, so the
    // answer is 70.
    return (fixeddiv(dist << 16, speed) >> 16) + RUN_AHEAD;
}
