// The computer manager's bias, chances and formation (see manager.h).
#include "cmn/src/ai/tact/manager.h"

#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/attrib/attrib.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/mathematics/aimath.h"
#include "cmn/src/options/options.h"
#include "cmn/src/util/var.h"
#include "core/print.h"

// Moves a side's attack bias with the goal difference and the share of the match played, and fits
// its formation to that bias. MANAGER_init has to run for both sides first, because the chance
// rolls compare the two stored strengths. After that MANAGER_determineTeamAttackBias drives the
// rest: it may ask for a timed substitution, then takes a bias from newBias, and on a change
// switches formation, sends audio and may ask for a matching substitution. Bias, strength and
// default formation name are kept per side, while gCpuSubStatus is one set of words for both.
int32_t gCurrAttackBias[2];
int32_t gTeamAttribute[2];
// Filled by MANAGER_init and the base of the D, N and A variants, so a side can return to its own
// shape after 2-3-5N or 5-4-1N. The extra byte keeps a full-length name terminated.
char gDefaultFormationName[2][FORMATION_NAMEBYTES + 1];
int32_t gCpuSubStatus[CPUSUB_WORDS];

namespace {

enum { AUDIO_GOING_FORWARD = 17, AUDIO_HOLDING = 18, AUDIO_SHUTTING_UP_SHOP = 22 };

// Slot 0 is left out of the sum, and an empty slot or a player without ratings adds nothing.
int32_t strength(const TEAM &t) {
    int32_t sum = 0;
    for (uint32_t i = 1; i < t.playerCount && i < TEAM_PLAYERS; ++i) {
        const PLAYER *p = t.roster[i];
        if (!p || !p->ratings) continue;
        sum += p->ratings[AIATTR_PASSING] + p->ratings[AIATTR_BALL_CONTROL] + p->ratings[AIATTR_SPEED];
    }
    return sum;
}

// One chance step by the strength ratio: above 1.5, 1.2, 0.8, else.
int32_t byRatio(float ratio, int32_t a, int32_t b, int32_t c, int32_t d) {
    // The comparisons are strict: a ratio of exactly 1.5 gives b, not a.
    return ratio > 1.5f ? a : ratio > 1.2f ? b : ratio > 0.8f ? c : d;
}

bool humanControlled(int32_t side) { return Team[side].humanCount > 0; }

// The ball is forecast to leave the pitch at a point still ahead of it.
bool outAhead() {
    // An offset of -1 means no exit is forecast. Otherwise it is on the same scale as the clock:
    // offset 40 is still ahead at clock 30 and past at clock 41.
    const int32_t out = Ball.forecast.firstOutOffset;
    return out != -1 && out >= Ball.forecastClock;
}

// d is the side's goals minus the opponent's, p the fraction of the match played. One goal down at
// 0.7 gives BIAS_ATTACK; at 0.9 a lead of one gives BIAS_CONTAIN and a lead of three BIAS_NORMAL.
int32_t newBias(int32_t side, int32_t bias, int32_t d, float p) {
    // A desperate side that draws level steps down to attack first; the next evaluation at the
    // same score takes it to normal.
    if (d == 0) return bias == BIAS_DESPERATE ? BIAS_ATTACK : BIAS_NORMAL;
    if (d < 0) {
        if (p < 0.6f) return BIAS_NORMAL;
        if (p < 0.88f) return BIAS_ATTACK;
        return MANAGER_shouldDoDesperate(side, d) ? BIAS_DESPERATE : BIAS_ATTACK;
    }
    if (p < 0.85f) return BIAS_NORMAL;
    if (p < 0.95f) return d < 3 ? BIAS_CONTAIN : BIAS_NORMAL;
    return MANAGER_shouldDoSafe(side, d) ? BIAS_SAFE : BIAS_CONTAIN;
}

}  // namespace

void MANAGER_init(int32_t side) {
    TEAM &t = Team[side];
    gTeamAttribute[side] = strength(t);
    gCurrAttackBias[side] = BIAS_NORMAL;
    char *name = gDefaultFormationName[side];
    std::memset(name, 0, FORMATION_NAMEBYTES + 1);
    if (const uint8_t *record = FORMATION_getFormationIndexed(t.sheet.formation))
        std::memcpy(name, record + FORMATION_NAMEAT, FORMATION_NAMEBYTES);
    // The answer is dropped; what remains of the call is the random draw it takes first.
    MANAGER_shouldDoDesperate(side, 1);
    std::memset(gCpuSubStatus, 0, sizeof gCpuSubStatus);
}

int32_t MANAGER_getCurrAttackBias(int32_t side) { return gCurrAttackBias[side]; }
void MANAGER_setCurrAttackBias(int32_t side, int32_t bias) { gCurrAttackBias[side] = bias; }
void MANAGER_setReasonForSub(int32_t reason) { gCpuSubStatus[CPUSUB_REASON] = reason; }
int32_t MANAGER_getReasonForSub() { return gCpuSubStatus[CPUSUB_REASON]; }

float MANAGER_getAttributeRatio(int32_t side, int32_t other) {
    const int32_t theirs = gTeamAttribute[other];
    // The strengths are those measured in MANAGER_init, so 900 against 600 gives 1.5 until it runs
    // again.
    return static_cast<float>(gTeamAttribute[side]) / static_cast<float>(theirs == 0 ? 1 : theirs);
}

