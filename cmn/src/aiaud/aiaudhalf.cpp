// Pre-match, kick-off and half-time commentary (see the header).
#include "cmn/src/aiaud/aiaudhalf.h"

#include <cassert>
#include <cstdlib>

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudfull.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/aiaud/aiaudrod.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/db/vzdbsubs.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"
#include "cmn/src/wv/wv.h"
#include "core/random.h"

// Chooses and requests the spoken lines around the stoppages of a match: the introduction, each
// kick-off, the start and end of each period, and the half-time summary. The public functions read
// the match globals and active options, and the small helpers below turn those facts into phrase
// numbers. Most helpers return whether a phrase was really spoken, so callers can chain fallbacks
// until something is said. The half-time colour works differently: it first collects every fitting
// phrase in a list, then has the event code pick from it. State in AiAudio links the calls:
// kick-off clears the scoring side that the end of a period reads, and both look at what was
// already said or decided.
const uint16_t AiAUDIOGEN_halfTimeScoreTbl[6][6] = {
    {2114, 0, 0, 0, 0, 0},          {2115, 2116, 0, 0, 0, 0},          {2117, 2118, 2119, 0, 0, 0},
    {2120, 2121, 2122, 2123, 0, 0}, {2124, 2125, 2126, 2127, 2128, 0}, {2129, 2130, 2131, 2132, 2133, 2134},
};
// Laid out like the half-time table: the row is the higher score and the column the lower, so
// cells right of the diagonal are 0 and hold no phrase. A 3-1 score at half-time reads row 3,
// column 1 of the table above, which is 2121. This table goes up to 6 goals, the other only to 5,
// so their bounds checks differ.
const uint16_t AiAUDIOGEN_endOfGameScoreTbl[7][7] = {
    {1795, 0, 0, 0, 0, 0, 0},
    {1796, 1797, 0, 0, 0, 0, 0},
    {1798, 1799, 1800, 0, 0, 0, 0},
    {1801, 1802, 1803, 1804, 0, 0, 0},
    {1805, 1806, 1807, 1808, 1809, 0, 0},
    {1810, 1811, 1812, 1813, 1814, 1815, 0},
    {1816, 1817, 1818, 1819, 1820, 1821, 1822},
};

