// The dribble search over 24 directions and the sprint toward the goal line
// (see option.h).
#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/breakaway.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/mathematics/ftrig.h"
#include "core/intmath.h"

namespace {

enum { DIRECTIONS = 24, GOALIE_CHARGE_TASK = 26 };

int32_t ftoi(float v) { return static_cast<int32_t>(v); }

// The safety of dribbling along theta: the mean threat of the opponents
// within r, each by his nearness and how far ahead of theta he stands.
float dribbleSafety(const PLAYER *player, int32_t theta, int32_t r) {
    const TEAM *opp = player->side->opponent;
    float sum = 0.0f;
    int32_t n = 0;
    for (uint32_t j = 0; j < OPTION_count(opp); ++j) {
        // The same index j reads the distance record and the roster, so rivalDist must be in
        // roster order and already measured for this carrier.
        const DISTANGLE &e = rivalDist[j];
        if (e.dist > r) continue;
        const float q = static_cast<float>(e.dist) / static_cast<float>(r);
        // The weight falls from 1 at the carrier to 0 at radius r: halfway out it is 1 - 0.2625 +
        // 0.025 = 0.7625. r must not be 0; the caller passes 20, 60 or 450.
        float f = 1.0f - 1.05f * (q * q) + 0.05f * q;
        f = std::clamp(f, 0.0f, 1.0f);
        if (opp->roster[j]->role == 0) f *= 2.0f;
        const float angle = static_cast<float>(TACTIC_fold(e.angle - theta)) * (FTRIG_TWOPI / 1024.0f);
        // A rival straight along theta adds 0 and one directly behind adds his full f, so a higher
        // result means a safer direction.
        sum += f * (1.0f - fcos(angle)) / 2.0f;
        ++n;
    }
    // With nobody inside r the direction counts as fully safe, which also avoids dividing by zero.
    return n ? sum / static_cast<float>(n) : 1.0f;
}

}  // namespace

// Returns 1 when a move from T to the probe P is allowed. Near a sideline P must either come
// closer to the halfway line while staying 400 inside the sideline, or come closer to the middle
// in x while staying 400 short of the goal line.
int32_t OPTION_lineRule(const int32_t *P, const int32_t *T) {
    if (PASSEVAL_isAwayEnoughFromSideline(P, 400)) return 1;
    if (std::abs(P[2]) < std::abs(T[2]) && std::abs(P[0]) < Field.halfWidth - 400) return 1;
    return std::abs(P[0]) >= std::abs(T[0]) || std::abs(P[2]) >= Field.halfLength - 400 ? 0 : 1;
}

// Gives the nearest opponent's distance, x offset and sideways speed for the dribble score. All
// three are cleared first, so a null opponent leaves zeros.
void TACTIC_calcNearestDefenderInfo(const PLAYER *player, const PLAYER *n, int32_t *dn, int32_t *dx, int32_t *vx) {
    *dn = *dx = *vx = 0;
    if (!n) return;
    const int32_t *T = OPTION_refPoint(player);
    DISTANGLE rec{};
    *dn = get_distance(T, PLAYER_position(n), &rec);
    // A folded angle of 342 or more, about 120 degrees off the facing, halves the distance. This
    // also affects the 400 test below: an opponent at 700 becomes 350 and has his speed read.
    if (PLAYER_foldAngle(intatan(rec.dx, rec.dz) - player->actor->facing) >= 342) *dn /= 2;
    *dx = rec.dx;
    // Velocity is 16.16 fixed point, so dividing by 65536 gives whole units. Speeds under 4 are
    // then treated as standing still.
    if (*dn < 400) *vx = n->actor->velX / 65536;
    if (std::abs(*vx) < 4) *vx = 0;
}

float TACTIC_weightDribbleBasedOnAngle(int32_t difference) {
    const int32_t a = PLAYER_foldAngle(difference);
    // In 1024ths of a circle 256 is 90 degrees and 384 is 135, so turning back costs up to half
    // the score.
    return a < 256 ? 1.0f : a < 384 ? 0.88f : 0.5f;
}

