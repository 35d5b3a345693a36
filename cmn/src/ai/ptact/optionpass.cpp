// Lob passes and through passes (see option.h).
#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptask/attack/dribble.h"
#include "cmn/src/ai/ptask/attack/kickreq.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/tact/airun.h"
#include "cmn/src/ai/tact/manager.h"
#include "cmn/src/ai/tact/tact.h"
#include "cmn/src/ai/ttact/ttact.h"
#include "cmn/src/util/intmath.h"
#include "cmn/src/util/var.h"
#include "core/intmath.h"

namespace {

int32_t facingOf(const PLAYER *player) { return player->actor->facing; }

// Ticks to the carrier's next touch while he dribbles, else 0.
int32_t ticksToTouch(const PLAYER *player) {
    // The touch time is absolute, so the timer is subtracted to get the ticks left. The cast is
    // needed because the getter takes a non-const player.
    return player->task == TASK_DRIBBLE ? DRIBBLE_getNextTouchTime(const_cast<PLAYER *>(player)) - GAMETIME_getTimer() : 0;
}

}  // namespace

int32_t TACTIC_scoreKillTimeLob(const PLAYER *player) {
    return MANAGER_getCurrAttackBias(player->team) == BIAS_SAFE ? gTOV->v[TOV_LONGPASS_KILLTIME] : 0;
}

int32_t TACTIC_isReceiverIn45CrossArea(const PLAYER *receiver) {
    const int32_t *m = PLAYER_position(receiver);
    return std::abs(m[0]) < Field.boxHalfWidth && std::abs(TACTIC_attackedGoalZ(receiver) - m[2]) < Field.length / 3;
}

int32_t TACTIC_score45Cross(const PLAYER *passer, const PLAYER *mate) {
    if (OPTION_line(mate) != 3 || mateDist[mate->slot].dist < gTOV->v[TOV_MIN_LOB_PASS_DIST]) return 0;
    const int32_t g = TACTIC_attackedGoalZ(passer);
    const int32_t pz = PLAYER_position(passer)[2];
    const int32_t *m = PLAYER_position(mate);
    if (std::abs(pz - g) - std::abs(m[2] - g) < 1500) return 0;
    const int32_t lob = gASP->lobPassPercent;
    int32_t p;
    if (std::abs(pz) < Field.length / 4) {
        // Within a quarter of the pitch length of halfway, a lob percentage of 30 gives 90 for a
        // mate in the cross area and 60 outside it. The result is capped at 100 below.
        p = (TACTIC_isReceiverIn45CrossArea(mate) ? 3 : 2) * lob;
    } else {
        // Farther from halfway the mate needs a rating of at least 4, and a passer in his
        // defensive third keeps a quarter of the percentage.
        if (TACTIC_rating(mate, 3) < 4) return 0;
        p = OPTION_inDefensiveThird(passer, pz) ? lob / 4 : lob;
    }
    p = std::min(p, 100);
    const int32_t v = gTOV->v[TOV_45DEGREE_CROSS];
    // The team's attack bias scales the result: p = 80 and v = 500 give 800 when desperate, 400
    // when attacking and 200 otherwise.
    switch (MANAGER_getCurrAttackBias(passer->team)) {
    case BIAS_DESPERATE: return 2 * p * v / 100;
    case BIAS_ATTACK: return p * v / 100;
    default: return p * v / 200;
    }
}

// Picks the best-scoring cross, then lets a time-killing lob take over the kind if it scores
// higher. Carriers already in the attacking third get no lob.
int32_t TACTIC_doLobPass(PLAYER *player, TACTICOPTION *list) {
    if (OPTION_inAttackingThird(player, PLAYER_position(player)[2])) return 0;
    int32_t best = 0, kind = 0;
    const PLAYER *receiver = nullptr;
    const TEAM *team = player->side;
    for (uint32_t i = 0; i < OPTION_count(team); ++i) {
        const PLAYER *m = team->roster[i];
        if (m == player) continue;
        const int32_t s = TACTIC_score45Cross(player, m);
        if (s > best) best = s, receiver = m, kind = LOBKIND_45CROSS;
    }
    const int32_t k = TACTIC_scoreKillTimeLob(player);
    // The time-killing score changes the kind but not the receiver, who still comes from the cross
    // search. If no mate scored above 0 there, the next line returns without an option.
    if (k > best) best = k, kind = LOBKIND_KILLTIME;
    if (best == 0 || !receiver) return 0;
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_LOBPASS;
    // For a lob the receiver travels as a word in target[0] and the kind in target[1], so neither
    // is a coordinate.
    o.target[0] = OPTION_playerWord(receiver);
    o.target[1] = kind;
    // The facing weight comes after the choice, so it lowers the option's value without changing
    // which mate is picked.
    const float w = TACTIC_weightPassBasedOnAngle(mateDist[receiver->slot].angle - facingOf(player));
    o.value = TACTIC_weightASP(static_cast<int32_t>(static_cast<float>(best) * w) * 20,
                               gASP->lobPassPercent * gASP->passPercent / 100);
    return 1;
}

