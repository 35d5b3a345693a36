// Match-flow commentary (see the header).
#include "cmn/src/aiaud/aiaudflow.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudname.h"
#include "cmn/src/aiaud/aiaudres.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/aiaud/aiaudsit.h"
#include "cmn/src/audio/audamb.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/random.h"

// Comments on the run of play: the score some time after a goal, the time left, added time,
// replays, substitutions and shoot-out kicks. updateMatch drives the timed remarks, while the
// other entry points answer single events; setGoalScored only sets a due time that callGoalScored
// later acts on. Remarks go out directly through say or as candidates in the shared phrase lists,
// which are emptied before a new set is built and again by the pick. The timestamps in AiAudio
// space the remarks apart, and initHalf has to clear them for each half.
const uint16_t AiAUDIOGEN_goalScoreTbl[5][6] = {
    {2782, 2783, 0, 0, 0, 0},          {2784, 2785, 2786, 0, 0, 0},       {2787, 2788, 2789, 2790, 0, 0},
    {2791, 2792, 2793, 2794, 2795, 0}, {2796, 2797, 2798, 2799, 2800, 2801},
};
// Used when the scorer's side is still behind, indexed by [high - 2][low - 1]: 3-1 reads [1][0],
// phrase 2896.
const uint16_t AiAUDIOGEN_goalScoreBTbl[4][4] = {
    {2895, 0, 0, 0}, {2896, 2897, 0, 0}, {2898, 2899, 2900, 0}, {2901, 2902, 2903, 2904},
};
// Indexed by [high - 1][low] of the shoot-out goals: 4-3 reads [3][3], phrase 3064.
const uint16_t AiAUDIOGEN_shootOutScoreTbl[5][6] = {
    {3056, 3057, 0, 0, 0, 0}, {3058, 3059, 3060, 0, 0, 0}, {0, 3061, 3062, 3063, 0, 0},
    {0, 0, 0, 3064, 3065, 0}, {0, 0, 0, 0, 0, 3066},
};
// Indexed by the points from the last five games, 0 to 15. With three points for a win a total of
// 14 cannot occur (four wins and a draw make 13, five wins 15), and playPointsFromLastFive turns
// it away.
const uint16_t AiAUDIO_colourTeamPointsTbl[16] = {962, 963, 969, 970, 971, 972, 973, 974,
                                                  975, 976, 964, 965, 966, 967, 962, 968};

