// The deke past the nearest opponent and the shot (see option.h).
#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

// Half a goal width either side of the goal middle.
enum { SHOT_POST = 384 };

}  // namespace

// Rates a touch in direction theta by how far it turns away from the opponent. Take SD 1000, N 1
// and a record distance of 300. A turn of 100 scores 700 when no defender is counted and 0
// otherwise, while a turn of 200 scores 1700 or, with defenders, 700.
int32_t TACTIC_scoreDeke(const PLAYER *player, int32_t theta, const PLAYER *opponent) {
    const int32_t SD = gTOV->v[TOV_SPRINTDRIBBLE], N = gTOV->v[TOV_SPRINTDRIBBLE_NETDIST];
    const int32_t rel = PLAYER_foldAngle(theta - rivalDist[opponent->slot].angle);
    // In this mode the preference is reversed: only directions within 65 of the opponent's own
    // direction score.
    if (gDoBadDribble) return rel < 65 ? SD : 0;
    const int32_t *T = OPTION_refPoint(player);
    const int32_t g = TACTIC_attackedGoalZ(player);
    int32_t P[3] = {0, 0, 0};
    addpolarcoordxz(T, 400, theta, P);
    // The touch point 400 units ahead must keep clear of the sideline and be no farther from the
    // attacked goal line than the starting point.
    if (!PASSEVAL_isAwayEnoughFromSideline(P, 400) || std::abs(P[2] - g) > std::abs(T[2] - g)) return 0;
    if (rel < 65) return 0;
    DISTANGLE record{};
    int32_t count = 0;
    TACTIC_getNumDefenderToNetRough(player, P, &record, &count);
    const int32_t near = record.dist * N;
    int32_t v;
    if (rel < 193) v = gNumDefender == 0 ? SD - near : 0;
    else v = gNumDefender == 0 ? 2 * SD - near : SD - near;
    // The bonus is added after the turn bands, so it lifts even a score of 0 to 50000.
    if (std::abs(P[0]) > Field.halfWidth / 2 && OPTION_column(player) == 4) v += 50000;
    return v;
}

// Writes at most one option and returns how many, leaving the list untouched on 0.
int32_t TACTIC_doDeke(PLAYER *player, TACTICOPTION *list) {
    if (gIsBreakAway || player->energy < 50.0f) return 0;
    const int32_t reach = VAR_getInt("DRIBBLE_KNOCK_OPPONENT_DISTANCE") * 16;
    const TEAM *opp = player->side->opponent;
    const PLAYER *target = nullptr;
    // A later match overwrites an earlier one, so the highest roster index in reach is kept. The
    // table is read by roster index here and by slot in TACTIC_scoreDeke, so the two must agree.
    for (uint32_t i = 0; i < OPTION_count(opp); ++i)
        if (rivalDist[i].dist < reach) target = opp->roster[i];
    if (!target) return 0;
    const int32_t facing = player->actor->facing;
    int32_t best = 0, direction = 0;
    // With 1024 units to a turn, this tries 45 degrees to either side and straight on. Only
    // positive scores count, and a tie keeps the earlier direction.
    for (int32_t theta : {facing - 128, facing, facing + 128}) {
        const int32_t s = TACTIC_scoreDeke(player, theta, target);
        if (s > best) best = s, direction = theta;
    }
    if (best <= 0) return 0;
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_DRIBBLE;
    o.target[0] = TACTIC_fold(direction);
    o.target[1] = DRIBBLEKIND_DEKE;
    // The two percentages multiply: 80 and 50 make 40.
    o.value = TACTIC_weightASP(10 * best, gASP->sprintDribblePercent * gASP->dribblePercent / 100) / 4;
    return 1;
}

int32_t TACTIC_scoreShot(const PLAYER *player, const PLAYER *keeper, int32_t numDefenders, int32_t oneTimer) {
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    const int32_t *T = OPTION_refPoint(player);
    const int32_t g = TACTIC_attackedGoalZ(player);
    const int32_t right = intatan(SHOT_POST - T[0], g - T[2]), left = intatan(-SHOT_POST - T[0], g - T[2]);
    // The opening is the angle between the directions to the two posts as seen from the reference
    // point.
    int32_t open = PLAYER_foldAngle(right - left);
    int32_t kd, bonus = 0, nd = numDefenders;
    const int32_t myDist = gMyDist2Net.dist;
    if (keeper) {
        const DISTANGLE &k = rivalDist[keeper->slot];
        kd = k.dist;
        // A keeper leaves only the larger gap beside him: an opening of 100 with him 30 from one
        // post and 70 from the other counts as 70. If he stands outside the opening, the minimum
        // keeps the full angle.
        open = std::min(open, std::max(PLAYER_foldAngle(k.angle - right), PLAYER_foldAngle(k.angle - left)));
    } else {
        kd = myDist;
        nd = 0;
        bonus = max / 4;
    }
    // Without a keeper kd equals the net distance, so the last test alone limits a one-timer to
    // 500 units.
    if (oneTimer && (myDist >= 1501 || (myDist >= 1001 && kd >= 301) || kd >= 501)) return 0;
    const int32_t held = GAMETIME_getTimer() - static_cast<int32_t>(Ball.possessionTick);
    if (kd >= 1201 && held < 10) return 0;
    if (gIsBreakAway && kd >= 1001) return 0;
    // A clear, wide opening near the keeper skips the formula; from 500 units on it falls through
    // to it.
    if (open > 28 && nd == 0) {
        if (kd < 300) return max;
        if (kd < 400) return max / 3;
        if (kd < 500) return max / 9;
    }
    // A divisor read as -1 or less from the tactics files counts as 1.
    const int32_t angleDiv = std::max(gASP->shotAngle + 1, 1), distDiv = std::max(gASP->shotDist + 1, 1);
    // With max 1000, no bonus, angle weight 2, opening 50, divisor 10, and one defender costing
    // 60, this gives 250 + 110 - 60 = 300.
    int32_t v = bonus + max / 4 + (gTOV->v[TOV_SHOT_ANGLE] * open * 11) / angleDiv - nd * gTOV->v[TOV_SHOT_NUMDEF];
    if (keeper) v -= (gTOV->v[TOV_SHOT_DIST] * 15 * (kd + myDist)) / distDiv;
    // A narrow opening costs the whole max at 0 and a 28th of it at 27; the added 1 keeps the
    // divisor above zero.
    if (open <= 27) v -= max / (open + 1);
    return v;
}

int32_t TACTIC_checkForShot(PLAYER *player, TACTICOPTION *list, int32_t oneTimer) {
    const int32_t z = PLAYER_position(player)[2];
    // With a keeper the shot is considered only from the attacking third, without one from
    // anywhere in the opposing half. Past this test an option is written even when its score is
    // negative.
    if (OPTION_inOwnHalf(player, z) || (!OPTION_inAttackingThird(player, z) && gGoalie)) return 0;
    const int32_t s = TACTIC_scoreShot(player, gGoalie, gNumDefender, oneTimer);
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_SHOT;
    o.ticks = gGoalie ? 0 : 1;
    o.value = TACTIC_weightASP(10 * s, gASP->shotPercent);
    return 1;
}
