// Competition-stakes colour (see the header).
//
// Final positions are 0-based as the competition stores them.  The sums of
// a position and 1 are compared as unsigned numbers, so a position of -1
// (none) counts as 0 and a relegation line of 0 or less is never reached.
#include "cmn/src/aiaud/aiaudstake.h"

#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudgno.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/aiaud/aiaudsit.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"

namespace {

// Chooses lines about what a save, a goal or a woodwork hit means for the competition. The three
// entry points first take a snapshot with read(), then test the same cases in the same order: cup
// group, opening period of a second leg, other cup ties, league. Saves and woodwork hits put
// candidates in list 5, while a goal leaves one phrase number in AiAudio.goalPhraseB. Nothing is
// picked from the list here.
enum { LIST = 5, NONE = -1, NOGROUPQUALIFICATION = 99 };

// Without active options the answer is 0, which read() takes as no relegated teams, no group round
// and not the second leg.
int32_t opt(int8_t GAMEOPTIONS::*field) {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o ? o->*field : 0;
}

// What the members know of side T and its opponent P.
struct STAKES {
    // m is T's lead, negative when T is behind. tg is a number of places, so a 0-based position
    // qualifies when it is below tg.
    int32_t t, gT, gP, m;
    bool level;
    int32_t tg;
    uint32_t relegationLine;  // L = N - R + 1, as unsigned
    int32_t n;
    // Worst and best final positions by result, where a lower number is a better place. The w
    // group assumes the worst case after a win, draw or loss; the b group holds the best still
    // possible.
    int32_t ww, wd, wl, bw, bd, bl;
    int32_t fT, fP;
    bool topThird, bottomHalf;
    bool cup, league, group, firstPeriodSecondLeg, secondLeg;
};

STAKES read(int32_t side) {
    STAKES s{};
    s.t = side & 1;
    const int32_t p = 1 - s.t;
    s.gT = AIstats.goals[s.t];
    s.gP = AIstats.goals[p];
    s.m = s.gT - s.gP;
    // False throughout a shootout even with equal goals, whereas m is still 0 then, so a test on m
    // alone behaves differently.
    s.level = GameTime.periodType != PERIOD_SHOOTOUT && s.gT == s.gP;
    s.tg = AiAUDIO_getTeamsToGoThrough();
    s.n = FEteaminfo[0].groupTeamCount;
    // With 20 teams and 3 relegated the line is 18, so 0-based positions 17 to 19 reach it once 1
    // is added. With none relegated it is 21, beyond the last place.
    s.relegationLine = static_cast<uint32_t>(s.n - opt(&GAMEOPTIONS::InternalNumRelegated) + 1);
    const FETEAMINFO &info = FEteaminfo[s.t];
    s.ww = info.possiblePosition[FETI_WORSTIFWIN];
    s.wd = info.possiblePosition[FETI_WORSTIFDRAW];
    s.wl = info.possiblePosition[FETI_WORSTIFLOSE];
    s.bw = info.possiblePosition[FETI_BESTIFALLWON];
    s.bd = info.possiblePosition[FETI_BESTIFONEDRAWN];
    s.bl = info.possiblePosition[FETI_BESTIFONELOST];
    s.fT = info.firstLegGoals;
    s.fP = FEteaminfo[p].firstLegGoals;
    // Integer division sets the cut: in a group of 20, topThird covers table positions 1 to 7 and
    // bottomHalf 12 to 20.
    s.topThird = info.tablePosition - 1 <= s.n / 3;
    s.bottomHalf = info.tablePosition - 1 > s.n / 2;
    s.cup = AiAUDIO_isCupMatch() != 0;
    s.league = AiAUDIO_isLeagueMatch() != 0;
    const int32_t round = opt(&GAMEOPTIONS::InternalRoundType);
    s.group = round >= 1 && round <= 3;
    s.secondLeg = opt(&GAMEOPTIONS::InternalLeg) == 1;
    s.firstPeriodSecondLeg = GameTime.periodIndex == 0 && s.secondLeg;
    return s;
}

// position + 1 as the unsigned sum.
uint32_t plus1(int32_t position) { return static_cast<uint32_t>(position) + 1u; }

// Goals of both legs with each side's away goals counted twice, by side
// index; extra goals are added to side T's count.
bool weightedTie(const STAKES &s, int32_t extra) {
    // Side 1's goals today and side 0's first-leg goals count double, so side 0 is treated as
    // today's home side. A 1-1 first leg and 1-1 now give 3 against 3. If side 0 lost the first
    // leg 1-2 and leads 1-0 now, the result is 3 against 2, no tie.
    const int32_t g0 = AIstats.goals[0] + (s.t == 0 ? extra : 0), g1 = AIstats.goals[1] + (s.t == 1 ? extra : 0);
    return g0 + 2 * FEteaminfo[0].firstLegGoals == 2 * g1 + FEteaminfo[1].firstLegGoals;
}

void add(int32_t phrase) { AiAUDIOEVT_addEvent(phrase, LIST); }

}  // namespace