namespace {

enum : uint32_t {
    STATE_INPLAY = 9,
    STATE_PERIODSTART = 12,
    GOALCALL_DELAY = 240,
    GOALCALL_STEP = 60,
    TIMECALL_SPACING = 1800,
    INJURY_SPACING = 480,
    SHOOTOUT_DECIDED = 0x20,
    CROWDEVT_SMALL_APPLAUSE = 10,
};

// The last shoot-out round whose score was called.  Reset at every match
// start, so that one match's shoot-out cannot silence the next one's.
uint32_t s_lastRound;

uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
int32_t opt(int8_t GAMEOPTIONS::*field) {
    const GAMEOPTIONS *o = options();
    return o ? o->*field : 0;
}
void say(int32_t phrase) { AiAUDIOEVT_spcEvent(phrase, 0); }
bool periodIs(int32_t index) { return GameTime.periodIndex == index; }
// Puts the period clock on a scale of 900, whatever length the period is played at: 240 of 300
// seconds gives 720. A period length of 0 gives 0 instead of a division by zero.
uint32_t scaled15() { return GameTime.periodSecs ? GameTime.clockSecs * 900u / GameTime.periodSecs : 0; }
bool ballNearHalfway(int32_t limit) { return std::abs(Ball.pos[2]) <= limit; }
bool preFabLeague(int32_t a, int32_t b) {
    const int32_t l = opt(&GAMEOPTIONS::InternalPreFabLeague);
    return l == a || l == b;
}
bool zuzGame() {
    const GAMEOPTIONS *o = options();
    return o && OPTIONS_getInternalZUZGame(o) != 0;
}
bool groupRound() {
    const int32_t r = opt(&GAMEOPTIONS::InternalRoundType);
    return r >= 1 && r <= 3;
}

// The first-goal moment phrase of the goal's match moment m (ranges inclusive).
int32_t firstGoalMoment(uint32_t m) {
    static const struct {
        uint16_t from, to, phrase;
    } kMoments[] = {
        {0, 50, 2926},      {51, 79, 2909},     {101, 139, 2912},   {161, 199, 2915},   {221, 259, 2916},
        {281, 319, 2917},   {341, 379, 2918},   {401, 439, 2919},   {461, 499, 2920},   {521, 559, 2921},
        {581, 619, 2905},   {701, 739, 2906},   {821, 859, 2907},   {1001, 1039, 2908}, {1181, 1219, 2910},
        {1481, 1519, 2911}, {1781, 1819, 2913}, {2081, 2119, 2914}, {2301, 2499, 2923}, {2701, 3299, 2922},
        {3701, 4299, 2925}, {4701, 5299, 2924},
    };
    for (const auto &r : kMoments)
        if (m >= r.from && m <= r.to) return r.phrase;
    return -1;
}

// The season remark of a side's flag word: the first listed flag that is
// set gives one candidate; without any, bits 20 and 21 may each add one.
void seasonRemark(int32_t flags) {
    auto bit = [flags](int32_t k) { return (flags >> k & 1) != 0; };
    int32_t phrase = -1;
    // The pair 17 and 16 has to be tested before either bit alone, or 947 could never be reached.
    if (bit(13)) phrase = 948;
    else if (bit(17) && bit(16)) phrase = 947;
    else if (bit(14)) phrase = 946;
    else if (bit(15)) phrase = 942;
    else if (bit(17)) phrase = 945;
    else if (bit(19)) phrase = 943;
    else if (bit(16)) phrase = 944;
    else if (bit(18)) phrase = 940;
    else if (bit(22)) phrase = 941;
    if (phrase >= 0) {
        AiAUDIOEVT_addEvent(phrase, 1);
        return;
    }
    if (bit(20)) AiAUDIOEVT_addEvent(950, 1);
    if (bit(21)) AiAUDIOEVT_addEvent(951, 1);
}

// The score after a goal by side c (the lists are emptied first).
void scoreRemark(int32_t hi, int32_t lo, int32_t c, bool leads, bool trails) {
    // The tables end at five goals, so larger scores use fixed phrases. 7-4 counts as close
    // because twice 4 reaches 7; 7-2 does not, and the phrase then depends on whether the scorer's
    // side leads.
    if (hi >= 6 || lo >= 6) {
        say(2 * lo >= hi ? 2927 : leads ? 2929 : 2928);
    } else if (c != AIAUDIO_NOSIDE && hi >= 1) {
        AiAUDIOEVT_initEventLists();
        if (hi == 1 && lo == 0 && GameTime.periodSecs) {
            // Scales the goal's clock to a half of 2700: 60 seconds into a 300 second period
            // becomes 540.
            const uint32_t m = AiAudio.goalClockSeconds * 2700u / GameTime.periodSecs;
            const int32_t phrase = firstGoalMoment(m);
            if (phrase >= 0) AiAUDIOEVT_addEvent(phrase, 1);
        }
        // Also reached when a moment phrase existed but was filtered out by chance or repeat
        // period, so 1-0 still has a score line to try.
        if (AiAUDIOEVT_samplesInPhraseList(1) == 0) {
            if (hi >= 2 && lo >= 1 && hi > lo && trails)
                AiAUDIOEVT_addEvent(AiAUDIOGEN_goalScoreBTbl[hi - 2][lo - 1], 1);
            else
                AiAUDIOEVT_addEvent(AiAUDIOGEN_goalScoreTbl[hi - 1][lo], 1);
        }
        AiAUDIOEVT_pickEvents(0);
    }
    say(AIAUDEVT_LEADIN);
}

// The league-form remark after a goal by side c.
void formRemark(int32_t hi, int32_t lo, int32_t c, bool leads, bool trails) {
    const FETEAMINFO &info = FEteaminfo[c];
    const int32_t margin = hi - lo;
    // The first half looks at recent form and the later periods at the table, and this branch
    // returns even if no condition held. A side on fewer than 5 points qualifies when it trails by
    // three or more, one on 11 or more when it leads by two or more.
    if (periodIs(0)) {
        const int32_t f = info.pointsLastFive;
        if ((margin >= 3 && trails && f < 5) || (margin >= 2 && leads && f >= 11) ||
            (margin < 2 && leads && f >= 5 && f <= 10))
            AiAUDIO_playPointsFromLastFive(c, 1);
        return;
    }
    const int32_t n = FEteaminfo[0].groupTeamCount;
    if (margin < 2 || n < 6 || info.gamesPlayed < 4 || !leads) return;
    // With 20 teams third is 6: positions 2 to 7 give 961, 8 to 13 give 957 and 14 to 19 give 955.
    // First and last place are tested before the thirds, which would otherwise swallow them.
    const int32_t p = info.tablePosition, third = n / 3;
    int32_t phrase;
    if (p == n) phrase = 953;
    else if (p == 1) phrase = 959;
    else if (p - 1 <= third) phrase = 961;
    else if (p - 1 > 2 * third) phrase = 955;
    else phrase = 957;
    AiAUDIOEVT_addEvent(phrase, 1);
}

}  // namespace

