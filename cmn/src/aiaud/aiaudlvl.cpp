// The crowd side of the effects director: the update modes of a match, the
// crowd level (16.16, 10..100) with its steps, pauses and sustained levels,
// the jumps at goals, saves and misses, the crowd events, the chant
// schedule, the speech ducking and the start of the crowd loop and rain.
// It reads the match records and never writes them; chance comes from the
// core library's random().
#include <cstring>

#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/contextmgr.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/ai/script/script.h"
#include "cmn/src/ai/stats/stats.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/audio/audamb.h"
#include "cmn/src/audio/audcrd.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/audio/audoop.h"
#include "cmn/src/event/conman.h"
#include "cmn/src/event/eventmgr.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "core/random.h"
#include "core/thread.h"

// Drives the crowd's loudness and chant timing from the state of the match, all through this one
// shared record. AiAUDIOSFX_init clears it and AiAUDIOSFX_initHalf picks a mode, which installs
// one crowd and one chant function for AiAUDIOSFX_updateMatch to call. The crowd functions choose
// a target with AiAUDIOSFX_setCrowdNewLevel and then let AiAUDIOSFX_setCrowdLevel move towards it
// and report whole-level changes. Goals, saves and misses bypass the glide and jump. The chant
// functions step a small state machine whose waits are drawn at random.
AIAUDIOSFXSTATE gAiAudSfx;

