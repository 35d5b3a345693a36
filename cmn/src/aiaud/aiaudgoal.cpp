// Goal commentary (see the header).
//
// Terms: G the conceding keeper, X the scorer, S the side credited with the
// goal, C the conceding side (G's); gS, gC their goals after the goal and
// M = gS - gC.  The shot position is kickPos when X made the last kick, else
// X's position.  d1 runs from the shot position to the middle of C's goal
// line, d2 from the crossing point to G, d3 from the shot position to G.
// Speeds are the ball's speed along the ground, 16.16 units a tick; the
// flight height is the larger of the ball's height and its flight peak.
// "a + b" below adds a to list 2 and b to list 4.
#include "cmn/src/aiaud/aiaudgoal.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/lineup.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"
#include "core/random.h"

namespace {

// Describes a goal through phrases on the event lists, a replay phrase and a result phrase kept in
// AiAudio. goalScored() takes a snapshot into GOAL, updates the marks in AiAudio and branches:
// shootout goals and penalties outside extra time go to shootoutGoal(), which picks its lines
// itself, other extra-time goals are handed on, and the rest go to ownGoal() or normalGoal(),
// which fill the lists without picking. Several rule ladders stop at the first rule that holds, so
// their order is part of the behaviour. AIstats.goals must already include the goal.
enum : int32_t { FX = 1 << 16, SHOOTOUT_DECIDED = 0x20 };

// A flag of 0 or 1, not a time: it is set when the remark on a quick second goal was made, and the
// next goal then does not count as quick.
uint32_t s_anotherGoalLastTime = 0;

uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
// A mark of 0 was never set (or was cleared).
bool within(uint32_t tick, uint32_t ticks) { return tick != 0 && now() - tick < ticks; }
bool chance(uint32_t p) { return random() % 100u < p; }
void add(int32_t id, int32_t list) { AiAUDIOEVT_addEvent(id, list); }
void pair(int32_t a, int32_t b) {
    add(a, 2);
    add(b, 4);
}
void say(int32_t id) { AiAUDIOEVT_spcEvent(id, 0); }
int32_t speechLanguage() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o ? o->InternalSpeechLanguage : 0;
}
int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
int32_t dist(const int32_t *a, const int32_t *b) {
    DISTANGLE rec;
    return getroughdist(a, b, &rec);
}

// The goal as the rules below see it.
struct GOAL {
    const PLAYER *g, *x;
    // s comes from the keeper's side, not the scorer's, so it stays right for an own goal, where
    // xSide equals c.
    int32_t s, c, xSide;
    int32_t gS, gC, m;
    bool own, critical, quick;
    int32_t prevSide;
    int32_t shot[3];
    int32_t d1, d2, d3;
    int32_t speed, flight;
    int32_t crossX, crossY;
};

bool loose() { return Ball.possessor == nullptr; }
// The first test leaves out a keeper who put the ball in himself; otherwise a loose ball that he
// held last would count as one he touched on its way.
bool keeperTouched(const GOAL &k) { return k.x != k.g && (ConMan.contactKind == 3 || (loose() && Ball.lastPossessor == k.g)); }
bool inAttackingThird(const PLAYER *p) { return AiAUDIO_playerThird(p) == AIAUDIO_ATTACKTHIRD; }
// Tells how far back the possession began, mirrored by end: with a limit of 160, end 0 needs a
// start below z 160 and end 1 one above -160.
bool runFromDeep(const PLAYER *p, int32_t limit) {
    return Team[p->team & 1].end == 0 ? AiAudio.possessionStartZ < limit : AiAudio.possessionStartZ > -limit;
}
bool slowed(const PLAYER *p) { return (p->flags & PLAYERFLAG_SLOWED) != 0; }
int32_t goalsOf(const PLAYER *p) { return p->stats ? p->stats->goals : 0; }
bool kickHas(uint32_t bits) { return AiAudio.kicker && (AiAudio.kickType & bits); }
bool offPitch(const PLAYER *p) {
    const AIAUDSHOTSTAT *s = AiAUDIO_shotStat(p);
    return s && s->offPitch;
}
int32_t onPitch(int32_t side) { return Team[side].playerCount; }
uint32_t saves(int32_t side) { return AIstats.team[side].saves; }