void AiAUDIOGEN_initFlow() { s_lastRound = 0; }

void AiAUDIOGEN_initFiller() {
    AIAUDIO &a = AiAudio;
    // Draws a filler window from 0 to 5, redrawing while it equals a second draw from 0 to 3.
    // Windows 4 and 5 are never rejected, so they come up with a chance of 20 percent each against
    // 15 percent for each of the others.
    uint32_t w = random() % 6u;
    while (w == (random() & 3u)) w = random() % 6u;
    a.fillerPick[0] = w;
    a.fillerSpoken = 1;
}

// Clears what belongs to one half. A goal call or kick callback still pending is dropped and not
// carried over the break, and lastTimeSpeech at 0 lets timeSpeech speak once more.
void AiAUDIOGEN_initHalf() {
    AIAUDIO &a = AiAudio;
    a.lastSaveTeam = AIAUDIO_NOSIDE;
    a.goalCallTime = a.cornerPending = a.lastFoulSpeechTime = a.tackleTime = 0;
    a.passTimeB = a.passTimeC = 0;
    a.passCount = a.passChain = 0;
    a.chestControl = a.lastSaveTime = 0;
    a.saveCount = 0;
    a.lastGoalTime = 0;
    a.missCount = 0;
    a.kickTime = a.kickDelay = 0;
    a.kickCallback = nullptr;
    a.lastTimeSpeech = 0;
    for (uint32_t &t : a.passChainTimes) t = 0;
    a.lastLooseBallTime = a.injuryTimeCalled = 0;
    a.keeperBeaten = a.keeperBeatenSideA = a.keeperBeatenSideB = a.keeperBeatenWide = 0;
}

// The goal call runs first because it stamps lastTimeCall, which holds timeSpeech back in the same
// update.
void AiAUDIOGEN_updateMatch() {
    AiAUDIOGEN_callGoalScored();
    AiAUDIOGEN_timeSpeech();
    AiAUDIOGEN_callFillerSpeech();
    AiAUDIOGEN_updateKickTimer();
}

// Runs the delayed callback once kickDelay ticks have passed. A return of 0 asks for another try
// after the same delay; any other value ends it. The pointer is cleared after the call, so a
// callback that reports success cannot install its successor itself.
void AiAUDIOGEN_updateKickTimer() {
    AIAUDIO &a = AiAudio;
    if (!a.kickCallback || now() - a.kickTime < a.kickDelay) return;
    if (a.kickCallback() == 0)
        a.kickTime = now();
    else
        a.kickCallback = nullptr;
}