namespace {

constexpr int32_t ONE = 1 << 16;
constexpr int32_t STATE_INPLAY = 9;

// Returns a reference so that a caller can also change the tuning entry, as the free-kick case of
// updateCrowdLevel does. The key is not range-checked.
uint8_t &levelKey(int32_t key) { return AiAUDIOTN_tuningSfxTbl.crowdLevels[key]; }
int32_t level(int32_t key) { return levelKey(key); }

int32_t playMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }
uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
bool shootOut() { return GameTime.periodType == PERIOD_SHOOTOUT; }
int32_t clampi(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

// (L, f): a new target of L whole levels over f frames.
void target(int32_t l, int32_t frames) { AiAUDIOSFX_setCrowdNewLevel(l << 16, frames); }

// A player without a side falls back on the team number, where anything but 1 reads as team 0.
int32_t playerEnd(const PLAYER *p) {
    if (p->side) return p->side->end;
    return Team[p->team == 1 ? 1 : 0].end;
}
bool attackingThird(const PLAYER *p) {
    const int32_t z = PLAYER_position(p)[2];
    // A sixth of the length from halfway is where the last third begins: on a pitch 6000 long the
    // line is 1000, leaving 2000 up to the goal line. End 0 attacks towards +z.
    const int32_t line = Field.length / 6;
    return playerEnd(p) == 0 ? z >= line : z < -line;
}
bool ownHalf(const PLAYER *p) {
    const int32_t z = PLAYER_position(p)[2];
    return playerEnd(p) == 0 ? z < 0 : z >= 0;
}
bool inPenaltyArea(const PLAYER *p) { return FIELD_inpenaltyarea(PLAYER_position(p)) != 0; }
// Falling back on the last possessor keeps a loose ball tied to a player while a pass is in
// flight. It can still be null, so callers test it.
const PLAYER *possessorOrLast() { return Ball.possessor ? Ball.possessor : Ball.lastPossessor; }

// The level a goal raises: own goal, home goal or away goal.
int32_t goalLevel() {
    if (Game.ownGoalPlayer) return level(AISFXLVL_OWN_GOAL);
    return Game.scorer && Game.scorer->team != 0 ? level(AISFXLVL_AWAY_GOAL) : level(AISFXLVL_GOAL);
}

// The next step sends the level again.
void jumpTo(int32_t l) {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    const int32_t old = s.crowdLevel >> 16;
    // Level and target move together with a zero step, so the glide has nothing left to do until
    // another target is set.
    s.crowdLevel = s.crowdTarget = l << 16;
    s.crowdStep = 0;
    s.crowdLevelSent = static_cast<uint16_t>(old - 1);
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_slots.crowdIntensity(l);
}

void playEvent(int32_t id) {
    if (!AiAudio.crowdTbl || id < 0 || id >= AUDTN_CROWDEVENTS) return;
    if (id == 27) {
        // Event 27 is held back for 480 timer units after it last played. A stored 0 means it has
        // not played yet, which is why a play at time 0 is stored as 1.
        const uint32_t t = now();
        if (gAiAudSfx.lastTurnover != 0 && t - gAiAudSfx.lastTurnover < 480) return;
        gAiAudSfx.lastTurnover = t == 0 ? 1 : t;
    }
    // Both volumes are percentages: an event at 80 under a master of 50 plays at 40.
    const int32_t volume =
        AiAUDIOTN_tuningSfxTbl.crowdEventVolume[id] * AiAUDIOTN_tuningSfxTbl.crowdEventMasterVolume / 100;
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_slots.playCrowdEvent(id, volume);
}

// A chant starts: the schedule's kind and flag are kept for the chant
// director, which plays the chants heard in a match.
void startChant(int32_t, int32_t) {}

void drawChantTime(int32_t lo, int32_t hi, uint16_t state) {
    // Both ends are included: 100 to 200 gives a span of 101 and waits of 100 to 200. A reversed
    // range gives a span of 0 or less, and then the wait is just lo, which also avoids a modulo by
    // zero.
    const int32_t span = hi - lo + 1;
    gAiAudSfx.chantTime = now() + static_cast<uint32_t>(lo) + (span > 0 ? random() % static_cast<uint32_t>(span) : 0);
    gAiAudSfx.chantState = state;
}

bool chantDue() { return now() >= gAiAudSfx.chantTime; }

// Chant state 0 makes the entrance chant function draw the first gap on its next call.
void initEntranceUpdate() {
    gAiAudSfx.crowdUpdateFn = AiAUDIOSFX_updateEntranceCrowdLevel;
    gAiAudSfx.chantUpdateFn = AiAUDIOSFX_updateEntranceChants;
    gAiAudSfx.chantTeam = 3;
    gAiAudSfx.chantState = 0;
}
// Chant team and state are left alone, so a wait already drawn in the entrance mode carries on
// into play.
void initNormalUpdate() {
    gAiAudSfx.crowdUpdateFn = AiAUDIOSFX_updateCrowdLevel;
    gAiAudSfx.chantUpdateFn = AiAUDIOSFX_updateChants;
}
// Shares the chant function of normal play, but starts it in state 1 so that a fresh gap is drawn.
void initShootOutUpdate() {
    gAiAudSfx.crowdUpdateFn = AiAUDIOSFX_updateShootOutCrowdLevel;
    gAiAudSfx.chantUpdateFn = AiAUDIOSFX_updateChants;
    gAiAudSfx.chantTeam = 3;
    gAiAudSfx.chantState = 1;
}
// The crowd function here is the bare glide, which picks no target of its own, so the full-time
// level has to be set once at this point.
void initCelebrationsUpdate() {
    gAiAudSfx.crowdUpdateFn = AiAUDIOSFX_setCrowdLevel;
    gAiAudSfx.chantUpdateFn = AiAUDIOSFX_updateCelebrationsChants;
    gAiAudSfx.chantState = 0;
    AiAUDIOSFX_setCrowdNewLevel(level(AISFXLVL_FULLTIME) << 16, 6);
}

void checkUpdateState() {
    const int32_t st = Game.state;
    switch (gAiAudSfx.sfxUpdateState) {
        // Modes only move forward here: entrance to normal once play starts, normal or shoot-out
        // to celebrations at the end. Celebrations has no way out except through initUpdate. Each
        // switch changes the mode, so the setup is not repeated every tick.
        case 0:
            if (st == STATE_INPLAY || st == 7) AiAUDIOSFX_initUpdate(1);
            break;
        case 1:
        case 2:
            if (st == 16 || st == 17) AiAUDIOSFX_initUpdate(3);
            break;
        default: break;
    }
}

// 16.16 slope s times v, to the nearest integer.
int32_t slopeTimes(int32_t s, int32_t v) {
    // The product is taken in 64 bits because slope times distance can pass 32. Adding half before
    // the shift rounds: a slope of 1.5 times 3 is 4.5 and gives 5.
    return static_cast<int32_t>((static_cast<int64_t>(s) * v + 0x8000) >> 16);
}

}  // namespace

