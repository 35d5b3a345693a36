// The end of a period: what follows it (another period, extra time, the
// shoot-out, a drawn, won or forfeited match), the result and the ending
// applied after the whistle.
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/referee.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/rules/rulessend.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/util/var.h"

namespace {

// The outcome of a period is worked out first and applied later. RULES_setEndSituation weighs
// forfeits, the period just played, the goals and the tie rules, and RULES_setEnding stores the
// choice in Game. RULES_processEndHalf then stops play and starts the end task. RULES_endHalf
// enters the stored state, so an ending must be stored before it runs. RULES_endGameWinner stores
// its ending after a deciding game and starts the same task, while RULES_cancelMatch calls
// RULES_endHalf directly.
enum { EV_MATCHENDS = 123, EV_PERIODENDS = 124 };
enum { ROW_SHOOTOUT = 4, ROW_LEAGUEDECIDER = 3, ROW_LEAGUESHOOTOUT = 6 };

const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
bool league() { return OPTIONS_getInternalZUZGame(options()) != 0; }
bool leagueFinal() { return league() && OPTIONS_getInternalBestOf3FinalGame(options()) != 0; }
int32_t tieMode() { return OPTIONS_getInternalTieMode(options()); }
void endedInPK() { OPTIONS_setInternalGameEndedInPK(OPTIONS_getCurrActiveOptions(), 1); }
void endedInOT() { OPTIONS_setInternalGameEndedInOT(OPTIONS_getCurrActiveOptions(), 1); }

void nextPeriod() { RULES_setEnding(RULESENDING_NEXT, GAMESTATE_PERIODOVER, 2); }
void won(int32_t winner) { RULES_setEnding(RULESENDING_OVER, GAMESTATE_WON, winner); }
void clearMatchGoals() { AIstats.goals[0] = AIstats.goals[1] = 0; }

// A win normally ends the match. In a league final a winner marked seriesBehind gets another
// period instead, and the goals are cleared only here, after the winner has been worked out from
// them.
void winnerEnding(int32_t idx, int32_t w) {
    switch (idx) {
    case 1:
    case 2:
    case 3:
        if (leagueFinal() && FEteaminfo[w].seriesBehind) {
            m_currHalf = ROW_SHOOTOUT;
            clearMatchGoals();
            nextPeriod();
            return;
        }
        break;
    case 4:
        if (!league()) endedInPK();
        break;
    case 6: endedInPK(); break;
    default: break;
    }
    won(w);
}

// Index 3 is settled wholly in its own block. At index 1, tie mode 1 is tested ahead of the league
// and mode 2 after it, so mode 2 picks the shoot-out row only outside the league. What is left
// ends drawn in mode 0 or with a single period, and otherwise goes on.
void tieEnding(int32_t idx) {
    const int32_t mode = tieMode();
    const bool flagged = FEteaminfo[0].seriesLevel || FEteaminfo[1].seriesLevel;
    if (idx == 3) {
        if (mode == 1) {
            endedInPK();
        } else if (flagged && leagueFinal()) {
        } else if (!flagged) {
            RULES_setEnding(RULESENDING_NEXT, league() ? GAMESTATE_DRAWN : GAMESTATE_PERIODOVER, 2);
            return;
        } else if (league()) {
            m_currHalf = ROW_LEAGUESHOOTOUT;
            endedInPK();
        }
        nextPeriod();
        return;
    }
    if (idx == 1) {
        if (mode == 1) {
            endedInOT();
            nextPeriod();
            return;
        }
        if (league()) {
            nextPeriod();
            return;
        }
        if (mode == 2) {
            m_currHalf = ROW_SHOOTOUT;
            endedInPK();
            nextPeriod();
            return;
        }
    }
    if (idx == 5 && leagueFinal()) {
        endedInPK();
        nextPeriod();
        return;
    }
    if (mode == 0 || RULES_playMode() == PLAYMODE_ONEPERIOD) RULES_setEnding(RULESENDING_OVER, GAMESTATE_DRAWN, 2);
    else nextPeriod();
}

// The league's ending after its deciding game.
void _RULES_endHalfLogicZUZ() {
    int32_t g0 = 0, g1 = 0;
    RULES_evaluateGoals(&g0, &g1);
    const int32_t w = tieMode() == 4 ? RULES_evaluateChampion(g0, g1) : RULES_evaluateGameWinner(g0, g1);
    // When neither side has won, no ending is stored here and Game keeps the one it had.
    if (w != 0 && w != 1) return;
    const int32_t idx = GameTime.periodIndex;
    if ((idx == 2 || idx == 3) && leagueFinal() && FEteaminfo[w].seriesBehind) {
        m_currHalf = ROW_LEAGUEDECIDER;
        clearMatchGoals();
        nextPeriod();
    } else {
        if (idx >= 4 && idx <= 6) endedInPK();
        won(w);
    }
}

}  // namespace

void RULES_setEnding(int32_t kind, int32_t state, int32_t winner) {
    Game.endingWinner = winner;
    Game.endingKind = kind;
    Game.endingState = state;
    Game.stateTeam = winner;
    if (state != GAMESTATE_PERIODOVER) GameTime.flags |= GAMETIME_MATCHOVER;
}

