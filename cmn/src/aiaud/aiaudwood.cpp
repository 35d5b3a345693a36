// Woodwork and deflection commentary (see the header).
#include "cmn/src/aiaud/aiaudwood.h"

#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudgen.h"
#include "cmn/src/aiaud/aiaudgeo.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/event/conman.h"
#include "core/random.h"

using namespace aiaudgeo;

namespace {

// Reacts to the ball striking the goal frame or a player, with crowd sounds, performance points
// and commentary. Post and crossbar share woodwork(), which differs only by a small table of line
// numbers and a few crossbar tests; a hit forecast to go out also calls the colour comment for
// lines in further lists. AiAudio.kicker marks the kick still open, and closeKick() moves it to
// prevKicker when the kick is dealt with. The colour comment reads the kicker, so the kick must be
// closed after it.
enum : int32_t { FX = 1 << 16, CROWDEVT_DEFLECTED_SHOT = 6, SHOOTOUT_DONE = 0x20 | 0x04 };

// What differs between a post and the crossbar.
struct WOOD {
    bool crossbar;
    int32_t shootoutOut, shootoutIn;  // with 1074 / 1073 in list 2
    int32_t penaltyIn;
    int32_t outLine, inLine;          // the first hit's lines (list 1)
};
constexpr WOOD POST = {false, 2579, 2580, 2581, 2423, 2424};
constexpr WOOD CROSSBAR = {true, 2575, 2576, 2577, 2421, 2422};

void add(int32_t phrase, int32_t list) { AiAUDIOEVT_addEvent(phrase, list); }
void gasp() {
    AiAUDIOSFX_setMissCrowdStates();
    AiAUDIOSFX_fadeOutChant(120);
    AiAUDIOSFX_crowdEvent(CROWDEVT_DEFLECTED_SHOT);
}
void closeKick() {
    // The copy is unconditional, so a second call with no new kicker leaves prevKicker null as
    // well.
    AiAudio.prevKicker = AiAudio.kicker;
    AiAudio.kicker = nullptr;
}
// The side whose goal is at the ball's end.
int32_t defendingSide() {
    // A side with end 0 attacks +z, so the goal at +z belongs to the other side. A ball at exactly
    // z 0 counts as the -z end.
    const bool plusZ = Ball.pos[2] > 0;
    const bool side0AttacksPlus = Team[0].end == 0;
    if (plusZ) return side0AttacksPlus ? 1 : 0;
    return side0AttacksPlus ? 0 : 1;
}

void woodwork(const WOOD &w) {
    AIAUDIO &a = AiAudio;
    // Both resets come before the state checks, so they happen even for hits that are otherwise
    // ignored.
    a.missCount = 0;
    a.lastLooseBallTime = 0;
    if (Game.state != 9 && Game.state != 7) return;
    if (Ball.possessor) return;
    if (w.crossbar && keeper(Ball.lastPossessor)) return;
    // These must be worked out before the time of this hit is stored below, or the hit would count
    // as its own predecessor.
    const bool repeat = within(a.lastSaveTime, 61) || within(a.lastCrossbarTime, 61) || within(a.lastPostTime, 61);
    const bool second = within(a.lastCrossbarTime, 420) || within(a.lastPostTime, 420);
    (w.crossbar ? a.lastCrossbarTime : a.lastPostTime) = now();
    const bool goal = forecastGoal(), out = forecastOut();
    if (GameTime.periodType == PERIOD_SHOOTOUT && !goal) {
        gasp();
        // Either of the two flag bits is enough. The crowd has already reacted, and a result
        // already set is kept.
        if (AIstats.shootOut.flags & SHOOTOUT_DONE) {
            if (a.shootoutResult == 0) a.shootoutResult = 3;
            return;
        }
        if (repeat) return;
        AiAUDIOEVT_initEventLists();
        add(out ? w.shootoutOut : w.shootoutIn, 1);
        add(out ? 1074 : 1073, 2);
        AiAUDIOEVT_pickEvents(0);
        return;
    }
    const int32_t d = defendingSide();
    // A post hit along the ground needs a horizontal speed of at least 8 in 16.16 fixed point to
    // count; crossbar hits skip this test.
    const bool fast = Ball.pos[1] > 0 || Ball.speedXZ >= 8 * FX;
    PLAYER *candidate = nullptr;
    if (!goal && (w.crossbar || fast) && Ball.lastKicker && sideOf(Ball.lastKicker) != d) candidate = Ball.lastKicker;
    if (!a.kicker) {
        if (!candidate) return;
        a.kicker = candidate;
        a.prevKicker = nullptr;
    }
    if (sideOf(a.kicker) == d) return;
    // A goal closes the kick without gasp or points, since it is no miss.
    if (goal || ConMan.ballAction == 5) return closeKick();
    gasp();
    // A quick second hit makes the crowd gasp again but earns no more points and no new line.
    if (repeat) return closeKick();
    CONMAN_setPlayerPerformance(2, 0, a.kicker);
    AiAUDIO_playerShotMissed(a.kicker);
    AiAUDIOEVT_initEventLists();
    if (ConMan.ballAction == 4) {
        if (out) add(w.shootoutOut, 1), add(1074, 2);
        else add(w.penaltyIn, 1);
    } else if (w.crossbar || fast) {
        if (out) {
            // Another hit within 420 swaps the frame's own line for a shared one, so post then
            // crossbar also counts.
            add(second ? 2450 : w.outLine, 1);
            AiAUDIOGEN_hitWoodColourComment(a.kicker);
        } else {
            add(second ? 2451 : w.inLine, 1);
        }
    }
    AiAUDIOEVT_pickEvents(0);
    closeKick();
}

}  // namespace