namespace {

// These values belong to separate scales and must not be compared across them: MODE_LADDER goes
// with TOURN_getGameMode, GAMEMODE_ with InternalGameMode, PLAYMODE_ with DerivedPlayMode, STATE_
// with Game.state and LIST_ with the event lists.
enum : int32_t {
    MODE_LADDER = 24,
    GAMEMODE_COLOURONLY = 38,
    GAMEMODE_COLOURMOSTLY = 37,
    PLAYMODE_FRIENDLY = 0,
    PLAYMODE_SILENT = 6,
    STATE_TIEGOESON = 14,
    STATE_LEVELBYCHOICE = 15,
    CROWDEVT_SECONDHALF = 9,
    CHANT_FADE = 300,
    LIST_LEADIN = 1,
    LIST_SUMMARY = 2,
};

const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
// Without active options each field reads as 0, which is a real value for some of them: leg 0
// picks the first-leg lines and play mode 0 is the friendly.
int32_t opt(int8_t GAMEOPTIONS::*field) {
    const GAMEOPTIONS *o = options();
    return o ? o->*field : 0;
}
bool flag(int32_t (*get)(const GAMEOPTIONS *)) {
    const GAMEOPTIONS *o = options();
    return o && get(o) != 0;
}
bool zuzBestOfThreeFinal() {
    return flag(OPTIONS_getInternalZUZGame) && flag(OPTIONS_getInternalBestOf3FinalGame);
}
// Each call draws a new random number, so testing the same percentage twice can give different
// answers. chance(70) holds for remainders 0 to 69.
bool chance(int32_t percent) { return static_cast<int32_t>(random() % 100) < percent; }
// True only when the event code returns 1. Every fallback in this file rests on this result.
bool say(int32_t phrase) { return AiAUDIOEVT_spcEvent(phrase, 0) == 1; }
// "a, else b": b only when a was not spoken.
bool sayElse(int32_t a, int32_t b) { return say(a) || say(b); }
// "781, then p": the second phrase decides whether something was said.
bool leadIn(int32_t phrase) {
    // The result is dropped on purpose of the return value: 781 alone does not count as having
    // said something.
    say(781);
    return say(phrase);
}

// Any side other than 1 reads team 0 here, while goals() uses its argument directly as an index
// and so needs 0 or 1.
const FETEAMINFO &info(int32_t side) { return FEteaminfo[side == 1 ? 1 : 0]; }
uint32_t goals(int32_t side) { return static_cast<uint32_t>(AIstats.goals[side]); }
void highLow(int32_t *h, int32_t *l) { AiAUDIOGEN_getHighLowScore(h, l); }
bool forfeit() { return STATS_forfeit(0) || STATS_forfeit(1); }

// The leg line of base b: b + 2 in the second leg, b + 1 in the first, b
// otherwise; b + 3 when that was not said.
bool legLine(int32_t b) {
    const int32_t leg = opt(&GAMEOPTIONS::InternalLeg);
    // With base 2305 the first leg (0) asks for 2306, the second (1) for 2307 and any other leg
    // value for 2305. 2308 follows if that is refused.
    return sayElse(leg == 1 ? b + 2 : leg == 0 ? b + 1 : b, b + 3);
}

// The final's line: by leg, else 2313.
bool finalLine(bool secondLegs) {
    // Without secondLegs only leg 0 has a line of its own, and legs 1 and 2 keep the general 2309.
    const int32_t leg = opt(&GAMEOPTIONS::InternalLeg);
    int32_t p = 2309;
    if (leg == 0) p = 2310;
    else if (secondLegs && leg == 1) p = 2311;
    else if (secondLegs && leg == 2) p = 2312;
    return sayElse(p, 2313);
}

// The league's opening line (withLastGame false drops its row for one game left).
bool leagueLine(int32_t played, int32_t games, bool withLastGame) {
    const int32_t left = games - played;
    // The order of the tests settles overlaps. With 10 games and 5 played, both the early and the
    // late row fit, and the early one, 2392, wins. With 9 of 10 played, one game is left: that
    // gives 2390, or 2391 when withLastGame is false. Seasons under 9 games have no early or late
    // row.
    int32_t p = 2388;
    if (played == 0) p = 2389;
    else if (withLastGame && left == 1) p = 2390;
    else if (games >= 9 && played < 6) p = 2392;
    else if (games >= 9 && left < 7) p = 2391;
    return sayElse(p, 2386);
}

// Returns false both when no row fits and when the chosen phrases were refused. The intro then
// uses its general opening instead.
bool openingLine(int32_t played, int32_t games) {
    const int32_t left = games - played;
    const int32_t round = opt(&GAMEOPTIONS::InternalRoundType);
    const int32_t start = opt(&GAMEOPTIONS::InternalStartRoundType);
    const int32_t league = opt(&GAMEOPTIONS::InternalPreFabLeague);
    const int32_t leg = opt(&GAMEOPTIONS::InternalLeg);
    // The ladder is tested before cup and league, so their rounds and legs play no part in it.
    if (TOURN_getGameMode() == MODE_LADDER) {
        if (played == 0) return say(chance(50) ? 2315 : 2314);
        return say(chance(50) ? 2305 : 2308);
    }
    if (AiAUDIO_isCupMatch()) {
        if (league == 10) {
            switch (round) {
                case 1: return leagueLine(played, games, false);
                case 6: return legLine(2305);
                case 7: return legLine(2333);
                case 8: return finalLine(true);
                default: return false;
            }
        }
        if (league == 19) {
            // The first round entered has its own opening, except when that round is 1 or 8, which
            // keep their rows in the switch.
            if (round == start && round != 8 && round != 1) return sayElse(2315, 2314);
            switch (round) {
                case 6: return legLine(2305);
                case 1: return sayElse(left == 1 ? 2322 : played != 0 ? 2321 : 2320, 2316);
                case 7: return legLine(2333);
                case 8: return finalLine(false);
                default: return false;
            }
        }
        // A second leg (leg 1) is kept out here, so that in the starting round it still reaches
        // its leg line below.
        if (round == start && round != 8 && leg != 1 && round != 1) return sayElse(chance(50) ? 2315 : 2314, 2314);
        switch (round) {
            case 1:
            case 3: {
                int32_t p;
                // The last game is tested before the number played, since a last game normally has
                // games played before it and would otherwise get the ordinary 2321 or 2316.
                if (left == 1) p = 2322;
                else if (played != 0) p = chance(50) ? 2321 : 2316;
                else if (round == start) p = chance(50) ? 2315 : 2314;
                else p = 2320;
                return sayElse(p, 2316);
            }
            case 2: return sayElse(left == 1 ? 2319 : played != 0 ? 2318 : 2317, 2316);
            case 5: return legLine(2323);
            case 6: return legLine(2327);
            case 7: return legLine(2333);
            case 8: return finalLine(false);
            default: return legLine(2305);  // 0, 4 and 9 or more
        }
    }
    if (AiAUDIO_isLeagueMatch()) return leagueLine(played, games, true);
    return false;
}

// The zone of a table position among n teams: 0 top, 1 middle, 2 bottom.
int32_t zone(int32_t position, int32_t n) {
    // Integer division makes the top zone one place larger than a third. With 20 teams third is 6,
    // so places 1 to 7 are top, 8 to 13 middle and 14 to 20 bottom.
    const int32_t third = n / 3;
    if (position - 1 <= third) return 0;
    if (position - 1 <= 2 * third) return 1;
    return 2;
}

// Whether the side's title can be decided by this match: it is not sure
// of the top whatever happens, but a win or a draw makes it sure.
bool titleAtStake(int32_t side) {
    const int32_t *p = info(side).possiblePosition;  // worst if win, lose, draw; best ...
    // Positions in this array count from 0 for the top, unlike tablePosition, which zone() treats
    // as counting from 1. A worst place of 0 after a defeat means the top is already certain, so
    // nothing is at stake.
    return p[1] != 0 && (p[0] == 0 || p[2] == 0);
}

bool standingsLine(bool leagueForm, int32_t played) {
    const int32_t n = info(0).groupTeamCount;
    // Too small a table or too few games gives no standings line. The table size is read from side
    // 0 only and used for both sides.
    if (n < (leagueForm ? 4 : 6) || played < 4) return false;
    // If 884 is refused the checks go on, so a title match can still get one of the lines on
    // points or places.
    if (leagueForm && (titleAtStake(0) || titleAtStake(1)) && say(884)) return true;
    const int32_t ph = info(0).groupPoints, pa = info(1).groupPoints;
    if (ph == pa) return say(886);
    // League tables of 4 or 5 teams stop here: they can get the title line or the level-on-points
    // line, but no comparison of gaps or zones.
    if (leagueForm && n < 6) return false;
    if (std::abs(ph - pa) < 4) return say(883);
    const int32_t zh = zone(info(0).tablePosition, n), za = zone(info(1).tablePosition, n);
    if (zh == 0 && za == 0) return say(882);
    if (zh == 2 && za == 2) return say(880);
    if (zh == 1 && za == 1) return say(881);
    // With 20 teams, places 3 and 18 are top and bottom and give 885. Neighbouring zones, such as
    // top and middle, have no line and return false, which lets the intro try another subject.
    if ((zh == 2 && za == 0) || (zh == 0 && za == 2)) return say(885);
    return false;
}

bool competitionColour(int32_t played) {
    const int32_t round = opt(&GAMEOPTIONS::InternalRoundType);
    if (AiAUDIO_isCupMatch()) {
        if (opt(&GAMEOPTIONS::InternalPreFabLeague) == 10) {
            if (round == 7) return say(673);
            if (round == 8) return say(670);
            if (round == 1) return standingsLine(false, played);
            return false;
        }
        // In the starting round there is no earlier progress to talk about, so only a final that
        // is itself the starting round gets a line.
        if (round == opt(&GAMEOPTIONS::InternalStartRoundType) && round != 8) return false;
        if (round == 8) return say(670);
        if (round == 6) return say(671);
        if (round == 7) return say(673);
        return false;
    }
    if (AiAUDIO_isLeagueMatch()) return standingsLine(true, played);
    return false;
}

// The sides' strengths compared: defence and attack ratings, sim rank.
bool strengthColour() {
    const VZDBTEAM *h = info(0).team, *a = info(1).team;
    if (!h || !a) return false;
    const int32_t hd = h->ratings[DBR_DEFENCE], ha = h->ratings[DBR_ATTACK];
    const int32_t ad = a->ratings[DBR_DEFENCE], aa = a->ratings[DBR_ATTACK];
    const int32_t dd = hd - ad, da = ha - aa;
    // One side is better in defence and the other in attack, each by at least 4. Defences of 80
    // and 75 with attacks of 70 and 76 give dd = 5 and da = -6, so 667 is used.
    if ((dd >= 4 && da <= -4) || (dd <= -4 && da >= 4)) return leadIn(667);
    if (dd < 4 && ha - hd <= -4 && aa - ad <= -4) return leadIn(655);
    if (da < 4 && ha - hd >= 4 && aa - ad >= 4) return leadIn(656);
    // The casts make the subtraction signed before the absolute value is taken, so ranks 2 and 7
    // give 5 in either order. A gap of 2 to 4 has no line.
    const int32_t rank = std::abs(static_cast<int32_t>(h->rank) - static_cast<int32_t>(a->rank));
    if (rank >= 5 && chance(60)) return leadIn(668);
    if (rank < 2 && chance(60)) return leadIn(669);
    return false;
}

bool weatherColour() {
    // Rain is tested first in both branches and so outranks sunset and clear sky. A dry, overcast
    // match returns false and leaves the intro to its last fallback.
    const bool rain = opt(&GAMEOPTIONS::DerivedWeather) == 2;
    if (opt(&GAMEOPTIONS::DerivedMatchTime) == 1) {
        if (rain) return leadIn(665);
        if (WV_isSunset()) return say(663);
        if (!WV_isOvercast()) return leadIn(664);
        return false;
    }
    if (rain) return leadIn(652);
    if (!WV_isOvercast()) return leadIn(654);
    return false;
}

// The half-time summary's shares: percent of all possession time of both
// sides spent in the defensive, middle and attacking thirds.
struct SHARES {
    uint32_t d, m, a;
};
SHARES possessionShares() {
    uint64_t d = 0, m = 0, at = 0;
    for (const STATSSIDE &s : AIstats.team) {
        d += s.possessionOwnThird;
        m += s.possessionMiddleThird;
        at += s.possessionAttackingThird;
    }
    const uint64_t total = d + m + at;
    // Nothing recorded (a bare fixture, a match forfeited at once): no
    // shares rather than a division by zero.
    if (total == 0) return {0, 0, 0};
    // The sums are 64-bit, which leaves room for the multiplication by 100. Each share is rounded
    // down, so they can add up to less than 100: three equal times give 33, 33 and 33.
    return {static_cast<uint32_t>(d * 100 / total), static_cast<uint32_t>(m * 100 / total),
            static_cast<uint32_t>(at * 100 / total)};
}

uint64_t possession(int32_t side) {
    const STATSSIDE &s = AIstats.team[side];
    return static_cast<uint64_t>(s.possessionOwnThird) + s.possessionMiddleThird + s.possessionAttackingThird;
}

// 0 or 1 when that side leads the other by more than a third (4x < 3y), else 2.
int32_t leader(uint64_t v0, uint64_t v1) {
    // Whole-number arithmetic avoids a division, so zero needs no special case and 0 against 0
    // gives 2. 8 against 6 also gives 2, since 24 is not below 24, while 9 against 6 gives 0.
    if (4 * v1 < 3 * v0) return 0;
    if (4 * v0 < 3 * v1) return 1;
    return 2;
}

// The score phrase of the group-stage edition, then the goodbye.
void korvelScore(int32_t sg, int32_t og) {
    const int32_t m = std::abs(sg - og);
    const int32_t wg = sg == og ? 0 : (sg > og ? sg : og);
    int32_t p = -1;
    // The first fitting row wins. 5-5 is a draw and gets 192, 8-6 gets 185 before the high-scoring
    // row is reached, and 9-5 gets 188 although its margin of 4 or more comes close to the 190
    // rows.
    if (m == 0) p = 192;
    else if (m == 1) p = 185;
    else if (m == 2 && wg >= 8) p = 185;
    else if (sg >= 5 && og >= 5) p = 188;
    else if ((m >= 4 && wg < 7) || (m >= 5 && wg < 9) || m >= 6) p = 190;
    // Scores without a row, such as 3-1 or 7-3, get neither a score phrase nor the goodbye from
    // here.
    if (p < 0) return;
    say(p);
    AiAUDIO_endgameGoodbye();
}

}  // namespace