void AiAUDIOGEN_getHighLowScore(int32_t *high, int32_t *low) {
    const int32_t g0 = AIstats.goals[0], g1 = AIstats.goals[1];
    if (high) *high = g0 > g1 ? g0 : g1;
    if (low) *low = g0 > g1 ? g1 : g0;
}

void AiAUDIOGEN_setGoalScored() {
    AIAUDIO &a = AiAudio;
    a.goalCallTime = 0;
    // Shoot-out goals get no delayed call unless CONMAN_isGameInOT reports otherwise; the due time
    // was zeroed above, and 0 means that nothing is pending.
    if (GameTime.periodType == PERIOD_SHOOTOUT && !CONMAN_isGameInOT()) return;
    // Due 240, 300 or 360 ticks from now.
    a.goalCallTime = now() + GOALCALL_DELAY + (random() % 3u) * GOALCALL_STEP;
}

// Fires once the due time has come and the ball is in play, so a due call waits through stoppages.
// Each way out past the first test clears goalCallTime; a path that left it set would repeat the
// call on every update.
void AiAUDIOGEN_callGoalScored() {
    AIAUDIO &a = AiAudio;
    if (!a.goalCallTime || Game.state != static_cast<int32_t>(STATE_INPLAY) || now() < a.goalCallTime) return;
    a.lastTimeCall = now();
    // Late in the first half the call is dropped, but lastTimeCall has been stamped already and
    // still delays the time remark.
    if (periodIs(0) && GameTime.periodSecs && AiAUDIO_scaledPeriodClock() >= 2640) {
        a.goalCallTime = 0;
        return;
    }
    say(AIAUDEVT_LEADIN);
    int32_t hi = 0, lo = 0;
    AiAUDIOGEN_getHighLowScore(&hi, &lo);
    const int32_t c = a.lastScoringSide;
    // The last scoring side may be neither 0 nor 1, so this guards the indexing below. At a level
    // score leads and trails are both true for the scorer.
    const bool side = c == 0 || c == 1;
    const bool leads = side && AIstats.goals[c] == hi, trails = side && AIstats.goals[c] == lo;
    // Close to the end only the prepared goal phrases are used, and the score, form and season
    // remarks are left out.
    if (AiAUDIO_isNearEndOfMatch() || a.injuryTimeCalled) {
        if (!a.goalCallFlag && a.goalPhraseA != AIAUDEVT_NOPHRASE) {
            say(a.goalPhraseA);
            say(AIAUDEVT_LEADIN);
            if (a.goalPhraseB != AIAUDEVT_NOPHRASE) say(a.goalPhraseB);
        }
        a.goalCallTime = 0;
        return;
    }
    // With this flag the choice rests on margin and standing: level 2930, ahead by one 2932, ahead
    // by more 2931, behind 2933.
    if (a.goalCallFlag) {
        if (hi == lo)
            say(2930);
        else if (lo == hi - 1)
            say(leads ? 2932 : 2933);
        else
            say(leads ? 2931 : 2933);
        a.goalCallTime = 0;
        return;
    }
    const bool cup = AiAUDIO_isCupMatch() != 0, league = AiAUDIO_isLeagueMatch() != 0;
    if (a.goalPhraseB != AIAUDEVT_NOPHRASE) {
        // Phrase A may be the no-phrase id 3309 here; spcEvent turns that down as outside the
        // spoken range.
        say(a.goalPhraseA);
        say(AIAUDEVT_LEADIN);
        say(a.goalPhraseB);
        a.goalCallTime = 0;
        return;
    }
    // Phrase A alone is used one time in five; otherwise the score remark takes over.
    if (a.goalPhraseA != AIAUDEVT_NOPHRASE && random() % 100u < 20u) {
        say(a.goalPhraseA);
        say(AIAUDEVT_LEADIN);
        a.goalCallTime = 0;
        return;
    }
    scoreRemark(hi, lo, c, leads, trails);
    // Form and season remarks share list 1, so at most one of them is spoken. The list is emptied
    // first to keep them apart from the score candidates.
    AiAUDIOEVT_initEventLists();
    if (side) {
        if (league || (cup && groupRound())) formRemark(hi, lo, c, leads, trails);
        if ((cup || league) && hi - lo >= 1 && leads && random() % 100u < 25u) seasonRemark(FEteaminfo[c].statusFlags);
    }
    AiAUDIOEVT_pickEvents(0);
    a.goalCallTime = 0;
}