void AiAUDIO_stakesSaveColour(int32_t side) {
    const STAKES s = read(side);
    const int32_t tg = s.tg;
    if (s.cup && s.group) {
        if (tg == NOGROUPQUALIFICATION) return;
        // The first two tests are for a fate already settled: even the worst place after a defeat
        // qualifies, or even the best place does not. The rest ask what conceding would have cost,
        // so a level score compares draw with loss, and a one-goal lead compares win with draw.
        // The first match wins.
        if (tg > s.wl) add(1250);
        else if (tg <= s.bw) add(1251);
        else if (s.level && tg > s.wd && tg <= s.wl) add(1249);
        else if (s.m == 1 && tg > s.ww && tg <= s.wd) add(1249);
        else if (s.m == 1 && tg > s.bw && tg <= s.bd) add(1248);
        else if (s.level && tg > s.bd && tg <= s.bl) add(1248);
        return;
    }
    if (s.cup && s.firstPeriodSecondLeg) {
        // With the second leg still in its first period, only the first-leg score picks the line,
        // and a side now behind gets none.
        if (s.m < 0) return;
        add(s.fT < s.fP ? 1255 : s.fT > s.fP ? 1257 : 1256);
        return;
    }
    if (s.cup) {
        const int32_t need = AiAUDIO_getCupRoundScoreNeededToAdvance(s.t);
        if (need == NONE) return;
        // need is compared with today's goals alone: with need 2, two goals give 1253 and one goal
        // gives 1252.
        if (s.gT == need) add(1253);
        else if (need > 0 && s.gT == need - 1) add(1252);
        if (s.secondLeg && s.gT + s.fT + 1 == s.gP + s.fP && weightedTie(s, 0)) add(1254);
        return;
    }
    if (!s.league) return;
    const uint32_t line = s.relegationLine;
    // Three settled outcomes come first and return: first place even after a defeat, second place
    // fixed, or last place at best. The open races below are reached only when none holds.
    if (s.wl == 0) return add(1259);
    if (s.wl == 1 && s.bw == 1) return add(1260);
    if (plus1(s.bw) == static_cast<uint32_t>(s.n)) return add(1258);
    if (s.bottomHalf) {
        // With the line at 18, a worst place of 16 after a draw gives 17 and stays clear, while 17
        // after a loss gives 18 and reaches it. The save then protected the side from the drop.
        if (s.level && plus1(s.wd) < line && plus1(s.wl) >= line) add(1261);
        else if (s.m == 1 && plus1(s.ww) < line && plus1(s.wd) >= line) add(1261);
    }
    if (s.topThird) {
        // This pair and the next are independent, so a level score with bd 0 and bl 2 adds both
        // 1263 and 1262.
        if (s.level && s.bd == 0 && s.bl >= 1) add(1263);
        else if (s.m == 1 && s.bw == 0 && s.bd >= 1) add(1263);
        if (s.level && s.bd <= 1 && s.bl >= 2) add(1262);
        else if (s.m == 1 && s.bw <= 1 && s.bd >= 2) add(1262);
    }
    // These use worst-case places, meaning the current result is enough by itself. Being one
    // chain, it adds at most one line.
    if (s.level && s.wd == 0 && s.wl >= 1) add(1267);
    else if (s.level && s.wd == 1 && s.wl >= 2) add(1266);
    else if (s.m == 1 && s.ww == 0 && s.wd >= 1) add(1267);
    else if (s.m == 1 && s.ww == 1 && s.wd >= 2) add(1266);
}

