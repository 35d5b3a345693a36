// The effects side of the director: the referee's whistles, the swoosh of
// screen transitions, ball and body sounds placed by distance and direction
// from the camera, the players' shouts, stadium noises and thunder.  Every
// sound goes out through the two effect slots.  Chance comes from the core
// library's random(); the match records are only read.
#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/actors.h"
#include "cmn/src/ai/api/game.h"
#include "cmn/src/ai/ball/ball.h"
#include "cmn/src/ai/rules/field.h"
#include "cmn/src/aiaud/aiaudflow.h"
#include "cmn/src/aiaud/aiaudio.h"
#include "cmn/src/aiaud/aiaudsfx.h"
#include "cmn/src/audio/auddbg.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/options/options.h"
#include "cmn/src/rm/rmtrans.h"
#include "cmn/src/util/var.h"
#include "core/calllog.h"
#include "core/random.h"
#include "core/thread.h"

namespace {

constexpr int32_t STATE_INPLAY = 9;
constexpr int32_t BALL_SOUNDS = 34;  // ids below are rate-limited ball and body sounds
// Transition kinds mapped to this id sound nothing, yet AiAUDIOSFX_playTransition still lets them
// take the time window.
constexpr int32_t SILENT = 57;
// Distance volumes and the player-call values (no tuning key names them).
constexpr int32_t DIST_MIN = 25, DIST_MAX = 100;
// Player calls: volume at the centre and at Field.length, pan to either side, and the shortest and
// longest wait in ticks.
constexpr int32_t CALL_BASE = 60, CALL_FAR = 100, CALL_SPREAD = 75, CALL_MIN = 60, CALL_MAX = 240;

// Indexed by AiAUDIOSFX_getSfxRangeID, so slot 0 is for a value above the first threshold and slot
// 3 for one above none of them.
const int32_t kBounce[4] = {0, 1, 2, 0};
const int32_t kCollide[4] = {5, 6, 7, 8};
const int32_t kGrunt[8] = {9, 10, 11, 12, 13, 14, 15, 16};
const int32_t kSlide[4] = {28, 29, 30, 31};
const int32_t kHeader[4] = {17, 18, 0, 0};
const int32_t kNoises[13] = {36, 37, 38, 39, 40, 41, 42, 43, 45, 46, 47, 48, 49};
struct TRANSITION {
    int32_t kind, effect;
};
const TRANSITION kTransitions[14] = {{1, 57}, {2, 57},  {3, 55},  {4, 55},  {5, 55},  {6, 55}, {7, 55},
                                     {8, 57}, {9, 55}, {10, 55}, {11, 55}, {12, 55}, {13, 55}, {0, 0}};

uint32_t transitionNext = 0;  // when the variables store is not up

int32_t playMode() { return OPTIONS_getDerivedPlayMode(OPTIONS_getCurrActiveOptions()); }
bool quietMode() {
    const int32_t m = playMode();
    return m == 1 || m == 3;
}
bool rain() {
    const GAMEOPTIONS *o = OPTIONS_getCurrActiveOptions();
    return o && o->DerivedWeather == 2;
}
// Game time, unsigned so that the difference of two readings stays right when the counter wraps.
uint32_t now() { return static_cast<uint32_t>(GAMETIME_getTimer()); }
// Gives 0 to n - 1. n must be above 0, since it is the divisor.
int32_t rnd(int32_t n) { return static_cast<int32_t>(random() % static_cast<uint32_t>(n)); }
bool chance(int32_t percent) { return rnd(100) < percent; }
// An id outside the table gets volume 0 instead of reading past its end.
int32_t key(int32_t effect) {
    return effect >= 0 && effect < AUDTN_EFFECTS ? AiAUDIOTN_tuningSfxTbl.sfxVolume[effect] : 0;
}
int32_t master() { return AiAUDIOTN_tuningSfxTbl.sfxMasterVolume; }
int32_t ballHeight() { return Ball.pos[1] > 0 ? Ball.pos[1] : 0; }
// One last-played tick per effect, kept in the director's sfxTbl. While that is null,
// AiAUDIOSFX_playSfxPanVol plays nothing.
uint32_t *lastPlayed() { return static_cast<uint32_t *>(AiAudio.sfxTbl); }

int32_t actorIndex(const ACTOR *actor) {
    if (!actor) return -1;
    for (int32_t i = 0; i < MEM_PLAYERCOUNT; ++i)
        if (MEM_Players[i].actor == actor) return i;
    return -1;
}

// Kind 0 takes the effect ids of this file; kind 1 takes player call ids, which are numbered
// separately from 0.
int32_t pan(int32_t kind, int32_t id, int32_t p, int32_t volume) {
    const CALLLOGSCOPE library(nullptr);
    return AiAUDIOSFX_slots.panSfx(kind, id, p, volume);
}

// Whistles have no position, so neither distance nor pan counts. A table volume of 90 with a
// master of 80 gives 72, and 48 in play mode 1.
void playWhistle(int32_t effect) {
    int32_t volume = AiAUDIOSFX_effectVolume(effect) * master() / 100;
    if (playMode() == 1) volume = volume * 2 / 3;
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_slots.playSfx(effect, volume);
}

// Timer callback. It reads the id when it runs, not when the timer was set.
int32_t delayedWhistle() {
    playWhistle(gAiAudSfx.delayedWhistleId);
    return 1;
}

// The camera as the listener: position in whole units and heading in
// 65536 units a turn.  False while the camera is inactive.
bool listener(int32_t *pos, int32_t *heading) {
    const CAM_VIEW *view = CAM_getInfo();
    if (!view) return false;
    // Fractions of a unit are dropped. The view's heading is in radians, so pi becomes 32768, half
    // a turn.
    for (int32_t i = 0; i < 3; ++i) pos[i] = static_cast<int32_t>(view->pos[i]);
    *heading = static_cast<int32_t>(view->heading * 32768.0f / 3.14159265f);
    return true;
}

int32_t randomGrunt() { return kGrunt[random() & 7]; }

// Timer callback for AiAUDIOSFX_playerFallSfx. It follows the stored pointer when it runs, so the
// coordinates are those of that moment, and a later fall replaces the pointer for a timer still
// pending.
int32_t delayedFall() {
    if (gAiAudSfx.fallPosition) {
        AiAUDIOSFX_playSfxPanVol(32, gAiAudSfx.fallPosition);
        if (chance(60)) AiAUDIOSFX_playSfxPanVol(randomGrunt(), gAiAudSfx.fallPosition);
    }
    return 1;
}

// Draws 80 to 100 percent of the effect's table volume, then applies the master. A draw of 90 with
// table volume 50 and master 80 gives 45, then 36.
int32_t noiseVolume(int32_t id) { return (80 + rnd(21)) * key(id) / 100 * master() / 100; }

}  // namespace