void AiAUDIO_playPointsFromLastFive(int32_t side, int32_t list) {
    if (side < 0 || side > 1) return;
    const FETEAMINFO &info = FEteaminfo[side];
    const int32_t f = info.pointsLastFive;
    if (f < 0 || f >= 16 || f == 14) return;
    if (zuzGame() || preFabLeague(10, 19)) return;
    // Five games must have been played for a five-game total, and at least two must remain.
    if (info.gamesPlayed < 5 || info.totalGames - info.gamesPlayed < 2) return;
    AiAUDIOEVT_addEvent(AiAUDIO_colourTeamPointsTbl[f], list);
}

void AiAUDIOGEN_timeSpeech() {
    AIAUDIO &a = AiAudio;
    const int32_t period = GameTime.periodIndex;
    // A non-zero lastTimeSpeech means this half has had its remark.
    if (opt(&GAMEOPTIONS::DerivedPlayMode) == 6 || a.lastTimeSpeech || period == 4) return;
    if (period >= 2 && opt(&GAMEOPTIONS::InternalPreFabLeague) == 10) return;
    if (!ballNearHalfway(Field.halfLength / 2) || !GameTime.periodSecs) return;
    if (Game.state != static_cast<int32_t>(STATE_INPLAY)) return;
    AiAUDIOEVT_initEventLists();
    const uint32_t s = AiAUDIO_scaledPeriodClock();
    const int32_t hg = AIstats.goals[0], ag = AIstats.goals[1];
    // Spoken directly, outside the window and spacing rules below, and without stamping
    // lastTimeSpeech, so it does not use up the half's time remark.
    if (period == 0 && hg == 0 && ag == 0 && opt(&GAMEOPTIONS::InternalGameMode) == 38 && s >= 141 && s <= 149) {
        const int32_t team = AiAUDIO_getSpeechTeam();
        if (team >= 0 && team <= 1 && FEteaminfo[team].gamesPlayed == 0) say(2138);
    }
    bool window;
    if (period <= 1)
        window = s >= 2520 && s <= 2580;
    else if (period <= 3)
        window = scaled15() >= 720 && scaled15() <= 780;
    else
        window = false;
    if (!window || now() - a.lastTimeCall < TIMECALL_SPACING) return;
    // Both sides have scored and one has more than twice the other's goals plus one: 4-1 qualifies
    // (2 < 3), 3-1 does not (2 < 2).
    const bool lopsided = hg > 0 && ag > 0 && (2 * ag < hg - 1 || 2 * hg < ag - 1);
    int32_t phrase = -1;
    if (period == 0) {
        if (hg == 0 && ag == 0) phrase = 1995;
        else if (hg == ag) phrase = 1992;
        else if (lopsided) phrase = 1994;
        else if (ag == hg - 1) phrase = 1991;
    } else if (period == 1) {
        if (AiAUDIO_isCupMatch() && opt(&GAMEOPTIONS::InternalLeg) == 1 && !preFabLeague(10, 19)) {
            // Goals of both legs are added. 1-1 after a 1-1 first leg is level at 2-2, and still
            // level with away goals doubled (3 and 3), which gives 1948. 1-0 after 1-2 is level at
            // 2-2 but gives 3 against 2, hence 1947. An aggregate that is not level stays silent
            // and does not fall back to the phrases for the match score.
            const int32_t f0 = FEteaminfo[0].firstLegGoals, f1 = FEteaminfo[1].firstLegGoals;
            if (hg + f0 == ag + f1) phrase = 2 * f0 + hg == f1 + 2 * ag ? 1948 : 1947;
        } else if (hg == 0 && ag == 0) {
            phrase = 1990;
        } else if (hg == ag) {
            phrase = 1985;
        } else if (lopsided) {
            phrase = 1989;
        } else if (ag == hg - 1) {
            phrase = 1984;
        }
    } else {
        phrase = period == 2 ? 1982 : 1983;
    }
    if (phrase < 0 || !AiAUDIOEVT_addEvent(phrase, 1)) return;
    // Stamped only after a phrase was spoken, so a refused one is tried again on later updates
    // inside the window.
    if (AiAUDIOEVT_pickEvents(0)) a.lastTimeSpeech = a.lastTimeCall = now();
}