void AiAUDIO_introCommentary() {
    AIAUDIO &a = AiAudio;
    // Set before the forfeit check, so the intro counts as done even when nothing is said.
    a.introDone = 1;
    if (GameTime.matchSecs - GameTime.clockSecs == 0 && forfeit()) return;
    const int32_t mode = opt(&GAMEOPTIONS::InternalGameMode);
    // The random draw is made only in mode 37. Mode 38 takes the first speech without one.
    if (mode == GAMEMODE_COLOURONLY || (mode == GAMEMODE_COLOURMOSTLY && chance(75)))
        AiAUDIO_playRoderaSpeech(a.roderaPhrases);
    else
        AiAUDIOGEN_preGameIntroCommentary();
}

void AiAUDIOGEN_preGameIntroCommentary() {
    if (opt(&GAMEOPTIONS::DerivedPlayMode) == PLAYMODE_SILENT) return;
    const FETEAMINFO &s = info(AiAUDIO_getSpeechTeam());
    const int32_t played = s.gamesPlayed, games = s.totalGames;
    const bool friendly = !AiAUDIO_isCupMatch() && !AiAUDIO_isLeagueMatch();
    bool opened = false;
    // The ladder can be neither cup nor league, so it is excluded here to reach openingLine. A
    // friendly under another play mode leaves opened false and gets the general opening.
    if (friendly && TOURN_getGameMode() != MODE_LADDER) {
        if (opt(&GAMEOPTIONS::DerivedPlayMode) == PLAYMODE_FRIENDLY) {
            uint16_t home = 0, away = 0;
            VZDB_getIngameTeams(&home, &away);
            if (home == away) {
                // A side against itself: nothing to compare.
                say(2341);
                say(2387);
                say(781);
                return;
            }
            opened = sayElse(2339, 2340);
        }
    } else {
        opened = openingLine(played, games);
    }
    if (!opened) sayElse(2384, 2386);
    say(2387);

    AiAUDIOEVT_initEventLists();
    // Subjects are tried in order of weight: competition, then derby or strengths, then weather,
    // and 657 if all stay silent. When the derby is drawn but 660 is refused, the strengths are
    // skipped and the weather is next.
    bool spoke = competitionColour(played);
    if (!spoke) {
        if (flag(OPTIONS_getInternalDerby) && chance(70)) spoke = say(660);
        else spoke = strengthColour();
    }
    if (!spoke && chance(70)) spoke = weatherColour();
    if (!spoke) leadIn(657);
    // Kick-off looks for 2705 as the last phrase and then leaves out its own opening line.
    say(2705);
}

