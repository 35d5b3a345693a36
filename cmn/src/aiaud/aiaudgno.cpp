// Shot-miss and restart commentary (see the header).
//
// A miss is graded by how far wide of a post the ball crossed the goal line
// ("over"), from where it was kicked: 0 just wide, 1 wide, 2 well wide, 3
// wide from close in, 4 over the bar between the posts, 5 over and wide; 999
// before grading.  d is the rough distance from the kick to the middle of
// the goal line at the kick's end; bar is the crossbar height + 48.
//
// The performance points of a miss follow from the grading alone and are
// given before any chance is drawn.
#include "cmn/src/aiaud/aiaudgno.h"

#include <cstdlib>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/ai/teamsearch.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/mathematics/planar.h"
#include "cmn/src/options/options.h"
#include "cmn/src/tm/teaminfo.h"
#include "core/random.h"

namespace {

// Turns restarts and missed shots into phrases, crowd events and performance points. For a miss,
// goalkickCalled() goes to shootoutMiss() in a shootout and otherwise to missShot(), which filters
// out what was no real attempt, empties the event lists, lets the penalty or normal variant fill
// them and then picks. The inputs are the kick record in AiAudio, the crossing point in
// Ball.outPos and ConMan.ballAction, which the penalty, free-kick and throw-in calls set and the
// miss code reads later. The side of the last normal miss outlives a call, so initMiss() has to
// run before a new match.
enum : int32_t { FX = 1 << 16, SHOOTOUT_DONE = 0x20 | 0x04, NOCATEGORY = 999 };

// The side of the last normal miss (2 for none); a new match starts afresh.
uint32_t s_teamMissedLast = AIAUDIO_NOSIDE;

uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
// A mark of 0 was never set (or was cleared).
bool within(uint32_t tick, uint32_t ticks) { return tick != 0 && now() - tick < ticks; }
// p is a percentage: chance(34) holds for the remainders 0 to 33. A call uses up a random number,
// so its place in a condition decides whether the draw happens at all.
bool chance(uint32_t p) { return random() % 100u < p; }
int32_t add(int32_t id, int32_t list) { return AiAUDIOEVT_addEvent(id, list); }
void say(int32_t id) { AiAUDIOEVT_spcEvent(id, 0); }
int32_t iabs(int32_t v) { return v < 0 ? -v : v; }
const GAMEOPTIONS *options() { return OPTIONS_getCurrActiveOptions(); }
int32_t speechLanguage() { return options() ? options()->InternalSpeechLanguage : 0; }
bool shootout() { return GameTime.periodType == PERIOD_SHOOTOUT; }

// The side whose goal is at the ball's end.
int32_t defendingSide() {
    // A team with end 0 attacks towards plus z. With Team[0].end 0 and the ball at z 500 both
    // tests are true and side 1 defends; at z -500 they differ and side 0 does.
    const bool plusEnd = Ball.pos[2] > 0;
    return (Team[0].end == 0) == plusEnd ? 1 : 0;
}

bool forecastIn(int32_t offset) {
    return offset != -1 && BALL_getForecastRecordFromTime(&Ball.forecast, offset - Ball.forecastClock) >= 0;
}

bool inAttackingHalf(const PLAYER *p) {
    const int32_t z = PLAYER_position(p)[2];
    return Team[p->team & 1].end == 0 ? z >= 0 : z < 0;
}

bool wide() { return iabs(Ball.outPos[0]) >= Field.goalHalfWidth; }

// The miss category of a ball that crossed wide of the posts.
int32_t gradeWide(const PLAYER *kicker, int32_t over) {
    const int32_t *k = AiAudio.kickPos;
    const int32_t z = iabs(k[2]), x = iabs(k[0]);
    const bool attacking = AiAUDIO_playerThird(kicker) == AIAUDIO_ATTACKTHIRD;
    struct ROW {
        int32_t justWide, wide, otherwise;
    };
    ROW r{113, 225, 2};
    // The first row that fits wins, so the two narrow ones must stay ahead of the x <= 1056 row,
    // which would swallow them. An attacking kick from 350 before the goal line and 300 off its
    // middle takes {65, 145, 3}: 60 past the post is then 0, 100 is 1 and 145 is 3.
    if (attacking && z >= Field.halfLength - 576 && x <= 192) r = {65, 129, 3};
    else if (attacking && z >= Field.halfLength - 400 && x <= 480) r = {65, 145, 3};
    else if (attacking && x <= 1056) r = {81, 161, 2};
    else if (attacking && z <= Field.halfLength - 288) r = {97, 193, 2};
    return over < r.justWide ? 0 : over < r.wide ? 1 : r.otherwise;
}

void missCrowd(int32_t side) {
    AiAUDIOSFX_fadeOutChant(120);
    AiAUDIOSFX_crowdEvent(8);
    if (side == 0) AiAUDIOSFX_crowdEvent(10);
}

// The closing score table: row by situation, column by g.
int32_t closingPhrase(int32_t g, bool clear, int32_t cat, bool lowOver) {
    // Differences of 0, -1, -2 or worse, 1, and 2 or better become columns 0 to 4. A table entry
    // of 0 means no phrase, and the caller must test for it.
    const int32_t col = g == 0 ? 0 : g == -1 ? 1 : g < -1 ? 2 : g == 1 ? 3 : 4;
    static const int32_t rows[4][5] = {
        {2433, 2432, 2435, 2434, 2434},
        {2439, 2438, 2437, 0, 2436},
        {2430, 2431, 2429, 0, 2428},
        {2441, 2440, 2443, 2442, 2442},
    };
    // The first situation that holds picks the row: late in the match beats a clear miss, which
    // beats a close one.
    const int32_t row = AiAUDIO_isNearEndOfMatch() ? 0 : clear ? 1 : (cat == 0 || (cat == 4 && lowOver)) ? 2 : 3;
    return rows[row][col];
}

}  // namespace