// ---- Whistles and transitions ----

void AiAUDIOSFX_whistleImmediate(int32_t effect) {
    CALLLOG_add("AiAUDIOSFX_whistleImmediate(%d)", static_cast<int>(effect));
    playWhistle(effect);
}

void AiAUDIOSFX_whistleDelayed(int32_t effect, int32_t ticks) {
    CALLLOG_add("AiAUDIOSFX_whistleDelayed(%d,%d)", static_cast<int>(effect), static_cast<int>(ticks));
    // Only one delayed whistle is kept: a second one set before the first
    // sounds replaces its id.
    gAiAudSfx.delayedWhistleId = effect;
    // A negative delay counts as 0; cast straight to unsigned it would become a huge wait.
    AiAUDIO_addTimer(delayedWhistle, ticks < 0 ? 0u : static_cast<uint32_t>(ticks));
}

void AiAUDIOSFX_whistleHalftime() {
    CALLLOG_add("AiAUDIOSFX_whistleHalftime");
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_whistleImmediate(35);
    AiAUDIOSFX_whistleDelayed(35, 66);
}

// Three blasts, at 0, 66 and 126 ticks. The two timers can be pending together because both use
// the same id, and only one id is stored.
void AiAUDIOSFX_whistleFulltime() {
    CALLLOG_add("AiAUDIOSFX_whistleFulltime");
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_whistleImmediate(35);
    AiAUDIOSFX_whistleDelayed(35, 66);
    AiAUDIOSFX_whistleDelayed(35, 126);
}

