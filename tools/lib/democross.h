// The demo's crosses and contested receptions: the finishes and clearances
// a cross is met with (dribble sequences, type 12) with the partner
// sequences of the other player, and the receiving extras: the wait before
// a cross sequence, the moving foot trap of a receiver who runs at a low
// ball, the rival's stumble, and the partner chain and branch moment that
// make the standing trap "TPT_0_0" contestable.
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

// Appends the cross sequences and their partners, and the partner places
// of a contested "TPT_0_0" (type 12); each goes on into stand.
void DEMOCROSS_addCrosses(ANIMLIST &list, uint16_t stand);
// Appends the receiving extras (type 13) and gives the list's "TPT_0_0"
// its "FIRSTBRANCH" and the chain of the two partner places (appended
// first by DEMOCROSS_addCrosses).
void DEMOCROSS_addReceives(ANIMLIST &list, uint16_t stand);
