// The render modules that dress the stadium around the match: the
// background colour behind a stadium without sky (RMSTADIUM), the
// advertising boards' texture rotation (RMADBOARDS, driven by RMSTADIUM),
// the fine or coarse pitch detail texture (RMPITCH), the four corner flags
// (RMCORNER), the stadium's sideline flag placements loaded into the world
// view (RMSLE) and the replay logo in the screen corner (RMWATERMARK).
// RMLINE, RMSMOKE and RMTROPHY have no behaviour.
//
// Scene slot functions take the slot's render-layer object (RMPITCH and
// RMWATERMARK read its first texture set); init and purge add their name to
// the shared call log, render functions tally theirs.
#pragma once
#include <cstdint>

#include "cmn/src/rm/rmda.h"

// The advertising-board state; the scene binds the three iterators over the
// board material's variables (first and second texture offset, cross-fade).
struct RMADSTATE {
    struct RMADBOARDSET *sets;
    int32_t nSets;
    void *pVarItarUVOffset0;
    void *pVarItarUVOffset1;
    void *pVarItarXFade;
    int32_t sync;  // set by RMADBOARDS_syncTransition
};
extern RMADSTATE rmad;

// One board set (40 bytes): the three variable vectors (x and y of the
// offsets used, w of the cross-fade; taken through the iterators again at
// every render, and written then with what the set shows), type, state 0 to 5, frame count, the
// transition's start tick, duration and hold, the current frame.
struct RMADBOARDSET {
    float *uv0;
    float *uv1;
    float *xfade;
    int32_t type;
    int32_t state;
    int32_t frameCount;
    int32_t startTime;
    int32_t duration;
    int32_t holdTime;
    int32_t frame;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(RMADBOARDSET) == 40);
#endif

enum {
    RMAD_FRAMES = 3,
    RMAD_DURATION = 120,  // ticks of a cross-fade or slide
    RMAD_HOLD = 900,      // ticks from a transition's start to the next
};

void RMSTADIUM_init(void *object);
void RMSTADIUM_render(void *object);
void RMSTADIUM_purge(void *object);

void RMADBOARDS_init();
// Advances every set by the replay frame's game time while a replay plays,
// else by the match tick counter.
void RMADBOARDS_render();
void RMADBOARDS_purge();
// The next board image starts at the next render, whatever hold is left; 1.
int32_t RMADBOARDS_syncTransition();

void RMPITCH_init(void *object);
void RMPITCH_render(void *object);
void RMPITCH_purge(void *object);

enum { RMCORNER_FRAMETICKS = 10 };  // core-timer ticks per flag frame
void RMCORNER_init(void *object);
void RMCORNER_render(void *object);
void RMCORNER_purge(void *object);

enum { RMSLE_MAXHOME = 40, RMSLE_MAXAWAY = 8 };
// Fills the crowd-flag records of the world view from the stadium's "flag"
// placements (after the effect placements are loaded).
void RMSLE_loadSLEData();

void RMWATERMARK_init(void *object);
void RMWATERMARK_render(void *object);
void RMWATERMARK_purge(void *object);

void RMLINE_init(void *object);
void RMLINE_render(void *object);
void RMLINE_purge(void *object);
void RMSMOKE_init(void *object);
void RMSMOKE_render(void *object);
void RMSMOKE_purge(void *object);
void RMTROPHY_init(void *object);
void RMTROPHY_render(void *object);