void AiAUDIOGEN_callInjuryTime() {
    AIAUDIO &a = AiAudio;
    // Keeps 480 ticks of distance from the time remark.
    if (now() - a.lastTimeSpeech < INJURY_SPACING || !CONMAN_isGametimeInLastQuarter()) return;
    if (!ballNearHalfway(Field.halfLength / 2) || Game.state != static_cast<int32_t>(STATE_INPLAY)) return;
    // A period length of 0 has no scale to announce added time on.
    if (!GameTime.periodSecs) return;
    // Scales the added time to a half of 2700, so that short periods use the same bands: 10
    // seconds in a 300 second period become 90 and give 1956. Less than 60 is not announced.
    const uint32_t added = GameTime.addedSecs * 2700u / GameTime.periodSecs;
    if (added < 60) return;
    const int32_t phrase = added < 90 ? 1954 : added < 150 ? 1956 : added < 210 ? 1957 : added < 270 ? 1958 : 1964;
    AiAUDIOEVT_initEventLists();
    AiAUDIOEVT_addEvent(phrase, 1);
    AiAUDIOEVT_pickEvents(0);
}

int32_t AiAUDIOGEN_callAutoReplay() {
    AIAUDIO &a = AiAudio;
    if (GameTime.periodType == PERIOD_SHOOTOUT) return 1;
    if (CONMAN_isGameInOT()) {
        say(2696);
        return 1;
    }
    if (a.replayPhrase) {
        const uint16_t p = a.replayPhrase;
        // With speech language 0 these five phrases are replaced by 2688.
        if (opt(&GAMEOPTIONS::InternalSpeechLanguage) == 0 &&
            (p == 2686 || p == 2689 || p == 2690 || p == 2692 || p == 2695))
            a.replayPhrase = 2688;
        say(a.replayPhrase);
        // Speaks candidates still waiting in the lists and empties them, so they cannot leak into
        // a later pick.
        AiAUDIOEVT_pickEvents(0);
    }
    const PLAYER *s = Game.scorer;
    if (s) {
        uint32_t remark = AIAUDEVT_NONE;
        const uint32_t id = s->dbId;
        // Without the flag the scorer earns a remark by accuracy. The integer division means 1 of
        // 1, 2 of 3 or 3 of 5 shots on target are enough, while 2 of 4 are not.
        if (a.goalCallFlag) {
            remark = AiAUDIO_playerBioSpeech(id, 2);
        } else if (s->stats && s->stats->shots >= 1 && s->stats->shots / 2 < s->stats->shotsOnTarget) {
            remark = AiAUDIO_playerBioSpeech(id, 1);
        }
        if (remark != AIAUDEVT_NONE) {
            say(AIAUDEVT_LEADIN);
            say(static_cast<int32_t>(remark));
        } else if (!a.goalCallFlag && s == a.kicker && a.kickType == 4) {
            const AIAUDSHOTSTAT *shots = AiAUDIO_shotStat(s);
            if (!shots || shots->misses == 0) {
                say(AIAUDEVT_LEADIN);
                AiAUDIO_playerAttributeComment(s, 0);
            }
        }
    }
    // Cleared so that the phrase goes with one replay only; the shoot-out and overtime exits above
    // leave it as it is.
    a.replayPhrase = 0;
    return 1;
}

