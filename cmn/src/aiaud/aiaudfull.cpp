// Full-time commentary (see the header).
#include "cmn/src/aiaud/aiaudfull.h"

#include <cassert>
#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudevt.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudhalf.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/tm/vztmai.h"

namespace {

enum : int32_t {
    MODE_WORLDTOUR = 22,
    MODE_LADDER = 24,
    // Sides are 0 and 1, so a tie winner of 2 equals neither side of a VIEW and byTie returns its
    // undecided value.
    NOSIDE = 2,
    NOQUALIFICATION = 99,
    LIST = 1,
};

const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
// Without active options each field reads as 0, so callers see game mode 0 and round type 0, and
// round 0 has its own phrases in the cup code.
int32_t opt(int8_t GAMEOPTIONS::*field) {
    const GAMEOPTIONS *o = options();
    return o ? o->*field : 0;
}
// Speaks at once, outside the candidate list that add fills. True only if the event was accepted,
// which the callers use to decide whether the generic line is still needed.
bool say(int32_t phrase) { return AiAUDIOEVT_spcEvent(phrase, 0) == 1; }
void add(int32_t phrase) { AiAUDIOEVT_addEvent(phrase, LIST); }
// Marks that the closing words have been given, which makes AiAUDIOGEN_fullTimeOver leave out the
// goodbye. Callers set it even when say returned false.
void titleSpoken() { AiAudio.endSpeechDone = 1; }

// The match from the speech team's side.
struct VIEW {
    int32_t s, o;
    int32_t sg, og;
    // Used directly as the row of the phrase tables, so the order won, drawn, lost must match
    // them.
    int32_t result;  // 0 won, 1 drawn, 2 lost (s's)
};
// Built afresh in each function from the current goals, with any speech team other than 1 taken as
// side 0. Goals here are those of this match alone; first-leg goals are added only in the cup
// colour.
VIEW view() {
    VIEW v;
    v.s = AiAUDIO_getSpeechTeam() == 1 ? 1 : 0;
    v.o = 1 - v.s;
    v.sg = AIstats.goals[v.s];
    v.og = AIstats.goals[v.o];
    v.result = v.sg > v.og ? 0 : v.sg == v.og ? 1 : 2;
    return v;
}

const FETEAMINFO &info(int32_t side) { return FEteaminfo[side == 1 ? 1 : 0]; }

// Picks x / y / z by the tie winner: s, o, undecided.
int32_t byTie(int32_t tw, const VIEW &v, int32_t s, int32_t o, int32_t undecided) {
    return tw == v.s ? s : tw == v.o ? o : undecided;
}

// Compares the number of places that go through with the best and worst positions still possible,
// before and after the match. Returns -1 when there is nothing worth saying, so the cup code
// reports no outcome.
int32_t groupOutcome(const VIEW &v) {
    const int32_t ttgt = AiAUDIO_getTeamsToGoThrough();
    if (ttgt == NOQUALIFICATION) return -1;
    const int32_t worstEnd = AiAUDIO_teamWorstPossPosAtEnd(v.s), bestEnd = AiAUDIO_teamBestPossPosAtEnd(v.s);
    const bool notBelowWorstStart = ttgt >= AiAUDIO_teamWorstPossPosAtStart(v.s);
    const bool belowBestStart = ttgt < AiAUDIO_teamBestPossPosAtStart(v.s);
    // Even the worst possible finish goes through. The first column is for a side already sure
    // before the match. With two places, a win and a worst position moving from 3 to 2, the answer
    // is 1682, or 1780 in mode 38; if it was 2 before, 1674.
    if (ttgt >= worstEnd) {
        static const int32_t qualified[3][2] = {{1674, 1682}, {1669, 1673}, {1660, 1668}};
        if (!notBelowWorstStart && v.result == 0 && opt(&GAMEOPTIONS::InternalGameMode) == 38) return 1780;
        return qualified[v.result][notBelowWorstStart ? 0 : 1];
    }
    // Even the best possible finish misses out. The first column is for a side already out before
    // the match: with two places, a defeat that moves the best position from 2 to 3 gives 1661,
    // while 3 before and after gives 1667.
    if (ttgt < bestEnd) {
        static const int32_t eliminated[3][2] = {{1681, 1675}, {1672, 1670}, {1667, 1661}};
        return eliminated[v.result][belowBestStart ? 0 : 1];
    }
    const FETEAMINFO &si = info(v.s);
    // The question is still open. gamesPlayed does not count this match, so in a group of three
    // games the test holds from gamesPlayed 1, when at most one game remains after this one.
    if (si.gamesPlayed >= si.totalGames - 2) {
        static const int32_t open[3] = {1676, 1671, 1662};
        return open[v.result];
    }
    return -1;
}

// A last-game league line by the rows of the won, drawn and lost columns.
int32_t lastLeagueGame(const VIEW &v, int32_t w, int32_t b, int32_t t) {
    static const int32_t rows[3][5] = {
        {1884, 1885, 1881, 1882, 1883}, {1874, 1875, 1871, 1872, 1873}, {1869, 1870, 1866, 1867, 1868}};
    const int32_t third = t / 3;
    int32_t row = -1;
    // Second place for certain must be tested first, because with six or more teams it also lies
    // in the top third. Last place is likewise tested before the bottom third.
    if (w == 2 && b == 2) row = 0;
    else if (w <= third) row = 1;
    else if (b == t) row = 2;
    else if (b > 2 * third) row = 3;
    else if (b > third && w <= 2 * third) row = 4;
    return row < 0 ? -1 : rows[v.result][row];
}

// A side without a team record gets rank 0, so the rank rules still run on it.
int32_t rankOf(int32_t side) {
    const VZDBTEAM *t = info(side).team;
    return t ? t->rank : 0;
}
int32_t rating(int32_t side, int32_t which) {
    const VZDBTEAM *t = info(side).team;
    return t ? t->ratings[which] : 0;
}
// The cast on the first term makes the whole sum 64-bit, and the products by 3 and 4 in
// resultColour are then formed in 64 bits too.
uint64_t possession(int32_t side) {
    const STATSSIDE &s = AIstats.team[side];
    return static_cast<uint64_t>(s.possessionOwnThird) + s.possessionMiddleThird + s.possessionAttackingThird;
}

// The colour line of the result: the first row of s's column that holds.
int32_t resultColour(const VIEW &v) {
    const AIAUDIO &a = AiAudio;
    const int32_t s = v.s, o = v.o, sg = v.sg, og = v.og, m = sg - og;
    const uint64_t ps = possession(s), po = possession(o);
    const uint32_t ss = AIstats.team[s].shotsOnTarget, so = AIstats.team[o].shotsOnTarget;
    // Shot comparisons count only when at least one side has three on target. The ratio test used
    // below asks for less than three quarters of the other side's number: 2 against 3 passes, 8 <
    // 9, but 3 against 4 does not, 12 < 12.
    const bool shots = !(ss < 3 && so < 3);
    // Negative when the speech team ends with fewer players than the other side.
    const int32_t nd = Team[s].playerCount - Team[o].playerCount;
    const int32_t rs = rankOf(s), ro = rankOf(o);
    const int32_t sAtt = rating(s, DBR_ATTACK), sDef = rating(s, DBR_DEFENCE);
    const int32_t oAtt = rating(o, DBR_ATTACK), oDef = rating(o, DBR_DEFENCE);
    const bool closeRanks = std::abs(rs - ro) < 2;
    // The fields hold the index of a side; a value other than 0 or 1 matches neither.
    auto is = [](uint16_t field, int32_t side) { return field == side; };
    if (v.result == 0) {
        if (is(a.halfTimeThrashed, s)) return 119;
        if (is(a.ownGoalLeader, s)) return 132;
        if (is(a.penaltyLeader, s) && og == sg - 1) return 133;
        if (nd < 0 && is(a.shortHandedLeader, s)) return 125;
        if (is(a.earlyOpener, s) && m < 3) return 120;
        if (is(a.lateLeader, s)) return 124;
        if (shots && 4 * ss < 3 * so) return 127;
        if (ro - rs >= 5) return 137;
        if (nd > 0 && is(a.extraManLeader, s)) return 128;
        // The attack must beat the other defence by more than 3 and be no lower than the other
        // attack: 9 against a defence of 5 passes, 8 does not.
        if (sAtt > oDef + 3 && sAtt >= oAtt) return 136;
        if (sDef > oAtt + 3 && sDef >= oDef) return 135;
        if (rs - ro >= 5) return 118;
        if (og == 0) return 134;
        // The loser must have less than half the goals: 6-2 passes, 4 < 6, while 6-3 does not, 6 <
        // 6.
        if (sg >= 6 && 2 * og < sg) return 131;
        if (4 * po < 3 * ps) return 129;
        if (shots && 4 * so < 3 * ss) return 130;
        if (4 * ps < 3 * po) return 126;
        if (closeRanks) return 121;
        return -1;
    }
    if (v.result == 2) {
        if (is(a.halfTimeThrashed, o)) return 84;
        if (is(a.ownGoalLeader, o)) return 97;
        if (nd > 0 && is(a.shortHandedLeader, o)) return 93;
        if (is(a.penaltyLeader, o) && sg == og - 1) return 98;
        if (is(a.earlyOpener, o)) return 85;
        if (is(a.lateLeader, o)) return 89;
        if (shots && 4 * so < 3 * ss) return 95;
        if (4 * po < 3 * ps) return 94;
        if (rs - ro >= 5) return 83;
        if (nd < 0 && is(a.extraManLeader, o)) return 90;
        if (oAtt > sDef + 3 && oAtt >= sAtt) return 101;
        if (oDef > sAtt + 3 && oDef >= sDef) return 100;
        if (ro - rs >= 5) return 102;
        if (sg == 0) return 99;
        if (og >= 6 && 2 * sg < og) return 96;
        if (shots && 4 * ss < 3 * so) return 92;
        if (4 * ps < 3 * po) return 91;
        if (closeRanks) return 86;
        return -1;
    }
    if (is(a.halfTimeThrashed, o)) return 107;
    if (is(a.halfTimeThrashed, s)) return 106;
    if (ro - rs >= 5) return 117;
    if (rs - ro >= 5) return 105;
    if (sg == 0 && og == 0) return 116;
    if (nd > 0 && (is(a.shortHandedLeader, o) || is(a.extraManLeader, s))) return 113;
    if (nd < 0 && (is(a.extraManLeader, o) || is(a.shortHandedLeader, s))) return 109;
    if (shots && 4 * so < 3 * ss) return 115;
    if (shots && 4 * ss < 3 * so) return 111;
    if (4 * po < 3 * ps) return 114;
    if (4 * ps < 3 * po) return 110;
    if (a.largestMargin < 2) return 104;
    // The goals are equal here, so this means 7-7 or higher.
    if (sg >= 7) return 112;
    if (closeRanks) return 108;
    return -1;
}

}  // namespace