void AiAUDIOGEN_initMiss() { s_teamMissedLast = AIAUDIO_NOSIDE; }

void AiAUDIOGEN_callPenalty(const PLAYER *taker) {
    if (!taker) return;
    AIAUDIO &a = AiAudio;
    if (shootout()) {
        a.scoringSide = AIAUDIO_NOSIDE;
        AiAUDIOGEN_shootOut(taker);
    } else {
        if (a.phrases.lastPhraseId != 1639 && a.phrases.lastPhraseId != 1640) say(1639);
        AiAUDIOSFX_PenaltyChant();
    }
    // Set in a shootout as well, since missShot() and goalScored() recognise a penalty by action
    // 4.
    CONMAN_updateBallAction(4);
}

void AiAUDIOGEN_freeKickTaken(const PLAYER *taker) {
    if (taker) CONMAN_updateBallAction(3);
}

// Answers 1 on every path. The attempt is counted for the side at the ball's end before anything
// can return, so it counts even when no miss is called.
int32_t AiAUDIO_goalkickCalled() {
    AIAUDIO &a = AiAudio;
    a.lastLooseBallTime = 0;
    ++a.team[defendingSide()].attemptsFaced;
    if (a.ballOut && iabs(Ball.pos[0]) < Field.goalHalfWidth) {
        say(2539);
        a.ballOut = 0;
        return 1;
    }
    a.ballOut = 0;
    if (ConMan.contactKind == 1 || ConMan.contactKind == 2) return 1;
    if (shootout()) AiAUDIOGEN_shootoutMiss();
    else if (!AiAUDIOGEN_missShot()) say(2516);
    return 1;
}

