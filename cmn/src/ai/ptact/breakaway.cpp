// Defender counts, breakaway lanes and run makers (see breakaway.h).
#include "cmn/src/ai/ptact/breakaway.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/spatial/airun.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/tact/airun.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "core/intmath.h"

namespace {

// Judges how open the way to goal is and sends team-mates on runs. The defender counts compare
// distances, while the lane tests build a triangle from the point to the goal and look for
// opponents inside it. Each lane test overwrites the shared gPassTri and gDrawTri, so a caller
// cannot rely on earlier contents. The run starters choose one player without a pad and hand him
// to AIRUN_sendPlayerOnRun.
const TEAM *opponents(const PLAYER *player) { return player->side->opponent; }

// This and roughDist share a signature, so that keeperAhead can work with either measure.
int32_t exactDist(const int32_t *a, const int32_t *b) {
    DISTANGLE rec{};
    return get_distance(a, b, &rec);
}

int32_t roughDist(const int32_t *a, const int32_t *b) {
    DISTANGLE rec{};
    return getroughdist(a, b, &rec);
}

// The keeper of the side when he is nearer the goal middle than `limit`.
PLAYER *keeperAhead(const TEAM *team, const int32_t *goal, int32_t limit, int32_t (*dist)(const int32_t *, const int32_t *)) {
    // An empty side has no keeper; otherwise slot 0 must be filled.
    if (OPTION_count(team) == 0) return nullptr;
    PLAYER *k = team->roster[0];
    return dist(PLAYER_position(k), goal) < limit ? k : nullptr;
}

int32_t lane(const TEAM *team, const int32_t *P, int32_t width, PLAYER **goalkeeper, int32_t *count) {
    // A side attacks the goal line of the other end, hence 1 - end.
    const int32_t goal[3] = {0, 0, Field.goalLineZ[1 - team->end]};
    SPATIAL_buildPassDcel(&gPassTri, P, goal, width);
    SPATIAL_buildPassDcel(&gDrawTri, P, goal, width);
    const TEAM *opp = team->opponent;
    int32_t result = 1;
    for (uint32_t i = 0; i < OPTION_count(opp); ++i) {
        PLAYER *o = opp->roster[i];
        const int32_t *at = PLAYER_position(o);
        const COORD3 point{static_cast<float>(at[0]), static_cast<float>(at[1]), static_cast<float>(at[2])};
        // 255 means the point lies in no polygon of the triangle.
        if (SPATIAL_inWhichPoly(&point, &gPassTri) == 255) continue;
        // The keeper is told by his role, not his slot, and does not close the lane. The pointer
        // is written only when he is found, so callers should set it to null first.
        if (o->role == 0) {
            if (goalkeeper) *goalkeeper = o;
            continue;
        }
        if (count) ++*count;
        // The loop goes on after the first blocker, to finish the count and still find the keeper.
        result = 0;
    }
    return result;
}

}  // namespace

PLAYER *TACTIC_getNumDefenderToNetExact(const PLAYER *player, const int32_t *P, DISTANGLE *record, int32_t *count) {
    const int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
    get_distance(P, goal, record);
    record->angle = TACTIC_fold(intatan(record->dx, record->dz));
    const TEAM *opp = opponents(player);
    PLAYER *keeper = keeperAhead(opp, goal, record->dist, exactDist);
    const int32_t *T = OPTION_refPoint(player);
    int32_t q[3] = {0, 0, 0}, e = 0;
    if (keeper) {
        // q lies 300 from the keeper towards T, and e is the player's own distance to q. Without a
        // keeper e stays 0, no distance is below it, and the count is 0.
        addpolarcoordxz(PLAYER_position(keeper), 300, PLAYER_getAngleToCoord(keeper, T), q);
        e = exactDist(PLAYER_position(player), q);
    }
    int32_t n = 0;
    for (uint32_t i = 1; i < OPTION_count(opp); ++i) {
        const int32_t *at = PLAYER_position(opp->roster[i]);
        const int32_t d = exactDist(at, q);
        // With e = 900 and P at least 1201 from goal, a defender 650 from q counts at once. One at
        // 750 is not 200 nearer, so he must also be within 400 of T sideways and no more than 50
        // farther upfield than T.
        if (d + 200 < e && record->dist >= 1201) ++n;
        else if (d < e && std::abs(at[0] - T[0]) < 400 && std::abs(at[2]) > std::abs(T[2]) - 50) ++n;
    }
    *count = n;
    return keeper;
}

PLAYER *TACTIC_getNumDefenderToNetRough(const PLAYER *player, const int32_t *P, DISTANGLE *record, int32_t *count) {
    const int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
    getroughdist(P, goal, record);
    const TEAM *opp = opponents(player);
    int32_t n = 0;
    // Unlike the exact version, this count does not depend on a keeper being found.
    for (uint32_t i = 1; i < OPTION_count(opp); ++i)
        if (roughDist(PLAYER_position(opp->roster[i]), goal) < record->dist) ++n;
    *count = n;
    return keeperAhead(opp, goal, record->dist, roughDist);
}