// Speaks the outcome for the competition, falls back on the generic result line, adds the colour
// line and ends with the goodbye and the crowd. The outcome functions return non-zero only when
// they spoke, and that decides the fallback.
void AiAUDIOGEN_fullTimeOver() {
    const VIEW v = view();
    bool outcome = false;
    if (TOURN_getGameMode() == MODE_LADDER) {
        // If the other side is the champion, outcome stays false and the generic line is used.
        if (RULES_getChampWinner() == v.s) {
            outcome = say(1731);
            titleSpoken();
        }
    } else if (AiAUDIO_isCupMatch()) {
        outcome = AiAUDIOGEN_fullTimeOverCup() != 0;
    } else if (AiAUDIO_isLeagueMatch()) {
        outcome = AiAUDIOGEN_fullTimeOverLeague() != 0;
    }
    // With play mode 0 the generic line is called even after an outcome line.
    if (!outcome || opt(&GAMEOPTIONS::DerivedPlayMode) == 0) AiAUDIOGEN_fullTimeOverGeneric();
    // The colour call must stay on the left of the test: it has to run even after a title line,
    // and it may itself set endSpeechDone, which is read only afterwards.
    if (AiAUDIOGEN_fullTimeOverColour() && !AiAudio.endSpeechDone) AiAUDIO_endgameGoodbye();
    AiAUDIO_endgameCrowd();
}

