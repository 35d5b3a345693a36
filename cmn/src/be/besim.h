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
    // The most match updates one display refresh runs at a pace above 1.0.
    BESIM_MAXPACEDUPDATES = 4,
};

extern BESIMSTATE besim;
extern int32_t besim_aiHz;           // simulation ticks per second, 16.16
extern int32_t besim_frameFraction;  // the tick accumulator, 16.16
extern int32_t gxRenderFraction;     // fraction left after the last update
extern int32_t gnFrameCountDown;     // frames until the distributed Voronoi builder runs
// Slow motion as the viewer sees it: match updates per display refresh in
// normal play, 16.16 (1.0: one every refresh).  The close-up of a match
// moment lowers it from its script; every other camera sets it back.  The
// match itself is untouched: each update still runs the ticks of the
// simulation rate, so a slowed stoppage lasts as many ticks as any other,
// only longer on the screen.
extern int32_t besim_pace;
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

// The match updates this display refresh runs: in normal play the pace
// accumulated (at most BESIM_MAXPACEDUPDATES), so a refresh of a slowed
// moment may run none and only redraw; outside normal play always one.
int32_t BESIM_pacedUpdates(int32_t normalPlay);
// The pace from a rate (1.0 normal speed), kept between 1/16 and 4 so that
// the match always moves on.
void BESIM_setPace(float rate);

int32_t besim_tick1(int32_t step);
void besim_tickUpdate(int32_t step);
void besim_setGameSpeed();
int32_t besim_getCurrentHardwareUpdateRate();
void besim_checkForEndOfHalf();
void besim_startGameAudio();