// The position code of X's slot in his side's team-management record; -1
// for a player without a slot.
int32_t positionCode(const PLAYER *x) {
    // Reads a whole management record, but scorerColour() asks for it only at a third goal. A
    // result of -1 misses both of its code ranges and ends in 328, or in 321 when there were just
    // three shots.
    VZDBMANAGE m{};
    VZDB_readManage(&m, LINEUP_AItoDBteamID(x->team), 0);
    const VZDBSLOT *slot = VZDB_getPlayerPositionDef(&m, x->dbId);
    return slot ? slot->position : -1;
}

// Needs x, g and c set and nothing else, which lets getCriticalGoalColourReplaySpeech() use it on
// a partly filled GOAL. Positions are read as they are at the call, so it belongs to the moment of
// the goal.
void fill(GOAL &k) {
    const AIAUDIO &a = AiAudio;
    const int32_t *sp = a.kicker == k.x ? a.kickPos : PLAYER_position(k.x);
    for (int32_t i = 0; i < 3; ++i) k.shot[i] = sp[i];
    const int32_t line[3] = {0, 0, Team[k.c].end == 0 ? -Field.halfLength : Field.halfLength};
    const int32_t *gp = PLAYER_position(k.g);
    k.d1 = dist(k.shot, line);
    k.d2 = dist(Ball.outPos, gp);
    k.d3 = dist(k.shot, gp);
    k.speed = Ball.speedXZ;
    k.flight = Ball.pos[1] > Ball.peakHeight ? Ball.pos[1] : Ball.peakHeight;
    k.crossX = iabs(Ball.outPos[0]);
    k.crossY = Ball.outPos[1];
}

// N1..N25: how it went in (list 2, with replayPhrase where given).
void howItWentIn(const GOAL &k) {
    AIAUDIO &a = AiAudio;
    // A replay of 0 leaves replayPhrase at the 2686 that goalScored() set. If no rule below holds,
    // neither the list nor the replay phrase is touched.
    auto line = [&](int32_t id, int32_t replay = 0) {
        add(id, 2);
        if (replay) a.replayPhrase = static_cast<uint16_t>(replay);
    };
    const int32_t bar = Field.goalHeight;
    if (within(a.lastSaveTime, 300)) return line(294);
    if (keeperTouched(k)) return line(k.crossY > bar - 32 ? 303 : 289, 2694);
    if (ConMan.ballAction == 1) return line(a.kicker && a.kickFlagB ? 253 : 255, 2692);
    if (ConMan.ballAction == 3) return line(254, 2689);
    // Long shots are settled in this block, so the rules below see just shots from under 2160 by a
    // scorer in the attacking third. 299 needs a keeper at least 401 from the crossing point and
    // 161 from the shot.
    if (k.d1 >= 2160 || !inAttackingThird(k.x)) {
        if (k.d2 < 401 || k.d3 < 161) return line(309, 2693);
        if (a.keeperBeatenWide) return line(299, 2693);
        return line(309, 2693);
    }
    const bool keeperLast = Ball.lastPossessor == k.g || Ball.prevLastPossessor == k.g;
    if (keeperLast && a.tackleSpeechA == k.x) {
        // With marks 0 and 1 cleared, scorerColour() cannot add 250 for the same goal.
        a.passChainTimes[0] = a.passChainTimes[1] = 0;
        return line(373, 2690);
    }
    if ((Ball.possessor && Game.possessionTicks >= 60) || (ConMan.ballAction == 6 && ConMan.shot == 0))
        return line(242, 2687);
    if (within(a.passChainTimes[3], 180)) {
        add(229, 2);
        return line(243, 2690);
    }
    // m already includes this goal, so ten against eleven have gone ahead at 1 and, in the next
    // rule, drawn level at 0.
    if (onPitch(k.s) == 10 && onPitch(k.c) == 11 && k.m == 1) return line(216);
    if (onPitch(k.s) == 10 && onPitch(k.c) == 11 && k.m == 0) return line(215);
    if (ConMan.ballAction == 11 && Game.possessionTicks <= 180) return line(252);
    if (ConMan.contactKind == 2) return line(287, 2695);
    if (ConMan.contactKind == 1) return line(290, 2695);
    if (within(a.lastCrossbarTime, 240)) return line(292);
    if (within(a.lastPostTime, 240)) return line(293);
    if (within(a.lastLooseBallTime, 180)) return line(256);
    if (kickHas(0x10)) return line(249, 2690);
    if (kickHas(0x20)) return line(257, 2690);
    // A tight angle: 288 or less from the goal line and 560 or more off its middle.
    if (inAttackingThird(k.x) && iabs(k.shot[2]) >= Field.halfLength - 288 && iabs(k.shot[0]) >= 560)
        return line(241);
    if (within(a.passChainTimes[1], 240)) return line(318, 2686);
    if (!slowed(k.x) && a.commentedPossessor == k.x && runFromDeep(k.x, 160)) return line(308, 2691);
    if (AiAUDIO_inGoalBox(k.shot)) return line(291);
    if (k.speed <= 4 * FX && k.flight < 32 && k.crossY < 16) return line(364, 2697);
    if (k.speed >= 12 * FX && k.d2 >= 480 && k.d3 >= 161 && !keeperLast && a.keeperBeatenWide) return line(299, 2693);
    const int32_t *gp = PLAYER_position(k.g);
    if (kickHas(1) && k.flight >= 128 && iabs(a.kickPos[2] + 48) < iabs(gp[2]) && iabs(gp[0]) + 32 < iabs(a.kickPos[0]) &&
        k.d1 < 640)
        return line(237, 2690);
}

