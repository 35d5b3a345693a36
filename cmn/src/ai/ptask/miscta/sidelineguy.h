// The sideline figure: a reserved slot (actor index 25) in the numbering
// shared with replays and render snapshots.  It has no body here: its actor
// stays null and its per-tick control changes nothing.
#pragma once
#include <cstdint>

struct ACTOR;
struct MOPOSE_BUFFER;

struct SIDELINEGUY {
    ACTOR *actor;  // never created
    int32_t unused;
};
extern SIDELINEGUY sidelineGuys[1];

void SIDELINEGUY_init();
void SIDELINEGUY_purge();
void SIDELINEGUY_initmatch();
void SIDELINEGUY_reset();
void SIDELINEGUY_control();
// The figure's actor and its pose buffer: null (also for any other index).
ACTOR *SIDELINEGUY_getActor(int32_t n);
MOPOSE_BUFFER *SIDELINEGUY_getMoPoseBuffer(int32_t n);