// ---- Life cycle ----

void AiAUDIOSFX_init() {
    CALLLOG_add("AiAUDIOSFX_init");
    // Every match starts from the same state: nothing of the last match's
    // pacers, timers or schedule carries over.
    gAiAudSfx = AIAUDIOSFXSTATE{};
    // Reads the tuning table, so the tuning has to be in place before this runs.
    gAiAudSfx.crowdTarget = gAiAudSfx.crowdLevel = level(AISFXLVL_ENTER) << 16;
    // No level taken from the byte-sized table can equal 0xFFFF, so the first glide step always
    // reports its level.
    gAiAudSfx.crowdLevelSent = 0xFFFF;
    gAiAudSfx.chantTeam = 3;
    gAiAudSfx.lastCalls[0] = gAiAudSfx.lastCalls[1] = -1;
    gAiAudSfx.lastNoises[0] = gAiAudSfx.lastNoises[1] = -1;
    if (AiAudio.sfxTbl) {
        std::memset(AiAudio.sfxTbl, 0, AUDTN_EFFECTS * sizeof(uint32_t));
        if (AiAudio.crowdTbl) std::memset(AiAudio.crowdTbl, 0, AUDTN_CROWDEVENTS * sizeof(uint32_t));
    }
}

void AiAUDIOSFX_initHalf() {
    CALLLOG_add("AiAUDIOSFX_initHalf");
    // Indexed by period: 0 and 1 start in the entrance mode, 2 and 3 in normal play, 4 in the
    // shoot-out. The rest, and any index outside the table, use the entrance mode.
    static const uint8_t kModes[8] = {0, 0, 1, 1, 2, 0, 0, 0};
    const int32_t index = GameTime.periodIndex;
    AiAUDIOSFX_initUpdate(index >= 0 && index < 8 ? kModes[index] : 0);
    gAiAudSfx.miscNoiseRepeats = 0;
    gAiAudSfx.playerCallTime = gAiAudSfx.playerCallInterval = 0;
    gAiAudSfx.playerCallReset = 0;
}

void AiAUDIOSFX_initUpdate(int32_t mode) {
    switch (mode) {
        case 0: initEntranceUpdate(); break;
        case 1: initNormalUpdate(); break;
        case 2: initShootOutUpdate(); break;
        case 3: initCelebrationsUpdate(); break;
        // An unknown mode leaves before the state is written, so the functions and the recorded
        // mode stay matched.
        default: return;
    }
    gAiAudSfx.sfxUpdateState = static_cast<uint8_t>(mode);
}

void AiAUDIOSFX_updateMatch() {
    CALLLOG_tally("AiAUDIOSFX_updateMatch");
    // Keeps the greatest ball height seen in bounceStrength; a height below the ground counts as
    // 0.
    const int32_t height = Ball.pos[1] > 0 ? Ball.pos[1] : 0;
    if (static_cast<uint32_t>(height) > AiAudio.bounceStrength) AiAudio.bounceStrength = static_cast<uint32_t>(height);
    // Runs before the two update functions so that a change of mode takes effect on the same tick.
    // The pointers are null between init and the first initUpdate, hence the tests.
    checkUpdateState();
    if (gAiAudSfx.crowdUpdateFn) gAiAudSfx.crowdUpdateFn();
    if (gAiAudSfx.chantUpdateFn) gAiAudSfx.chantUpdateFn();
    AiAUDIOSFX_updatePlayerCalls();
    AiAUDIOSFX_updateMiscNoises();
    AiAUDIOSFX_updateThunder();
}