// Scores one probe point P as a safety reward plus ground gained minus pressure from the nearest
// opponent. S comes from dribbleSafety; dn, dx and m come from TACTIC_calcNearestDefenderInfo,
// with m the opponent's sideways speed times 15.
int32_t TACTIC_scoreDribbleNew(const PLAYER *player, const int32_t *P, int32_t theta, int32_t dn, int32_t dx,
                               int32_t m, int32_t oneTimer, float S) {
    const int32_t *T = OPTION_refPoint(player);
    const int32_t g = TACTIC_attackedGoalZ(player);
    // Ground gained toward the goal line: with g = 3000, moving from z 1000 to 1300 gives 2000 -
    // 1700 = 300.
    int32_t fg = std::abs(g - T[2]) - std::abs(P[2] - g);
    // Within 300 of a goal line a backward move keeps a quarter of its penalty, so -200 becomes
    // -50 and turning out of the corner stays possible.
    if (fg < 0 && std::abs(T[2]) > Field.halfLength - 300) fg /= 4;
    const int32_t lg = std::abs(T[0]) - std::abs(P[0]);
    const int32_t b = OPTION_column(player) == 4 ? 0 : lg / 2;
    const int32_t z = PLAYER_position(player)[2];
    const bool ownHalf = OPTION_inOwnHalf(player, z);
    // Pressure grows as the opponent closes in, and starts twice as far out in the own half: at a
    // distance of 300 it is 100 in the other half but 500 in the own half.
    const int32_t k = !ownHalf && dn <= 400 ? 400 - dn : ownHalf && dn <= 800 ? 800 - dn : 0;
    const int32_t a5 = gASP->safeDribblePercent, a6 = gASP->forwardDribblePercent;
    const int32_t F6 = gTOV->v[TOV_DRIBBLE_FORWARD], F7 = gTOV->v[TOV_DRIBBLE_SAFE], F8 = gTOV->v[TOV_DRIBBLE];
    const float kf = static_cast<float>(k), risk = 1.0f - S;
    const bool defender = OPTION_line(player) == 1, defThird = OPTION_inDefensiveThird(player, z);
    int32_t v;
    // Dividing by 50 makes a percentage of 50 neutral. A breakaway weighs ground gained by 5 and
    // the two middle cases by 2; the last case, for defenders or the defensive third, halves it,
    // ignores sideways gain and doubles the pressure term.
    if (gIsBreakAway) {
        v = ftoi(static_cast<float>(F8) * S) + ((fg + b) * 5 * F6 * a6) / 50 -
            ftoi(kf * static_cast<float>(F7) * risk * static_cast<float>(a5) / 50.0f);
    } else if (!defThird && !defender && !OPTION_inAttackingThird(player, z) && OPTION_line(player) != 3) {
        v = ftoi(static_cast<float>(2 * F8) * S) + (a6 * (fg + b) * 2 * F6) / 50 -
            ftoi(kf * static_cast<float>(F7) * risk * static_cast<float>(a5) / 50.0f);
    } else if (!defThird && !defender) {
        v = ftoi(static_cast<float>(F8) * S) + ((fg + b) * 2 * F6 * a6) / 50 -
            ftoi(static_cast<float>(F7) * kf * risk * static_cast<float>(a5) / 50.0f);
    } else {
        v = ftoi(static_cast<float>(F8) * S) + ((fg * F6) / 2 * a6) / 50 -
            ftoi(kf * static_cast<float>(2 * F7) * risk * static_cast<float>(a5) / 50.0f);
    }
    // Rewards moving against the opponent's sideways motion: a step of 90 against m = -60 counts
    // 150. It is skipped when he is 50 or more to one side and moving toward that same side.
    if (m != 0 && !(std::abs(dx) >= 50 && OPTION_sign(m) == OPTION_sign(dx)))
        v += ftoi(static_cast<float>(gTOV->v[TOV_DRIBBLE_MOMENTUM]) * static_cast<float>(std::abs((P[0] - T[0]) - m)) * S);
    if (!oneTimer)
        v = ftoi(static_cast<float>(v) * TACTIC_weightDribbleBasedOnAngle(theta - player->actor->facing));
    if (player->role == 0) v /= 8;
    return v;
}

