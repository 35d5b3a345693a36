// Wall passes and clearances (see option.h).
#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "core/intmath.h"

namespace {

// Generates the wall-pass and clearance options of the ball carrier. The wall pass looks in the
// carrier's Voronoi cell for an opponent to play around, in the neighbouring cells for a teammate,
// and then checks a return point beyond that opponent. Both of its lanes go through one helper
// that rebuilds the shared gPassTri, so a lane's result must be read before the next lane is
// tested. The two clearance generators weigh pressure, the last man's depth, ball height and pitch
// zone. Each generator fills the first list entry and returns 1, or returns 0 with the list
// untouched.
enum : int32_t { WALL_LANE = 30 << 16 };

COORD3 floatPoint(const int32_t *p) {
    return {static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])};
}

// 1 when an opponent of the player stands in the lane from a to b.
bool laneHoldsOpponent(const PLAYER *player, const int32_t *a, const int32_t *b) {
    SPATIAL_buildPassDcel(&gPassTri, a, b, WALL_LANE);
    const TEAM *opp = player->side->opponent;
    for (uint32_t i = 0; i < OPTION_count(opp); ++i) {
        const COORD3 at = floatPoint(PLAYER_position(opp->roster[i]));
        // 255 means the point lies in no polygon of the lane.
        if (SPATIAL_inWhichPoly(&at, &gPassTri) != 255) return true;
    }
    return false;
}

// The distance from the carrier to his nearest opponent, from the table.
int32_t nearestOpponentDist(const PLAYER *player) {
    const PLAYER *n = SPATIAL_nearestOpponent(player);
    return n ? rivalDist[n->slot].dist : 0;
}

// |last man z - carrier z|; 0 for a side without a last man.
int32_t lastManDepth(const PLAYER *player) {
    const PLAYER *last = player->side->lastMan;
    return last ? std::abs(PLAYER_position(last)[2] - PLAYER_position(player)[2]) : 0;
}

}  // namespace

// The site index is valid only in the diagram it was asked for, so both calls have to pass the
// same number.
int32_t TACTIC_checkWallPass(PLAYER *player, TACTICOPTION *list) {
    const VORONOI *diagram = SPATIAL_diagram(player->team == 0 ? 2 : 3);
    const int32_t face = SPATIAL_siteIndex(player, player->team == 0 ? 2 : 3);
    const int32_t s = OPTION_sign(TACTIC_attackedGoalZ(player));
    const int32_t *at = PLAYER_position(player);
    const TEAM *opp = player->side->opponent;
    const PLAYER *blocker = nullptr;
    for (uint32_t i = 0; i < OPTION_count(opp); ++i) {
        const PLAYER *o = opp->roster[i];
        const int32_t *op = PLAYER_position(o);
        const COORD3 point = floatPoint(op);
        // The blocker must be in the carrier's cell, on the goal side of him and within 192 units;
        // the last one in roster order is kept.
        if (SPATIAL_pointInPoly(&point, diagram, face) && OPTION_sign(op[2] - at[2]) == s &&
            PASSEVAL_playerDist(player, o) <= 192)
            blocker = o;
    }
    PLAYER *mate = nullptr;
    DCELITER it{};
    for (uint8_t e = DCEL_edgeIterInit(&it, diagram, face); e != 255; e = DCEL_edgeIterNext(&it)) {
        // The face across an edge's twin is the neighbouring cell. Out-of-range twins and faces
        // have no site to read and are skipped.
        const uint8_t twin = diagram->edges[e].twin;
        if (twin >= diagram->edgeCount) continue;
        const uint8_t other = diagram->edges[twin].face;
        if (other >= diagram->siteCount) continue;
        PLAYER *m = diagram->sites[other].owner;
        if (!m || m->side != player->side) continue;
        const int32_t *mp = PLAYER_position(m);
        if (OPTION_sign(mp[2] - at[2]) != s || !PLAYER_isFacingPlayer(player, m, 90)) continue;
        // The last neighbour with a clear lane wins, not the nearest.
        if (!laneHoldsOpponent(player, at, mp)) mate = m;
    }
    if (!blocker || !mate) return 0;
    const int32_t *mp = PLAYER_position(mate);
    // Ticks for the ball to go out and back at 20 units a tick: a mate 400 units away gives 40.
    const int32_t t = static_cast<int32_t>(2.0f * static_cast<float>(inthypot(mp[0] - at[0], mp[2] - at[2])) / 20.0f);
    const int32_t bz = PLAYER_position(blocker)[2];
    // The carrier runs straight along z at 7 units a tick, 280 units in those 40 ticks.
    const int32_t q[3] = {at[0], 0, at[2] + 7 * t * OPTION_sign(bz - at[2])};
    // The return point must lie beyond the blocker. One 150 units ahead is passed by a run of 280,
    // but not by the 140 that a mate 200 units away allows.
    if (laneHoldsOpponent(player, mp, q) || s * (q[2] - bz) <= 0 || !PLAYER_isFacingPlayer(mate, player, 60))
        return 0;
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_WALLPASS;
    o.target[0] = q[0];
    o.target[2] = q[2];
    o.receiver = mate;
    // For this option type ticks holds the blocker's word, not a time.
    o.ticks = OPTION_playerWord(blocker);
    o.extra[0] = OPTION_playerWord(player);
    o.extra[1] = std::max(t - 5, 1);
    o.extra[2] = 35;
    // In the defensive third the option is still reported, but with value 0.
    o.value = OPTION_inDefensiveThird(player, at[2]) ? 0 : gTOV->v[TOV_WALLPASS];
    return 1;
}

