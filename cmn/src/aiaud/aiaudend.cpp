// Shoot-out, forfeit and extra-time result commentary (see the header).
#include "cmn/src/aiaud/aiaudend.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/rules/rules.h"
#include "cmn/src/aiaud/aiaudevt.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "cmn/src/tm/tourn/tourn.h"

namespace {

// Speaks the closing commentary when a shoot-out, a forfeit or an extra-time goal has ended the
// match. Each of the three entry points takes a VIEW of the result, tries a ladder, cup or (for a
// forfeit) league line, falls back to a generic line if that was not spoken, and goes on to
// colour, goodbye and crowd. The cup wrappers share cupLine, which settles special competitions
// before it turns to the table by round. AiAudio.endSpeechDone is the shared brake: title lines
// set it, so it has to be tested after the outcome line and before colour and goodbye.
enum : int32_t {
    MODE_LADDER = 24,
    NOQUALIFICATION = 99,
    LIST = 1,
    FINAL = 8,
    SEMIFINAL = 7,
};

enum class END { SHOOTOUT, FORFEIT, EXTRATIME };

const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
// Reads one option through a member pointer. Without active options the result is 0, which callers
// cannot tell from a stored 0.
int32_t opt(int8_t GAMEOPTIONS::*field) {
    const GAMEOPTIONS *o = options();
    return o ? o->*field : 0;
}
bool flag(int32_t (*get)(const GAMEOPTIONS *)) {
    const GAMEOPTIONS *o = options();
    return o && get(o) != 0;
}
// True only when the phrase was handed to the speech stream. A negative id stands for no line, and
// spcEvent may still refuse a valid one on chance, repeat period or play mode, so false is the
// callers' cue to fall back.
bool say(int32_t phrase) { return phrase >= 0 && AiAUDIOEVT_spcEvent(phrase, 0) == 1; }
void add(int32_t phrase) { AiAUDIOEVT_addEvent(phrase, LIST); }
// Marks the match as rounded off, which keeps the entry points from adding colour and goodbye. It
// is set even if the title phrase itself was refused.
void titleSpoken() { AiAudio.endSpeechDone = 1; }
bool ownGoal() { return Game.ownGoalPlayer != nullptr; }
const FETEAMINFO &info(int32_t side) { return FEteaminfo[side == 1 ? 1 : 0]; }

// The match from the speech team's side; won is s's.
struct VIEW {
    int32_t s, o;
    bool won;
};
// Any speech team other than 1 counts as side 0, so s and o are valid indices into the team
// arrays. won is also false when the winning team is neither side.
VIEW view() {
    VIEW v;
    v.s = AiAUDIO_getSpeechTeam() == 1 ? 1 : 0;
    v.o = 1 - v.s;
    v.won = AiAUDIO_getWinningTeam() == v.s;
    return v;
}

// x / y / z by the tie winner: s, o, undecided.
int32_t byTie(int32_t tw, const VIEW &v, int32_t x, int32_t y, int32_t z) {
    return tw == v.s ? x : tw == v.o ? y : z;
}
// x / y / z by how the shoot-out ended: a goal, a miss, a save.
int32_t byShootout(int32_t x, int32_t y, int32_t z) {
    // Result 1 is a goal and 3 a miss; every other value takes the save line.
    const uint32_t r = AiAudio.shootoutResult;
    return r == 1 ? x : r == 3 ? y : z;
}

// The ladder's champion line; false outside the ladder.
bool ladderMode() { return TOURN_getGameMode() == MODE_LADDER; }
bool ladderLine(const VIEW &v) {
    // Without the title for s nothing is spoken and endSpeechDone stays clear, so the caller goes
    // on to the generic line.
    if (RULES_getChampWinner() != v.s) return false;
    const bool spoke = say(1731);
    titleSpoken();
    return spoke;
}

// The forfeit's group line: -1 when none applies.
int32_t forfeitGroupLine(const VIEW &v) {
    const int32_t ttgt = AiAUDIO_getTeamsToGoThrough();
    if (ttgt == NOQUALIFICATION) return -1;
    const int32_t worstEnd = AiAUDIO_teamWorstPossPosAtEnd(v.s), bestEnd = AiAUDIO_teamBestPossPosAtEnd(v.s);
    // From here s may end outside the qualifying places. With 2 going through, a best end of 2 is
    // still open and gives no line; a best end of 3 means s is out. A best start of 3 then says it
    // was out before the match (1679 or 1665), a best start of 2 that this match settled it (1678
    // or 1664).
    if (ttgt < worstEnd) {
        if (ttgt >= bestEnd) return -1;
        const bool belowBestStart = ttgt < AiAUDIO_teamBestPossPosAtStart(v.s);
        return v.won ? (belowBestStart ? 1679 : 1678) : (belowBestStart ? 1665 : 1664);
    }
    // Here even the worst end qualifies. With 2 going through, a worst start of 3 means the place
    // was only now made sure (1680 or 1666), a worst start of 2 that it was sure already (1677 or
    // 1663).
    const bool belowWorstStart = ttgt < AiAUDIO_teamWorstPossPosAtStart(v.s);
    return v.won ? (belowWorstStart ? 1680 : 1677) : (belowWorstStart ? 1666 : 1663);
}

// The cup table's line of the ending by round type; -1 for none.
int32_t cupTableLine(END kind, const VIEW &v, int32_t tw, int32_t round) {
    const bool og = ownGoal();
    // The three ids change meaning with the ending: goal, miss, save for a shoot-out, but tie won
    // by s, tie won by o, undecided for a forfeit. Extra-time cells choose by own goal instead and
    // do not go through here.
    auto three = [&](int32_t x, int32_t y, int32_t z) {
        return kind == END::SHOOTOUT ? byShootout(x, y, z) : byTie(tw, v, x, y, z);
    };
    // Rows 7 and the later rounds share s's lost lines in the shoot-out
    // and extra-time columns.
    const int32_t laterLostShootout = three(1704, 1705, 1706), laterLostExtra = og ? 1698 : 1697;
    switch (round) {
        case 0:
            if (kind == END::SHOOTOUT) return v.won ? three(1771, 1772, 1773) : three(1757, 1758, 1759);
            if (kind == END::FORFEIT) return v.won ? three(1768, 1767, 1766) : three(1754, 1753, 1752);
            return v.won ? (og ? 1765 : 1764) : (og ? 1751 : 1750);
        case 1:
        case 2:
        case 3: return kind == END::FORFEIT ? forfeitGroupLine(v) : -1;
        case SEMIFINAL:
            if (kind == END::SHOOTOUT) return v.won ? three(1746, 1747, 1748) : laterLostShootout;
            if (kind == END::FORFEIT) return v.won ? three(1745, 1714, 1713) : three(1740, 1700, 1699);
            return v.won ? (og ? 1744 : 1743) : laterLostExtra;
        case FINAL:
            if (kind == END::FORFEIT) {
                // A forfeited final that leaves the tie undecided is no title, so endSpeechDone
                // stays clear and colour and goodbye can still follow.
                if (tw != v.s && tw != v.o) return v.won ? 1713 : 1699;
                titleSpoken();
                return v.won ? (tw == v.s ? 1734 : 1714) : (tw == v.s ? 1731 : 1725);
            }
            titleSpoken();
            if (kind == END::SHOOTOUT) return v.won ? three(1737, 1738, 1739) : three(1727, 1728, 1729);
            return v.won ? (og ? 1733 : 1732) : (og ? 1724 : 1723);
        default:
            if (kind == END::SHOOTOUT) return v.won ? three(1718, 1719, 1720) : laterLostShootout;
            if (kind == END::FORFEIT) return v.won ? three(1715, 1714, 1713) : three(1701, 1700, 1699);
            return v.won ? (og ? 1712 : 1711) : laterLostExtra;
    }
}

// The cup line of an ending: the final of game mode 38, the two pre-fab
// leagues with their own finals, then the table.  1 when a phrase spoke.
int32_t cupLine(END kind) {
    const VIEW v = view();
    const int32_t round = opt(&GAMEOPTIONS::InternalRoundType);
    const int32_t tw = AiAUDIO_getRoundWinner();
    // A refusal here does not end the search: control falls through to the league and table lines,
    // with endSpeechDone already set.
    if (opt(&GAMEOPTIONS::InternalGameMode) == 38 && round == FINAL && (tw == v.s || tw == v.o)) {
        titleSpoken();
        if (say(tw == v.s ? 1794 : 1779)) return 1;
    }
    const int32_t league = opt(&GAMEOPTIONS::InternalPreFabLeague);
    if (league == 10) {
        if (round != FINAL) return 0;
        const bool spoke = say(v.won ? 1731 : 1722);
        titleSpoken();
        return spoke;
    }
    if (league == 19) {
        if (round != FINAL) return 0;
        int32_t p = -1;
        const int32_t leg = opt(&GAMEOPTIONS::InternalLeg);
        // A shoot-out in leg 2 is decided by the match winner, other endings by the tie winner. An
        // undecided tie, or a shoot-out in a leg other than 1 or 2, leaves p at -1 and
        // endSpeechDone untouched.
        if (kind == END::SHOOTOUT && leg == 2) p = v.won ? 1731 : 1722;
        else if (kind != END::SHOOTOUT || leg == 1) p = byTie(tw, v, 1731, 1722, -1);
        if (p < 0) return 0;
        const bool spoke = say(p);
        titleSpoken();
        return spoke;
    }
    return say(cupTableLine(kind, v, tw, round)) ? 1 : 0;
}

// Tests the league alone and not the round, so it holds in each cup match of leagues 10 and 19.
bool cupFinalOfTheTwoLeagues() {
    const int32_t league = opt(&GAMEOPTIONS::InternalPreFabLeague);
    return AiAUDIO_isCupMatch() && (league == 10 || league == 19);
}
bool secondLegOfACup() { return AiAUDIO_isCupMatch() && opt(&GAMEOPTIONS::InternalLeg) == 1; }

// Picks list 1; 1 when it held a candidate.
int32_t pickColour() {
    // The count must be read before pickEvents, which empties the lists. The result tells that a
    // candidate was there, not that it was spoken.
    const int32_t held = AiAUDIOEVT_samplesInPhraseList(LIST) > 0 ? 1 : 0;
    AiAUDIOEVT_pickEvents(0);
    return held;
}

}  // namespace