// The counterpart for a match or tie that goes on: one direct phrase, without colour or goodbye.
// Only the first branch, with no options or play mode 0, also calls the crowd.
void AiAUDIOGEN_fullTimeNotOver() {
    const GAMEOPTIONS *o = options();
    if (!o || o->DerivedPlayMode == 0) {
        say(1823);
        AiAUDIO_endgameCrowd();
        return;
    }
    const bool level = AIstats.goals[0] == AIstats.goals[1];
    int32_t phrase = 1946;
    if (OPTIONS_getInternalZUZGame(o) && OPTIONS_getInternalBestOf3FinalGame(o)) phrase = 1946;
    else if (level && o->InternalTieMode != 2) phrase = 1952;
    else if (level) phrase = 1949;
    say(phrase);
}

// Special competitions are tried first and the round type last. Returns 1 only if a phrase was
// spoken; 0 hands the result to the generic line.
int32_t AiAUDIOGEN_fullTimeOverCup() {
    const VIEW v = view();
    const int32_t round = opt(&GAMEOPTIONS::InternalRoundType);
    const int32_t tw = AiAUDIO_getRoundWinner();
    const FETEAMINFO &si = info(v.s);
    // gamesPlayed leaves out the match just finished, so a difference of 1 means it was the last.
    if (TOURN_getGameMode() == MODE_WORLDTOUR && VZTMAI_getWorldTourStage() == 14 &&
        si.totalGames - si.gamesPlayed == 1) {
        // A side that can finish no lower than first counts as the winner here even if the tie
        // winner does not name it.
        if (tw == v.s || AiAUDIO_teamWorstPossPosAtEnd(v.s) == 1) {
            const bool spoke = say(1731);
            titleSpoken();
            return spoke;
        }
        return 0;
    }
    // If no phrase fits or it is not accepted, control goes on to the rules below. An undecided
    // tie therefore takes the ordinary lines.
    if (opt(&GAMEOPTIONS::InternalGameMode) == 38 && round != 1) {
        int32_t p = -1;
        if (tw == v.s) {
            if (round == 7) p = 1791;
            else if (round == 6) p = 1793;
            else if (round == 8) p = 1794, titleSpoken();
        } else if (tw == v.o) {
            if (round == 8) p = 1779, titleSpoken();
            else p = 1776;
        }
        if (p >= 0 && say(p)) return 1;
    }
    const int32_t league = opt(&GAMEOPTIONS::InternalPreFabLeague);
    if (league == 10) {
        if (round != 8) return 0;
        // League 10 goes by the winner of the match, whereas league 19 below goes by the winner of
        // the tie and stays silent while that is undecided.
        const bool spoke = say(AiAUDIO_getWinningTeam() == v.s ? 1731 : 1722);
        titleSpoken();
        return spoke;
    }
    if (league == 19) {
        if (round != 8 || tw == NOSIDE) return 0;
        const bool spoke = say(tw == v.s ? 1731 : 1722);
        titleSpoken();
        return spoke;
    }
    int32_t p = -1;
    switch (round) {
        // Rows are the result of this match and columns the tie winner, as the two can differ: the
        // speech team may win the match and still lose the tie, which gives 1770.
        case 0: {
            static const int32_t t[3][3] = {{1774, 1770, 1769}, {1763, 1762, 1761}, {1760, 1756, 1755}};
            p = byTie(tw, v, t[v.result][0], t[v.result][1], t[v.result][2]);
            break;
        }
        case 1:
        case 2:
        case 3: p = groupOutcome(v); break;
        case 7: {
            static const int32_t t[3][3] = {{1749, 1717, 1716}, {1742, 1709, 1708}, {1741, 1703, 1702}};
            p = byTie(tw, v, t[v.result][0], t[v.result][1], t[v.result][2]);
            break;
        }
        case 8: {
            // Entry 0 is the case where the speech team wins this match but the other side takes
            // the tie.
            static const int32_t lost[3] = {1717, 1722, 1722};
            static const int32_t undecided[3] = {1716, 1708, 1702};
            if (tw == v.s) p = 1731;
            else if (tw == v.o) p = lost[v.result];
            else p = undecided[v.result];
            // A decided final closes the commentary even if the phrase is not accepted; an
            // undecided one leaves the flag alone.
            if (tw == v.s || tw == v.o) titleSpoken();
            break;
        }
        default: {
            static const int32_t t[3][3] = {{1721, 1717, 1716}, {1710, 1709, 1708}, {1707, 1703, 1702}};
            p = byTie(tw, v, t[v.result][0], t[v.result][1], t[v.result][2]);
            break;
        }
    }
    return p >= 0 && say(p) ? 1 : 0;
}