void AiAUDIOGEN_playerSubbed(const PLAYER *player) {
    // Fades the ambience even for a player turned away below; subsDone starts it again.
    AUDAMB_fadeOut(1000);
    if (!player || player->team < 0 || player->team > 1) return;
    AIAUDIO &a = AiAudio;
    AIAUDIOSIDE &side = a.team[player->team];
    ++side.subsMade;
    ++side.subsPending;
    // Only the first player of a batch is remembered, and the remark in subsDone is built on him.
    // Later ones merely raise the counts.
    if (a.subbedPlayer) return;
    a.subbedPlayer = const_cast<PLAYER *>(player);
    // Role 0 outranks the slowed flag, and that outranks a yellow card; 3 means none of them
    // applied.
    a.subKind = 3;
    if (player->role == 0)
        a.subKind = 2;
    else if (player->flags & PLAYERFLAG_SLOWED)
        a.subKind = 1;
    else if (STATS_isPlayerYellowCarded(player))
        a.subKind = 0;
}

int32_t AiAUDIOGEN_subsDone() {
    AIAUDIO &a = AiAudio;
    AUDAMB_play(1000);
    // Both exits must run this, or the next batch would inherit the pending counts and the
    // remembered player. subsMade is left alone because it counts on.
    auto reset = [&a] {
        a.substituteType = 0;
        a.team[0].subsPending = a.team[1].subsPending = 0;
        a.subbedPlayer = nullptr;
    };
    if (GameTime.clockSecs < 5 || !a.subbedPlayer || Game.state == static_cast<int32_t>(STATE_PERIODSTART)) {
        reset();
        return 1;
    }
    const int32_t home = a.team[0].subsPending, away = a.team[1].subsPending, n = home + away;
    AiAUDIOEVT_initEventLists();
    if (n == 1) {
        static const uint16_t kTypeLines[4] = {1384, 1386, 1387, 1388};
        const uint32_t type = a.substituteType;
        if (a.subKind == 2) {
            AiAUDIOEVT_addEvent(3089, 1);
        } else if (type >= 1 && type <= 4) {
            AiAUDIOEVT_addEvent(3087, 1);
            // Goes into list 2 so that it follows the line from list 1; two candidates in one list
            // would compete instead. Type 2 gives 1386.
            AiAUDIOEVT_addEvent(kTypeLines[type - 1], 2);
        } else if (a.subKind == 1) {
            AiAUDIOEVT_addEvent(3088, 1);
        } else if (a.subKind == 0) {
            AiAUDIOEVT_addEvent(3085, 1);
        } else {
            const int32_t made = a.team[a.subbedPlayer->team & 1].subsMade;
            // The cast turns a negative option into a large number that the count does not reach,
            // so the last-substitution line stays out.
            const int32_t allowed = static_cast<uint16_t>(opt(&GAMEOPTIONS::DerivedPlayerSubsAllowed));
            // The first two are recognised by number before the allowance is compared: with three
            // allowed the third gives 3090, with two allowed the second still gives 3095.
            AiAUDIOEVT_addEvent(made == 1 ? 3086 : made == 2 ? 3095 : made == allowed ? 3090 : 3087, 1);
        }
    } else if (home == 1 && away == 1) {
        AiAUDIOEVT_addEvent(3093, 1);
    } else if (home > 0 && away > 0) {
        AiAUDIOEVT_addEvent(3091, 1);
    } else if (n == 2) {
        AiAUDIOEVT_addEvent(3094, 1);
    } else {
        AiAUDIOEVT_addEvent(3092, 1);
    }
    // Has to come before reset, which clears the remembered player.
    if (a.subbedPlayer->team == 0) AiAUDIOSFX_crowdEvent(CROWDEVT_SMALL_APPLAUSE);
    AiAUDIOEVT_pickEvents(0);
    reset();
    return 1;
}