int32_t AiAUDIO_throwinCalled() {
    AIAUDIO &a = AiAudio;
    a.throwInCalled = 0;
    AiAUDIOEVT_initEventLists();
    // Falls back from the holder to the last holder to the last kicker. The team test after it
    // guards the index 1 - p->team.
    PLAYER *p = Ball.possessor ? Ball.possessor : Ball.lastPossessor ? Ball.lastPossessor : Ball.lastKicker;
    if (!p || (p->team != 0 && p->team != 1)) return AiAUDIOEVT_pickEvents(0);
    TEAM *opp = &Team[1 - p->team];
    const PLAYER *c = player_closest_to_ball(opp, 255);
    if (ConMan.ballAction == 8) {
        add(2519, 1);
    } else if (AiAUDIO_playerThird(p) == AIAUDIO_OWNTHIRD && ConMan.ballAction != 3 && c &&
               PLAYER_getDistToBall(c) < 320) {
        CONMAN_setPlayerPerformance(2, 1, p);
        add(1577, 1);
        // Written after the tests that read the action. While it stays at 7, missShot() refuses to
        // call a miss.
        CONMAN_updateBallAction(7);
    } else if (a.phrases.lastPhraseId != 1210) {
        const int32_t z = Ball.outPos[2];
        const bool theirAttackingHalf = opp->end == 0 ? z > 0 : z < 0;
        if (theirAttackingHalf && iabs(z) >= Field.boxLineZ - 80) {
            add(2535, 1);
            a.throwInCalled = 1;
        } else {
            add(2533, 1);
        }
    }
    return AiAUDIOEVT_pickEvents(0);
}

int32_t AiAUDIO_cornerCalled() {
    AIAUDIO &a = AiAudio;
    // The start of the match wins even over a pending corner. The mark is cleared whichever phrase
    // is spoken, so it cannot carry over to a later corner.
    if (AiAUDIO_isNearStartOfMatch()) say(2496);
    else if (a.cornerPending && a.kicker && a.kicker->role != 0) say(1221);
    else say(2494);
    a.cornerPending = 0;
    return 1;
}

// The tests up to playerShotMissed() change nothing, so on a 0 the caller can go on as if it had
// not asked. After them the miss is committed and the answer is 1, even if the lists end up empty.
int32_t AiAUDIOGEN_missShot() {
    AIAUDIO &a = AiAudio;
    if (a.foulInProgress) return 0;
    if (forecastIn(Ball.forecast.goalOffset)) return 0;
    if (Ball.possessor) return 0;
    const PLAYER *k = Ball.lastKicker;
    if (!k || k->team == defendingSide()) return 0;
    if (ConMan.ballAction == 5) return 0;
    if (a.kicker != k || (a.kickType & 0x1000) || Ball.lastPossessor != k || k->role == 0 || !inAttackingHalf(k))
        return 0;
    if (iabs(Ball.outPos[0]) >= Field.boxHalfWidth + 80) return 0;
    if (ConMan.looseTime > 120 || ConMan.ballAction == 7 || ConMan.ballAction == 2) return 0;
    if (ConMan.ballAction != 4 && Ball.speedXZ <= 4 * FX) return 0;
    // A kick not flagged as a shot has to look like one: from the attacking third it must start
    // within the width of the box, and it must cross inside the goal area's width. Action 3, set
    // by freeKickTaken(), is let off both.
    if (!ConMan.shot) {
        if (AiAUDIO_playerThird(k) == AIAUDIO_ATTACKTHIRD && iabs(a.kickPos[0]) > Field.boxHalfWidth &&
            ConMan.ballAction != 3)
            return 0;
        if (iabs(Ball.outPos[0]) >= Field.goalAreaHalfWidth && ConMan.ballAction != 3) return 0;
    }
    if (within(a.lastSaveTime, 60)) return 0;
    // Comes ahead of the commentary, which reads the kicker's shots and misses and the team's
    // totals.
    AiAUDIO_playerShotMissed(k);
    AiAUDIOEVT_initEventLists();
    if (ConMan.ballAction == 4) {
        AiAUDIOGEN_penaltyMissShot(k);
    } else {
        AiAUDIOGEN_normalMissShot(k);
        // Points and crowd events have been given by now; this takes back the phrases alone.
        if (a.nearMissOut) AiAUDIOEVT_initEventLists();
    }
    AiAUDIOEVT_pickEvents(0);
    return 1;
}