int32_t TACTIC_doDribbleSearchNew(PLAYER *player, TACTICOPTION *list, int32_t oneTimer) {
    const int32_t z = PLAYER_position(player)[2];
    const bool defThird = OPTION_inDefensiveThird(player, z);
    // The small bad-dribble radius leaves most rivals out of the safety mean, so S tends to 1 and
    // the carrier takes less account of them.
    const int32_t r = gDoBadDribble ? (defThird ? 60 : 20) : 450;
    int32_t dn = 0, dx = 0, vx = 0;
    TACTIC_calcNearestDefenderInfo(player, SPATIAL_nearestOpponent(player), &dn, &dx, &vx);
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    // The current dribble angle remains the answer if no direction passes the line rule with a
    // score above -max.
    int32_t best = -max, direction = DRIBBLE_getDribbleAngle(player);
    const int32_t *T = OPTION_refPoint(player);
    const int32_t probe = 15 * (_ACTOR_getMaxNormSpeed__X(player->actor) >> 16);
    for (int32_t i = 0; i < DIRECTIONS; ++i) {
        // Multiplying before dividing spreads the rounding round the circle: i = 1 gives 42 and i
        // = 23 gives 981.
        const int32_t theta = i * 1024 / DIRECTIONS;
        const float S = dribbleSafety(player, theta, r);
        int32_t P[3] = {0, 0, 0};
        addpolarcoordxz(T, probe, theta, P);
        if (!OPTION_lineRule(P, T)) continue;
        const int32_t s = TACTIC_scoreDribbleNew(player, P, theta, dn, dx, 15 * vx, oneTimer, S);
        if (s > best) best = s, direction = theta;
    }
    // The two percentages combine into one, so 80 and 50 give 40. On a breakaway the raw score is
    // used without them.
    int32_t value = gIsBreakAway ? best
                                 : TACTIC_weightASP(2 * best, gASP->normalDribblePercent * gASP->dribblePercent / 100);
    if (gDoBadDribble) {
        if (!defThird) {
            const float p = static_cast<float>(DIFFICULTY_getParameterTeamSimRank(0, player->team));
            // A parameter of 50 gives 0.25 + 0.15 = 0.4. The factor stays at 0.25 up to 20 and at
            // 0.6 from 90 on.
            const float c = std::clamp(p / 200.0f + 0.15f, 0.25f, 0.6f);
            value = ftoi(static_cast<float>(value) * c);
        } else {
            value /= 2;
        }
    }
    // The floor of 100 comes after the bad-dribble cuts, so they cannot push the value below it.
    if (OPTION_inAttackingThird(player, z)) value = std::max(value, 100);
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_DRIBBLE;
    // In a dribble option target[0] holds the angle and target[1] the dribble kind, not pitch
    // coordinates.
    o.target[0] = direction;
    o.target[1] = DRIBBLEKIND_NORMAL;
    o.value = value;
    return 1;
}

float TACTIC_weightSprintBasedOnAngle(int32_t difference) {
    const int32_t a = PLAYER_foldAngle(difference);
    return a < 63 ? 1.0f : a < 128 ? 0.5f : a < 256 ? 0.25f : a < 384 ? 0.175f : 0.125f;
}

// Scores a sprint through P by the open angle free, doubling the base when no defender is counted
// in the way. In columns 0 and 4, outside the penalty box and with no opponent beyond 800 as the
// nearest, it looks to the end line and leaves out the distance to the net.
int32_t TACTIC_scoreSprintDribble(const PLAYER *player, const int32_t *P, int32_t free, int32_t a, const PLAYER *n,
                                  int32_t oneTimer) {
    const int32_t SD = gTOV->v[TOV_SPRINTDRIBBLE], N = gTOV->v[TOV_SPRINTDRIBBLE_NETDIST], SF = gTOV->v[TOV_SPRINTDRIBBLE_SAFE];
    const int32_t column = OPTION_column(player);
    int32_t v;
    if (gIsBreakAway) {
        v = 2 * SD - gMyDist2Net.dist * N + free * SF;
    } else if ((column == 0 || column == 4) && (!n || rivalDist[n->slot].dist <= 800) &&
               !FIELD_inSpecifiedPenaltyBox(player->side->opponent->end, P)) {
        v = (TACTIC_getNumDefenderToEndline(player, P) == 0 ? 2 * SD : SD) + free * SF;
    } else {
        DISTANGLE record{};
        int32_t count = 0;
        TACTIC_getNumDefenderToNetRough(player, P, &record, &count);
        v = (count == 0 ? 2 * SD : SD) - record.dist * N + free * SF;
    }
    if (TACTIC_shouldPlayOnThisWing(player, gCurrAttackDirection[player->team & 1])) v += 1000 * free;
    if (gIsBreakAway && gGoalie && rivalDist[gGoalie->slot].dist >= 401) v += gTOV->v[TOV_DRIBBLE_BREAKAWAY];
    if (!oneTimer) v = ftoi(static_cast<float>(v) * TACTIC_weightSprintBasedOnAngle(a - player->actor->facing));
    return v;
}