void AiAUDIOGEN_shootoutOver() {
    AiAudio.resultCalled = 1;
    const VIEW v = view();
    bool outcome = false;
    if (ladderMode()) outcome = ladderLine(v);
    else if (AiAUDIO_isCupMatch()) outcome = AiAUDIOGEN_shootoutOverCup() != 0;
    // The generic line is the fallback for an outcome that was not spoken; in play mode 0 it comes
    // in addition to the outcome.
    if (!outcome || opt(&GAMEOPTIONS::DerivedPlayMode) == 0) AiAUDIOGEN_shootoutOverGeneric();
    // The colour call speaks, so it has to stay last in the condition: the two tests before it
    // keep it from running at all. The goodbye follows only if colour had a candidate.
    if (!cupFinalOfTheTwoLeagues() && !AiAudio.endSpeechDone && AiAUDIOGEN_shootoutOverColour())
        AiAUDIO_endgameGoodbye();
    AiAUDIO_endgameCrowd();
}

int32_t AiAUDIOGEN_shootoutOverCup() { return cupLine(END::SHOOTOUT); }

void AiAUDIOGEN_shootoutOverGeneric() {
    const VIEW v = view();
    const int32_t kind = ConMan.contactKind;
    const bool frame = kind == 1 || kind == 2;
    // Contact kinds 1 and 2 change only the line for a missed last kick; goal and save ignore
    // them.
    if (v.won) say(byShootout(1845, frame ? 1848 : 1846, 1847));
    else say(byShootout(1834, frame ? 1837 : 1835, 1836));
}