void AiAUDIOGEN_penaltyMissShot(const PLAYER *kicker) {
    CONMAN_setPlayerPerformance(-15, 0, kicker);
    AiAUDIOSFX_setMissCrowdStates();
    AiAUDIOSFX_fadeOutChant(120);
    AiAUDIOSFX_crowdEvent(8);
    // High needs a crossing between the posts, so a penalty that went both over and wide gets
    // 2582.
    const bool high = !wide() && Ball.outPos[1] > Field.goalHeight;
    add(high ? 2578 : 2582, 1);
}

void AiAUDIOGEN_shootoutMiss() {
    AIAUDIO &a = AiAudio;
    const PLAYER *k = a.kicker ? a.kicker : a.prevKicker;
    CONMAN_setPlayerPerformance(-15, 0, k);
    AiAUDIOSFX_setMissCrowdStates();
    // SHOOTOUT_DONE is two bits and either is enough. A result already stored is kept, and the
    // return skips the phrases for the miss.
    if (AIstats.shootOut.flags & SHOOTOUT_DONE) {
        if (a.shootoutResult == 0) a.shootoutResult = 3;
        return;
    }
    AiAUDIOSFX_crowdEvent(8);
    if (a.kicker && a.kicker->team == 1) AiAUDIOSFX_crowdEvent(10);
    AiAUDIOEVT_initEventLists();
    const bool high = !wide() && Ball.outPos[1] > Field.goalHeight;
    add(high ? 2578 : 2582, 1);
    if (chance(20)) add(high ? 1072 : 1071, 1);
    AiAUDIOEVT_pickEvents(0);
}

