// The match effects and crowd director: the nine sound slots, the update
// modes of a match, the crowd level with its steps, pauses and sustained
// levels, the crowd reactions, the chant schedule, the speech ducking, and
// the whistles, transitions, positional ball and body sounds, player calls,
// stadium noises and thunder.  The calls the commentary director makes keep
// one call-log line each (the per-tick and per-contact ones tallied);
// players are logged by their index in MEM_Players (-1 for none).
//
// It only presents the match: it reads the match records, never writes
// them, and draws its chances from the core library's random().
#pragma once
#include <cstdint>

#include "cmn/src/aiaud/aiaudio.h"

struct PLAYER;
struct ACTOR;

// The nine sound slots the audio system installs; each defaults to a
// function that does nothing (the two effect slots return -1).
struct AIAUDIOSFXSLOTS {
    AIAUDIOPLAYSFXFN playSfx = [](int32_t, int32_t) { return -1; };
    AIAUDIOPANSFXFN panSfx = [](int32_t, int32_t, int32_t, int32_t) { return -1; };
    AIAUDIOCROWDEVENTFN playCrowdEvent = [](int32_t, int32_t) {};
    AIAUDIOHOMEAWAYFN playCrowdHomeAwayEvents = [](int32_t, int32_t, int32_t) {};
    AIAUDIOCROWDSTARTFN crowdStart = [](int32_t) {};
    AIAUDIOINTENSITYFN crowdIntensity = [](int32_t) {};
    AIAUDIOPLAYCHANTFN playChant = [](int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {};
    AIAUDIOFADECHANTFN fadeOutChant = [](int32_t) {};
    AIAUDIOCOMPRESSIONFN setCompression = [](int32_t, int32_t, int32_t, int32_t) {};
};
extern AIAUDIOSFXSLOTS AiAUDIOSFX_slots;
// The effect volume of an effect id: its tuning volume x the effects master
// volume / 100 (0 for an id outside the list).
int32_t AiAUDIOSFX_effectVolume(int32_t effect);

// Positional effects, positions in world units (x, y, z).  Distance volume:
// maxVol at the listener falling linearly to minVol at 2496 units
// (horizontal distance), minVol beyond.
int32_t AiAUDIOSFX_computeVol(const int32_t *position, const int32_t *listener, int32_t minVol = 25,
                              int32_t maxVol = 100);
// Pan -60 (left) .. 60 (right) of a source seen from the listener facing
// `heading` (65536 units a turn); 45 degrees or more off the heading is
// hard left or right, and a source behind is mirrored to the front.
int32_t AiAUDIOSFX_computePan(const int32_t *position, const int32_t *listener, int32_t heading);
// lowVol + (highVol - lowVol) x (min(h, highH) - lowH) / (highH - lowH) in
// 16.16, rounded; not limited below lowH.  Equal heights give highVol.
int32_t AiAUDIOSFX_getBallPeakHeightVol(int32_t lowVol, int32_t highVol, int32_t lowH, int32_t highH, int32_t h);

// The director's own state, reset at every match start.
typedef void (*AIAUDIOSFXUPDATEFN)();
struct AIAUDIOSFXSTATE {
    int32_t crowdTarget;  // 16.16, 10..100
    int32_t crowdLevel;   // 16.16
    int32_t crowdStep;    // 16.16 per update
    uint16_t crowdLevelSent;  // 0xFFFF at match start
    AIAUDIOSFXUPDATEFN crowdUpdateFn;
    AIAUDIOSFXUPDATEFN chantUpdateFn;
    uint16_t chantState, chantTeam;
    uint32_t chantTime;
    uint8_t sfxUpdateState;  // 0 entrance, 1 normal, 2 shoot-out, 3 celebrations
    int32_t paused;
    uint32_t restartTick;
    int32_t sustainLevel;
    uint32_t sustainUntil;  // match second
    int32_t coolPacer, shootOutPacer;
    uint32_t lastTurnover;  // tick of the last small away-end turnover; 0 none
    int32_t delayedWhistleId;
    const int32_t *fallPosition;
    uint8_t playerCallReset;
    uint32_t playerCallTime, playerCallInterval;
    int32_t lastCalls[2];
    uint16_t miscNoiseId, miscNoiseVol;
    int16_t miscNoisePan;
    uint16_t miscNoiseRepeats;
    uint32_t noiseRepeatTick, noiseRepeatDelay, noiseChoiceTick, noiseWait;
    int32_t lastNoises[2];
    uint32_t thunderTick, thunderWait;
};
extern AIAUDIOSFXSTATE gAiAudSfx;

// The crowd-level keys of the tuning table, in its order.
enum {
    AISFXLVL_ENTER, AISFXLVL_KICKOFF, AISFXLVL_INGAME_PENALTY, AISFXLVL_SHOOTOUT, AISFXLVL_SHOT, AISFXLVL_GOAL,
    AISFXLVL_OWN_GOAL, AISFXLVL_PENALTY_SAVE, AISFXLVL_SAVE, AISFXLVL_MISS, AISFXLVL_SCORECHANCE, AISFXLVL_FULLTIME,
    AISFXLVL_OFFSIDE, AISFXLVL_GOALKICK, AISFXLVL_ENDHALF, AISFXLVL_FOUL, AISFXLVL_CARD, AISFXLVL_AWAY_GOAL,
};

void AiAUDIOSFX_init();
void AiAUDIOSFX_initHalf();
void AiAUDIOSFX_updateMatch();
// The speech ducking before each phrase.
void AiAUDIO_useCompression();
void AiAUDIOSFX_playCrowdEvent(int32_t id, int32_t volume);
void AiAUDIOSFX_crowdEvent(int32_t id);
// The crowd's reactions to a goal, a save and a miss: the level jumps at once.
void AiAUDIOSFX_goalCrowdEvent();
void AiAUDIOSFX_setSaveCrowdStates();
void AiAUDIOSFX_setMissCrowdStates();
// level 16.16, clamped to 10..100; ticks > 0.
void AiAUDIOSFX_setCrowdNewLevel(int32_t level, int32_t ticks);
// One step of the crowd level towards its target; a changed integer level
// goes to the crowd audio and out as event 171.
void AiAUDIOSFX_setCrowdLevel();
void AiAUDIOSFX_sendCrowdLevel(int32_t level);
// Holds the crowd level at 0 for ticks timer ticks.
void AiAUDIOSFX_pauseCrowd(int32_t ticks);
// Level 5..100 from the ball's distances from the long and short axes.
int32_t AiAUDIOSFX_getCrowdLevel(int32_t x, int32_t z);
void AiAUDIOSFX_initUpdate(int32_t mode);
void AiAUDIOSFX_updateCrowdLevel();
void AiAUDIOSFX_updateEntranceCrowdLevel();
void AiAUDIOSFX_updateShootOutCrowdLevel();
// The chant schedule.
void AiAUDIOSFX_setChantStart();
void AiAUDIOSFX_setChantNext();
void AiAUDIOSFX_setChantGoal();
void AiAUDIOSFX_setChantWinning();
void AiAUDIOSFX_GoalChant(int32_t team);
void AiAUDIOSFX_PenaltyChant();
void AiAUDIOSFX_updateEntranceChants();
void AiAUDIOSFX_updateChants();
void AiAUDIOSFX_updateCelebrationsChants();
// Player calls, stadium noises and thunder, once per tick.
void AiAUDIOSFX_updatePlayerCalls();
void AiAUDIOSFX_updateMiscNoises();
void AiAUDIOSFX_updateThunder();
// 1 when a sound of effect id may play now (ball and body sounds at most
// once in 30 ticks per id; the accepted one is stamped).
int32_t AiAUDIOSFX_getSfxStatus(int32_t effect);
// 0..2: the first of the three range values from key number first that is
// below value; 3 when none is.
int32_t AiAUDIOSFX_getSfxRangeID(int32_t value, int32_t first);
void AiAUDIOSFX_fadeOutChant(int32_t frames);
void AiAUDIOSFX_whistleImmediate(int32_t effect);
void AiAUDIOSFX_whistleDelayed(int32_t effect, int32_t ticks);
void AiAUDIOSFX_whistleFulltime();
void AiAUDIOSFX_whistleHalftime();
// -1 when nothing was played, else the pan slot's result.
int32_t AiAUDIOSFX_playSfxPanVol(int32_t effect, const int32_t *position);
void AiAUDIOSFX_ballCollision(const PLAYER *player, int32_t effect);
void AiAUDIOSFX_bounceSfx();
void AiAUDIOSFX_kickSfx(const PLAYER *player, int32_t kind, int32_t style);
void AiAUDIOSFX_collisionSfx(const ACTOR *actor);
void AiAUDIOSFX_playerFallSfx(const ACTOR *actor, int32_t effect);
void AiAUDIOSFX_playerStumbleSfx(const ACTOR *actor);
void AiAUDIOSFX_ballHitPlayerSfx(const ACTOR *actor);
void AiAUDIOSFX_slideSfx(const ACTOR *actor, const PLAYER *player);
void AiAUDIOSFX_playTransition(int32_t kind);


// The index of a player in MEM_Players, -1 for null or a record outside it.
int32_t AiAUDIO_playerIndex(const PLAYER *player);