void AiAUDIOSFX_playTransition(int32_t kind) {
    CALLLOG_add("AiAUDIOSFX_playTransition(%d)", static_cast<int>(kind));
    int32_t effect = -1;
    for (const TRANSITION &t : kTransitions)
        if (t.kind == kind) {
            effect = t.effect;
            break;
        }
    // An unknown kind leaves before the time window is touched, so it can't hold back the next
    // transition.
    if (effect < 0) return;
    // For the other effects the direction of the screen transition picks the sound; the table's
    // choice stays only when the direction is none of 0, 1 and 2.
    if (effect != 56 && effect != SILENT) {
        const CALLLOGSCOPE library(nullptr);
        switch (RMTRANS_queryDirection()) {
            case 1: effect = 53; break;
            case 0: effect = 54; break;
            case 2: effect = 55; break;
            default: break;
        }
    }
    static const char *const kNext = "AUDIO_TRANSITION_NEXT_PLAY_TIME";
    const bool vars = VAR_isInitialized() != 0;
    const uint32_t next = vars ? static_cast<uint32_t>(VAR_getInt(kNext)) : transitionNext;
    // This uses the system tick, not the game time that the other limits in this file go by.
    const uint32_t t = static_cast<uint32_t>(TIMER_gettick());
    if (t < next) return;
    // After one transition, further ones are dropped for TIMERhz ticks.
    const uint32_t after = t + static_cast<uint32_t>(TIMERhz);
    if (vars) VAR_setInt(kNext, static_cast<int32_t>(after));
    else transitionNext = after;
    // Tested after the window has been moved on, so a silent transition also mutes an audible one
    // that follows closely.
    if (effect == SILENT) return;
    const CALLLOGSCOPE library(nullptr);
    AiAUDIOSFX_slots.playSfx(effect, key(effect));
}

// ---- Positional effects ----

int32_t AiAUDIOSFX_getSfxStatus(int32_t effect) {
    if (effect >= BALL_SOUNDS) return 1;
    uint32_t *last = lastPlayed();
    if (!last || effect < 0) return 0;
    const uint32_t t = now();
    // A stored 0 means not played yet. A sound played at tick 100 is refused at 129 and allowed
    // again at 130.
    if (last[effect] != 0 && t - last[effect] < 30) return 0;
    // Tick 0 is stored as 1, as 0 would read as not played.
    last[effect] = t == 0 ? 1 : t;
    return 1;
}

// Returns the place of the first of three thresholds that lies strictly below the value, so they
// are expected in falling order. With 60, 40 and 20, a value of 50 gives 1, and 20 gives 3,
// meaning none.
int32_t AiAUDIOSFX_getSfxRangeID(int32_t value, int32_t first) {
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t k = first + i;
        if (k >= AUDTN_RANGES) break;
        if (AiAUDIOTN_tuningSfxTbl.ranges[k] < value) return i;
    }
    return 3;
}

int32_t AiAUDIOSFX_playSfxPanVol(int32_t effect, const int32_t *position) {
    CALLLOG_tally("AiAUDIOSFX_playSfxPanVol(%d)", static_cast<int>(effect));
    if (!lastPlayed() || !position || effect < 0 || effect >= AUDTN_EFFECTS) return -1;
    int32_t where[3], heading;
    if (!listener(where, &heading)) return -1;
    // Comes after the camera test, so that a sound which can't be placed doesn't use up its 30
    // ticks.
    if (!AiAUDIOSFX_getSfxStatus(effect)) return -1;
    int32_t v = AiAUDIOSFX_computeVol(position, where, DIST_MIN, DIST_MAX);
    const int32_t p = AiAUDIOSFX_computePan(position, where, heading);
    const int32_t *r = AiAUDIOTN_tuningSfxTbl.ranges;
    int32_t low = 0, high = 0;
    bool height = true;
    // Bounce and header sounds carry a height band. Neighbouring bands share a threshold from the
    // same table that AiAUDIOSFX_getSfxRangeID reads, so a tuning change moves both the choice and
    // the volume.
    switch (effect) {
        case 0: low = r[6], high = 320; break;
        case 1: low = r[7], high = r[6]; break;
        case 2: low = r[8], high = r[7]; break;
        case 17: low = r[9], high = 160; break;
        case 18: low = r[10], high = r[9]; break;
        default: height = false; break;
    }
    // The ball's current height is used here, whatever position was passed in.
    if (height) v = v * AiAUDIOSFX_getBallPeakHeightVol(70, 100, low, high, ballHeight()) / 100;
    // Each factor is a percentage and each division truncates: distance 80, table volume 50 and
    // master 90 give 40, then 36.
    int32_t volume = v * key(effect) / 100 * master() / 100;
    if (volume > 100) volume = 100;
    if (volume < 0) volume = 0;
    return pan(0, effect, p, volume);
}