// Speaks on a title that is certain, on the first game or on the last game. Other matches give no
// phrase and return 0, so the generic line follows.
int32_t AiAUDIOGEN_fullTimeOverLeague() {
    const VIEW v = view();
    const FETEAMINFO &si = info(v.s);
    const int32_t p = si.gamesPlayed, g = si.totalGames, t = si.groupTeamCount;
    const int32_t w = AiAUDIO_teamWorstPossPosAtEnd(v.s), b = AiAUDIO_teamBestPossPosAtEnd(v.s);
    const int32_t ws = AiAUDIO_teamWorstPossPosAtStart(v.s);
    int32_t phrase = -1;
    // A worst possible finish of first makes the title certain. The first column is for a side
    // already certain before the match: after a win, a worst start position of 2 gives 1893 and of
    // 1 gives 1894.
    if (w == 1) {
        static const int32_t title[3][2] = {{1894, 1893}, {1887, 1886}, {1857, 1856}};
        phrase = title[v.result][ws == 1 ? 0 : 1];
        titleSpoken();
    } else if (p != g - 1) {
        if (p == 0) phrase = v.result == 0 ? 1895 : v.result == 1 ? 1888 : 1858;
        else if (v.result == 0 && si.tablePosition == 1) phrase = 1897;
    } else {
        phrase = lastLeagueGame(v, w, b, t);
    }
    return phrase >= 0 && say(phrase) ? 1 : 0;
}

