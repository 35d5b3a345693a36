// The match simulation: its game record, match clock and per-tick update.
#pragma once
#include <cstdint>

// The fields of the game record that the match shell reads.
struct GAME {
    int32_t gameState;   // 4 penalty, 9 ball in play, 13 goal scored
    int32_t synchValue;  // read back by the simulation driver
};

enum {
    GAMETIME_MATCHOVER = 0x10,  // the match has ended
    GAMETIME_FROZEN = 0x20,     // the clock stands: a period has ended
};

// The fields of the match clock that the match shell reads.
struct GAMETIME {
    int32_t flags;
    int32_t period;  // index of the current period
};

extern GAME Game;
extern GAMETIME GameTime;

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
