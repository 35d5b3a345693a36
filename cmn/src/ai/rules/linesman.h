// The linesmen: two actors on the touchlines (linesman 0 at negative x,
// MEM_Actors[23]; linesman 1 at positive x, MEM_Actors[24]) that pick a
// signal from the rules' events, play its animation once and follow the
// play in the half each watches.
#pragma once
#include <cstdint>

struct ACTOR;
struct MOSTATE;
struct MOPOSE_BUFFER;

// LINESMAN.signal.
enum {
    LINESIGNAL_PLACING = 0,
    LINESIGNAL_FOLLOW = 1,
    LINESIGNAL_THROWIN = 2,
    LINESIGNAL_OFFSIDE = 3,
    LINESIGNAL_OFFSIDEPOSITIONS = 4,
    LINESIGNAL_GOALKICK = 5,
    LINESIGNAL_CORNER = 6,
    LINESIGNAL_FOUL = 8,
};

struct LINESMAN {
    int32_t signal;
    int32_t signalShown;  // 1 once the signal's animation has started
    int32_t lookTimer;    // tick of the next switch of where he looks while play is stopped
    int32_t lookToggle;   // bit 0: at the ball, else at his goalkeeper
    ACTOR *actor;
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(sizeof(LINESMAN) == 20);
#endif

extern LINESMAN LinesMan[2];

// Events 81, 83, 82, 0, 8, 4, 19 and 73, in that order.
void LINESMAN_registerEvents();
int32_t LINESMAN_ProcessEvent(int32_t id, void *payload);
// Match system start: the records cleared, the actors bound.
void LINESMAN_init();
void LINESMAN_purge();
void LINESMAN_reset();
void LINESMAN_initmatch();
// Period start: reset and placed off the pitch.
void LINESMAN_HideLinesMan();
// A restart is set up: each placed at once at his destination.
void LINESMAN_blipToDest();
// Per tick; nothing while a script controls the match.
void LINESMAN_control();
MOPOSE_BUFFER *LINESMAN_getMoPoseBuffer(int32_t i);
MOSTATE *LINESMAN_getMoState(int32_t i);