// Scores a ball into space at P, with D its length from the reference point. Distance from P to
// the goal and the length of the pass both count against it, and safe must be 0 or 1.
int32_t TACTIC_scoreThroughPass(const PLAYER *player, const PLAYER *mate, int32_t safe, int32_t D, const int32_t *P,
                                int32_t oneTimer) {
    if (gIsBreakAway && !safe) return 0;
    const int32_t *T = OPTION_refPoint(player);
    const int32_t lateral = std::abs(P[0] - T[0]);
    // The sideways limit widens with the defenders left: 400 with none, 800 with one and 1200 with
    // more.
    if ((gNumDefender < 2 && lateral > 400 * gNumDefender + 400) || lateral > 1200) return 0;
    const int32_t gx = P[0], gz = P[2] - TACTIC_attackedGoalZ(player);
    const int32_t g = isqrt(static_cast<uint32_t>(gx * gx) + static_cast<uint32_t>(gz * gz));
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    const int32_t minD = gTOV->v[TOV_MIN_THROUGH_PASS_DIST], maxD = gTOV->v[TOV_MAX_THROUGH_PASS_DIST];
    // The divisor is 1 for a safe pass and 3 for an unsafe one, so an unsafe pass starts from a
    // third of the maximum.
    const int32_t a = max / (3 - 2 * safe) - g * gTOV->v[TOV_THROUGH_PASS_FORWARD] - D * gTOV->v[TOV_THROUGH_PASS_SAFE];
    const int32_t pz = PLAYER_position(player)[2];
    int32_t s = 0;
    // A one-timer uses half the distance limits and needs the carrier outside his own half. Other
    // passes need him outside his defensive third.
    if (oneTimer) {
        if (!OPTION_inOwnHalf(player, pz) && minD / 2 < D && D < maxD / 2) s = a;
    } else if (!OPTION_inDefensiveThird(player, pz) && minD < D && D < maxD) {
        s = a;
    } else if (D > maxD) {
        // Beyond the maximum distance the score fades with length: at twice maxD it is a quarter
        // of max, scaled by the through-pass percentage. D is above maxD here, which keeps the
        // division valid for a non-negative limit.
        s = gASP->throughPassPercent * ((max / 2) * maxD / D) / 100;
    }
    const int32_t direction = intatan(P[0] - T[0], P[2] - T[2]);
    s = static_cast<int32_t>(static_cast<float>(s) * TACTIC_weightPassBasedOnAngle(direction - facingOf(player)));
    if (s > 0) s = static_cast<int32_t>(static_cast<float>(s) * TACTIC_weightPassBasedOnDanger(P[0], P[2], mate));
    if (gIsBreakAway) s /= 4;
    return s;
}

// Times a pass to P, checks its safety and stores it if it beats the best so far. best and option
// are shared by all the candidates of one search, so together they hold the current winner.
void TACTIC_considerThroughPassOption(PLAYER *player, PLAYER *mate, const int32_t *P, TACTICOPTION *option,
                                      int32_t *best, int32_t oneTimer) {
    const int32_t *T = OPTION_refPoint(player);
    const int32_t D = inthypot(P[0] - T[0], P[2] - T[2]);
    // The mate can run while the carrier waits for his next touch, so those ticks come off his run
    // time. A one-timer has no such wait.
    int32_t t = SPATIAL_getRunTime(mate, P) - (oneTimer ? 0 : ticksToTouch(player));
    // The flight time is at least D / 30, and the next line rejects a ball slower than 10 per
    // tick: at D = 900, t must be between 30 and 90. Testing t < 1 first prevents a division by
    // zero.
    t = std::max(t, D / 30);
    if (t < 1 || D / t < 10) return;
    // On a breakaway the safety check is given twice the time, but the option keeps t itself.
    const int32_t safe =
        PASSEVAL_checkSafeGroundPass(player, mate, P, D, gIsBreakAway ? 2 * t : t, rivalDist, 0);
    const int32_t s = TACTIC_scoreThroughPass(player, mate, safe, D, P, oneTimer);
    if (s <= *best) return;
    *best = s;
    *option = TACTICOPTION{};
    option->type = OPTION_THROUGHPASS;
    option->target[0] = P[0];
    option->target[2] = P[2];
    option->receiver = mate;
    option->ticks = t;
    option->extra[0] = 1;
    // Marks an unsafe pass that is long, at 1200 or more, or faces fewer than two defenders.
    option->extra[1] = !safe && (D >= 1200 || gNumDefender < 2);
    option->extra[2] = D;
    option->value = s;
}