// G1..G27: the scorer's colour; the first rule that holds.
void scorerColour(const GOAL &k, bool bigMargin) {
    AIAUDIO &a = AiAudio;
    const int32_t goals = goalsOf(k.x), shots = AiAUDIO_getPlayerShots(k.x);
    const AIAUDSHOTSTAT *xs = AiAUDIO_shotStat(k.x);
    const bool level = k.m == 0;
    // A third goal ends here whatever else is true. Code 12 gives 321 if three shots were enough
    // and 311 otherwise; codes 1 to 8 give 240 either way.
    if (goals == 3) {
        const int32_t code = positionCode(k.x);
        if (code >= 1 && code <= 8) return pair(240, 2056);
        if (shots == 3) return pair(321, 2078);
        if (code >= 9 && code <= 25) return pair(311, 2072);
        return pair(328, 2083);
    }
    if (slowed(k.x)) return pair(286, 2065);
    if (xs && xs->offPitch) return pair(335, 2090);
    if (a.returnPasser && a.returnPasser != k.x && k.x->role != 0 && ConMan.possessionTime < 180) {
        add(218, 2);
        a.replayPhrase = 2691;
        return;
    }
    if (within(a.passChainTimes[2], 240)) {
        add(219, 2);
        add(220, 2);
        return;
    }
    if (within(a.passChainTimes[4], 420) && ConMan.ballAction != 2) return pair(221, 2049);
    if (within(a.passChainTimes[5], 420) && ConMan.ballAction != 3) return pair(222, 2050);
    if (within(a.passChainTimes[7], 300)) return pair(223, 2051);
    if (within(a.passTime, 240)) return add(224, 2);
    // The draw is made only for this player. When it fails, the search goes on with the rules
    // below.
    if (k.x == a.tackleSpeechB && chance(70)) {
        pair(225, 2052);
        a.replayPhrase = 2690;
        return;
    }
    if (within(a.passChainTimes[6], 300)) return pair(226, 2053);
    if (k.x->energy < 25.0f) return pair(245, 2058);
    if (GameTime.periodIndex == 1 && !AiAUDIO_isNearEndOfMatch() && GameTime.periodType != PERIOD_SHOOTOUT && level &&
        a.halfTimeThrashed == k.s)
        return pair(246, 2059);
    if (GameTime.matchSecs < 20) return pair(362, 2091);
    if (k.quick && k.prevSide != k.s && level) return pair(244, 2057);
    if (k.quick && k.prevSide != k.s && iabs(k.m) == 1) return add(337, 2);
    if (k.quick && !bigMargin && k.prevSide == k.s && !AiAUDIO_isNearEndOfMatch()) {
        pair(227, 2054);
        // Makes goalScored() drop the quick mark of the next goal, so this remark does not come
        // twice in a row.
        s_anotherGoalLastTime = 1;
        return;
    }
    if (within(a.passChainTimes[0], 240) && !within(a.lastLooseBallTime, 180) && a.commentedPossessor == k.x &&
        runFromDeep(k.x, 1600)) {
        pair(250, 2062);
        a.replayPhrase = 2691;
        return;
    }
    if (within(a.passTimeC, 360) && a.passCount >= 3) return add(312, 2);
    if (within(a.lastSaveTime, 1560) && a.lastSaveTeam == k.s) return pair(314, 2075);
    if (goals >= 4 && shots == goals) return pair(322, 2079);
    if (shots >= 4 * goals) return pair(324, 2080);
    if (xs && xs->misses >= 3 && goals == 1) return pair(325, 2081);
    if (k.gS == 1 && saves(k.c) >= 2 && GameTime.periodIndex != 0) return add(238, 2);
    if (!offPitch(k.g) && saves(k.c) >= 5 && GameTime.periodIndex != 0 && saves(k.s) < saves(k.c) &&
        AiAUDIO_inGoalBox(PLAYER_position(k.g)))
        return add(302, 2);
    if (!offPitch(k.g) && saves(k.c) < static_cast<uint32_t>(k.gS) && k.gS >= 3 && k.gS >= k.gC)
        return pair(301, 2066);
    if (onPitch(k.s) > onPitch(k.c)) return pair(370, 2095);
}