void AiAUDIOGEN_kickoff() {
    AIAUDIO &a = AiAudio;
    const uint32_t tick = static_cast<uint32_t>(GAMETIME_getTimer());
    // endOfHalf reads this side, so a goal counts there only until the next kick-off.
    a.scoringSide = AIAUDIO_NOSIDE;
    // The restart bookkeeping: the restart chain times and pending restart calls.
    for (uint32_t &t : a.passChainTimes) t = 0;
    a.cornerPending = 0;
    a.throwInCalled = 0;
    a.lastNameTime = tick;
    AiAUDIOEVT_initEventLists();
    // Limits the lines to the start of a period. A restart after a later goal also comes through
    // here and gets only the bookkeeping.
    if (GameTime.clockSecs < 2) {
        const uint32_t last = a.phrases.lastPhraseId;
        if (GameTime.periodIndex == 0) {
            if (last != 1965 && last != 2705) say(1967);
        } else if (GameTime.periodIndex == 1) {
            // 1998 and 1999 are what startOfHalf says for this period, so a second opening line is
            // not put straight after them.
            if (last != 1998 && last != 1999) {
                int32_t h = 0, l = 0;
                highLow(&h, &l);
                // One-sided means at least 5 goals for the leader and more than twice the other
                // score: 5-2 gives 1969, 5-3 gives 1968. startOfHalf uses the same test.
                say(h >= 5 && 2 * l < h ? 1969 : 1968);
            }
        }
    }
    a.prevNameTime = tick;
}