// The collision's speed is the ball's speed over the ground (16.16 units a
// tick).
void AiAUDIOSFX_ballCollision(const PLAYER *player, int32_t effect) {
    CALLLOG_tally("AiAUDIOSFX_ballCollision(%d,%d)", static_cast<int>(AiAUDIO_playerIndex(player)),
                  static_cast<int>(effect));
    int32_t where[3], heading;
    if (effect < 0 || effect >= AUDTN_EFFECTS || !listener(where, &heading)) return;
    const int32_t v = AiAUDIOSFX_computeVol(Ball.pos, where, DIST_MIN, DIST_MAX);
    const int32_t p = AiAUDIOSFX_computePan(Ball.pos, where, heading);
    // Whole units a tick times 4, with the fraction dropped, used as a percentage: 12.5 units give
    // 50, masked to 48. A speed of 25 units leaves the volume unchanged, and faster balls raise it
    // up to the cap below.
    int32_t s = (Ball.speedXZ >> 14) & ~3;
    if (s < 0) s = 0;
    int32_t volume = v * key(effect) / 100 * master() / 100 * s / 100;
    if (volume > 100) volume = 100;
    // Applied after the cap, so play mode 1 gets at most 33.
    if (playMode() == 1) volume /= 3;
    pan(0, effect, p, volume);
}

// Uses up the stored strength: each path sets it back to 0, so one bounce sounds at most once.
// Strengths below 5 are silent.
void AiAUDIOSFX_bounceSfx() {
    CALLLOG_tally("AiAUDIOSFX_bounceSfx");
    if (AiAudio.bounceStrength < 5) {
        AiAudio.bounceStrength = 0;
        return;
    }
    // The stored strength is unsigned; the limit keeps a huge value from turning negative in the
    // signed comparison with the thresholds.
    const int32_t strength = static_cast<int32_t>(AiAudio.bounceStrength > 0x7FFFFFFFu ? 0x7FFFFFFFu : AiAudio.bounceStrength);
    AiAUDIOSFX_playSfxPanVol(kBounce[AiAUDIOSFX_getSfxRangeID(strength, 6)], Ball.pos);
    AiAudio.bounceStrength = 0;
}

void AiAUDIOSFX_kickSfx(const PLAYER *player, int32_t strength, int32_t flags) {
    CALLLOG_tally("AiAUDIOSFX_kickSfx(%d,%d,%d)", static_cast<int>(AiAUDIO_playerIndex(player)),
                  static_cast<int>(strength), static_cast<int>(flags));
    // 0x100 silences the kick only when it is the sole flag, while 0x200 does so in any
    // combination.
    if (!player || flags == 0x100 || (flags & 0x200)) return;
    int32_t id;
    if (flags & 8) {
        id = kHeader[AiAUDIOSFX_getSfxRangeID(ballHeight(), 9)];
    } else if (flags & 2) {
        // Each 34 points of strength step the id down by one: 0 to 33 give 25, 34 to 67 give 24,
        // 68 to 101 give 23.
        id = 25 - strength / 34;
    } else {
        id = 21 - strength / 34;
        // Reached with strength 68 to 101. Half of these kicks switch to id 44, which lies above
        // BALL_SOUNDS and so isn't rate-limited.
        if (id == 19) {
            if (random() & 1) id = 44;
            // Players with role 0 don't grunt here; for the others flag 0x4000 raises the chance
            // from 30 to 80 percent.
            if (player->role != 0 && chance((flags & 0x4000) ? 80 : 30))
                AiAUDIOSFX_playSfxPanVol(randomGrunt(), Ball.pos);
        }
    }
    AiAUDIOSFX_playSfxPanVol(id, Ball.pos);
}