// The description when nothing above filled list 2.
void fallback(const GOAL &k, bool colourLines) {
    const int32_t bar = Field.goalHeight;
    if (k.crossY > bar - 32) add(297, 2);
    // Both height bands want a crossing 96 or more off the middle at over 12 units a tick. With a
    // bar of 120, the first would take crossings from 80 up and the second those up to 30.
    if (k.crossY >= bar * 2 / 3 && k.crossX >= 96 && k.speed > 12 * FX) add(374, 2);
    else if (k.crossY <= bar / 4 && k.crossX >= 96 && k.speed > 12 * FX) add(230, 2);
    const uint32_t mv = AiAudio.dribbleMove;
    if (mv & 2) add(323, 2);
    if (mv & 4) add(300, 2);
    if (mv & 8) add(336, 2);
    if (mv & 0x10) add(298, 2);
    if (colourLines) {
        // In the last step of the ladder the ids run with the goals: 2 gives 327 and 2082, 8 gives
        // 333 and 2088. Two goals from two shots are caught before that.
        const int32_t goals = goalsOf(k.x), shots = AiAUDIO_getPlayerShots(k.x);
        if (AiAUDIO_getTeamShots(k.s) == 1 && GameTime.periodIndex == 0) {
            if (AiAUDIO_getTeamShots(k.c) != 0) pair(247, 2060);
            else pair(248, 2061);
        } else if (goals == 1 && shots == 1) pair(319, 2076);
        else if (goals == 2 && shots == 2) pair(320, 2077);
        else if (goals >= 9) pair(334, 2089);
        else if (goals == 1) add(326, 2);
        else if (goals >= 2 && goals <= 8) pair(325 + goals, 2080 + goals);
    } else {
        // Late in the match or at a margin of three or more, the ball's flight is described and
        // the scorer's record left out. 259 has no condition, so this branch always has a line to
        // offer.
        if (k.d1 >= 960 || k.speed >= 30 * FX) add(260, 2);
        if (k.speed > 35 * FX) add(261, 2);
        add(259, 2);
    }
}

