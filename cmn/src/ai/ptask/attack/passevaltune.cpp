// Pass evaluation: the candidate points of one receiver, the score of an
// unsafe pass, the smart-pass search and the bad pass (see passeval.h).
#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/mathematics/aimath.h"
#include "core/sort.h"

namespace {

// Angle offset from the receiver-to-passer direction and the divisor of L
// of each candidate, in index order.
constexpr int32_t CANDIDATES[PASSEVAL_TARGETS][2] = {{256, 1}, {256, 2}, {-256, 1}, {-256, 2}, {384, 1},
                                                     {384, 2}, {-384, 1}, {-384, 2}, {0, 4}};

}  // namespace

// Places nine points around the receiver, corrects those that would take him away from the goal he
// attacks, gives each a key and writes them out best first. PASSEVAL_tuningByAngleSpeedLimit takes
// the first one that passes, so this order decides the pass.
void passeval_sortReceiverTargetList(const PLAYER *passer, const PLAYER *receiver, int32_t speed,
                                     int32_t out[PASSEVAL_TARGETS][3]) {
    const int32_t *at = PLAYER_position(receiver);
    DISTANGLE rec{};
    GetRoughDistAngle(at, PLAYER_position(passer), &rec);
    // Flight time less 5 ticks, but at least 1: 700 units at speed 30 give 23 - 5 = 18. The inner
    // max keeps a speed of 0 from dividing by zero.
    const int32_t t = std::max(rec.dist / std::max(speed, 1) - 5, 1);
    const int32_t s = (_ACTOR_getMaxNormSpeed__X(receiver->actor) + receiver->actor->speed) >> 16;
    // s is the sum of top and current speed, so s * t / 2 is the run at their average. With s 14
    // and t 18 that is 126; the clamp keeps very short or long runs usable.
    const int32_t length = std::clamp(s * t / 2, 50, 300);
    const int32_t goal = TACTIC_attackedGoalZ(receiver);
    const int32_t goalMiddle[3] = {0, 0, goal};
    const bool attackingThird = OPTION_inAttackingThird(receiver, at[2]);
    const bool ownHalf = OPTION_inOwnHalf(receiver, at[2]);
    int32_t points[PASSEVAL_TARGETS][3];
    int32_t keys[PASSEVAL_TARGETS], order[PASSEVAL_TARGETS];
    for (int32_t i = 0; i < PASSEVAL_TARGETS; ++i) {
        // Offsets of 256 lead sideways from the line to the passer, 384 sideways and away from
        // him, and 0 straight toward him. With length 126 the distances are 126 or 63, and 31 for
        // the last.
        const int32_t angle = TACTIC_fold(rec.angle + CANDIDATES[i][0]);
        int32_t *p = points[i];
        p[0] = p[1] = p[2] = 0;
        addpolarcoordxz(at, length / CANDIDATES[i][1], angle, p);
        PASSEVAL_keepInField(&p[0], &p[2], 800);
        // A point farther from the attacked goal than the receiver is pulled back. In his own half
        // the step is halved, so from z -1000 a point at -1100 moves to -1050; elsewhere it takes
        // his own z. This follows the clamp, so the final z can lie outside the 800 margin.
        if (std::abs(goal - p[2]) > std::abs(goal - at[2])) p[2] = ownHalf ? at[2] + (p[2] - at[2]) / 2 : at[2];
        DISTANGLE toGoal{};
        // Keys are negated so that the best is the largest: nearest the goal in the attacking
        // third, elsewhere the smallest turn from the receiver's facing.
        keys[i] = attackingThird ? -getroughdist(p, goalMiddle, &toGoal)
                                 : -PLAYER_foldAngle(angle - receiver->actor->facing);
        order[i] = i;
    }
    // The sort moves keys and order together while points stays in candidate order, hence the
    // indirect copy below.
    SORT_shell(PASSEVAL_TARGETS, keys, order);
    for (int32_t i = 0; i < PASSEVAL_TARGETS; ++i) {
        out[i][0] = points[order[i]][0];
        out[i][1] = 0;
        out[i][2] = points[order[i]][2];
    }
}

// The gap is measured around the direction to the target, against opponents at any distance, but
// divided by the distance to the receiver himself. A gap of 30 at distance 300 scores 60, so near
// and open passes win.
int32_t passeval_evalPassToTarget(const PLAYER *passer, const PLAYER *receiver, const int32_t *target) {
    const int32_t direction = PLAYER_getAngleToCoord(passer, target);
    const int32_t d = std::max(PASSEVAL_playerDist(passer, receiver), 1);
    int32_t plus = 0, minus = 0;
    const int32_t n = static_cast<int32_t>(OPTION_count(passer->side->opponent));
    passeval_findGaps(rivalDist, n, direction, -1, &plus, &minus);
    return std::min(plus, -minus) * 600 / d;
}

