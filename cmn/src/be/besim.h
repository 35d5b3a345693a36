// Simulation driver: starts, pauses and resumes the match simulation and
// runs it by whole ticks from a 16.16 accumulator of the simulation rate
// over the display rate; the fraction left is the render interpolation.
#pragma once
#include <cstdint>

struct BESIMSTATE {
    int32_t initialised;
    int32_t paused;
    int32_t showFreeMem;  // nothing sets it
    int32_t unused[2];
};
static_assert(sizeof(BESIMSTATE) == 20);

enum {
    BESIM_PALRATE = 0x320000,   // 50.0 Hz, 16.16
    BESIM_NTSCRATE = 3928228,   // 59.94 Hz, 16.16
    BESIM_SCRIPTRATE = 0x3C0000, // 60 ticks a second while a sequence drives the match
    BESIM_VORONOICOUNTDOWN = 6,
};

extern BESIMSTATE besim;
extern int32_t besim_aiHz;           // simulation ticks per second, 16.16
extern int32_t besim_frameFraction;  // the tick accumulator, 16.16
extern int32_t gxRenderFraction;     // fraction left after the last update
extern int32_t gnFrameCountDown;     // frames until the distributed Voronoi builder runs
extern uint64_t aicputicks;          // cycles spent in simulation ticks
extern uint64_t aicpucalls;          // simulation ticks run

// Start and end of the simulation around one match.
void BESIM_init();
void BESIM_purge();
void BESIM_startGame(int32_t restart);
void BESIM_startHalf();
int32_t BESIM_pause();
void BESIM_resume();
int32_t BESIM_isPaused();
// The simulation part of a synched update in normal play: whole ticks x 65536.
int32_t BESIM_updateSynchedInterpolate(int32_t ticks);
int32_t BESIM_getSynchValue();
int32_t BESIM_isShowFreeMemOn();
// Developer memory report of the default class into the first of
// "be_mem_1.csv", "be_mem_2.csv", ... that does not exist; from the disc the
// report goes to the host and the disc folder stays current.
void BESIM_dumpRam();

int32_t besim_tick1(int32_t step);
void besim_tickUpdate(int32_t step);
void besim_setGameSpeed();
int32_t besim_getCurrentHardwareUpdateRate();
void besim_checkForEndOfHalf();
void besim_startGameAudio();