int32_t TACTIC_checkClearanceNew(PLAYER *player, TACTICOPTION *list) {
    const int32_t *at = PLAYER_position(player);
    if (!OPTION_inOwnHalf(player, at[2])) return 0;
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    int32_t v = player->side->lastMan == player ? max / 8 : 0;
    // The value falls with the distance to the nearest opponent and to the last man. The last man
    // himself has depth 0: with max 1000, weight 1 and an opponent at 100 he gets 125 + 500 - 100
    // = 525.
    v += max / 2 - (nearestOpponentDist(player) + lastManDepth(player)) * gTOV->v[TOV_CLEARANCE];
    v = TACTIC_weightASP(20 * v, gASP->clearancePercent * gASP->passPercent / 100);
    // Only a ball below 97 is floored at 0; a high one outside the defensive third can keep a
    // negative value.
    if (Ball.pos[1] >= 97) {
        if (FIELD_inSpecifiedPenaltyBox(player->side->end, at)) v += max / 3;
        if (OPTION_inDefensiveThird(player, at[2])) v = std::max(v, max / 8);
    } else {
        v = std::max(v, 0);
    }
    if (player->role == 0) v += max;
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_CLEARANCE;
    o.value = v;
    return 1;
}

int32_t TACTIC_checkClearance(PLAYER *player, TACTICOPTION *list) {
    const int32_t *at = PLAYER_position(player);
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    const PLAYER *n = SPATIAL_nearestOpponent(player);
    // Unlike TACTIC_checkClearanceNew, this scores pressure only when an opponent is within 200
    // units, and works in either half.
    int32_t v = n && PASSEVAL_playerDist(player, n) <= 200 ? max - lastManDepth(player) * gTOV->v[TOV_CLEARANCE] : 0;
    if (player->role == 0) v = std::max(v, max / 10);
    // The cap comes before the high-ball cases so that the penalty box can exceed it: with max
    // 1000 the cap is 250, the box value 333.
    v = std::min(v, max / 4);
    if (Ball.pos[1] >= 97) {
        if (FIELD_inSpecifiedPenaltyBox(player->side->end, at)) v = max / 3;
        else if (OPTION_inDefensiveThird(player, at[2])) v = std::max(v, max / 8);
    }
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_CLEARANCE;
    o.target[0] = at[0];
    // Aims 1920 units straight up the pitch toward the attacked goal.
    o.target[2] = at[2] + 1920 * OPTION_sign(TACTIC_attackedGoalZ(player));
    o.ticks = 120;
    o.value = v;
    return 1;
}