void shout(const GOAL &k) {
    AiAUDIOEVT_initEventList(1);
    add(3068, 1);
    if (k.critical) {
        if (chance(60)) say(2021);
        say(k.m == 0 ? 2023 : k.m == 1 ? 2029 : 2021);
    } else if (k.gS + k.gC == 1) {
        if (speechLanguage() == 0 && chance(30)) say(2004);
        else if (chance(50)) say(k.s == 0 ? 2027 : 2026);
        else say(2025);
    } else if (k.m == 0) {
        say(AiAUDIO_isNearEndOfMatch() ? 2023 : 2022);
    } else if (k.m >= 5) {
        // m is seen from the side credited with the goal, after it. 2048 thus needs that side to
        // be still five or more behind, while margins from -4 to 4 other than 0 go on to the
        // general shouts.
        say(2047);
    } else if (k.m < -4) {
        say(2048);
    } else if (chance(20)) {
        say(2028);
    } else {
        say(speechLanguage() == 0 ? 2004 : 2024);
    }
}

void goalCall(const GOAL &k) {
    AIAUDIO &a = AiAudio;
    if (AiAUDIOEVT_samplesInPhraseList(4) > 0) add(2405, 3);
    static const uint16_t nearEnd[5] = {2067, 2070, 2069, 2068, 2071};  // M < -1, -1, 0, 1, >= 2
    static const uint16_t other[5] = {2094, 2093, 2074, 2073, 2064};
    // Clamps the difference to an index: -3 gives 0, -1 gives 1, 0 gives 2, 1 gives 3 and 4 gives
    // 4.
    const int32_t row = k.m < -1 ? 0 : k.m > 1 ? 4 : k.m + 2;
    a.goalPhraseA = AiAUDIO_isNearEndOfMatch() ? nearEnd[row] : other[row];
    AiAUDIO_stakesGoalColour(k.s);
    shout(k);
    if (k.critical) {
        // A critical goal throws away what the lists have gathered, description and colour
        // included, and replaces the replay phrase chosen earlier.
        AiAUDIOEVT_initEventLists();
        a.replayPhrase = static_cast<uint16_t>(AiAUDIO_getCriticalGoalColourReplaySpeech(k.g, k.x));
    }
}

void ownGoal(const GOAL &k) {
    AIAUDIO &a = AiAudio;
    if (k.gC == k.gS - 1) a.ownGoalLeader = static_cast<uint16_t>(k.s);
    const PLAYER *kicker = a.kicker;
    const bool caseA = Ball.possessor == k.g || (k.x == k.g && k.x == kicker);
    // Here the conceding side did not have the ball before the kick; no last possessor at all
    // counts as that too. The branch returns early and so skips the count of own goals.
    const bool caseB = !caseA && (ConMan.contactKind == 4 ||
                                  (kicker && kicker->team != k.c && (!a.lastPossessor || a.lastPossessor->team != k.c)));
    if (caseB) {
        add(288, 2);
        a.replayPhrase = 2701;
        AiAUDIOEVT_initEventList(1);
        add(3068, 1);
        say(2030);
        if (k.critical) {
            AiAUDIOEVT_initEventLists();
            a.replayPhrase = 278;
        }
        return;
    }
    if (k.critical) {
        add(315, 2);
        add(282, 2);
    } else {
        add(caseA ? 316 : 317, 2);
    }
    a.replayPhrase = 2704;
    uint32_t owns = 0;
    for (const STATSPLAYER &p : AIstats.team[k.xSide].players) owns += p.ownGoals;
    add(2405, 3);
    // From two own goals on, the side's tally takes the place of what was said about this one, so
    // list 2 is emptied first.
    if (owns >= 2) {
        AiAUDIOEVT_initEventList(2);
        add(228, 2);
        add(2055, 4);
    } else {
        add(2063, 4);
    }
    AiAUDIOEVT_initEventList(1);
    add(3068, 1);
    say(2030);
}

