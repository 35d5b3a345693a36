// The match simulation: its game record, match clock and per-tick update.
#pragma once
#include <cstdint>

struct PLAYER;

enum { GAME_STATE_PENALTY = 4, GAME_STATE_INPLAY = 9, GAME_STATE_GOAL = 13 };

// The fields of the game record that the match shell reads.
struct GAME {
    int32_t gameState;   // 4 penalty, 9 ball in play, 13 goal scored
    int32_t synchValue;  // read back by the simulation driver
    int32_t homeSkip;    // 1 when the home side may skip a replay
    int32_t awaySkip;    // 1 when the away side may skip a replay
    int32_t paused;
    PLAYER *ballOut1;  // players named by the last ball out of play
    PLAYER *ballOut2;
};

enum {
    GAMETIME_MATCHOVER = 0x10,  // the match has ended
    GAMETIME_FROZEN = 0x20,     // the clock stands: a period has ended
};

// The fields of the match clock that the match shell reads.
struct GAMETIME {
    int32_t flags;
    int32_t period;  // index of the current period
    int32_t tick;    // simulation ticks run in the match
    // Stand-in clock only: 1 after GAME_initMatch.  While set, GAME_initHalf
    // advances the period and GAME_updateSim ends each period after
    // "GAME_periodTicks" ticks (call-log result, default 300) and the match
    // after "GAME_periods" periods (default 2).
    int32_t running;
    int32_t periodTick;  // ticks run in the current period
    int32_t periodLength;  // clock seconds of a period
    int32_t clockSecs;     // clock seconds run in the current period
    int32_t periodType;    // 3 penalty shoot-out
    int32_t displaySecs;   // the match clock as displayed, in seconds
    int32_t frameTime;     // ticks of the current update
};

extern GAME Game;
// Binds AI pad padIndex to side (0 or 1; any other side unbinds it): the
// action of the controller-select command.  Indices of 8 or more are ignored.
void GAME_padSetup(int32_t padIndex, int32_t side);
int32_t GAMETIME_getDisplaySecs();
int32_t GAMETIME_getFrameTime();
int32_t GAMETIME_getTimer();
extern GAMETIME GameTime;
// Stand-in clock only: periods ended since the program started (or a test
// reset it).
extern int32_t GAME_periodEnds;

// Simulation ticks per second: "GAME_SPEED" adjusted by the game-speed option.
int32_t GAME_getUpdateFrequency();
// One simulation tick: ticks is the tick's length (16.16, nominally 1.0),
// sixtieths its length in 1/60 s (16.16).
void GAME_updateSim(int32_t ticks, int32_t sixtieths);
void GAME_buildAllVoronoiDiagrams();
void GAME_distributedVoronoiBuilding(int32_t on);
void GAME_initMatch();
void GAME_initHalf();
void GAME_resetAIMode(int32_t mode);
void GAME_initSystem(void *moai, void *formations, int32_t flags);
void GAME_purgeSystem();
typedef void (*GAMECALLBACK)();
void GAME_setCallBacks(GAMECALLBACK winner, GAMECALLBACK camera);