// The draw comes first, whatever the answer, so the number of draws a tick
// spends does not depend on the side or the score.
int32_t MANAGER_shouldDoDesperate(int32_t side, int32_t d) {
    const int32_t roll = AIMATH_randNumInRange(0, 100);
    if (humanControlled(side) || d < -2) return 0;
    const GAMEOPTIONS *options = OPTIONS_getCurrActiveOptions();
    const int32_t mode = OPTIONS_getDerivedPlayMode(options);
    const int32_t round = OPTIONS_getInternalRoundType(options);
    const float ratio = MANAGER_getAttributeRatio(side, 1 - side);
    int32_t chance = 0;
    // The chance falls with a larger deficit and rises with relative strength: at ratio 1.3 it is
    // 60 when one down and 30 when two down. In rounds 6 to 8 strength does not count.
    if (mode == 0 || mode == 2 || round == 1) {
        if (d == -1) chance = byRatio(ratio, 80, 60, 30, 10);
        else if (d == -2) chance = byRatio(ratio, 60, 30, 10, 0);
    } else if (round >= 6 && round <= 8) {
        chance = d == -1 ? 80 : 60;
    }
    return roll < chance ? 1 : 0;
}

int32_t MANAGER_shouldDoSafe(int32_t side, int32_t d) {
    const int32_t roll = AIMATH_randNumInRange(0, 100);
    if (humanControlled(side)) return 0;
    const float ratio = MANAGER_getAttributeRatio(side, 1 - side);
    // The weaker side is the likelier one to play safe: at ratio 1.0 a one-goal lead gives 40, a
    // larger one 60.
    const int32_t chance = d == 1 ? byRatio(ratio, 5, 20, 40, 60) : byRatio(ratio, 20, 40, 60, 80);
    return roll < chance ? 1 : 0;
}

void MANAGER_changeFormation(int32_t side, int32_t bias) {
    char name[FORMATION_NAMEBYTES + 1] = {};
    if (bias == BIAS_DESPERATE) {
        std::strcpy(name, "2-3-5N");
    } else if (bias == BIAS_SAFE) {
        std::strcpy(name, "5-4-1N");
    } else {
        static const char letters[] = {'D', 'N', 'A'};
        // The letter table is indexed from BIAS_CONTAIN, so contain, normal and attack must stay
        // consecutive and in this order.
        if (bias < BIAS_CONTAIN || bias > BIAS_ATTACK) return;
        std::memcpy(name, gDefaultFormationName[side], FORMATION_NAMEBYTES);
        if (std::strlen(name) < 6) return;  // no variant letter to change
        // The variant letter is the sixth character: "4-4-2N" becomes "4-4-2D" for BIAS_CONTAIN.
        name[5] = letters[bias - BIAS_CONTAIN];
        name[6] = 0;
    }
    const uint8_t *record = FORMATION_getFormationNamed(name);
    if (!record) return;
    TEAM &t = Team[side];
    // The sheet takes the new index before the write, because the write is handed that sheet; the
    // line-up is refreshed from the database only after the write succeeds.
    t.sheet.formation = static_cast<uint8_t>(FORMATION_getFormationIndex(record));
    if (!VZDB_writeManage(&t.sheet, static_cast<uint32_t>(t.dbTeamId), 0)) {
        PRINT_alert("MANAGER: team %d is not in the database; formation %s is not stored\n",
                    static_cast<int>(t.dbTeamId), name);
        return;
    }
    LINEUP_updateAIwithDBdata();
}

void MANAGER_determineTeamAttackBias(int32_t side) {
    // Without a period length there is no clock to read the match from.
    if (GameTime.periodSecs == 0) return;
    const int32_t d = AIstats.goals[side] - AIstats.goals[1 - side];
    const float p = GAME_matchFraction();
    if (p < 0.5f) return;
    const bool subs = VAR_getIntFixed("DO_CPU_SUB") != 0;
    if (subs && GameTime.ticks % 1200 == 0) {
        if (gCurrAttackBias[side] == BIAS_ATTACK && p > 0.6f) MANAGER_doAttackSub(side, d);
        // The 2 asks for a midfielder to come off.
        if (gCurrAttackBias[side] == BIAS_NORMAL && p > 0.7f && p < 0.8f) MANAGER_doNormalSub(side, d, 2);
    }
    const TEAM &t = Team[side];
    if (t.playerCount != TEAM_PLAYERS || !outAhead() || humanControlled(side)) return;
    const int32_t before = gCurrAttackBias[side];
    const int32_t bias = newBias(side, before, d, p);
    // Formation, audio and the substitutions below belong to a change of bias, so an unchanged one
    // stops here.
    if (bias == before) return;
    gCurrAttackBias[side] = bias;
    MANAGER_changeFormation(side, bias);
    const int32_t first = static_cast<int32_t>(reinterpret_cast<uintptr_t>(t.roster[0]));
    if (before == BIAS_NORMAL && bias == BIAS_ATTACK) EVENTMGR_sendAudio(AUDIO_GOING_FORWARD, first, 0);
    if (before == BIAS_NORMAL && bias == BIAS_CONTAIN) EVENTMGR_sendAudio(AUDIO_HOLDING, first, 0);
    if (bias == BIAS_SAFE) EVENTMGR_sendAudio(AUDIO_SHUTTING_UP_SHOP, first, 0);
    if (!subs) return;
    if (bias == BIAS_DESPERATE) MANAGER_doDesperateSub(side, d);
    if (bias == BIAS_SAFE) MANAGER_doSafeSub(side, d);
}