void AiAUDIOGEN_hitPost(int32_t) { woodwork(POST); }
void AiAUDIOGEN_hitCrossbar(int32_t) { woodwork(CROSSBAR); }

void AiAUDIOGEN_hitWoodColourComment(const PLAYER *p) {
    AIAUDIO &a = AiAudio;
    if (!p) return;
    const int32_t side = sideOf(p);
    const int32_t m = AIstats.goals[side] - AIstats.goals[1 - side];
    if (p->flags & PLAYERFLAG_SLOWED) add(997, 2);
    // The pass times apply only if the shooter is the possessor being followed. The first one
    // recent enough wins, so at most one of these lines is added.
    if (p == a.commentedPossessor) {
        if (within(a.passChainTimes[1], 240)) add(1005, 2);
        else if (within(a.passChainTimes[0], 240)) add(992, 2);
        else if (within(a.passChainTimes[2], 360)) add(984, 2);
    }
    if (within(a.lastSaveTime, 360)) add(998, 2);
    if (within(a.passChainTimes[7], 300)) add(999, 2);
    const AIAUDSHOTSTAT *st = AiAUDIO_shotStat(p);
    if (st && st->goals == 0 && AiAUDIO_getPlayerShots(p) >= 5) add(1007, 2);
    if (p == a.kicker && abs32(a.kickPos[2]) >= Field.halfLength - 288 &&
        abs32(a.kickPos[0]) >= Field.goalAreaHalfWidth + 80)
        add(1036, 2);
    // The possession record is wiped after the tests above have read it and before the early
    // returns below, so it is cleared on those paths too.
    a.possessionMark = 0;
    for (uint32_t &t : a.passChainTimes) t = 0;
    a.lastLooseBallTime = 0;
    a.commentedPossessor = nullptr;
    a.possessionStartZ = 0;
    if (ConMan.ballAction == 3) {
        AiAUDIOEVT_initEventList(2);
        add(994, 2);
        return;
    }
    if (AIstats.goals[0] + AIstats.goals[1] == 0) return;
    AiAUDIO_stakesWoodworkColour(side);
    // With no stakes line waiting, half the calls stop here; with one, no random number is drawn.
    if (!AiAUDIOEVT_samplesInPhraseList(5) && random() % 100u >= 50) return;
    add(AIAUDEVT_LEADIN, 3);
    if (AiAUDIO_isNearEndOfMatch()) {
        add(m == 0 ? 2433 : m == -1 ? 2432 : m < -1 ? 2435 : 2434, 4);
    } else if (!CONMAN_isGameInOT()) {
        if (m == 0) add(2430, 4);
        else if (m == -1) add(2431, 4);
        else if (m < -1) add(2429, 4);
        else if (m >= 2) add(2428, 4);
    }
    // Stakes lines are kept only beside a score line. A one-goal lead away from the end of the
    // match adds none to list 4, so list 5 is emptied.
    if (!AiAUDIOEVT_samplesInPhraseList(4)) AiAUDIOEVT_initEventList(5);
}

void AiAUDIOGEN_ballHitPlayer(const PLAYER *p, int32_t kind) {
    AIAUDIO &a = AiAudio;
    // Saved before the field is cleared, because the repeat-hit test at the end compares against
    // it.
    const PLAYER *last = a.lastBallHitPlayer;
    a.lastBallHitPlayer = nullptr;
    a.lastLooseBallTime = 0;
    if (kind == 2) return;
    if (a.scoringSide != AIAUDIO_NOSIDE || (Game.state != 9 && Game.state != 7)) return;
    const int32_t prev = ConMan.prevBallAction;
    // A hit with no player counts as a block just as one on an opponent does, provided the open
    // kick has bit 4 set.
    bool blocked = a.kicker && (a.kickType & 4) && (!p || sideOf(p) != sideOf(a.kicker));
    if (prev == 3) blocked = true;
    AiAUDIOSFX_ballHitPlayerSfx(p ? p->actor : nullptr);
    // A plain hit is raised to kind 1 when it blocked the kick, which opens the reactions below.
    if (blocked && kind == 0) kind = 1;
    if (kind == 1 && p && defensiveThird(p)) {
        auto react = [] {
            AiAUDIOSFX_setSaveCrowdStates();
            AiAUDIOSFX_fadeOutChant(120);
            AiAUDIOSFX_crowdEvent(CROWDEVT_DEFLECTED_SHOT);
        };
        // The wall line needs at least two players in the wall; otherwise the hit may still
        // qualify as an ordinary block.
        if (prev == 3 && CONMAN_isPlayerInWall(p) && ConMan.wallCount >= 2) {
            react();
            AiAUDIOEVT_spcEvent(1586, 0);
            last = nullptr;
        } else if (blocked && !forecastGoal() && !(Ball.flags & BALLFLAG_GOAL) && a.scoringSide == AIAUDIO_NOSIDE) {
            react();
            AiAUDIOEVT_spcEvent(1585, 0);
            last = nullptr;
        }
    }
    // Both reactions above set last to null, so 2615 is not posted on top of 1585 or 1586.
    if (p && last == p && !inArea(p)) AiAUDIOEVT_spcEvent(2615, 0);
    closeKick();
    CONMAN_wallIsFinished();
}
