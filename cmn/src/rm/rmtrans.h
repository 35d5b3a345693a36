// Screen transitions of the match renderer: fades to and from black, a
// cross-fade and the animated wipes that cut, fold, fly or turn the last
// picture of the old scene (grabbed from the back buffer) away to reveal the
// new one.  A transition is a row of transition_table, a progress running
// from 0 to 1 and a frame routine drawing the effect for that progress; it
// is drawn late in the frame, over everything else.
//
// RMTRANS_start and RMTRANS_update keep a one-line trace in the shared call
// log ("RMTRANS_start(id,seconds)", "RMTRANS_update(ticks)") so that loop
// tests read the order of the match's calls.
#pragma once
#include <cstdint>

#include "core/vector.h"

enum { RMTRANS_ROWS = 14, RMTRANS_SLOTS = 10 };

typedef void (*RMTRANS_ROUTINE)();

// One row: its own id, the start routine (run once by RMTRANS_start), the
// frame routine (none: the start stops any running transition), the default
// duration in seconds and the direction reported while it runs.
struct RMTRANS_ROW {
    int32_t id;
    RMTRANS_ROUTINE start;
    RMTRANS_ROUTINE frame;
    float seconds;
    int32_t direction;
};
static_assert(sizeof(RMTRANS_ROUTINE) == 4, "rows hold 32-bit fields");
static_assert(sizeof(RMTRANS_ROW) == 20);
extern const RMTRANS_ROW transition_table[RMTRANS_ROWS];

// Spin amounts of the fly transition, taken in turn.
extern const float randnum[7];

// Starts row id (0 to 13; others are ignored) lasting seconds (0: the row's
// default; still 0: the end state at once).  Rows 3 and up grab the back
// buffer first.
void RMTRANS_start(int32_t id, float seconds);
// Advances the progress by speed x ticks / 60, active or not.
void RMTRANS_update(int32_t ticks);
// 0, 1 or 2 while a transition runs; 2 at load and after one ends.
int32_t RMTRANS_queryDirection();
int32_t RMTRANS_isActive();
// Draws the loading caption over an active transition while set.
void RMTRANS_enableLoadingText(int32_t flag);

// Scene slot functions: init finds the artwork in the slot's texture object
// and leaves a held fade-down (the match starts black); purge stops.
void RMTRANS_init(void *object);
void RMTRANS_render(void *object);
void RMTRANS_purge(void *object);

// Readers for the module's tests and the presentation.
float RMTRANS_getTime();
float RMTRANS_getSpeed();
// The running frame routine, or null.
RMTRANS_ROUTINE RMTRANS_activeRoutine();
int32_t RMTRANS_doorSide();
int32_t RMTRANS_flipCorner();
float RMTRANS_flipSpin();
// The model matrix the last card frame drew with (16 floats).
const float *RMTRANS_lastCardMatrix();
// The highlight tab's width as the next frame will use it (top edge, bottom
// edge).
void RMTRANS_highlightTabWidths(float *top, float *bottom);
// A texture slot's mapping row: u offset, v offset, u scale, v scale.
const float *RMTRANS_slotRow(int32_t slot);
// The quads the last frame drew, in order (the first RMTRANS_KEPTQUADS):
// slot, positions, the routine's texture coordinates (before the slot's
// mapping) and vertex colours.
enum { RMTRANS_KEPTQUADS = 16 };
struct RMTRANS_QUAD {
    int32_t slot;
    COORD4 p[4];
    float uv[4][2];
    uint32_t colour[4];
};
const RMTRANS_QUAD *RMTRANS_drawnQuads(int32_t *count);