int32_t AiAUDIOGEN_shootoutOverColour() {
    const VIEW v = view();
    // Clears candidates left by earlier events, which would otherwise compete with this one and
    // falsify pickColour's result.
    AiAUDIOEVT_initEventLists();
    if (secondLegOfACup()) add(v.won ? 156 : 142);
    else add(v.won ? 123 : 88);
    return pickColour();
}

void AiAUDIOGEN_forfeit() {
    AiAudio.resultCalled = 1;
    const VIEW v = view();
    bool outcome = false;
    if (ladderMode()) outcome = ladderLine(v);
    else if (AiAUDIO_isCupMatch()) outcome = AiAUDIOGEN_forfeitCup() != 0;
    else if (AiAUDIO_isLeagueMatch()) outcome = AiAUDIOGEN_forfeitLeague() != 0;
    if (!outcome || opt(&GAMEOPTIONS::DerivedPlayMode) == 0) AiAUDIOGEN_forfeitGeneric();
    if (!AiAudio.endSpeechDone) {
        // Spoken directly and not through a list, so the goodbye follows whether or not this
        // phrase was accepted.
        say(v.won ? 122 : 87);
        AiAUDIO_endgameGoodbye();
    }
    AiAUDIO_endgameCrowd();
}

int32_t AiAUDIOGEN_forfeitCup() { return cupLine(END::FORFEIT); }