// A keeper who scored: 1 when handled here.
bool keeperScored(const GOAL &k) {
    AIAUDIO &a = AiAudio;
    // A keeper's goal with action 3 is left to the normal rules, and so is one by the conceding
    // keeper.
    if (k.x == k.g || k.x->role != 0 || ConMan.ballAction == 3) return false;
    // A side with end 0 attacks plus z, so for its keeper a crossing at z > 0 is the far goal. At
    // the near goal he gets phrases that ownGoal() uses too, among them 2030 and the replay 2704.
    const bool farGoal = Team[k.xSide].end == 0 ? Ball.outPos[2] > 0 : Ball.outPos[2] < 0;
    if (farGoal) {
        add(313, 2);
        AiAUDIOEVT_initEventList(1);
        add(3068, 1);
        say(k.critical ? 2021 : k.gS + k.gC == 1 ? 2025 : k.m >= 3 ? 2047 : k.m < -2 ? 2048 : 2024);
        return true;
    }
    if (k.critical) {
        add(315, 2);
        add(282, 2);
    } else {
        add(316, 2);
    }
    a.replayPhrase = 2704;
    AiAUDIOEVT_initEventList(1);
    add(3068, 1);
    say(2030);
    return true;
}

void normalGoal(const GOAL &k) {
    AIAUDIO &a = AiAudio;
    if (ConMan.ballAction == 2) {
        add(251, 2);
    } else {
        // When this handles the goal, goalCall() is skipped and goalPhraseA keeps the NOPHRASE
        // value from goalScored().
        if (keeperScored(k)) return;
        howItWentIn(k);
    }
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    const int32_t leg = o ? o->InternalLeg : 0;
    if (a.injuryTimeCalled && (!AiAUDIO_isCupMatch() || leg == 3))
        add(k.m == 1 ? 368 : k.m == 0 ? 367 : k.m == -1 ? 365 : k.m < -1 ? 369 : 366, 2);
    // 5-2 is a big margin (4 < 5), 5-3 is not (6 < 5 fails).
    const bool bigMargin = (k.gS >= 5 || k.gC >= 5) && (2 * k.gS < k.gC || 2 * k.gC < k.gS);
    // Colour about the scorer's record unless near the end or one side is
    // three or more goals clear.
    const bool colourLines = !AiAUDIO_isNearEndOfMatch() && iabs(k.m) <= 2;
    scorerColour(k, bigMargin);
    // Looks at list 2 as the rules above left it, so it must stay after them and ahead of
    // goalCall(), which may empty the lists.
    if (AiAUDIOEVT_samplesInPhraseList(2) == 0) fallback(k, colourLines);
    goalCall(k);
}

}  // namespace

void AiAUDIOGEN_initGoal() { s_anotherGoalLastTime = 0; }
int32_t AiAUDIOGEN_anotherGoalLastTime() { return static_cast<int32_t>(s_anotherGoalLastTime); }

