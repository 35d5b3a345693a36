// Ground passes and wing play (see option.h).
#include <algorithm>
#include <cstdlib>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/ptact/option.h"
#include "cmn/src/ai/ptact/optionzone.h"
#include "cmn/src/ai/ptask/attack/passeval.h"
#include "cmn/src/ai/ptask/ptask.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/spatial/spatial.h"
#include "cmn/src/ai/ptask/player/position.h"
#include "cmn/src/ai/tact/airun.h"
#include "cmn/src/ai/pad/action.h"
#include "core/intmath.h"

// Scores one ground pass already measured by PASSEVAL_considerOptionsAngle. A return of -max means
// rejected, and the caller's strict comparison can then never choose it.
int32_t TACTIC_scorePassNewDribble(PASSOPTION *record, const PLAYER *passer) {
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    const PLAYER *receiver = record->receiver;
    const int32_t *rp = PLAYER_position(receiver);
    const int32_t pz = PLAYER_position(passer)[2];
    const int32_t o = std::min(record->opponentDist, OPTION_inOwnHalf(passer, pz) ? 800 : 400);
    int32_t gap = std::min(record->gap, 85);
    // The gap needed grows with the danger at the receiving end: 28 anywhere, 57 in the defensive
    // third and 85 in the own penalty box. The cap of 85 above still meets the last one.
    if (gap < 28) return -max;
    if (gap < 57 && OPTION_inDefensiveThird(receiver, rp[2])) return -max;
    if (gap < 85 && FIELD_inSpecifiedPenaltyBox(receiver->side->end, rp)) return -max;
    const int32_t g = TACTIC_attackedGoalZ(passer);
    const int32_t *T = OPTION_refPoint(passer);
    int32_t fg = std::abs(g - T[2]) - std::abs(record->targetZ - g);
    // Passes losing more than 800 of ground are rejected, and gains above 1200 earn nothing extra.
    if (fg < -800) return -max;
    fg = std::min(fg, 1200);
    const int32_t lg = std::min(std::abs(T[0]) - std::abs(record->targetX), 500);
    int32_t b = lg / 2;
    if (OPTION_column(receiver) == 4) fg = fg * 3 / 2, b = 0;
    // A backward pass needs a wider gap: at fg = -500 the divisor is 500 / 400 + 1 = 2, so 80
    // becomes 40. The lower gap is stored in the record because the caller reads it again when it
    // sets extra[2].
    if (fg < 0) record->gap = gap = gap / (std::abs(fg) / 400 + 1);
    if (record->passDist <= gTOV->v[TOV_MIN_PASS_DIST] || record->passDist >= gTOV->v[TOV_MAX_PASS_DIST]) return -max;
    const int32_t F = gTOV->v[TOV_PASS_FORWARD], S = gTOV->v[TOV_PASS_SAFE], Rv = gTOV->v[TOV_RECV_SAFE];
    const int32_t a13 = gASP->safeGroundPassPercent, a14 = gASP->forwardGroundPassPercent;
    int32_t v;
    // Passes out of defence double both the forward and receiver-safety terms. Midfield uses 4/3
    // of the ground gained, and the last case is the one that counts the sideways gain b.
    if (OPTION_inDefensiveThird(receiver, rp[2]) || OPTION_line(passer) == 1)
        v = 2 * S * gap + (2 * F * fg * a14) / 50 + (o * 2 * Rv * a13) / 50;
    else if (!OPTION_inAttackingThird(passer, pz) && OPTION_line(passer) != 3)
        v = 2 * S * gap + ((4 * fg / 3) * F * a14) / 50 + (o * 2 * Rv * a13) / 50;
    else
        v = 2 * S * gap + ((fg + b) * F * a14) / 50 + (Rv * o * a13) / 50;
    if (fg >= -399 && gap >= 58 && TACTIC_shouldPlayOnThisWing(receiver, gCurrAttackDirection[passer->team & 1]))
        v += 3000 * gap;
    if (receiver->role == 0) v /= 4;
    if (passer->role == 0) v = gap >= 128 ? v / 4 : 0;
    // Outside the attacking third this heavy penalty discourages returning the ball to the player
    // who last had it.
    if (!OPTION_inAttackingThird(receiver, rp[2]) && receiver == Ball.lastPossessor) v -= 100000;
    v = static_cast<int32_t>(static_cast<float>(v) *
                             TACTIC_weightPassBasedOnAngle(mateDist[receiver->slot].angle - passer->actor->facing));
    // The danger weight applies to positive scores, so it cannot shrink a negative one toward
    // zero.
    if (v >= 1)
        v = static_cast<int32_t>(static_cast<float>(v) *
                                 TACTIC_weightPassBasedOnDanger(record->targetX, record->targetZ, receiver));
    return v;
}