void AiAUDIOGEN_fullTimeOverGeneric() {
    const VIEW v = view();
    AiAUDIOEVT_initEventLists();
    if (v.result == 1) {
        add(1838);
    } else {
        const int32_t w = v.result == 0 ? v.sg : v.og, l = v.result == 0 ? v.og : v.sg, m = w - l;
        const int32_t big = v.result == 0 ? 1844 : 1829, one = v.result == 0 ? 1840 : 1830,
                      more = v.result == 0 ? 1839 : 1828;
        // A big win needs four goals and a loser on less than half: 4-1 passes, 2 < 4, and 4-2
        // does not, 4 < 4. From eight goals a two-goal margin also counts as narrow, so 8-6 takes
        // the narrow line while 7-5 does not.
        if (w >= 4 && 2 * l < w) add(big);
        else if (w < 8) add(m == 1 ? one : more);
        else add(m < 3 ? one : more);
    }
    AiAUDIOGEN_addFulltimeScoreline();
    const int32_t mode = opt(&GAMEOPTIONS::InternalGameMode);
    if (mode == 37 || mode == 38) add(1777);
    AiAUDIOEVT_pickEvents(0);
}

// Only adds to the list; the caller must have started it and must pick afterwards.
void AiAUDIOGEN_addFulltimeScoreline() {
    int32_t h = 0, l = 0;
    AiAUDIOGEN_getHighLowScore(&h, &l);
    assert(l <= h);
    // Scores up to six goals index the table. The order of the scores is tested again because the
    // assert is absent when NDEBUG is defined. Beyond the table, 7-7 gives 1826, 9-4 gives 1827,
    // as 8 < 9, and 9-5 gives 1825.
    if (h < 7 && l < 7 && l <= h) add(AiAUDIOGEN_endOfGameScoreTbl[h][l]);
    else if (h == l) add(1826);
    else if (2 * l < h) add(1827);
    else add(1825);
}