// Match start: the crowd loop at its master volume, the rain in wet
// weather, and the lead-in phrase.
void AiAUDIO_startSFX() {
    CALLLOG_add("AiAUDIO_startSFX");
    {
        const CALLLOGSCOPE library(nullptr);
        AiAUDIOSFX_slots.crowdStart(AiAUDIOTN_tuningSfxTbl.crowdLoopMasterVolume);
        const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
        if (o && o->DerivedWeather == 2) {
            AUDCRD_setRainIntensity(50, 2000);
            const int32_t volume = AiAudio.sfxMix == 1 ? 75 : 50;
            // Play mode 1 only sets the rain's volume; the other modes start the rain themselves.
            if (playMode() == 1) AUDCRD_setRainVol(volume);
            else AUDCRD_startRain(volume);
        }
        AiAUDIOEVT_spcEvent(3068, 0);
    }
}

// ---- Crowd level ----

void AiAUDIOSFX_setCrowdNewLevel(int32_t lvl, int32_t ticks) {
    // Tallied by name alone: the level changes nearly every tick, and a name
    // for each value would fill the tally table within a match.
    CALLLOG_tally("AiAUDIOSFX_setCrowdNewLevel");
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    lvl = clampi(lvl, 10 * ONE, 100 * ONE);
    // Protects the division that works out the step.
    if (ticks < 1) ticks = 1;
    // During a pause new targets are dropped, not queued. The first call after the restart tick
    // ends the pause.
    if (s.paused && static_cast<uint32_t>(TIMER_gettick()) < s.restartTick) return;
    {
        const CALLLOGSCOPE library(nullptr);
        // The ambience runs 40 above the crowd level and tops out at 100, so level 30 gives 70 and
        // everything from 60 up gives 100. Ticks are sixtieths of a second: 60 become 1000 ms.
        AUDAMB_fade(clampi((lvl >> 16) + 40, 0, 100), ticks * 1000 / 60);
    }
    s.paused = 0;
    // Callers repeat their target every tick. Leaving the step alone keeps the first glide's pace;
    // recomputing it from the shrinking distance would stretch the glide out.
    if (lvl == s.crowdTarget) return;
    s.crowdTarget = lvl;
    // The step is per update, scaled by the frame time: from 40 to 70 over 60 ticks at a frame
    // time of 1 is half a level each update.
    s.crowdStep = static_cast<int32_t>(static_cast<int64_t>(lvl - s.crowdLevel) * GAMETIME_getFrameTime() / ticks);
}

void AiAUDIOSFX_setCrowdLevel() {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    // Within the same whole level the fraction is snapped to the target; otherwise the step is
    // added and stopped at the target, so it cannot overshoot in either direction.
    if ((s.crowdLevel >> 16) == (s.crowdTarget >> 16)) {
        s.crowdLevel = s.crowdTarget;
    } else {
        const int64_t next = static_cast<int64_t>(s.crowdLevel) + s.crowdStep;
        if (s.crowdStep >= 0) s.crowdLevel = next > s.crowdTarget ? s.crowdTarget : static_cast<int32_t>(next);
        else s.crowdLevel = next < s.crowdTarget ? s.crowdTarget : static_cast<int32_t>(next);
    }
    const int32_t whole = s.crowdLevel >> 16;
    // Only a change of whole level is reported: going from 54.6 to 54.9 sends nothing, reaching 55
    // does.
    if (whole != s.crowdLevelSent) {
        s.crowdLevelSent = static_cast<uint16_t>(whole);
        {
            const CALLLOGSCOPE library(nullptr);
            AiAUDIOSFX_slots.crowdIntensity(whole);
        }
        AiAUDIOSFX_sendCrowdLevel(whole);
    }
}