// Expects empty lists and fills them with candidates: the opening in 1, colour in 2, further
// remarks in 3 to 5. It leaves the picking to missShot(). Other team numbers are refused because
// side indexes arrays below.
void AiAUDIOGEN_normalMissShot(const PLAYER *kicker) {
    if (!kicker || (kicker->team != 0 && kicker->team != 1)) return;
    AIAUDIO &a = AiAudio;
    const int32_t side = kicker->team;
    // 1. The streak, d and the crowd's states.
    if (static_cast<uint32_t>(side) == s_teamMissedLast) ++a.missCount;
    else a.missCount = 1;
    // Misses by sides 0, 0, 1 give counts of 1, 2, 1. goalScored() zeroes the count, so a goal
    // breaks the streak too.
    s_teamMissedLast = static_cast<uint32_t>(side);
    const int32_t line[3] = {0, 0, a.kickPos[2] < 0 ? -Field.halfLength : Field.halfLength};
    DISTANGLE rec;
    const int32_t d = getroughdist(a.kickPos, line, &rec);
    // The extra 48 makes a band just above the bar: with a goal height of H, a crossing at H + 30
    // counts as close and one at H + 60 does not.
    const int32_t bar = Field.goalHeight + 48;
    const int32_t crossY = Ball.outPos[1];
    AiAUDIOSFX_setMissCrowdStates();
    // 2. Grading.
    int32_t cat = NOCATEGORY;
    if (wide()) cat = gradeWide(kicker, iabs(Ball.outPos[0]) - Field.goalHalfWidth);
    // 3. The crowd.
    if ((cat == 0 || cat == NOCATEGORY) && crossY <= bar) missCrowd(side);
    else if (cat == 0 || cat == NOCATEGORY || cat == 1) AiAUDIOSFX_crowdEvent(d < 2160 ? 7 : 26);
    else if (cat == 2) AiAUDIOSFX_crowdEvent(26);
    else if (cat == 3) AiAUDIOSFX_crowdEvent(7);
    // 4. Over the bar.
    if (crossY > Field.goalHeight) cat = cat == NOCATEGORY ? 4 : 5;
    // The crowd has already reacted to the grade from before the bar was looked at: a ball 20 past
    // the post is 0 there and becomes 5 here if it was also over. One between the posts and not
    // over keeps 999.
    a.missCategory = static_cast<uint16_t>(cat);
    // 5. Opening phrase and performance.
    const int32_t action = ConMan.ballAction;
    const bool curled = (a.kickType & 0x30) != 0;
    bool close = false;
    int32_t opening = 0;
    if (cat == 4) {
        if (crossY <= bar) {
            close = true;
            CONMAN_setPlayerPerformance(1, 0, kicker);
        }
        if (action == 1 || (Ball.lastPossessor == a.kicker && (a.kickType & 8))) opening = 2417;
        else if (curled) opening = 2449;
        else if (crossY > bar) opening = d >= 2160 && action != 2 ? 2427 : 2446;
        else opening = 2425;
    } else if (cat == 5) {
        CONMAN_setPlayerPerformance(-3, 0, kicker);
        opening = curled ? 2449 : (d < 2160 || action == 2) ? 2419 : 2427;
    } else {
        if (cat == 0) {
            close = true;
            CONMAN_setPlayerPerformance(1, 0, kicker);
        } else {
            CONMAN_setPlayerPerformance(cat == 2 || cat == 3 ? -3 : -1, 0, kicker);
        }
        // Category 999 reaches this ladder too. Kicked from under 2160 without curl or action 1,
        // it gets no opening, which is why 0 is tested before the add.
        if (action == 1) opening = 2418;
        else if (curled) opening = 2449;
        else if (cat != 0 && d >= 2160 && action != 2) opening = 2427;
        else opening = cat == 0 ? 2426 : cat == 1 ? 2448 : cat == 2 || cat == 3 ? 2447 : 0;
    }
    if (opening) add(opening, 1);
    // 6. A busy speech stream drops all but a close miss.
    const AIAUDIOPHRASES &ph = a.phrases;
    // The limit works out as a stream time left of 501: 501 * 60 is 30060, while 500 * 60 is 30000
    // and too little.
    if ((ph.speaking || ph.queuedBehind) && ph.streamTimeLeft * 60 >= 30001 && !close &&
        (ph.lastPhraseId < 2672 || ph.lastPhraseId > 2676)) {
        AiAUDIOEVT_initEventLists();
        return;
    }
    // 7, 8. Clear misses and the beaten-defender opening.
    bool clear = cat == 2 || cat == 3 || cat == 5;
    // Throws out the opening for 2416 and marks the miss as clear although it was close. That
    // shuts off the remarks further down that ask for !clear and opens those that ask for clear.
    if ((within(a.passChainTimes[0], 240) || within(a.passChainTimes[1], 240)) && close && speechLanguage() == 0) {
        AiAUDIOEVT_initEventLists();
        clear = true;
        add(2416, 1);
    }
    // 9. Straight from a free kick.
    if (action == 3) {
        add(close ? 994 : d < 2160 ? 993 : 986, 2);
        return;
    }
    // 10. Colour.
    const uint32_t mv = a.dribbleMove;
    const int32_t over = wide() ? iabs(Ball.outPos[0]) - Field.goalHalfWidth : 0;
    const AIAUDSHOTSTAT *st = AiAUDIO_shotStat(kicker);
    const int32_t goals = st ? st->goals : 0, misses = st ? st->misses : 0;
    const int32_t shots = AiAUDIO_getPlayerShots(kicker);
    if (mv & 2) add(1040, 2);
    if (clear && (mv & 8)) add(1002, 2);
    if (mv & 0x20) add(1003, 2);
    if (cat == 3) add(995, 2);
    if (cat == 2) add(986, 2);
    if (clear && kicker->energy < 25.0f) add(988, 2);
    if (within(a.passChainTimes[1], 240)) add(1005, 2);
    else if (!clear && d < 2160 && cat == 0) add(994, 2);
    // 38 units a tick is 0x260000 in 16.16, so this holds from 38 up.
    if (Ball.speedXZ > 0x25FFFF && action != 1) add(996, 2);
    if (kicker->flags & PLAYERFLAG_SLOWED) add(997, 2);
    if (GameTime.periodIndex == 0 && !clear && shots == 1) add(991, 2);
    if (GameTime.periodIndex == 0 && AiAUDIO_getTeamShots(side) == 1)
        add(AiAUDIO_getTeamShots(1 - side) != 0 ? 989 : 990, 2);
    if (a.commentedPossessor == kicker) {
        if (within(a.passChainTimes[1], 240)) add(1005, 2);
        else if (within(a.passChainTimes[0], 240)) add(992, 2);
        else if (!clear && within(a.passChainTimes[2], 360)) add(984, 2);
    }
    if (within(a.passChainTimes[4], 360) && over >= 129) add(985, 2);
    if (within(a.passChainTimes[7], 300)) add(999, 2);
    // Wiped once the miss has used them, so the same move cannot colour a later miss or goal.
    // Tests on these marks have to stay above this line, as a mark of 0 never counts as recent.
    for (uint32_t &t : a.passChainTimes) t = 0;
    if (within(a.lastSaveTime, 360)) add(998, 2);
    // 11. The player's record.
    const bool nearEnd = AiAUDIO_isNearEndOfMatch() != 0;
    if (shots == misses && shots >= 3) add(1006, 2);
    if (goals == 0 && shots >= 5 && !clear) add(1007, 2);
    if (d < 2160) {
        if (misses >= 8) add(1011, 2);
        else if (misses >= 4) add(1010, 2);
        else if (!nearEnd && misses == 2) add(1009, 2);
        else if (misses == 1 && shots >= 2 && !clear && !nearEnd) add(1008, 2);
        if (goals >= 6 && !clear) add(1015, 2);
        else if (goals >= 3 && !clear) add(1014, 2);
        else if (goals == 2) add(1013, 2);
        else if (goals == 1) add(1012, 2);
    }
    // 12. A statistic remark ends the commentary when it is taken.
    if (goals == 0 && misses >= 3 && clear) {
        const uint32_t b = AiAUDIO_playerBioSpeech(kicker->dbId, 2);
        // 0xFFFF stands for no phrase. The colour in list 2 is given up only after the statistic
        // was taken; if the add fails, the code goes on to the next kind of remark.
        if (b != 0xFFFF && add(static_cast<int32_t>(b), 3)) {
            AiAUDIOEVT_initEventList(2);
            add(3068, 2);
            return;
        }
    }
    if (chance(34)) {
        uint32_t n;
        int32_t phrase;
        if (AiAUDIO_getTeamMisses(side) >= 7 && chance(51)) {
            n = AiAUDIO_getStatValueCat(AiAUDIO_getTeamMisses(side));
            phrase = 1377;
        } else {
            n = AiAUDIO_getStatValueCat(misses);
            phrase = 1376;
        }
        if (static_cast<int32_t>(n) >= 0 && add(phrase, 3)) {
            AiAUDIOEVT_initEventList(2);
            add(3068, 2);
            add(static_cast<int32_t>(n), 4);
            if (chance(60)) add(1380, 5);
            return;
        }
    }
    // 13. More colour.
    const int32_t g = AIstats.goals[side] - AIstats.goals[1 - side];
    const int32_t own = AIstats.goals[side], other = AIstats.goals[1 - side];
    // 5-2 is a rout (5 > 4), 5-3 is not (5 > 6 fails).
    const bool rout = own >= 5 && own > 2 * other;
    if (iabs(a.kickPos[2]) >= Field.halfLength - 288 && iabs(a.kickPos[0]) >= 560 && !clear) add(1036, 2);
    if (clear && g <= 0 && a.missCount >= 2 && !rout) add(1038, 2);
    const bool rain = options() && options()->DerivedWeather == 2;
    if (rain && !clear) add(GameTime.periodIndex == 0 ? 1041 : 1039, 2);
    if (!rain && chance(25)) {
        const int32_t h = Ball.pos[1] > Ball.peakHeight ? Ball.pos[1] : Ball.peakHeight;
        if (h >= 160 && !clear) {
            if (d >= 1920) add(1043, 2);
            else if (d >= 480) add(1042, 2);
        }
    }
    // 14. Nothing about the score before a goal.
    if (own == 0 && other == 0) return;
    // 15. Stakes: what the match would have meant with the ball in.
    AiAUDIO_stakesWoodworkColour(side);
    // 16. Form.
    const FETEAMINFO &info = FEteaminfo[side];
    const int32_t round = options() ? options()->InternalRoundType : 0;
    const bool tabled = AiAUDIO_isLeagueMatch() || (AiAUDIO_isCupMatch() && round >= 1 && round <= 3);
    if (clear && AiAUDIOEVT_samplesInPhraseList(5) == 0 && tabled) {
        const int32_t n = FEteaminfo[0].groupTeamCount, pos = info.tablePosition;
        if (GameTime.periodIndex == 0) {
            if (chance(75) && g < 0 && info.pointsLastFive < 11) AiAUDIO_playPointsFromLastFive(side, 5);
        } else if (chance(75) && g < 0 && n >= 6 && info.gamesPlayed >= 4) {
            // With 20 teams n / 3 is 6: place 20 gives 952, place 1 gives 958, 2 to 7 give 960, 8
            // to 13 give 956 and 14 to 19 give 954.
            add(pos == n ? 952 : pos == 1 ? 958 : pos - 1 <= n / 3 ? 960 : pos - 1 <= 2 * (n / 3) ? 956 : 954, 5);
        }
    }
    // 17. Closing.
    if (AiAUDIOEVT_samplesInPhraseList(5) == 0 && chance(60)) return;
    add(3068, 3);
    if (!CONMAN_isGameInOT()) {
        // A 0 adds nothing. If list 4 is still empty after this, the form remark in list 5 is
        // dropped as well.
        const int32_t p = closingPhrase(g, clear, cat, crossY <= bar);
        if (p) add(p, 4);
    }
    if (AiAUDIOEVT_samplesInPhraseList(4) == 0) AiAUDIOEVT_initEventList(5);
}