void RULES_evaluateGoals(int32_t *goals0, int32_t *goals1) {
    int32_t g0 = AIstats.goals[0], g1 = AIstats.goals[1];
    if (tieMode() == 4) {
        g0 += FEteaminfo[0].firstLegGoals;
        g1 += FEteaminfo[1].firstLegGoals;
        // Level totals are replaced by side 0's earlier goals against side 1's goals of today.
        // After an earlier 1-2 and a 1-0 today the totals are 2-2, so the result becomes 1 against
        // 0 and side 0 is ahead.
        if (g0 == g1) {
            g0 = FEteaminfo[0].firstLegGoals;
            g1 = AIstats.goals[1];
        }
    }
    *goals0 = g0;
    *goals1 = g1;
}

int32_t RULES_evaluateGameWinner(int32_t g0, int32_t g1) { return g0 == g1 ? 2 : g1 > g0 ? 1 : 0; }

// A negative target means none. The leader's winTarget is tested first; failing that, the side
// behind can still be champion by reaching its holdTarget. At 3-1, with a winTarget of 4 for side
// 0 and a holdTarget of 1 for side 1, the answer is side 1.
int32_t RULES_evaluateChampion(int32_t g0, int32_t g1) {
    if (g0 == g1) return 2;
    const int32_t leader = g1 > g0 ? 1 : 0, trailer = 1 - leader;
    const int32_t goals[2] = {g0, g1};
    const FETEAMINFO &l = FEteaminfo[leader], &t = FEteaminfo[trailer];
    if (l.winTarget >= 0 && goals[leader] >= l.winTarget) return leader;
    if (t.holdTarget >= 0 && goals[trailer] >= t.holdTarget) return trailer;
    return 2;
}

int32_t RULES_getChampWinner() {
    int32_t g0 = 0, g1 = 0;
    RULES_evaluateGoals(&g0, &g1);
    return RULES_evaluateChampion(g0, g1);
}

void RULES_setEndSituation() {
    if (STATS_forfeit(0) || STATS_forfeit(1)) {
        // If both sides forfeit, side 1 is named winner, since side 0's forfeit is the one tested.
        RULES_setEnding(RULESENDING_OVER, GAMESTATE_FORFEIT, STATS_forfeit(0) ? 1 : 0);
        return;
    }
    const int32_t idx = GameTime.periodIndex;
    // The score is not looked at after a first period, or after an extra one whose index is
    // neither 3 nor 5. A single-period match skips this and goes straight to the result.
    if (RULES_playMode() != PLAYMODE_ONEPERIOD &&
        (GameTime.periodType == PERIOD_FIRST || (GameTime.periodType == PERIOD_EXTRA && idx != 3 && idx != 5))) {
        nextPeriod();
        return;
    }
    int32_t g0 = 0, g1 = 0;
    RULES_evaluateGoals(&g0, &g1);
    const int32_t w = RULES_evaluateGameWinner(g0, g1);
    if (w == 0 || w == 1) winnerEnding(idx, w);
    else tieEnding(idx);
}

void RULES_processEndHalf() {
    // The ending comes first because its kind selects the event below. GAMETIME_PERIODOVER then
    // makes RULES_updateclock return early, so no further time-up events follow.
    RULES_setEndSituation();
    Game.restartState = GAMESTATE_STOPPED;
    GameTime.flags |= GAMETIME_BALLOUT | GAMETIME_PERIODOVER;
    Game.flags |= GAMEFLAG_HOLDPOSITIONS;
    if (Game.endingKind == RULESENDING_NEXT) RULES_send(EV_PERIODENDS);
    else if (Game.endingKind == RULESENDING_OVER) RULES_send(EV_MATCHENDS);
    GAME_set_state(GAMESTATE_STOPPED, Referee.nextKickOffTeam);
    RULES_doTask(RULESTASK_ENDHALF);
}

void RULES_endGameWinner(int32_t winner) {
    Game.restartState = GAMESTATE_STOPPED;
    const int32_t c = RULES_getChampWinner();
    if (league()) _RULES_endHalfLogicZUZ();
    else if (c == 0 || c == 1) won(c);
    else RULES_setEnding(RULESENDING_DECIDED, GAMESTATE_DECIDED, winner);
    RULES_doTask(RULESTASK_ENDHALF);
}

void RULES_endHalf() {
    RULES_clearHoldBall();
    REFEREE_setdestination(Game.endingState);
    if (VAR_getInt("PRACTICE_MODE") == 1) {
        if (Team[0].humanCount != 0) Referee.nextKickOffTeam = 0;
        else if (Team[1].humanCount != 0) Referee.nextKickOffTeam = 1;
    }
    GAME_set_state(Game.endingState, Referee.nextKickOffTeam);
}

void RULES_cancelMatch() {
    Game.restartState = GAMESTATE_STOPPED;
    GameTime.flags |= GAMETIME_BALLOUT | GAMETIME_PERIODOVER;
    Game.flags |= GAMEFLAG_HOLDPOSITIONS;
    Game.stateTeam = 0;
    Referee.nextKickOffTeam = 0;
    RULES_setEnding(RULESENDING_OVER, GAMESTATE_DRAWN, 2);
    RULES_endHalf();
    GameTime.flags |= GAMETIME_FROZEN;
}
