// The tournament selection screen (type 28): the seven tournament kinds in
// a list, the emblems of the highlighted kind and its two neighbours, and a
// note on kinds still locked.  Accepting an open kind makes it the
// tournament kind (gTournamentMode) and sends forward.
#pragma once
#include <cstdint>

#include "cmn/src/feeng/engine/fescreen.h"

enum : int32_t { TOURNSEL_KINDS = 7 };

// The emblem flag ids of the kinds (in the trophy file), by kind.
extern const int32_t tournNames[TOURNSEL_KINDS];
// Per kind, non-zero while it is locked (filled by the competition engine
// when the screen opens; 10 bytes as the engine writes them).
extern uint8_t tournselBonus[10];
// The highlighted kind at the last tick.
extern int32_t lastSelection;

int32_t FESCREEN_TOURNSEL_messageProc(FESCREENREC *screen, int32_t message, uint32_t p1, uint32_t p2);
// The emblems around kind: "TRN2" its own, "TRN1" the previous kind's and
// "TRN3" the next kind's, wrapping between the first and the last.
void _updateTournFlags(FESCREENREC *screen, int32_t kind);