// Returns 1 when a colour line was held, which allows the goodbye. The title cases return 0 and
// set the flag, so no goodbye follows them.
int32_t AiAUDIOGEN_fullTimeOverColour() {
    const VIEW v = view();
    AiAUDIOEVT_initEventLists();
    const int32_t round = opt(&GAMEOPTIONS::InternalRoundType);
    const bool cup = AiAUDIO_isCupMatch() != 0, league = AiAUDIO_isLeagueMatch() != 0;
    if (cup) {
        if (round == 8 && AiAUDIO_getRoundWinner() != NOSIDE) {
            titleSpoken();
            return 0;
        }
        AiAUDIOGEN_fullTimeOverColourCup();
    } else if (league) {
        AiAUDIOGEN_fullTimeOverColourLeague();
        // The league colour may already have added a line, so the list is still picked before
        // leaving.
        if (AiAUDIO_didJustWinLeague(v.s)) {
            titleSpoken();
            AiAUDIOEVT_pickEvents(0);
            return 0;
        }
    }
    // The general lines below are used only when the cup or league colour added nothing.
    if (AiAUDIOEVT_samplesInPhraseList(LIST) == 0) {
        if (league || (cup && round >= 1 && round <= 3)) AiAUDIOGEN_fullTimeOverColourLeagueOrGroup();
        uint8_t outcomes[VZTMAI_FRIENDLIESKEPT], home[VZTMAI_FRIENDLIESKEPT], away[VZTMAI_FRIENDLIESKEPT];
        const int32_t n = VZTMAI_previousFriendlyResults(outcomes, home, away);
        // The bounds keep n - 1 inside the three arrays, and no earlier result means no
        // comparison.
        if (n > 0 && n <= VZTMAI_FRIENDLIESKEPT) {
            const int32_t h = home[n - 1], a = away[n - 1];
            // The same score as the last kept meeting is tested before the reversed one, so a
            // repeated draw, which fits both, gives 1425.
            if (h == AIstats.goals[0] && a == AIstats.goals[1]) add(1425);
            else if (h == AIstats.goals[1] && a == AIstats.goals[0]) add(1424);
        }
        const int32_t colour = resultColour(v);
        if (colour >= 0) add(colour);
        if (AiAUDIOEVT_samplesInPhraseList(LIST) == 0) add(157);
    }
    // Counted before the pick, so the result does not depend on what the pick leaves in the list.
    const int32_t held = AiAUDIOEVT_samplesInPhraseList(LIST) > 0 ? 1 : 0;
    AiAUDIOEVT_pickEvents(0);
    return held;
}

// Group rounds go by the final position, the other rounds by the legs and the tie winner. An
// undecided tie adds nothing, which lets the caller use its general lines.
void AiAUDIOGEN_fullTimeOverColourCup() {
    const int32_t league = opt(&GAMEOPTIONS::InternalPreFabLeague);
    if (league == 10 || league == 19) return;
    const VIEW v = view();
    const int32_t round = opt(&GAMEOPTIONS::InternalRoundType);
    const FETEAMINFO &si = info(v.s), &oi = info(v.o);
    if (round >= 1 && round <= 3) {
        if (si.gamesPlayed != si.totalGames - 1) return;
        const int32_t ttgt = AiAUDIO_getTeamsToGoThrough();
        if (ttgt == NOQUALIFICATION) {
            if (!AiAudio.endSpeechDone) add(138);
            return;
        }
        // Final positions, 0-based: worst if win, lose, draw; best likewise.
        static const int32_t column[3] = {0, 2, 1};
        const int32_t worst = si.possiblePosition[column[v.result]] + 1;
        const int32_t best = si.possiblePosition[3 + column[v.result]] + 1;
        if (ttgt >= worst) add(140);
        else if (ttgt < best) add(139);
        else add(138);
        return;
    }
    const bool secondLeg = opt(&GAMEOPTIONS::InternalLeg) == 1;
    const int32_t as = v.sg + (secondLeg ? si.firstLegGoals : 0), ao = v.og + (secondLeg ? oi.firstLegGoals : 0);
    int32_t f = NOSIDE;
    // The side that led after the first leg; it stays NOSIDE in a single match or after a level
    // first leg. The heavy-win lines need a tie winner that was not behind before this match and
    // won it by more than 3.
    if (secondLeg && si.firstLegGoals != oi.firstLegGoals) f = si.firstLegGoals > oi.firstLegGoals ? v.s : v.o;
    const int32_t tw = AiAUDIO_getRoundWinner();
    const bool close = std::abs(as - ao) <= 1;
    int32_t p = -1;
    if (tw == v.o) {
        if (round == 7) p = 144;
        else if (round == 6) p = 143;
        else if (secondLeg && as == ao) p = 148;
        else if (f != v.s && v.og > v.sg + 3) p = 147;
        else if (round == 0) p = 146;
        else if (close) p = 145;
    } else if (tw == v.s) {
        if (round == 7) p = 153;
        else if (round == 6) p = 154;
        else if (secondLeg && as == ao) p = 152;
        else if (f != v.o && v.sg > v.og + 3) p = 151;
        else if (round == 0) p = 150;
        else if (close) p = 149;
    }
    if (p >= 0) add(p);
}

