// The commentary director: its one record AiAudio (the match as the
// commentary sees it, the side counters, the phrase play records and the
// timers), its life cycle, the per-tick possession tracking and update, its
// ten delayed callbacks and the small queries the generators ask.
//
// The director only presents the match: it reads the match records, never
// writes them, and draws only on the core library's random(), never on the
// simulation's generator.
#pragma once
#include <cstdint>

#include "cmn/src/aiaud/aiaudevt.h"

struct PLAYER;

enum {
    AIAUDIO_SQUAD = 16,
    AIAUDIO_TIMERS = 10,
    AIAUDIO_RIVALRIES = 54,
    AIAUDIO_RIVALRYFLAG = 0x400,
    AIAUDIO_NOSIDE = 2,
};

// One player's shots as the commentary counts them.
struct AIAUDSHOTSTAT {
    uint16_t goals;
    uint16_t misses;
    uint16_t saves;
    uint32_t offPitch;  // 1 once taken off for a substitute
};

// Per-side counters kept by the generators, then the player records by
// squad slot.
struct AIAUDIOSIDE {
    uint16_t subsMade, subsPending, attemptsFaced, sentOff, redCards, bookings, penaltiesConceded, penaltyGoals;
    uint16_t startPlayers;  // the side's player count when the first period starts
    AIAUDSHOTSTAT player[AIAUDIO_SQUAD];
};

typedef int32_t (*AIAUDIOTIMERFN)();

struct AIAUDIOTIMER {
    AIAUDIOTIMER *next;
    AIAUDIOTIMER *prev;
    uint32_t startTime;
    uint32_t delay;
    AIAUDIOTIMERFN callback;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(AIAUDIOTIMER) == 20);
#endif

struct AIAUDIO {
    uint16_t missCategory;
    uint32_t bounceStrength;
    AIAUDIOSIDE team[2];
    // The match situation (cleared by AiAUDIO_initGame, from lastPossessor
    // to thirdTime).
    PLAYER *lastPossessor;
    PLAYER *commentedPossessor;
    PLAYER *returnPasser;
    uint32_t possessionMark;
    int32_t possessionStartZ;
    PLAYER *kicker, *prevKicker;
    int32_t kickPos[3];
    uint32_t kickCheckState;
    uint32_t kickTime, kickDelay;
    AIAUDIOTIMERFN kickCallback;
    uint32_t kickType, kickFlagA, kickFlagB;
    uint16_t kickStyle, lastKickStyle, kickPhase;
    uint32_t kickStartTime;
    uint32_t dribbleMove;
    PLAYER *tackler, *tackled;
    uint16_t tackleKind;
    uint16_t tackleSeverity;
    uint32_t foulCalled;
    uint16_t tackleOutcome;
    uint16_t foulSanction;
    uint32_t tackledHadBall, tackledSlowed;
    uint32_t foulInProgress;
    uint8_t foulCount, injuryCount;
    uint32_t lastFoulSpeechTime, tackleTime;
    PLAYER *tackleSpeechA, *tackleSpeechB;
    uint32_t scriptFlag;
    uint32_t tackleCrowdDone;
    uint16_t passCount;
    uint32_t passTime, passTimeB, passTimeC;
    uint32_t chestControl;
    uint16_t passChain;
    uint16_t saveCount;
    uint32_t lastSaveTime;
    uint16_t lastSaveTeam;
    uint32_t lastGoalTime, goalClockSeconds;
    uint16_t replayPhrase, goalPhraseA, goalPhraseB;
    uint32_t keeperBeaten, keeperBeatenSideA, keeperBeatenSideB, keeperBeatenWide;
    uint32_t goalCallFlag;
    uint16_t missCount;
    uint32_t lastPostTime, lastCrossbarTime;
    uint32_t bookingPending;
    uint16_t scoringSide, lastScoringSide, largestMargin;
    uint32_t ballOut;
    PLAYER *subbedPlayer, *lastBallHitPlayer;
    uint16_t subKind;
    uint32_t substituteType;
    uint32_t shootoutResult, resultCalled;
    uint32_t lastTimeSpeech;
    // The filler speech's state: three random picks and whether it spoke.
    uint32_t fillerPick[3];
    uint32_t fillerSpoken;
    uint16_t halfTimeThrashed, earlyOpener, lateLeader, shortHandedLeader, extraManLeader, halfTimeGoals,
        penaltyLeader, ownGoalLeader;
    uint32_t passChainTimes[8];
    uint32_t lastLooseBallTime;
    uint32_t lastAttributeComment;
    uint32_t lastTimeCall;
    uint32_t injuryTimeCalled;
    uint32_t cornerPending;
    uint32_t endSpeechDone, introDone;
    uint32_t nearMissOut;
    uint32_t foulReplayPending;
    uint32_t roderaPhrases[8];
    uint32_t goalReplayFlag;
    uint32_t throwInCalled;
    uint32_t thirdTime;
    // The phrase mechanism.
    AIAUDIOPHRASES phrases;
    uint32_t goalCallTime;
    // The effects director's blocks.
    void *sfxTbl;
    void *crowdTbl;
    uint32_t sfxMix;
    // The timer facility.
    AIAUDIOTIMER *timerBlock;
    AIAUDIOTIMER **timerFree;
    AIAUDIOTIMER **timerFreeTop;
    AIAUDIOTIMER *timerHead;
    uint32_t timerGeneration;  // counts resets, so a walk stops after one
    // Player-name calls.
    PLAYER *lastNamedPlayer, *namedPlayer1, *namedPlayer2;
    uint32_t lastNameTime, prevNameTime, nameInflection, nameCalled;
};