void AiAUDIOSFX_collisionSfx(const ACTOR *actor) {
    CALLLOG_tally("AiAUDIOSFX_collisionSfx(%d)", static_cast<int>(actorIndex(actor)));
    if (actor) AiAUDIOSFX_playSfxPanVol(kCollide[random() & 3], actor->pos);
}

void AiAUDIOSFX_ballHitPlayerSfx(const ACTOR *actor) {
    if (!actor) return;
    AiAUDIOSFX_playSfxPanVol(27, actor->pos);
    AiAUDIOSFX_playSfxPanVol(randomGrunt(), actor->pos);
}

void AiAUDIOSFX_playerFallSfx(const ACTOR *actor, int32_t delay) {
    CALLLOG_tally("AiAUDIOSFX_playerFallSfx(%d,%d)", static_cast<int>(actorIndex(actor)), static_cast<int>(delay));
    if (!actor) return;
    // Stored even when the sound plays at once, so a delayed fall still pending moves to this
    // actor.
    gAiAudSfx.fallPosition = actor->pos;
    // The immediate fall has no grunt; only the delayed one may add it.
    if (delay == 0) AiAUDIOSFX_playSfxPanVol(32, actor->pos);
    else AiAUDIO_addTimer(delayedFall, delay < 0 ? 0u : static_cast<uint32_t>(delay));
}

void AiAUDIOSFX_playerStumbleSfx(const ACTOR *actor) {
    CALLLOG_tally("AiAUDIOSFX_playerStumbleSfx(%d)", static_cast<int>(actorIndex(actor)));
    if (actor && chance(40)) AiAUDIOSFX_playSfxPanVol(randomGrunt(), actor->pos);
}

void AiAUDIOSFX_slideSfx(const ACTOR *actor, const PLAYER *player) {
    CALLLOG_tally("AiAUDIOSFX_slideSfx(%d,%d)", static_cast<int>(actorIndex(actor)),
                  static_cast<int>(AiAUDIO_playerIndex(player)));
    if (actor) AiAUDIOSFX_playSfxPanVol(kSlide[random() & 3], actor->pos);
}

// ---- Player calls, stadium noises, thunder ----

void AiAUDIOSFX_updatePlayerCalls() {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    // Leaves the timing fields alone, so time spent here counts towards the wait and a call may
    // come soon after play resumes.
    if (Game.state != STATE_INPLAY || (Ball.flags & 1) || GameTime.periodType == PERIOD_SHOOTOUT || quietMode() ||
        !Ball.possessor)
        return;
    // An interval of 0 asks for a new draw of 60 to 240 ticks, with 300 more when sfxMix is 1. It
    // is cleared after each call.
    if (s.playerCallReset || s.playerCallInterval == 0) {
        s.playerCallReset = 0;
        s.playerCallInterval = static_cast<uint32_t>(CALL_MIN + rnd(CALL_MAX - CALL_MIN + 1));
        if (AiAudio.sfxMix == 1) s.playerCallInterval += 300;
    }
    const uint32_t t = now();
    if (t - s.playerCallTime < s.playerCallInterval) return;
    s.playerCallTime = t;
    s.playerCallInterval = 0;
    const int32_t p = rnd(2 * CALL_SPREAD + 1) - CALL_SPREAD;
    const int32_t z = Ball.pos[2] < 0 ? -Ball.pos[2] : Ball.pos[2];
    // Keeps the division below from a zero or negative length.
    const int32_t length = Field.length > 0 ? Field.length : 1;
    // 16.16 volume gain per unit from the centre. With a length of 1000 the slope is 2621, and a
    // ball at z 500 or -500 gives 60 + 20 = 80 before the master volume.
    const int32_t slope = static_cast<int32_t>((static_cast<int64_t>(CALL_FAR - CALL_BASE) << 16) / length);
    int32_t volume = CALL_BASE + static_cast<int32_t>((static_cast<int64_t>(slope) * z + 0x8000) >> 16);
    volume = volume * AiAUDIOTN_tuningSfxTbl.playerCallsMasterVolume / 100;
    if (volume > 100) volume = 100;
    const bool home = Ball.possessor->team == 0;
    int32_t id;
    // Ids 0 to 16 belong to team 0 and 17 to 32 to the other. Redrawing while the id is one of the
    // last two ends, as each range holds far more than two.
    do {
        id = home ? rnd(17) : static_cast<int32_t>(random() & 15) + 17;
    } while (id == s.lastCalls[0] || id == s.lastCalls[1]);
    pan(1, id, p, volume);
    s.lastCalls[1] = s.lastCalls[0];
    s.lastCalls[0] = id;
}