// The goal is already in the score, so the tests describe the new result. Only one phrase can
// survive, which makes the order of the tests a ranking.
void AiAUDIO_stakesGoalColour(int32_t side) {
    const STAKES s = read(side);
    const int32_t tg = s.tg;
    int32_t phrase = NONE;
    if (s.cup && s.group) {
        if (tg == NOGROUPQUALIFICATION) return;
        // After the two settled cases, 345 is tested before 346. A result that both keeps the
        // side's best case alive and makes its worst case good enough therefore gets 345.
        if (tg > s.wl) phrase = 347;
        else if (tg <= s.bw) phrase = 348;
        else if (s.level && tg > s.bd && tg <= s.bl) phrase = 345;
        else if (s.m == 1 && tg > s.bw && tg <= s.bd) phrase = 345;
        else if (s.m == 1 && tg > s.ww && tg <= s.wd) phrase = 346;
        else if (s.level && tg > s.wd && tg <= s.wl) phrase = 346;
    } else if (s.cup && s.firstPeriodSecondLeg) {
        // The last branch is left with a 1-0 score and equal first-leg goals, since the two tests
        // above have taken both unequal cases.
        if (s.gT == 1 && s.gP == 0 && s.fT < s.fP) phrase = 349;
        else if (s.m >= 0 && s.fP < s.fT) phrase = 351;
        else if (s.gT == 1 && s.gP == 0) phrase = 350;
    } else if (s.cup) {
        const int32_t need = AiAUDIO_getCupRoundScoreNeededToAdvance(s.t);
        if (need == NONE) return;
        if (need > 0 && s.gT == need - 1) phrase = s.m < 0 ? 340 : 344;
        else if (s.gT == need) phrase = s.m < 0 ? 339 : s.secondLeg ? 342 : NONE;
        else if (!AiAUDIO_isNearEndOfMatch() && need >= 2 && s.gT <= need - 2 && s.m >= 0) phrase = 343;
        // Placed after the chain so that it overrides the phrase chosen there. It needs level
        // aggregates and level weighted sums: 1-1 in both legs gives 2-2 and 3-3.
        if (s.secondLeg && s.gT + s.fT == s.gP + s.fP && weightedTie(s, 0)) phrase = s.m < 0 ? 338 : 341;
    } else if (s.league) {
        const uint32_t line = s.relegationLine;
        // Settled places rank first, then top places certain on the current result, then top
        // places still possible, and relegation last.
        if (s.wl == 0) phrase = 353;
        else if (s.wl == 1 && s.bw == 1) phrase = 354;
        else if (plus1(s.bw) == static_cast<uint32_t>(s.n)) phrase = 352;
        else if (s.m == 1 && s.wd >= 1 && s.ww == 0) phrase = 361;
        else if (s.level && s.wl >= 1 && s.wd == 0) phrase = 361;
        else if (s.m == 1 && s.wd >= 2 && s.ww <= 1) phrase = 360;
        else if (s.level && s.wl >= 2 && s.wd <= 1) phrase = 360;
        else if (s.topThird && s.m == 1 && s.bd >= 1 && s.bw == 0) phrase = 358;
        else if (s.topThird && s.level && s.bl >= 1 && s.bd == 0) phrase = 358;
        else if (s.topThird && s.m == 1 && s.bd >= 2 && s.bw <= 1) phrase = 356;
        else if (s.topThird && s.level && s.bl >= 2 && s.bd <= 1) phrase = 356;
        else if (s.bottomHalf && s.m == 1 && plus1(s.wd) >= line && plus1(s.ww) < line) phrase = 355;
        else if (s.bottomHalf && s.level && plus1(s.wl) >= line && plus1(s.wd) < line) phrase = 355;
    }
    if (phrase != NONE) AiAudio.goalPhraseB = static_cast<uint16_t>(phrase);
}