int32_t AiAUDIO_getCupRoundScoreNeededToAdvance(int32_t side) {
    const GAMEOPTIONS *o = options();
    if (!o || (side != 0 && side != 1)) return -1;
    const int32_t league = o->InternalPreFabLeague, round = o->InternalRoundType, leg = o->InternalLeg;
    if (league == 10 || (league == 19 && round == 8)) return -1;
    if (OPTIONS_getInternalZUZGame(o) && OPTIONS_getInternalBestOf3FinalGame(o)) return -1;
    if (!AiAUDIO_isCupMatch() || round == 8 || leg == 2 || leg == 0) return -1;
    const int32_t other = 1 - side;
    if (leg == 3) return AIstats.goals[other] + 1;
    if (leg != 1) return -1;
    const int32_t f0 = FEteaminfo[0].firstLegGoals, f1 = FEteaminfo[1].firstLegGoals;
    const int32_t g0 = AIstats.goals[0], g1 = AIstats.goals[1];
    // Goals the side must score in this match to draw level over both legs, its own goals so far
    // not deducted.
    int32_t n = FEteaminfo[other].firstLegGoals + AIstats.goals[other] - FEteaminfo[side].firstLegGoals;
    if (n < 0) n = 0;
    // Level totals are split by away goals: side 0's from the first leg and side 1's from this
    // match count double. With f0 1, f1 2 and g1 1, n is 2 and both sums are 4, so side 0 needs 3.
    // For side 1 with f0 0, f1 1 and g0 2, n is 1 and 2 < 3, so 1 is enough.
    if (side == 0) return f1 + 2 * g1 < 2 * f0 + n ? n : n + 1;
    return 2 * f0 + g0 < f1 + 2 * n ? n : n + 1;
}