// Compares the range of possible final positions before the match (bs, ws) with the range after it
// (b, w) and remarks on a border crossed. It adds nothing when the title has just been won,
// because the caller deals with that.
void AiAUDIOGEN_fullTimeOverColourLeague() {
    const VIEW v = view();
    const FETEAMINFO &si = info(v.s);
    const int32_t t = info(0).groupTeamCount, r = opt(&GAMEOPTIONS::InternalNumRelegated), third = t / 3;
    const int32_t w = AiAUDIO_teamWorstPossPosAtEnd(v.s), b = AiAUDIO_teamBestPossPosAtEnd(v.s);
    const int32_t ws = AiAUDIO_teamWorstPossPosAtStart(v.s), bs = AiAUDIO_teamBestPossPosAtStart(v.s);
    const bool lastGame = si.gamesPlayed == si.totalGames - 1;
    if (lastGame && w == 1) {
        // Both bits set must be tested before either alone. With neither set, control goes on to
        // the rules below.
        const bool b20 = (si.statusFlags >> 20) & 1, b21 = (si.statusFlags >> 21) & 1;
        int32_t p = -1;
        if (b20 && b21) p = 184;
        else if (b20) p = 182;
        else if (b21) p = 183;
        if (p >= 0) {
            add(p);
            return;
        }
    }
    if (AiAUDIO_didJustWinLeague(v.s)) return;
    if (lastGame) {
        if (w == 1) add(178);
        else if (w <= third) add(180);
        else if (b > 2 * third) add(179);
        else add(178);
        return;
    }
    // Below six teams a third is at most one place, too narrow for the bands used below.
    if (t < 6) return;
    if (ws >= 2 && w == 1) return;
    int32_t p = -1;
    // The first rule that fits wins, so the smallest group at the top goes first: a worst position
    // moving from 4 to 2 gives 160 although 161 would fit too. With 20 teams, a move from 9 to 6
    // gives 163.
    if (ws >= 3 && w < 3) p = 160;
    else if (ws >= 4 && w < 4) p = 161;
    else if (ws > third && w <= third) p = 163;
    else if (b > third && w <= 2 * third && (ws > 2 * third || bs <= third)) p = 168;
    else if (ws > 2 * third && w <= 2 * third) p = 162;
    else if (bs < t && b == t) p = 159;
    else if (bs <= 2 * third && b > 2 * third) p = 166;
    else if (bs <= third && b > third) p = 167;
    else if (bs < 4 && b >= 4) p = 165;
    else if (bs < 3 && b >= 3) p = 164;
    if (p >= 0) add(p);
    // The first relegation place: 20 teams with 3 relegated gives 18. Falling from a best position
    // of 17 to 18 adds 169; a worst position rising from 18 to 17 adds 170. Either may join the
    // line chosen above. With none relegated the border is t + 1, past the last place.
    const int32_t drop = t - r + 1;
    if (bs < drop && b >= drop) add(169);
    if (ws >= drop && w < drop) add(170);
}

// Here n is the number of games left after this one. In a season of 30, the last ten matter: 1, 2
// and 3 have their own lines and 4 to 10 give 174. From 11 to 19 nothing is added, and from 20
// upwards the line follows the result.
void AiAUDIOGEN_fullTimeOverColourLeagueOrGroup() {
    const VIEW v = view();
    const FETEAMINFO &si = info(v.s);
    const int32_t games = si.totalGames, n = games - si.gamesPlayed - 1;
    if (n <= 0) return;
    if (n == 1) add(171);
    else if (n == 2) add(172);
    else if (n == 3) add(173);
    else if (n <= games / 3) add(174);
    else if (n < 2 * (games / 3)) return;
    else add(v.result == 0 ? 177 : v.result == 1 ? 176 : 175);
}