void AiAUDIO_stakesWoodworkColour(int32_t side) {
    const STAKES s = read(side);
    const int32_t tg = s.tg;
    if (s.cup && s.group) {
        if (tg == NOGROUPQUALIFICATION) return;
        // The shot is treated as a goal, so a level side is judged by what a win would bring and a
        // side one behind by what a draw would bring.
        if (tg > s.wl) add(1021);
        else if (tg <= s.bw) add(1022);
        else if (s.level && tg <= s.bd) add(1019);
        else if (s.m == -1 && tg > s.wd && tg <= s.wl) add(1020);
        else if (s.level && tg > s.ww && tg <= s.wd) add(1020);
        else if (s.m < 0 && tg <= s.bl && tg > s.bd) add(1019);
        return;
    }
    if (s.cup && s.firstPeriodSecondLeg) {
        if (s.m <= 0 && s.fT < s.fP) add(1023);
        else if (s.m == 0) add(1024);
        else if (s.m > 0 && s.fP < s.fT) add(1025);
        return;
    }
    if (s.cup) {
        const int32_t need = AiAUDIO_getCupRoundScoreNeededToAdvance(s.t);
        if (need == NONE) return;
        // A further goal would still leave the side short here: with need 3 and one goal scored,
        // it would have two. The next test is the case where the goal would have been enough.
        if (need >= 2 && s.gT <= need - 2) add(1016);
        else if (need > 0 && s.gT == need - 1) add(1017);
        // The missed goal is added to both sums. With a 1-1 first leg and side 0 trailing 0-1, it
        // would make 2-2 on aggregate and 3-3 weighted.
        if (s.secondLeg && s.gT + s.fT + 1 == s.gP + s.fP && weightedTie(s, 1)) add(1018);
        return;
    }
    if (!s.league) return;
    const uint32_t line = s.relegationLine;
    if (s.wl == 0) return add(1034);
    if (s.wl == 1 && s.bw == 1) return add(1035);
    if (plus1(s.bw) == static_cast<uint32_t>(s.n)) return add(1033);
    // With the line at 18, bd 17 reaches it and bw 16 does not, so only winning still offers
    // escape.
    if (s.level && plus1(s.bd) >= line && plus1(s.bw) < line) add(1026);
    else if (s.m < 0 && plus1(s.bl) >= line && plus1(s.bd) < line) add(1026);
    if (s.topThird) {
        if (s.m < 0 && s.bl >= 1 && s.bd == 0) add(1029);
        else if (s.level && s.bd >= 1 && s.bw == 0) add(1029);
        if (s.m < 0 && s.bl >= 2 && s.bd <= 1) add(1027);
        else if (s.level && s.bd >= 2 && s.bw <= 1) add(1027);
    }
    // Worst-case tests need a deficit of exactly one, because only then would the goal have
    // brought a draw; the best-case tests above accept any deficit.
    if (s.level && s.ww == 0 && s.wd >= 1) add(1032);
    else if (s.level && s.ww == 1 && s.wd >= 2) add(1031);
    else if (s.m == -1 && s.wd == 0 && s.wl >= 1) add(1032);
    else if (s.m == -1 && s.wd == 1 && s.wl >= 2) add(1031);
}