void AiAUDIOGEN_goalScored(const PLAYER *keeper, const PLAYER *scorer) {
    AIAUDIO &a = AiAudio;
    // The defaults are set ahead of the checks below, so a goal that is turned down leaves no
    // phrases from an earlier one behind.
    a.goalPhraseA = a.goalPhraseB = AIAUDEVT_NOPHRASE;
    a.replayPhrase = 2686;
    a.missCount = 0;
    a.ballOut = 0;
    AiAUDIO_initTimer();
    if (!keeper || !scorer || a.foulInProgress) return;
    if ((keeper->team != 0 && keeper->team != 1) || (scorer->team != 0 && scorer->team != 1)) return;
    GOAL k{};
    k.g = keeper;
    k.x = scorer;
    k.own = Game.ownGoalPlayer != nullptr;
    k.c = keeper->team;
    k.s = 1 - k.c;
    k.xSide = k.own ? k.c : scorer->team;
    k.gS = AIstats.goals[k.s];
    k.gC = AIstats.goals[k.c];
    k.m = k.gS - k.gC;
    a.goalCallFlag = k.own ? 1 : 0;
    // Has to come before lastGoalTime and lastScoringSide are overwritten, or the goal would be
    // compared with itself. Goals with action 4 and own goals never count as quick.
    k.quick = ConMan.ballAction != 4 && !k.own && a.lastScoringSide != AIAUDIO_NOSIDE && now() - a.lastGoalTime <= 1499;
    k.prevSide = a.lastScoringSide;
    a.lastGoalTime = now();
    a.goalClockSeconds = GameTime.matchSecs;
    a.scoringSide = a.lastScoringSide = static_cast<uint16_t>(k.s);
    if (k.quick && s_anotherGoalLastTime) k.quick = false;
    s_anotherGoalLastTime = 0;
    const int32_t xa = AIstats.goals[k.xSide], xb = AIstats.goals[k.c];
    const int32_t margin = iabs(xa - xb);
    if (margin > a.largestMargin) a.largestMargin = static_cast<uint16_t>(margin);
    if (xa - xb > 0 && a.earlyOpener == k.c) {
        a.earlyOpener = AIAUDIO_NOSIDE;
        if (a.ownGoalLeader == k.c) a.ownGoalLeader = AIAUDIO_NOSIDE;
        if (a.penaltyLeader == k.c) a.penaltyLeader = AIAUDIO_NOSIDE;
    }
    k.critical = AiAUDIO_isGoalCritical(k.gS, k.gC) != 0;
    AiAUDIOSFX_goalCrowdEvent();
    fill(k);
    AiAUDIOGEN_setGoalScored();
    // Recorded before the colour rules read the scorer's shot figures.
    AiAUDIO_playerShotGoal(scorer);
    AiAUDIOSFX_GoalChant(k.c);
    const bool inOT = CONMAN_isGameInOT() != 0;
    // Goals taken here skip goalPerformancePoints(), as shootoutGoal() gives its own points. A
    // penalty in extra time, outside a shootout, passes on to the points below and then to
    // extraTimeGoal().
    if (GameTime.periodType == PERIOD_SHOOTOUT || (ConMan.ballAction == 4 && !inOT)) {
        if (GameTime.periodType != PERIOD_SHOOTOUT && k.gC == k.gS - 1) a.penaltyLeader = static_cast<uint16_t>(k.xSide);
        a.replayPhrase = 2703;
        ++a.team[k.xSide].penaltyGoals;
        AiAUDIOGEN_shootoutGoal(scorer, keeper);
        return;
    }
    CONMAN_goalPerformancePoints(keeper, scorer, k.d1);
    if (inOT) {
        AiAUDIOGEN_extraTimeGoal();
        return;
    }
    AiAUDIOEVT_initEventLists();
    if (k.own) ownGoal(k);
    else normalGoal(k);
}