int32_t AiAUDIOGEN_forfeitLeague() {
    const VIEW v = view();
    const FETEAMINFO &si = info(v.s);
    const int32_t t = si.groupTeamCount, third = t / 3;
    const int32_t w = AiAUDIO_teamWorstPossPosAtEnd(v.s), b = AiAUDIO_teamBestPossPosAtEnd(v.s);
    int32_t p = -1;
    // A worst end of 1 means first place is certain. If it was certain before the match too, no
    // title is announced and the closing speech goes on; if it became certain now, the title line
    // closes it.
    if (w == 1) {
        if (AiAUDIO_teamWorstPossPosAtStart(v.s) == 1) {
            p = v.won ? 1892 : 1855;
        } else {
            p = v.won ? 1891 : 1854;
            titleSpoken();
        }
    } else if (si.gamesPlayed == si.totalGames - 1) {
        if (w == 2 && b == 2) p = v.won ? 1879 : 1864;
        else if (w <= third) p = v.won ? 1880 : 1865;
        else if (b == t) p = v.won ? 1876 : 1861;
        else if (b > 2 * third) p = v.won ? 1877 : 1862;
        else if (b <= third || w > 2 * third) p = -1;
        else p = v.won ? 1878 : 1863;
    }
    return say(p) ? 1 : 0;
}

void AiAUDIOGEN_forfeitGeneric() { say(view().won ? 1843 : 1833); }

void AiAUDIOGEN_extraTimeGoal() {
    AIAUDIO &a = AiAudio;
    a.resultCalled = 1;
    const VIEW v = view();
    bool outcome = false;
    if (ladderMode()) outcome = ladderLine(v);
    const int32_t period = GameTime.periodIndex;
    // A side behind in a best-of-three series that scores the deciding goal keeps the series
    // alive. Returning here skips cup line, colour and goodbye, which would close a contest that
    // is not over.
    if ((period == 2 || period == 3) && flag(OPTIONS_getInternalZUZGame) &&
        flag(OPTIONS_getInternalBestOf3FinalGame) &&
        ((info(0).seriesBehind && a.scoringSide == 0) || (info(1).seriesBehind && a.scoringSide == 1))) {
        // The series goes on to a deciding game.
        say(ownGoal() ? 1901 : 1900);
        AiAUDIO_endgameCrowd();
        return;
    }
    if (!ladderMode() && AiAUDIO_isCupMatch()) outcome = AiAUDIOGEN_extraTimeGoalCup() != 0;
    if (!outcome || opt(&GAMEOPTIONS::DerivedPlayMode) == 0) AiAUDIOGEN_extraTimeGoalGeneric();
    // endSpeechDone is tested first because the colour call itself speaks.
    if (!a.endSpeechDone && AiAUDIOGEN_extraTimeGoalColour()) AiAUDIO_endgameGoodbye();
    AiAUDIO_endgameCrowd();
}

int32_t AiAUDIOGEN_extraTimeGoalCup() { return cupLine(END::EXTRATIME); }

void AiAUDIOGEN_extraTimeGoalGeneric() {
    const bool og = ownGoal();
    if (view().won) say(og ? 1842 : 1841);
    else say(og ? 1832 : 1831);
}

int32_t AiAUDIOGEN_extraTimeGoalColour() {
    const VIEW v = view();
    const AIAUDIO &a = AiAudio;
    AiAUDIOEVT_initEventLists();
    if (secondLegOfACup() && !cupFinalOfTheTwoLeagues()) {
        add(v.won ? 155 : 141);
        return pickColour();
    }
    // The lists have just been emptied, so this speaks nothing and returns 0, and the caller
    // leaves out the goodbye.
    if (ownGoal()) return pickColour();
    const int32_t s = v.s, o = v.o;
    // Negative when s has fewer players than o.
    const int32_t nd = static_cast<int32_t>(Team[s].playerCount) - static_cast<int32_t>(Team[o].playerCount);
    const VZDBTEAM *ts = info(s).team, *to = info(o).team;
    // A side without a team record counts as rank 0 in the comparisons below.
    const int32_t rs = ts ? ts->rank : 0, ro = to ? to->rank : 0;
    const bool close = std::abs(rs - ro) < 2;
    int32_t p = -1;
    // The first match wins, so events of this match partly outrank the rank gap. Ranks 3 for s and
    // 9 for o give 137 on a win and, with no earlier match, 102 on a defeat. A gap of 2 to 4 with
    // no match event leaves p at -1: no colour, and therefore no goodbye.
    if (v.won) {
        if (a.halfTimeThrashed == s) p = 119;
        else if (nd < 0 && a.shortHandedLeader == s) p = 125;
        else if (ro - rs >= 5) p = 137;
        else if (nd > 0 && a.extraManLeader == s) p = 128;
        else if (rs - ro >= 5) p = 118;
        else if (close) p = 121;
    } else {
        if (a.halfTimeThrashed == o) p = 84;
        else if (nd > 0 && a.shortHandedLeader == o) p = 93;
        else if (rs - ro >= 5) p = 83;
        else if (nd < 0 && a.extraManLeader == o) p = 90;
        else if (close) p = 86;
        else if (ro - rs >= 5) p = 102;
    }
    if (p >= 0) add(p);
    return pickColour();
}