// Filters team-mates into records, has them measured together, then turns the best-scoring one
// into a single option. It returns 0 and leaves list alone if none scores above -max.
int32_t TACTIC_doGroundPassNewDribble(PLAYER *player, TACTICOPTION *list, int32_t minDist, int32_t maxDist,
                                      int32_t useMin) {
    PASSOPTION records[TEAM_PLAYERS]{};
    int32_t n = 0;
    const int32_t *T = OPTION_refPoint(player);
    const TEAM *team = player->side;
    for (uint32_t i = 0; i < OPTION_count(team); ++i) {
        PLAYER *m = team->roster[i];
        if (m == player || PLAYER_getDistOffside(m) > 0) continue;
        if (std::abs(T[0] - PLAYER_position(m)[0]) >= 1201) continue;
        const int32_t d = mateDist[m->slot].dist;
        // The upper distance limit always applies, the lower one when useMin is set; a mate
        // exactly at a limit is excluded.
        if (d >= maxDist || (useMin && d <= minDist)) continue;
        records[n++].receiver = m;
    }
    // Up to here a record holds just its receiver. This must run before the scoring loop, which
    // reads the gap, distances and target.
    PASSEVAL_considerOptionsAngle(player, records, n, mateDist, rivalDist);
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    int32_t best = -max;
    const PASSOPTION *chosen = nullptr;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t s = TACTIC_scorePassNewDribble(&records[i], player);
        if (s > best) best = s, chosen = &records[i];
    }
    if (!chosen) return 0;
    TACTICOPTION &o = *list;
    o = TACTICOPTION{};
    o.type = OPTION_GROUNDPASS;
    o.target[0] = chosen->targetX;
    o.target[2] = chosen->targetZ;
    o.receiver = chosen->receiver;
    o.ticks = chosen->runTime;
    const int32_t depth = std::abs(TACTIC_attackedGoalZ(player) - PLAYER_position(player)[2]);
    // Flags a pass of 1501 or more whose gap, after any backward reduction, is under 28, or whose
    // passer is within the box depth plus 192 of the goal line.
    o.extra[2] = chosen->passDist >= 1501 && (chosen->gap < 28 || depth < Field.boxDepth + 192);
    o.value = TACTIC_weightASP(3 * best, gASP->passPercent * gASP->groundPassPercent / 100);
    return 1;
}

// Offers a cross to each suitable mate in the box, or a wing dribble when there is none. It can
// append several records, so list needs room for one per eligible mate.
int32_t TACTIC_checkWingPlay(PLAYER *player, TACTICOPTION *list) {
    const int32_t *at = PLAYER_position(player);
    const int32_t g = TACTIC_attackedGoalZ(player);
    const float depth = static_cast<float>(OPTION_attackSign(player) * at[2]);
    // With the goal line at 3000 the carrier must be past 1800, wider than the penalty box and not
    // on a breakaway.
    if (!(depth > 0.6f * static_cast<float>(std::abs(g))) || std::abs(at[0]) <= Field.boxHalfWidth || gIsBreakAway)
        return 0;
    const PLAYER *keeper = player->side->opponent->goalie;
    const int32_t keeperDist = keeper ? PASSEVAL_playerDist(player, keeper) : 0;
    const int32_t max = gTOV->v[TOV_MAX_OPTION_VALUE];
    int32_t n = 0;
    const TEAM *team = player->side;
    for (uint32_t i = 0; keeper && i < OPTION_count(team); ++i) {
        PLAYER *m = team->roster[i];
        const int32_t *mp = PLAYER_position(m);
        // Just the mates closer to the keeper than the carrier is are considered. Without a keeper
        // the loop does not run and the wing dribble below can still be added.
        if (m == player || PASSEVAL_playerDist(m, keeper) >= keeperDist) continue;
        if (!FIELD_inSpecifiedPenaltyBox(team->opponent->end, mp)) continue;
        const int32_t d = inthypot(mp[0] - at[0], mp[2] - at[2]);
        TACTICOPTION &o = list[n++];
        o = TACTICOPTION{};
        o.type = OPTION_CROSS;
        o.receiver = m;
        o.target[0] = std::clamp(mp[0], -480, 480);
        o.target[1] = 96;
        o.target[2] = mp[2];
        o.ticks = d / 20;
        // Nearer mates are worth more, as each unit of distance costs the cross weight.
        o.value = max / 2 - d * gTOV->v[TOV_CROSS];
    }
    if (n == 0 && PASSEVAL_isAwayEnoughFromSideline(OPTION_refPoint(player), 200)) {
        TACTICOPTION &o = list[n++];
        o = TACTICOPTION{};
        o.type = OPTION_DRIBBLE;
        o.target[1] = DRIBBLEKIND_WING;
        o.value = max / 4;
    }
    // With fewer than three options a team-mate is sent running to the goal line at once, whether
    // or not one of these options is later chosen.
    if (n < 3) {
        PLAYER *runner = AICNTRL_findRunPlayer(player);
        if (runner) {
            int32_t v[3] = {0, 0, 0};
            SPATIAL_getClosestToNetVertexCoord(v, runner);
            const int32_t target[3] = {v[0], 0, g < 0 ? -Field.halfLength : Field.halfLength};
            runner->runRequest[RUNREQ_SPRINT] = 1;
            _ACTOR_setPrimaryDest__X(runner->actor, target);
            PLAYERTASK_setTask(runner, TASK_ATTACKRUN, 0, 0, 0, 0);
            for (int32_t k = 0; k < 3; ++k) runner->runRequest[RUNREQ_DEST + k] = target[k];
            runner->runRequest[RUNREQ_PHASE] = 2;
            runner->runRequest[RUNREQ_CALLED] = 1;
        }
    }
    return n;
}
