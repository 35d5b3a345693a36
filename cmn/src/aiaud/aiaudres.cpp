// Result and standings queries (see the header).  Every answer comes from
// the match statistics, the match clock, the director's side counters, the
// competition's team information and the options; none writes them.
#include "cmn/src/aiaud/aiaudres.h"

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rep/replay.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztmai.h"

namespace {

enum { NOSIDE = AIAUDIO_NOSIDE, CHAMP_IFLOSE = 0, CHAMP_IFDRAW = 1, CHAMP_IFWIN = 2 };

// Takes a pointer to member so that one helper reads any of the int8_t options; with no active
// options each reads as 0.
int32_t opt(int8_t GAMEOPTIONS::*field) {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o ? o->*field : 0;
}

int32_t compare(int64_t a, int64_t b) { return a > b ? 0 : a < b ? 1 : NOSIDE; }

// The side is down to six players: it loses whatever the score.
bool downToSix(int32_t side) {
    const AIAUDIOSIDE &s = AiAudio.team[side];
    // Eleven starters with five sent off give 6.
    return static_cast<int32_t>(s.startPlayers) - static_cast<int32_t>(s.sentOff) == 6;
}
bool beaten(int32_t side) { return STATS_forfeit(side) || downToSix(side); }

const int32_t *positions(int32_t side) { return FEteaminfo[side & 1].possiblePosition; }
bool validSide(int32_t side) { return side == 0 || side == 1; }

}  // namespace

// Side 0 is tested first, so if both sides forfeit, side 1 wins. After that the period decides: a
// shoot-out compares its own goals only, extra time answers with the recorded scoring side, and
// otherwise the match goals count, with NOSIDE when level.
int32_t AiAUDIO_getWinningTeam() {
    if (STATS_forfeit(0)) return 1;
    if (downToSix(0)) return 1;
    if (STATS_forfeit(1)) return 0;
    if (downToSix(1)) return 0;
    if (GameTime.periodType == PERIOD_SHOOTOUT) return compare(AIstats.shootOut.goals[0], AIstats.shootOut.goals[1]);
    if (GameTime.periodType == PERIOD_EXTRA) return AiAudio.scoringSide;
    return compare(AIstats.goals[0], AIstats.goals[1]);
}

// The first rule that tells the sides apart decides: human players, then user teams, then the
// round winner in a cup, then the match winner. With nothing to choose between them it is side 0.
int32_t AiAUDIO_getSpeechTeam() {
    const bool human0 = Team[0].humanCount > 0, human1 = Team[1].humanCount > 0;
    if (human0 != human1) return human0 ? 0 : 1;
    const bool user0 = TOURN_isUserTeam(VZTMAI_getHomeTeamID()) != 0;
    const bool user1 = TOURN_isUserTeam(VZTMAI_getAwayTeamID()) != 0;
    if (user0 && !user1) return 0;
    if (user1 && !user0) return 1;
    if (AiAUDIO_isCupMatch()) {
        const int32_t winner = AiAUDIO_getRoundWinner();
        if (winner != NOSIDE) return winner;
    }
    const int32_t winning = AiAUDIO_getWinningTeam();
    return winning == NOSIDE ? 0 : winning;
}

void AiAUDIO_evaluateGoals(int32_t *a, int32_t *b) {
    int32_t ga = AIstats.goals[0], gb = AIstats.goals[1];
    // The forfeit score of 0-2 is put in before the aggregate, so it counts there too.
    if (beaten(0)) {
        ga = 0;
        gb = 2;
    } else if (beaten(1)) {
        ga = 2;
        gb = 0;
    }
    if (opt(&GAMEOPTIONS::InternalTieMode) == 4) {
        const int32_t carried0 = FEteaminfo[0].aggregateGoals, carried1 = FEteaminfo[1].aggregateGoals;
        const int32_t sum0 = ga + carried0, sum1 = gb + carried1;
        // Side 1 is the away side today, so gb already holds its away goals, while side 0's are
        // the ones it brought from the earlier leg. Today 1-0 with 1 and 2 carried makes 2-2, and
        // the pair becomes 1-0 for side 0.
        if (sum0 == sum1) {
            // Level on aggregate: the goals each side scored away from home.
            ga = carried0;
        } else {
            ga = sum0;
            gb = sum1;
        }
    }
    if (a) *a = ga;
    if (b) *b = gb;
}