// Event 171 tells the rest of the game whether the crowd is loud (70 or
// more): first 1/0, then 3/2.  Not while a scripted sequence runs.
void AiAUDIOSFX_sendCrowdLevel(int32_t lvl) {
    if (ScriptControl.live) return;
    // Level 70 sends 0 and then 2; level 69 sends 1 and then 3.
    uint32_t word = lvl < 70 ? 1u : 0u;
    EVENTMGR_sendEvent(171, &word);
    word = lvl < 70 ? 3u : 2u;
    EVENTMGR_sendEvent(171, &word);
}

void AiAUDIOSFX_pauseCrowd(int32_t ticks) {
    CALLLOG_add("AiAUDIOSFX_pauseCrowd(%d)", static_cast<int>(ticks));
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    s.paused = 1;
    s.restartTick = static_cast<uint32_t>(TIMER_gettick() + (ticks > 0 ? ticks : 0));
    // With a zero step the call at the end cannot move off 0, so the silence is reported at once.
    // Writing the level directly is what allows a value under the usual floor of 10.
    s.crowdStep = 0;
    s.crowdLevel = 0;
    {
        const CALLLOGSCOPE library(nullptr);
        AUDAMB_fade(0, 0);
    }
    AiAUDIOSFX_setCrowdLevel();
}

// The divisors (half length less 1280, half width) count as 1 when a small
// pitch makes them 0 or less.
int32_t AiAUDIOSFX_getCrowdLevel(int32_t x, int32_t z) {
    if (CONTEXTMGR_isBreakawayHappening()) return 100;
    int32_t lh = Field.halfLength - 1280;
    int32_t w = Field.halfWidth;
    if (lh <= 0) lh = 1;
    if (w <= 0) w = 1;
    // x and z are distances from the centre, without sign. One line rises by 70 along the middle
    // of the pitch, the other by 60 along the touchline, and x blends them. With both divisors
    // 2000 and z 1000 they give 65 and 60, so x 1000 comes to 63.
    const int32_t a = 30 + slopeTimes((70 << 16) / lh, z);
    const int32_t b = 30 + slopeTimes((60 << 16) / lh, z);
    const int32_t l = a + slopeTimes(static_cast<int32_t>((static_cast<int64_t>(b - a) << 16) / w), x);
    return clampi(l, 5, 100);
}