int32_t AiAUDIOGEN_startOfHalf() {
    int32_t h = 0, l = 0;
    switch (GameTime.periodIndex) {
        case 1:
            AiAUDIOSFX_crowdEvent(CROWDEVT_SECONDHALF);
            highLow(&h, &l);
            say(h >= 5 && 2 * l < h ? 1999 : 1998);
            break;
        case 2: say(1996); break;
        case 3:
        case 5: say(1997); break;
        // In a best-of-three final period 4 opens with the same line as period 2. Otherwise it
        // shares 2000 with period 6.
        case 4: say(zuzBestOfThreeFinal() ? 1996 : 2000); break;
        case 6: say(2000); break;
        default: break;
    }
    return 1;
}

void AiAUDIOGEN_endOfHalf() {
    AIAUDIO &a = AiAudio;
    const int32_t mode = opt(&GAMEOPTIONS::DerivedPlayMode);
    // These play modes return before resultCalled is touched, so it keeps its earlier value.
    if (mode >= 1 && mode <= 3) return;
    if (forfeit()) {
        a.resultCalled = 1;
        return;
    }
    a.resultCalled = 0;
    const int32_t period = GameTime.periodIndex;
    const bool b3 = zuzBestOfThreeFinal();
    bool d = false;
    if ((period == 2 || period == 3) && b3)
        d = (info(0).seriesBehind && a.scoringSide == 0) || (info(1).seriesBehind && a.scoringSide == 1);
    const bool goesOn = Game.state == STATE_TIEGOESON;
    // resultCalled was cleared above and is set again only in branches where play does not go on,
    // so it stays 0 after half-time and between extra periods.
    switch (period) {
        case 0: AiAUDIOGEN_halfTime(); break;
        case 1:
            if (goesOn) {
                AiAUDIOGEN_fullTimeNotOver();
            } else {
                a.resultCalled = 1;
                AiAUDIOGEN_fullTimeOver();
            }
            break;
        case 2:
            if (!goesOn) a.resultCalled = 1;
            else if (!d) say(1950);
            break;
        case 3:
            if (goesOn) {
                if (!b3) say(1951);
                else if (!d) say(1953);
            } else {
                a.resultCalled = 1;
                if (Game.state == STATE_LEVELBYCHOICE) say(1899);
            }
            break;
        case 4:
            if (b3 && goesOn) say(1950);
            else a.resultCalled = 1;
            break;
        case 5:
            if (goesOn) say(1951);
            else a.resultCalled = 1;
            break;
        default: a.resultCalled = 1; break;
    }
}