// Gathers what can be said before a kick as rivals in list 1, from which the pick speaks one, the
// least used first. Once the decided flag is set nothing is said.
void AiAUDIOGEN_shootOut(const PLAYER *kicker) {
    const STATSSHOOTOUT &so = AIstats.shootOut;
    if (!kicker || (so.flags & SHOOTOUT_DECIDED)) return;
    AiAUDIOEVT_initEventLists();
    const uint32_t g0 = so.goals[0], g1 = so.goals[1];
    const uint32_t hi = g0 > g1 ? g0 : g1, lo = g0 > g1 ? g1 : g0;
    const uint32_t r = so.kickNumber;
    // The score is offered once per kick number. s_lastRound starts at 0, so there is none at kick
    // 0, and the limits keep both indices inside the table.
    if (r != s_lastRound && hi < 6 && lo < 6 && hi > 0) AiAUDIOEVT_addEvent(AiAUDIOGEN_shootOutScoreTbl[hi - 1][lo], 1);
    if (hi >= 5 && lo >= 5 && r >= 6) AiAUDIOEVT_addEvent(3051, 1);
    if (r != 0) {
        if (g0 == 0 && g1 == 0)
            AiAUDIOEVT_addEvent(3054, 1);
        else if (so.goals[kicker->team & 1] == 0)
            AiAUDIOEVT_addEvent(3067, 1);
    }
    if (so.flags & 0x2) AiAUDIOEVT_addEvent(3052, 1);
    if (so.flags & 0x4) AiAUDIOEVT_addEvent(3053, 1);
    // Offered on each call, so there is a neutral candidate when none of the conditions above
    // holds.
    AiAUDIOEVT_addEvent(1639, 1);
    AiAUDIOEVT_pickEvents(0);
    // Updated even if another candidate was spoken, so a score not chosen for this kick is not
    // offered for it again.
    s_lastRound = r;
}

// Speaks about half the time, and only with the ball near halfway and 180 ticks after the last
// speech. The result is 1 either way, so it does not tell whether anything was said.
int32_t AiAUDIOGEN_callWeatherWorse() {
    const int32_t period = GameTime.periodIndex;
    if (period < 1 || period > 3 || std::abs(Ball.pos[2]) >= 801) return 1;
    if (now() - AiAudio.phrases.lastSpeechTime < 180 || !GameTime.periodSecs) return 1;
    if (Game.state != static_cast<int32_t>(STATE_INPLAY)) return 1;
    if (random() % 100u >= 50u) say(19);
    return 1;
}

void AiAUDIOGEN_callFillerSpeech() {
    const AIAUDIO &a = AiAudio;
    const int32_t period = GameTime.periodIndex;
    if (period >= 4 || std::abs(Ball.pos[2]) >= 321 || now() - a.phrases.lastSpeechTime < 180) return;
    if (!GameTime.periodSecs || Game.state != static_cast<int32_t>(STATE_INPLAY)) return;
    const uint32_t s = AiAUDIO_scaledPeriodClock();
    // Numbers the windows as initFiller draws them: 0 and 1 in the first half, 2 and 3 in the
    // second, 4 and 5 in the two extra periods. Period 1 at 1500 is window 3, and -1 means the
    // clock is between windows.
    int32_t window = -1;
    if (period <= 1) {
        if (s >= 480 && s <= 1380) window = 2 * period;
        else if (s >= 1381 && s <= 2220) window = 2 * period + 1;
    } else if (scaled15() >= 421 && scaled15() <= 540) {
        window = period + 2;
    }
    if (window < 0 || static_cast<uint32_t>(window) != a.fillerPick[0] || a.fillerSpoken) return;
    // No filler phrase is defined: the window passes in silence.
}