void AiAUDIOSFX_updateCrowdLevel() {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    const uint32_t second = GameTime.matchSecs;
    const PLAYER *pos = Ball.possessor;
    switch (Game.state) {
        case 13: {
            const int32_t l = goalLevel();
            // Renewed on every tick of state 13, so the twelve match seconds count from the end of
            // that state. The kick-off and open-play cases then return to this level.
            s.sustainLevel = l;
            s.sustainUntil = second + 12;
            target(l, 6);
            break;
        }
        case 0:
            if (second < s.sustainUntil) target(s.sustainLevel, 300);
            else target(level(AISFXLVL_KICKOFF), 480);
            break;
        case 4: target(level(AISFXLVL_INGAME_PENALTY), 120); break;
        case 3: target(level(AISFXLVL_GOALKICK), 300); break;
        case 11: target(level(AISFXLVL_OFFSIDE), 240); break;
        case 14: target(level(AISFXLVL_ENDHALF), 120); break;
        case 15:
        case 16:
        case 17:
        case 18: target(level(AISFXLVL_FULLTIME), 6); break;
        case 10: target(level(AiAudio.scriptFlag ? AISFXLVL_CARD : AISFXLVL_FOUL), 60); break;
        case 5:
            // The free-kick chance level is raised in the table itself and
            // stays raised until the tuning is loaded again.
            levelKey(AISFXLVL_SCORECHANCE) = 100;
            if (pos && attackingThird(pos)) target(100, 120);
            else target(level(AISFXLVL_SCORECHANCE), 900);
            break;
        case 2:
            // Without a possessor in the attacking third the previous target simply stays.
            if (pos && attackingThird(pos)) target(level(AISFXLVL_SCORECHANCE), 120);
            break;
        default: {
            const PLAYER *p = possessorOrLast();
            if (Game.state == 8 && Game.restartState == 2 && p && attackingThird(p)) {
                target(level(AISFXLVL_SCORECHANCE), 60);
            } else if ((Game.state == 1 || (Game.state == 8 && Game.restartState == 1)) && AiAudio.throwInCalled) {
                target(level(AISFXLVL_SCORECHANCE), 60);
            } else if (ConMan.shot && p && p->role != 0 && !(Ball.flags & 1) &&
                       (ConMan.contactKind < 1 || ConMan.contactKind > 4) && attackingThird(p) && !inPenaltyArea(p)) {
                target(level(AISFXLVL_SHOT), 60);
            } else if (second < s.sustainUntil) {
                target(s.sustainLevel, 300);
            } else {
                int32_t l = AiAUDIOSFX_getCrowdLevel(Ball.pos[0] < 0 ? -Ball.pos[0] : Ball.pos[0],
                                                     Ball.pos[2] < 0 ? -Ball.pos[2] : Ball.pos[2]);
                if (p) {
                    // The cuts add up: 60 becomes 12 in a player's own half and then 9 for team 1.
                    // setCrowdNewLevel later lifts that to its floor of 10.
                    if (ownHalf(p)) l /= 5;
                    if (p->team == 1) l = l * 80 / 100;
                }
                const int32_t whole = s.crowdLevel >> 16;
                // Rises pass straight through, but a fall is paced: the level is held until the
                // pacer has gathered 6 units of frame time, then drops by one. Without this the
                // noise would collapse at each lost ball.
                if (l < whole) {
                    s.coolPacer += GAMETIME_getFrameTime();
                    if (s.coolPacer >= 6) {
                        s.coolPacer = 0;
                        l = whole - 1;
                    } else {
                        l = whole;
                    }
                } else {
                    s.coolPacer = 0;
                }
                // The glide shortens as the ball nears goal, from 300 ticks in the own half to 15
                // in the penalty area. With no player, or one of role 0, the computed level is
                // ignored in favour of a slow move to 40.
                if (!p || p->role == 0) target(40, 600);
                else if (ownHalf(p)) target(l, 300);
                else if (!attackingThird(p)) target(l, 120);
                else if (inPenaltyArea(p)) target(l, 15);
                else target(l, 30);
            }
            break;
        }
    }
    AiAUDIOSFX_setCrowdLevel();
}

void AiAUDIOSFX_updateEntranceCrowdLevel() {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    if (Game.state == 0) {
        target(level(AISFXLVL_KICKOFF), 180);
        // The hold outlives this mode: once play begins, updateCrowdLevel finds it and keeps the
        // kick-off level for up to eight match seconds.
        s.sustainLevel = level(AISFXLVL_KICKOFF);
        s.sustainUntil = GameTime.matchSecs + 8;
    } else if (Game.state == 12) {
        target(level(AISFXLVL_ENTER), 180);
    }
    AiAUDIOSFX_setCrowdLevel();
}

void AiAUDIOSFX_updateShootOutCrowdLevel() {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    const uint32_t second = GameTime.matchSecs;
    const PLAYER *p = possessorOrLast();
    // Tested before the hold, so the crowd hushes to the lowest level as soon as play is live,
    // even if the last goal's hold has not run out.
    if (Game.state == STATE_INPLAY || Game.state == 7) {
        target(10, 60);
    } else if (Game.state == 13) {
        int32_t l;
        if (!Game.scorer || Game.scorer->team == 0) {
            l = level(AISFXLVL_GOAL);
            s.sustainUntil = second + 6;
        } else {
            l = level(AISFXLVL_AWAY_GOAL);
            s.sustainUntil = second + 3;
        }
        s.sustainLevel = l;
        target(l, 6);
    } else if (second < s.sustainUntil) {
        target(s.sustainLevel, 300);
    } else if (p && p->role == 0) {
        target(40, 420);
    } else {
        const int32_t whole = s.crowdLevel >> 16;
        // Above 30 the level sinks by one for every 12 units of frame time; at 30 or below it
        // glides to 30.
        int32_t l = 30;
        if (whole > 30) {
            s.shootOutPacer += GAMETIME_getFrameTime();
            l = whole;
            if (s.shootOutPacer >= 12) {
                s.shootOutPacer = 0;
                l = whole - 1;
            }
        }
        target(l, 300);
    }
    AiAUDIOSFX_setCrowdLevel();
}