// Screens one target point before the costlier timing and safety checks in
// TACTIC_considerThroughPassOption.
void TACTIC_throughPassCheckPoint(PLAYER *player, PLAYER *mate, const int32_t *P, int32_t dir, int32_t offsideZ,
                                  TACTICOPTION *option, int32_t *best, int32_t oneTimer) {
    // A carrier inside a penalty area may not pass to a point outside it.
    if (FIELD_inpenaltyarea(PLAYER_position(player)) && !FIELD_inpenaltyarea(P)) return;
    if (OPTION_beyondLine(offsideZ, PLAYER_position(mate)[2]) && VAR_getInt("CPURUNOFFSIDE") == 0) return;
    // The point must be farther from halfway than the offside line and on the attacked side, so
    // the ball goes behind the defence.
    if (!(std::abs(offsideZ) < std::abs(P[2]) && OPTION_sign(P[2]) == dir)) return;
    if (mate != player) TACTIC_considerThroughPassOption(player, mate, P, option, best, oneTimer);
}

// Tries three points for each onside mate in the attacking third and leaves the best in list. A
// positive score also starts the receiver's run.
int32_t TACTIC_checkThroughPass(PLAYER *player, TACTICOPTION *list, int32_t oneTimer) {
    if (PASSEVAL_shouldDoBadPass(player)) return 0;
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    int32_t best = -max;
    const int32_t dir = OPTION_attackSign(player);
    int32_t offsideZ = 0;
    TEAM_getRealOffsideZ(player->team, &offsideZ);
    const int32_t *T = OPTION_refPoint(player);
    int32_t advance = 0;
    if (!oneTimer && ticksToTouch(player) >= 16) {
        const int32_t *at = PLAYER_position(player);
        // When the next touch is 16 or more ticks away, the distance from the carrier to his
        // reference point is added to the first target, to match the later kick.
        advance = roughhypot(T[0] - at[0], T[2] - at[2]);
    }
    const TEAM *team = player->side;
    for (uint32_t i = 0; i < OPTION_count(team); ++i) {
        PLAYER *m = team->roster[i];
        const int32_t *mp = PLAYER_position(m);
        if (m == player || !OPTION_inAttackingThird(m, mp[2]) || PLAYER_getDistOffside(m) > 0) continue;
        int32_t p1[3] = {0, 0, 0}, p2[3] = {0, 0, 0}, p3[3] = {0, 0, 0}, deep[3] = {0, 0, 0};
        SPATIAL_getClosestToNetVertexCoord(p1, m);
        // Pushes p1 on along the mate's own line of run. p2 is worked out from the result, so it
        // must come after this and the clamp below.
        if (advance) addpolarcoordxz(p1, advance, intatan(p1[0] - mp[0], p1[2] - mp[2]), p1);
        PASSEVAL_keepInField(&p1[0], &p1[2], 400);
        // p2 lies two thirds of the way from the mate to p1: from x = 300 to 900 it is 700.
        p2[0] = mp[0] + 2 * (p1[0] - mp[0]) / 3;
        p2[2] = mp[2] + 2 * (p1[2] - mp[2]) / 3;
        PASSEVAL_keepInField(&p2[0], &p2[2], 400);
        SPATIAL_getDeepestVertexCoord(deep, m);
        p3[0] = static_cast<int32_t>(static_cast<float>(mp[0]) + 0.6666667f * static_cast<float>(deep[0] - mp[0]));
        p3[2] = static_cast<int32_t>(static_cast<float>(mp[2]) + 0.6666667f * static_cast<float>(deep[2] - mp[2]));
        PASSEVAL_keepInField(&p3[0], &p3[2], 400);
        for (const int32_t *p : {p1, p2, p3})
            TACTIC_throughPassCheckPoint(player, m, p, dir, offsideZ, list, &best, oneTimer);
    }
    // Still at -max means that no candidate was stored in list. A stored pass scoring 0 or less is
    // still returned.
    if (best == -max) return 0;
    // Applied once to the winner, since the points are compared by their raw scores.
    list->value = TACTIC_weightASP(best * 10, gASP->passPercent * gASP->throughPassPercent / 100);
    if (best >= 1) {
        const int32_t g = TACTIC_attackedGoalZ(player);
        const int32_t destination[3] = {list->target[0], 0, g < 0 ? -Field.halfLength : Field.halfLength};
        // The receiver is sent toward the goal line at the target's x straight away, before the
        // caller has chosen among its options.
        AIRUN_sendPlayerOnRun(list->receiver, destination);
    }
    return 1;
}