// Tries eight points spread along the attacked goal line and keeps the best-scoring one. Unlike
// the normal dribble search it may add nothing.
int32_t TACTIC_doSprintDribble(PLAYER *player, TACTICOPTION *list, int32_t oneTimer) {
    const int32_t *T = OPTION_refPoint(player);
    const int32_t z = PLAYER_position(player)[2];
    const int32_t g = TACTIC_attackedGoalZ(player);
    int32_t x0, step, degrees;
    if (gIsBreakAway) {
        x0 = -4 * 192, step = 8 * 384 / 7, degrees = 45;
    } else if (OPTION_inAttackingThird(player, z)) {
        // The points run from one side of the carrier's own |x| to the other: at 700 they go from
        // -700 to 700 in steps of 200.
        x0 = -std::abs(T[0]), step = 2 * std::abs(T[0]) / 7, degrees = 30;
    } else {
        x0 = -Field.halfWidth, step = Field.width / 7, degrees = 45;
    }
    const PLAYER *n = SPATIAL_nearestOpponent(player);
    if (OPTION_inDefensiveThird(player, z)) degrees = 60;
    // These overrides are ordered: the defensive third replaces the angle chosen above, and a
    // one-timer replaces both.
    if (oneTimer) degrees = n && rivalDist[n->slot].dist < 400 ? 90 : 60;
    // Converts degrees to 1024ths of a circle with rounding: 30 gives 85, 45 gives 128 and 60
    // gives 171.
    const int32_t needed = (degrees * 1024 + 180) / 360;
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    int32_t best = -max, direction = 0;
    const int32_t facing = player->actor->facing;
    const TEAM *opp = player->side->opponent;
    const bool skipOff = !DRIBBLE_getSprint(player) && !oneTimer;
    for (int32_t i = 0; i < 8; ++i) {
        const int32_t target[3] = {x0 + i * step, 0, g};
        const int32_t a = PLAYER_getAngleToCoord(player, target);
        // A carrier who is neither sprinting nor playing a one-timer is held to about 22 degrees
        // either side of his facing.
        if (skipOff && PLAYER_foldAngle(a - facing) > 63) continue;
        int32_t plus = 0, minus = 0;
        const int32_t others = static_cast<int32_t>(OPTION_count(opp)) - 1;
        // Starts at the second record and passes one fewer, which leaves slot 0 out of the gaps.
        // The count is held at 0 for an empty side.
        passeval_findGaps(rivalDist + 1, others > 0 ? others : 0, a, 800, &plus, &minus);
        // The lower gap is expected as zero or negative, so it is negated and the tighter side
        // decides.
        const int32_t free = std::min(plus, -minus);
        if (gNumDefender > 0 && needed >= free) continue;
        int32_t P[3] = {0, 0, 0};
        addpolarcoordxz(T, 400, a, P);
        if (!OPTION_lineRule(P, T)) continue;
        const int32_t s = TACTIC_scoreSprintDribble(player, P, free, a, n, oneTimer);
        if (s > best) best = s, direction = a;
    }
    // A score below 1 adds nothing and leaves list untouched.
    if (best < 1) return 0;
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_DRIBBLE;
    o.target[0] = direction;
    o.target[1] = DRIBBLEKIND_SPRINT;
    o.value = TACTIC_weightASP(10 * best, gASP->sprintDribblePercent * gASP->dribblePercent / 100);
    if (gIsBreakAway && gGoalie) {
        int32_t q[3] = {0, 0, 0};
        addpolarcoordxz(T, 400, direction, q);
        DISTANGLE rec{};
        // With a keeper on a breakaway, the sprint is worth double if he is at least 1000 from the
        // point 400 ahead and not on the charge task. Otherwise it becomes a normal dribble at
        // half value in the same direction.
        if (getroughdist(q, PLAYER_position(gGoalie), &rec) >= 1000 && gGoalie->task != GOALIE_CHARGE_TASK) {
            o.value *= 2;
        } else {
            o.target[1] = DRIBBLEKIND_NORMAL;
            o.value /= 2;
        }
    }
    return 1;
}