// ---- Reactions ----

void AiAUDIOSFX_playCrowdEvent(int32_t id, int32_t volume) {
    CALLLOG_add("AiAUDIOSFX_playCrowdEvent(%d,%d)", static_cast<int>(id), static_cast<int>(volume));
    const CALLLOGSCOPE library(nullptr);
    // Passes id and volume on as given; the range check, the event 27 spacing and the volume
    // scaling belong to playEvent.
    AiAUDIOSFX_slots.playCrowdEvent(id, volume);
}

void AiAUDIOSFX_crowdEvent(int32_t id) {
    CALLLOG_add("AiAUDIOSFX_crowdEvent(%d)", static_cast<int>(id));
    playEvent(id);
}

void AiAUDIOSFX_goalCrowdEvent() {
    CALLLOG_add("AiAUDIOSFX_goalCrowdEvent");
    const int32_t l = goalLevel();
    // Only the level is stored here; how long it is held is set by the crowd update functions
    // while the game is in state 13.
    gAiAudSfx.sustainLevel = l;
    jumpTo(l);
    {
        const CALLLOGSCOPE library(nullptr);
        AiAUDIOSFX_slots.fadeOutChant(120);
    }
    const bool home = !Game.scorer || Game.scorer->team == 0;
    int32_t id;
    if (shootOut()) {
        id = home ? 0 : 30;
    } else if (Game.ownGoalPlayer) {
        id = 2;
    } else {
        const int32_t diff = AIstats.goals[0] - AIstats.goals[1];
        const STATSPLAYER *st = Game.scorer ? Game.scorer->stats : nullptr;
        // Counts exactly three goals net of own goals, so a fourth no longer qualifies.
        const bool hatTrick = st && st->goals - st->ownGoals == 3;
        // A score within one goal, or a hat-trick, picks 1 or 31: at 2-1 the home event is 1, at
        // 3-1 it is 0 unless the scorer has just made three.
        if ((diff < 2 && diff > -2) || hatTrick) id = home ? 1 : 31;
        else id = home ? 0 : 30;
    }
    playEvent(id);
}

void AiAUDIOSFX_setSaveCrowdStates() {
    CALLLOG_add("AiAUDIOSFX_setSaveCrowdStates");
    // No hold is set, so the next crowd update starts gliding away from this level.
    jumpTo(shootOut() || ConMan.prevBallAction == 4 ? 90 : 80);
}

void AiAUDIOSFX_setMissCrowdStates() {
    CALLLOG_add("AiAUDIOSFX_setMissCrowdStates");
    jumpTo(75);
}

void AiAUDIOSFX_fadeOutChant(int32_t frames) {
    CALLLOG_add("AiAUDIOSFX_fadeOutChant(%d)", static_cast<int>(frames));
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_slots.fadeOutChant(frames);
}

// ---- Chant schedule ----

void AiAUDIOSFX_setChantStart() {
    drawChantTime(AiAUDIOTN_tuningSfxTbl.chantsFirstGapMin, AiAUDIOTN_tuningSfxTbl.chantsFirstGapMax, 2);
}
void AiAUDIOSFX_setChantNext() {
    drawChantTime(AiAUDIOTN_tuningSfxTbl.chantsGapMin, AiAUDIOTN_tuningSfxTbl.chantsGapMax, 2);
}
void AiAUDIOSFX_setChantGoal() {
    drawChantTime(AiAUDIOTN_tuningSfxTbl.chantsHomeGoalMin, AiAUDIOTN_tuningSfxTbl.chantsHomeGoalMax, 4);
}
void AiAUDIOSFX_setChantWinning() {
    // Anything other than a win for team 1, a draw included, selects 0.
    gAiAudSfx.chantTeam = CONMAN_getGameWinningTeam() == 1 ? 1 : 0;
    drawChantTime(AiAUDIOTN_tuningSfxTbl.chantTiming2[0], AiAUDIOTN_tuningSfxTbl.chantTiming2[1], 2);
}
void AiAUDIOSFX_GoalChant(int32_t team) {
    gAiAudSfx.chantTeam = team == 1 ? 0 : 1;
    // State 3 is a request: the next updateChants draws the home-goal gap and moves on to state 4,
    // which waits for it.
    gAiAudSfx.chantState = 3;
}
void AiAUDIOSFX_PenaltyChant() {
    gAiAudSfx.chantTeam = 2;
    // State 5 has no wait; updateChants acts on it at its next call.
    gAiAudSfx.chantState = 5;
}