extern AIAUDIO AiAudio;

// The rivalry pairs and the phrase of each.
struct AIAUDIORIVALRY {
    uint32_t teamA, teamB, phrase;
};
extern const AIAUDIORIVALRY s_rivalries[AIAUDIO_RIVALRIES];

// Life cycle.
void AiAUDIO_allocSystemResources(const void *localArchive);
void AiAUDIO_purgeSystemResources();
void AiAUDIO_memAlloc(const char *tag, void **pointerField, int32_t size);
void *AiAUDIO_memFree(void *block);
void AiAUDIO_init();
void AiAUDIO_initGame();
void AiAUDIO_initTeam(int32_t side);
void AiAUDIO_initHalf();
// The match ambience at kick-off (recorded until the effects director).
void AiAUDIO_startSFX();
// Once per simulation tick, from the simulation frame.
void AiAUDIO_updateMatch();
void AiAUDIO_trackPossession();

// Timers: ten delayed callbacks.  A callback returning 0 runs again a full
// delay later; any other result ends it.  Due timers run newest first.
void AiAUDIO_initTimer();
void AiAUDIO_addTimer(AIAUDIOTIMERFN callback, uint32_t delayTicks);
void AiAUDIO_updateTimer();
int32_t AiAUDIO_pendingTimers();

// Thirds of the pitch for a player: 0 attacking, 1 own, 2 middle.
enum { AIAUDIO_ATTACKTHIRD = 0, AIAUDIO_OWNTHIRD = 1, AIAUDIO_MIDTHIRD = 2 };
int32_t AiAUDIO_playerThird(const PLAYER *player);

// Shot counts.
void AiAUDIO_playerShotGoal(const PLAYER *player);
void AiAUDIO_playerShotMissed(const PLAYER *player);
void AiAUDIO_playerShotSaved(const PLAYER *player);
int32_t AiAUDIO_getPlayerShots(const PLAYER *player);
int32_t AiAUDIO_getTeamShots(int32_t side);
int32_t AiAUDIO_getTeamMisses(int32_t side);
// The record of a player (null for a player without a side).
AIAUDSHOTSTAT *AiAUDIO_shotStat(const PLAYER *player);

// Queries.
uint32_t AiAUDIO_getStatValueCat(int32_t n);
int32_t AiAUDIO_inGoalBox(const int32_t *position);
int32_t AiAUDIO_isCupMatch();
int32_t AiAUDIO_isLeagueMatch();

// Sound mix and the tuning presets.
void AiAUDIO_setSFXMix(int32_t mix);
int32_t AiAUDIO_getSFXMix();
void AiAUDIO_updateSFXMix(int32_t mix);
void AiAUDIO_loadSFXTuningData(const void *archive);

// The event subscriptions and handlers.
int32_t AiAUDIO_ballCollisionEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_tackleEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_substituteTypeEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_AISpeechEventHandler(int32_t id, void *payload);
int32_t AiAUDIO_genericEventHandler(int32_t id, void *payload);
void AiAUDIO_registerEvents();

// What the audio system asks of the effects director: the nine sound slots
// (installing one records which functions were given (1) or left at their
// defaults (0) in slot order) and the goal-celebration flag.
typedef int32_t (*AIAUDIOPLAYSFXFN)(int32_t id, int32_t volume);
typedef int32_t (*AIAUDIOPANSFXFN)(int32_t kind, int32_t id, int32_t pan, int32_t volume);
typedef void (*AIAUDIOCROWDEVENTFN)(int32_t id, int32_t volume);
typedef void (*AIAUDIOHOMEAWAYFN)(int32_t homeId, int32_t awayId, int32_t percent);
typedef void (*AIAUDIOCROWDSTARTFN)(int32_t relativeVolume);
typedef void (*AIAUDIOINTENSITYFN)(int32_t level);
typedef void (*AIAUDIOPLAYCHANTFN)(int32_t type, int32_t fadeIn, int32_t fadeOut, int32_t spare, int32_t volume,
                                   int32_t mode, int32_t index);
typedef void (*AIAUDIOFADECHANTFN)(int32_t frames);
typedef void (*AIAUDIOCOMPRESSIONFN)(int32_t attackMs, int32_t duck, int32_t boost, int32_t releaseMs);
void AiAUDIOSFX_setSfxCallBack(AIAUDIOPLAYSFXFN playSfx, AIAUDIOPANSFXFN panSfx, AIAUDIOCROWDEVENTFN crowdEvent,
                               AIAUDIOHOMEAWAYFN homeAway, AIAUDIOCROWDSTARTFN crowdStart,
                               AIAUDIOINTENSITYFN intensity, AIAUDIOPLAYCHANTFN playChant,
                               AIAUDIOFADECHANTFN fadeChant, AIAUDIOCOMPRESSIONFN compression);
// 1 from a goal until the automatic replay (the director's goal-replay
// flag).
int32_t AiAUDIO_goalCelebration();