void AiAUDIOSFX_updateMiscNoises() {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    const uint32_t t = now();
    // A chosen noise is played from here on later updates, 15 to 30 ticks apart, and no new one is
    // chosen until its repeats run out.
    if (s.miscNoiseRepeats > 0) {
        if (t - s.noiseRepeatTick >= s.noiseRepeatDelay) {
            s.noiseRepeatTick = t;
            s.noiseRepeatDelay = static_cast<uint32_t>(random() & 15) + 15;
            // With sfxMix 1 the repeat is silent but still counted, so the sequence can't get
            // stuck.
            if (AiAudio.sfxMix != 1) pan(0, s.miscNoiseId, s.miscNoisePan, s.miscNoiseVol);
            --s.miscNoiseRepeats;
        }
        return;
    }
    if (t - s.noiseChoiceTick < s.noiseWait) return;
    s.noiseChoiceTick = t;
    // 300 to 720 ticks. The wait is renewed before the checks below, so a choice that falls
    // outside play is dropped, not put off.
    s.noiseWait = 300 + static_cast<uint32_t>(rnd(421));
    if (Game.state != STATE_INPLAY || GameTime.periodType == PERIOD_SHOOTOUT || quietMode()) return;
    int32_t id;
    do {
        id = kNoises[rnd(13)];
    } while (id == s.lastNoises[0] || id == s.lastNoises[1]);
    s.lastNoises[1] = s.lastNoises[0];
    s.lastNoises[0] = id;
    // Pan and volume are drawn once and kept for all repeats, so they seem to come from one
    // source.
    s.miscNoisePan = static_cast<int16_t>(rnd(181) - 90);
    s.miscNoiseVol = static_cast<uint16_t>(noiseVolume(id));
    s.miscNoiseId = static_cast<uint16_t>(id);
    // 1 to 4 repeats for these ids, 5 to 8 for 48 and 49, and a single sound for the rest.
    if (id == 36 || id == 37 || id == 39 || id == 43 || id == 45) s.miscNoiseRepeats = 1 + (random() & 3);
    else if (id == 48 || id == 49) s.miscNoiseRepeats = 5 + (random() & 3);
    else s.miscNoiseRepeats = 1;
}

void AiAUDIOSFX_updateThunder() {
    AIAUDIOSFXSTATE &s = gAiAudSfx;
    // The first wait is drawn at the first tick (0: not drawn yet).
    if (s.thunderWait == 0) s.thunderWait = 600 + static_cast<uint32_t>(rnd(4801));
    const uint32_t t = now();
    if (t - s.thunderTick < s.thunderWait) return;
    s.thunderTick = t;
    // Later waits run from 3600 to 7200 ticks, against 600 to 5400 for the first.
    s.thunderWait = 3600 + static_cast<uint32_t>(rnd(3601));
    const int32_t id = chance(50) ? 50 : 51;
    const int32_t p = rnd(41) - 20;
    const int32_t volume = noiseVolume(id);
    // Checked only after the timing and the draws, so the schedule runs on in dry weather, and
    // rain that starts later joins it midway.
    if (!rain()) return;
    pan(0, id, p, volume);
    // The weather remark is due 180 ticks after the thunder, and only when the thunder was sent
    // out.
    AiAUDIO_addTimer(AiAUDIOGEN_callWeatherWorse, 180);
}