int32_t TACTIC_getNumDefenderToEndline(const PLAYER *player, const int32_t *P) {
    const TEAM *opp = opponents(player);
    if (OPTION_count(opp) < 2) return 0;
    const int32_t g = TACTIC_attackedGoalZ(player);
    const int32_t line[3] = {P[0], 0, g};
    // The 800 takes in defenders somewhat behind or beside P: with P 1000 short of the line the
    // limit is 1800.
    const int32_t limit = std::abs(g - P[2]) + 800;
    int32_t n = 0;
    for (uint32_t i = 1; i < OPTION_count(opp); ++i)
        if (roughDist(PLAYER_position(opp->roster[i]), line) < limit) ++n;
    return n;
}

int32_t TACTIC_breakAwayPosAndNumDefender(const TEAM *team, const int32_t *P, PLAYER **goalkeeper, int32_t *count) {
    return lane(team, P, FIELD_inpenaltyarea(P) ? BREAKAWAY_BOXLANE : BREAKAWAY_LANE, goalkeeper, count);
}

int32_t TACTIC_breakAwayPos(const TEAM *team, const int32_t *P, PLAYER **goalkeeper) {
    // This path ignores the team and P and leaves *goalkeeper unwritten.
    if (gUpdatedFrame == GAMETIME_getTimer()) return gIsBreakAway;
    int32_t count = 0;
    return TACTIC_breakAwayPosAndNumDefender(team, P, goalkeeper, &count);
}

int32_t TACTIC_openShot(const TEAM *team, const int32_t *P, PLAYER **goalkeeper) {
    return lane(team, P, OPENSHOT_LANE, goalkeeper, nullptr);
}

int32_t TACTIC_onBreakAway(const PLAYER *player, DISTANGLE *record) {
    // A loose ball passes; only another player's possession rules the breakaway out.
    if (Ball.possessor && Ball.possessor != player) return 0;
    if (TACTIC_inOwnHalf(player)) return 0;
    const int32_t *at = PLAYER_position(player);
    const int32_t goal[3] = {0, 0, TACTIC_attackedGoalZ(player)};
    // Only dx and dz are filled in, and neither when a test above returns first.
    record->dx = goal[0] - at[0];
    record->dz = goal[2] - at[2];
    int32_t nearest = 0;
    player_closest_to(goal, player->side->opponent, -1, &nearest);
    // An equal distance still counts as through. The comparison is unsigned, so a negative nearest
    // distance would read as very large and give 1.
    return static_cast<uint32_t>(nearest) >= static_cast<uint32_t>(roughDist(at, goal)) ? 1 : 0;
}

void TACTIC_checkRuns(PLAYER *player) {
    int32_t best = 100000, bestX = 0, bestZ = 0;
    PLAYER *runner = nullptr;
    for (int32_t i = 0; i < gNumRuns; ++i) {
        PLAYER *who = nullptr;
        int32_t x = 0, z = 0;
        const int32_t score = AIRUN_evaluateRun(player, i, &who, &x, &z, 100);
        // Lower scores are better, and on a tie the earlier run stays.
        if (score < best) best = score, runner = who, bestX = x, bestZ = z;
    }
    // Only the best run is considered: if its runner is steered by a pad or already in phase 1,
    // nobody is sent and no second choice is tried.
    if (best >= 100 || !runner || runner->pad || runner->runRequest[RUNREQ_PHASE] == 1) return;
    const int32_t destination[3] = {bestX, 0, bestZ};
    AIRUN_sendPlayerOnRun(runner, destination);
}

int32_t TACTIC_checkThroughPassRuns(PLAYER *player) {
    const int32_t dir = OPTION_attackSign(player);
    int32_t o = 0;
    TEAM_getOffsideZ(player->team, &o);
    const int32_t *from = PLAYER_position(player);
    PLAYER *candidate = nullptr;
    int32_t point[3] = {0, 0, 0};
    const TEAM *team = player->side;
    for (uint32_t i = 0; i < OPTION_count(team); ++i) {
        PLAYER *m = team->roster[i];
        if (m->pad || OPTION_beyondLine(o, PLAYER_position(m)[2]) || m->task == TASK_ATTACKRUN ||
            m->runRequest[RUNREQ_PHASE] == 1)
            continue;
        int32_t v[3] = {0, 0, 0};
        SPATIAL_getClosestToNetVertexCoord(v, m);
        // Two thirds of the way from the carrier to the vertex: an offset of 900 gives about 600.
        const int32_t p[3] = {static_cast<int32_t>(from[0] + 0.6666667f * (v[0] - from[0])), 0,
                              static_cast<int32_t>(from[2] + 0.6666667f * (v[2] - from[2]))};
        // The point must lie beyond the offside line and in the attacked half.
        if (!(std::abs(o) < std::abs(p[2]) && OPTION_sign(p[2]) == dir)) continue;
        // For a team-mate the point must be at least 481 from the carrier, and the carrier at
        // least 145 short of the offside line. The carrier himself is exempt from both.
        if (m != player && (passeval_playerDistPoint(player, p[0], p[2]) < 481 || dir * (o - from[2]) < 145)) continue;
        // Each match replaces the one before, so the highest qualifying slot is used.
        candidate = m;
        point[0] = p[0];
        point[2] = p[2];
    }
    // The offside distance is tested for the final candidate alone; if he fails, no earlier one is
    // tried.
    if (!candidate || PLAYER_getDistOffside(candidate) > 0) return 0;
    AIRUN_sendPlayerOnRun(candidate, point);
    return 1;
}