void AiAUDIOSFX_updateEntranceChants() {
    switch (gAiAudSfx.chantState) {
        case 0: AiAUDIOSFX_setChantStart(); break;
        case 1: AiAUDIOSFX_setChantNext(); break;
        case 2:
            if (chantDue()) startChant(0, 0);
            break;
        default: break;
    }
}

void AiAUDIOSFX_updateChants() {
    {
        const CALLLOGSCOPE library(nullptr);
        // While this is playing the schedule stands still but the clock runs on, so a wait that
        // ends meanwhile is due as soon as it stops.
        if (AUDOOP_isPlaying()) return;
    }
    switch (gAiAudSfx.chantState) {
        case 1: AiAUDIOSFX_setChantNext(); break;
        case 2:
            if (chantDue()) startChant(1, 1);
            break;
        case 3: AiAUDIOSFX_setChantGoal(); break;
        case 4:
            if (chantDue()) startChant(0, 1);
            break;
        case 5: startChant(0, 1); break;
        default: break;
    }
}

void AiAUDIOSFX_updateCelebrationsChants() {
    switch (gAiAudSfx.chantState) {
        // State 0 is left on the first call, so the winning side is read once, at the start of the
        // celebrations.
        case 0: AiAUDIOSFX_setChantWinning(); break;
        case 2:
            if (chantDue()) startChant(1, 1);
            break;
        default: break;
    }
}

// ---- Speech ducking ----

void AiAUDIO_useCompression() {
    CALLLOG_tally("AiAUDIO_useCompression");
    const int32_t lo = AiAUDIOTN_tuningSfxTbl.intensityMidfieldNearCentre;
    const int32_t hi = AiAUDIOTN_tuningSfxTbl.intensityGoalendNearGoal;
    // Maps the tuned range onto a duck of 10 to 40: with lo 30 and hi 90 the scale is 50, so level
    // 60 gives 25 and level 90 gives 40. An empty or reversed range gives scale 0 and a duck of
    // 10.
    const int32_t scale = hi > lo ? 3000 / (hi - lo) : 0;
    int32_t duck = (clampi(gAiAudSfx.crowdLevel >> 16, lo, hi) - lo) * scale / 100 + 10;
    int32_t boost = 0;
    switch (Game.state) {
        case 10: duck = 40, boost = 10; break;
        case 12: duck = 30, boost = 10; break;
        case 14: duck = 30, boost = 15; break;
        case 15:
        case 16:
        case 17:
        case 18: duck = 35, boost = 15; break;
        default:
            if (FIELD_inpenaltyarea(Ball.pos)) duck = 20, boost = 10;
            break;
    }
    // From here on later tests override earlier ones: the opening second beats the game state, a
    // recorded scoring side beats both, and a called result beats them all.
    if (GameTime.matchSecs == 0) duck = 30, boost = 10;
    if (AiAudio.scoringSide != AIAUDIO_NOSIDE) duck = 50, boost = 15;
    if (AiAudio.resultCalled) {
        // This also ends the goal-replay flag, and does so again on every call while the result
        // stands as called.
        AiAudio.goalReplayFlag = 0;
        duck = 35, boost = 15;
    }
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_slots.setCompression(1500, duck, boost, 2000);
}