// championStatus holds the goals a side needs under each outcome, and a negative entry rules that
// outcome out. The loser can come out on top: if the winner needs 3 and the loser 1, a 2-1 result
// returns the loser.
int32_t AiAUDIO_evaluateChampion(int32_t a, int32_t b) {
    const int32_t *c0 = FEteaminfo[0].championStatus, *c1 = FEteaminfo[1].championStatus;
    if (a == b) {
        if (c0[CHAMP_IFDRAW] >= 0 && a >= c0[CHAMP_IFDRAW]) return 0;
        if (c1[CHAMP_IFDRAW] >= 0 && b >= c1[CHAMP_IFDRAW]) return 1;
        return NOSIDE;
    }
    const int32_t w = a > b ? 0 : 1, l = 1 - w;
    const int32_t gw = w == 0 ? a : b, gl = w == 0 ? b : a;
    const int32_t *cw = FEteaminfo[w].championStatus, *cl = FEteaminfo[l].championStatus;
    if (cw[CHAMP_IFWIN] >= 0 && gw >= cw[CHAMP_IFWIN]) return w;
    if (cl[CHAMP_IFLOSE] >= 0 && gl >= cl[CHAMP_IFLOSE]) return l;
    return NOSIDE;
}

int32_t AiAUDIO_getRoundWinner() {
    const int32_t leg = opt(&GAMEOPTIONS::InternalLeg);
    if (leg == 0) return NOSIDE;
    int32_t a = 0, b = 0;
    AiAUDIO_evaluateGoals(&a, &b);
    const int32_t c = AiAUDIO_evaluateChampion(a, b);
    const int32_t league = opt(&GAMEOPTIONS::InternalPreFabLeague);
    // The fallback to the match winner is for leg 1 outside leagues 10 and 19; elsewhere an
    // undecided round stays NOSIDE.
    if (league == 10 || league == 19 || leg != 1) return c;
    return c != NOSIDE ? c : AiAUDIO_getWinningTeam();
}

int32_t AiAUDIO_getTeamsToGoThrough() {
    if (TOURN_getGameMode() == 22 && VZTMAI_getWorldTourStage() == 14) return 99;
    if (opt(&GAMEOPTIONS::DerivedSeasonMode) != 1 && opt(&GAMEOPTIONS::InternalPreFabCup) == 2) return 2;
    // Read as unsigned, so a stored -1 counts as 255.
    return static_cast<uint8_t>(opt(&GAMEOPTIONS::InternalTeamsToGoThrough));
}

int32_t AiAUDIO_didJustWinLeague(int32_t side) {
    if (!validSide(side)) return 0;
    const int32_t *pos = positions(side);
    // Positions count from 0, the top. The title is won just now only if a defeat would have left
    // it open: worst-if-lose is not 0 but worst-if-win is.
    if (pos[FETI_WORSTIFLOSE] != 0 && AiAUDIO_getWinningTeam() == side && pos[FETI_WORSTIFWIN] == 0) return 1;
    if (pos[FETI_WORSTIFLOSE] == 0 || GameTime.periodType == PERIOD_SHOOTOUT) return 0;
    // With the goals level, a draw is enough when its worst place is 0.
    if (AIstats.goals[0] == AIstats.goals[1]) return pos[FETI_WORSTIFDRAW] == 0 ? 1 : 0;
    return 0;
}

int32_t AiAUDIO_teamBestPossPosAtStart(int32_t side) {
    return validSide(side) ? positions(side)[FETI_BESTIFALLWON] + 1 : 0;
}

int32_t AiAUDIO_teamWorstPossPosAtStart(int32_t side) {
    return validSide(side) ? positions(side)[FETI_WORSTIFLOSE] + 1 : 0;
}

namespace {

// The side's final position by the current result: its best or worst.
int32_t positionAtEnd(int32_t side, bool best) {
    if (!validSide(side)) return 0;
    const int32_t *pos = positions(side);
    const int32_t winner = AiAUDIO_getWinningTeam();
    if (winner == side) return pos[best ? FETI_BESTIFALLWON : FETI_WORSTIFWIN] + 1;
    if (winner == 1 - side) return pos[best ? FETI_BESTIFONELOST : FETI_WORSTIFLOSE] + 1;
    return pos[best ? FETI_BESTIFONEDRAWN : FETI_WORSTIFDRAW] + 1;
}

}  // namespace

int32_t AiAUDIO_teamBestPossPosAtEnd(int32_t side) { return positionAtEnd(side, true); }
int32_t AiAUDIO_teamWorstPossPosAtEnd(int32_t side) { return positionAtEnd(side, false); }

// endSpeechDone goes first and hides the result; without it a draw gives 4 and a win by either
// side 3.
void AiAUDIO_endgameCrowd() {
    if (AiAudio.endSpeechDone)
        AiAUDIOSFX_crowdEvent(5);
    else if (AiAUDIO_getWinningTeam() == NOSIDE)
        AiAUDIOSFX_crowdEvent(4);
    else
        AiAUDIOSFX_crowdEvent(3);
}

void AiAUDIO_endgameGoodbye() {
    // The highlights call stands first, so it is made every time, also in overtime.
    if (REPLAY_resetHighlightsIndex() || CONMAN_isGameInOT()) return;
    AiAUDIOEVT_spcEvent(AIAUDEVT_LEADIN, 0);
    const int32_t mode = opt(&GAMEOPTIONS::InternalGameMode);
    AiAUDIOEVT_spcEvent(mode == 37 || mode == 38 ? 1778 : 1898, 0);
}