void AiAUDIOGEN_halfTime() {
    AIAUDIO &a = AiAudio;
    AiAUDIOSFX_fadeOutChant(CHANT_FADE);
    a.halfTimeGoals = static_cast<uint16_t>(goals(0) + goals(1));
    int32_t h = 0, l = 0;
    highLow(&h, &l);
    assert(l <= h);
    // Stores the side that is behind: at 7-3, 6 is below 7, so if side 0 has the 7 goals the value
    // is 1. At 7-4 nothing is stored.
    if (h >= 7 && 2 * l < h) {
        // The side trailing by the thrashing.
        if (static_cast<int32_t>(goals(0)) == h) a.halfTimeThrashed = 1;
        else if (static_cast<int32_t>(goals(1)) == h) a.halfTimeThrashed = 0;
    }
    int32_t line;
    // The limits keep the index inside the 6 by 6 table and off its zero cells. From 6 goals on
    // only two lines remain: 6-2 gives 2137 and 6-3 gives 2136.
    if (h < 6 && l < 6 && l <= h) line = AiAUDIOGEN_halfTimeScoreTbl[h][l];
    else line = 2 * l < h ? 2137 : 2136;
    sayElse(line, 2135);
    AiAUDIOGEN_halfTimeColour();
}

void AiAUDIOGEN_halfTimeColour() {
    const AIAUDIO &a = AiAudio;
    AiAUDIOEVT_initEventLists();
    int32_t h = 0, l = 0;
    highLow(&h, &l);
    const uint32_t s0 = AIstats.team[0].shotsOnTarget, s1 = AIstats.team[1].shotsOnTarget;
    const int32_t p = leader(possession(0), possession(1));
    // With fewer than 3 shots on target on both sides, no side is taken as leading, as 2 against 1
    // would otherwise count as a clear lead.
    const int32_t q = s0 < 3 && s1 < 3 ? 2 : leader(s0, s1);
    const SHARES sh = possessionShares();
    auto add = [](int32_t phrase) { AiAUDIOEVT_addEvent(phrase, LIST_SUMMARY); };

    if (h - l < 2 && h > 0) {
        add(p == 2 ? 376 : 378);
        add(q == 2 ? 375 : 377);
        if (l > 0 && a.largestMargin < 2) add(394);
    }
    if (h != l) {
        // The scores differ here, so one side really leads. The chain adds one phrase at most:
        // agreement of possession or shots with the score is tried before disagreement, and
        // possession before shots in each pair.
        const int32_t lead = goals(0) > goals(1) ? 0 : 1;
        if (p == lead) add(407);
        else if (q == lead) add(406);
        else if (p == 1 - lead) add(405);
        else if (q == 1 - lead) add(404);
    }
    if (h < 2 && l < 2) {
        if (s0 < 4 && s1 < 4) add(379);
        else if (AIstats.team[0].saves >= 3 && AIstats.team[1].saves >= 3) add(380);
    }
    // The two branches split on midfield play. Shares of 25, 50 and 25 reach the second; with no
    // possession recorded all shares are 0 and the first is taken.
    if (sh.m < 45) {
        if (h < 2 && s0 >= 3) add(388);
        else if (h >= 3 && l > 0 && 2 * l < h) add(389);
        else if (h >= 3 && l >= 3) add(387);
    } else if (sh.d < 30 && sh.a < 30) {
        if (h < 2) add(392);
        else if (h >= 4 && l > 0 && 2 * l < h) add(390);
        else if (h >= 3 && l >= 3) add(391);
    }
    if (a.injuryCount == 1) add(385);
    else if (a.injuryCount >= 2) add(382);
    const int32_t pens = a.team[0].penaltyGoals + a.team[1].penaltyGoals;
    if (pens == 1) add(386);
    else if (pens >= 2) add(383);
    const int32_t off = a.team[0].sentOff + a.team[1].sentOff;
    if (off == 1) add(384);
    else if (off >= 2) add(381);
    const int32_t league = opt(&GAMEOPTIONS::InternalPreFabLeague);
    if (AiAUDIO_isCupMatch() && opt(&GAMEOPTIONS::InternalLeg) == 1 && league != 10 &&
        (league == 19 || opt(&GAMEOPTIONS::InternalRoundType) != 8)) {
        const int32_t g0 = static_cast<int32_t>(goals(0)), g1 = static_cast<int32_t>(goals(1));
        const int32_t f0 = info(0).firstLegGoals, f1 = info(1).firstLegGoals;
        // On a level aggregate, goals scored away count double: side 0's from the first leg and
        // side 1's from this one. 1-1 followed by 1-1 gives 3 and 3, so 396. 1-1 followed by 0-0
        // gives 2 and 1, so 395.
        if (g0 + f0 == g1 + f1) add(g0 + 2 * f0 == 2 * g1 + f1 ? 396 : 395);
    }
    // The lead-in is added only once there is something to follow it, and nothing is picked from
    // an empty summary.
    if (AiAUDIOEVT_samplesInPhraseList(LIST_SUMMARY) > 0) {
        AiAUDIOEVT_addEvent(2110, LIST_LEADIN);
        AiAUDIOEVT_pickEvents(0);
    }
}