// A player with a pad and role 0 return before the draw and so use up no random number.
int32_t PASSEVAL_shouldDoBadPass(const PLAYER *player) {
    if (player->pad || player->role == 0) return 0;
    return AIMATH_randNumInRange(0, 100) < DIFFICULTY_getParameterTeamSimRank(1, player->team);
}

namespace {

// The team-mate nearest the target among those within 2 x limit of the
// direction, null when none.
PLAYER *nearestReceiver(PLAYER *passer, int32_t limit, int32_t direction, const int32_t *target) {
    int32_t keys[TEAM_PLAYERS], who[TEAM_PLAYERS], n = 0;
    const TEAM *team = passer->side;
    for (uint32_t i = 0; i < OPTION_count(team); ++i) {
        PLAYER *m = team->roster[i];
        if (m == passer) continue;
        if (PLAYER_foldAngle(PLAYER_getAngleToCoord(passer, PLAYER_position(m)) - direction) > 2 * limit) continue;
        // The negated distance puts the nearest team-mate first after sorting; who carries his
        // roster index along with the key.
        keys[n] = -passeval_playerDistPoint(m, target[0], target[2]);
        who[n++] = static_cast<int32_t>(i);
    }
    // Without this return, who[0] would be read uninitialised when no team-mate lies in the cone.
    if (n == 0) return nullptr;
    SORT_shell(n, keys, who);
    return team->roster[who[0]];
}

}  // namespace

// Picks the receiver nearest the wanted target, then tries his points in order of preference. A
// normal pass falls back on the best score among unsafe points; a bad pass may finally be
// redirected to an opponent.
PLAYER *PASSEVAL_tuningByAngleSpeedLimit(PLAYER *passer, PLAYER *defaultReceiver, int32_t limit, int32_t direction,
                                         int32_t spread, int32_t speed, int32_t *target, int32_t *time) {
    // Drawn once and passed on as invert, so the whole search looks either for a safe point or for
    // one that fails the safety tests.
    const int32_t bad = PASSEVAL_shouldDoBadPass(passer);
    TACTIC_initFindOption(passer);
    // Must run while target still holds the caller's point, since that is what the team-mates are
    // measured against.
    PLAYER *receiver = nearestReceiver(passer, limit, direction, target);
    const int32_t *chosen = nullptr;
    int32_t chosenTime = 0;
    int32_t points[PASSEVAL_TARGETS][3];
    if (receiver) {
        passeval_sortReceiverTargetList(passer, receiver, speed, points);
        int32_t difference = 0;
        for (int32_t i = 0; i < PASSEVAL_TARGETS && !chosen; ++i) {
            int32_t t = 0;
            if (passeval_insideAngleLimit(passer, points[i], limit, direction, &difference) &&
                passeval_checkPassToTarget(passer, receiver, points[i], speed - spread, speed + spread, &t, bad)) {
                chosen = points[i];
                chosenTime = t;
            }
        }
        // Skipped for a bad pass: if no point suits it, the caller's target and time stay as they
        // were.
        if (!chosen && !bad) {
            // Starting below 0 lets a point with a closed gap, score 0, still be chosen. The
            // strict comparison keeps the earlier, preferred point on a tie.
            int32_t best = -1;
            for (int32_t i = 0; i < PASSEVAL_TARGETS; ++i) {
                if (!passeval_insideAngleLimit(passer, points[i], limit, direction, &difference)) continue;
                const int32_t score = passeval_evalPassToTarget(passer, receiver, points[i]);
                if (score > best) {
                    best = score;
                    chosen = points[i];
                }
            }
            // The flight time of the chosen point, by the rule of the safety test.
            if (chosen) {
                const int32_t d = passeval_playerDistPoint(passer, chosen[0], chosen[2]);
                chosenTime = std::max(PASSEVAL_getRunTime(receiver, chosen), d / std::max(speed + spread, 1));
            }
        }
    }
    // Stays the answer when no team-mate or no point was found, unless the redirection below
    // replaces it.
    PLAYER *result = defaultReceiver;
    if (chosen) {
        target[0] = chosen[0];
        target[1] = 0;
        target[2] = chosen[2];
        *time = chosenTime;
        result = receiver;
    }
    // Comes after the write-back because it reads target and time, which are the caller's own
    // values if nothing was chosen.
    if (bad && !OPTION_inDefensiveThird(passer, PLAYER_position(passer)[2])) {
        PLAYER *opponent = player_closest_to(target, passer->side->opponent, -1, nullptr);
        // The opponent may arrive at most 9 ticks early: for a time of 30, a run of 21 ticks
        // qualifies and one of 20 does not.
        if (opponent && SPATIAL_getRunTime(opponent, target) - *time >= -9 &&
            !OPTION_inDefensiveThird(opponent, PLAYER_position(opponent)[2]))
            result = opponent;
    }
    return result;
}