void AiAUDIOGEN_shootoutGoal(const PLAYER *scorer, const PLAYER *keeper) {
    AIAUDIO &a = AiAudio;
    CONMAN_setPlayerPerformance(-1, 1, keeper);
    CONMAN_setPlayerPerformance(5, 0, scorer);
    // Once the shootout is decided, the first call stores the result and reports the end. Later
    // calls give the points and nothing more.
    if ((AIstats.shootOut.flags & SHOOTOUT_DECIDED) && GameTime.periodType == PERIOD_SHOOTOUT) {
        if (a.shootoutResult == 0) {
            a.shootoutResult = 1;
            AiAUDIOGEN_shootoutOver();
        }
        return;
    }
    AiAUDIOEVT_initEventLists();
    const int32_t xs = scorer ? scorer->team & 1 : 0;
    const bool critical = AiAUDIO_isGoalCritical(AIstats.goals[xs], AIstats.goals[1 - xs]) != 0;
    const int32_t bar = Field.goalHeight, crossX = iabs(Ball.outPos[0]), crossY = Ball.outPos[1];
    const int32_t speed = Ball.speedXZ;
    // A critical kick adds 2598 and 1061 beside the given lines rather than in their place.
    auto lines = [&](int32_t l1, int32_t l2) {
        add(l1, 1);
        if (critical) add(2598, 1);
        add(l2, 2);
        if (critical) add(1061, 2);
    };
    if (ConMan.contactKind == 2) lines(2602, 1068);
    else if (ConMan.contactKind == 1) lines(2604, 1068);
    else if (ConMan.contactKind == 3 || (!Ball.possessor && keeper && Ball.lastPossessor == keeper)) {
        add(2603, 1);
        if (critical) add(1061, 2);
    } else if (crossY >= bar * 2 / 3 && crossX >= 96 && speed > 10 * FX) {
        lines(2606, 1069);
    } else if (crossY < 32 && speed >= 20 * FX) {
        add(2601, 1);
        if (critical) add(1061, 2);
    } else {
        add(critical ? 2598 : 2597, 1);
    }
    // Picked here, so goalScored() can return straight after the call.
    AiAUDIOEVT_pickEvents(0);
}

// Gives one replay phrase from the first rule that holds, with 269 as the general answer. Order
// and limits differ from howItWentIn(): long range starts at 1680 here and 2160 there, and held
// possession counts from 180 ticks rather than 60.
int32_t AiAUDIO_getCriticalGoalColourReplaySpeech(const PLAYER *keeper, const PLAYER *scorer) {
    if (!keeper || !scorer) return 269;
    const AIAUDIO &a = AiAudio;
    // The score, own and quick fields stay zero, so no rule below may lean on them.
    GOAL k{};
    k.g = keeper;
    k.x = scorer;
    k.c = keeper->team & 1;
    k.s = 1 - k.c;
    fill(k);
    const int32_t bar = Field.goalHeight;
    if (ConMan.ballAction == 2) return 265;
    if (keeperTouched(k)) return 279;
    if (ConMan.ballAction == 1) return 268;
    if (within(a.passChainTimes[3], 180)) return 262;
    if (within(a.passChainTimes[1], 240) && speechLanguage() != 2) return 281;
    if (ConMan.ballAction == 11 && Game.possessionTicks <= 180) return 266;
    if (ConMan.contactKind == 2) return 277;
    if (ConMan.contactKind == 1) return 280;
    if (k.d1 >= 1680 || !inAttackingThird(scorer)) {
        if (k.d2 < 401 || k.d3 < 161) return 267;
        return a.keeperBeatenWide ? 274 : 267;
    }
    if (a.commentedPossessor == scorer && runFromDeep(scorer, 160)) return 275;
    if ((Ball.possessor && Game.possessionTicks >= 180) || (ConMan.ballAction == 6 && ConMan.shot == 0)) return 264;
    if (Ball.prevLastPossessor == keeper && a.tackleSpeechA == scorer) return 284;
    if (kickHas(0x30)) return 270;
    if (AiAUDIO_inGoalBox(k.shot)) return 263;
    if (k.crossY >= bar * 2 / 3 && k.crossX >= 96 && k.speed > 12 * FX) return 285;
    // Unlike the high rule, this one asks nothing of crossX: at 13 units a tick a low ball in the
    // middle gives 276, while a high one there goes on to the rules below.
    if (k.crossY <= bar / 4 && k.speed > 12 * FX) return 276;
    if (k.speed < 4 * FX && k.flight < 32 && k.crossY < 16) return 283;
    const bool keeperLast = Ball.lastPossessor == keeper || Ball.prevLastPossessor == keeper;
    if (k.speed >= 15 * FX && k.d2 >= 480 && k.d3 >= 161 && !keeperLast && a.keeperBeatenWide) return 274;
    if (k.crossY > bar - 32) return 272;
    if (k.crossX > Field.goalHalfWidth - 32) return 273;
    return k.speed > 35 * FX ? 271 : 269;
}