void AiAUDIOGEN_KORVELendOfHalf() {
    AIAUDIO &a = AiAudio;
    const int32_t period = GameTime.periodIndex;
    const bool goesOn = Game.state == STATE_TIEGOESON;
    if (period >= 5) return;
    if (period == 0) {
        AiAUDIOGEN_halfTime();
        return;
    }
    if (goesOn) {
        if (period == 2) say(1950);
        else if (period == 3) say(1951);
        else if (period == 1) say(1952);
        return;
    }
    if (period != 1) return;
    // The result is judged from the speech team's side, so won and the table places below all
    // refer to that one side.
    const int32_t s = AiAUDIO_getSpeechTeam() == 1 ? 1 : 0;
    const int32_t sg = static_cast<int32_t>(goals(s)), og = static_cast<int32_t>(goals(1 - s));
    const bool won = sg > og, drawn = sg == og;
    switch (opt(&GAMEOPTIONS::InternalGameNumber)) {
        case 1:
        case 2: say(1920); break;
        case 3: {
            // The worst possible place tells what is certain, the best what can still be reached.
            // Comparing start and end shows whether this match settled it: worst place 4 before
            // and 2 after a win gives 1915, while 2 already at the start gives 1674.
            const bool worstStart = AiAUDIO_teamWorstPossPosAtStart(s) < 3;
            const bool bestStart = AiAUDIO_teamBestPossPosAtStart(s) < 3;
            if (AiAUDIO_teamWorstPossPosAtEnd(s) < 3) {
                if (won) say(worstStart ? 1674 : 1915);
                else if (drawn) say(worstStart ? 1669 : 1673);
                else say(worstStart ? 1660 : 1668);
            } else if (AiAUDIO_teamBestPossPosAtEnd(s) < 3) {
                // Still open: a place below 3 can be reached but is not certain, so the result
                // itself makes no difference to the line.
                say(1918);
            } else {
                if (won) say(bestStart ? 1675 : 1681);
                else if (drawn) say(bestStart ? 1670 : 1672);
                else say(bestStart ? 1921 : 1667);
            }
            break;
        }
        case 4: say(won ? 1916 : 1922); break;
        case 5: say(won ? 1917 : 1923); break;
        case 6: say(won ? 1914 : 1924); break;
        case 7:
            say(won ? 1925 : 1919);
            // Holds back the score phrase and goodbye below. The crowd call after them is still
            // made.
            a.endSpeechDone = 1;
            break;
        case 8: say(won ? 1690 : 1683); break;
        default: break;
    }
    if (!a.endSpeechDone) korvelScore(sg, og);
    AiAUDIO_endgameCrowd();
}
