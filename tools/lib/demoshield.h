// The demo's jostle, shield and deke sequences: the jostler's approach and
// break-up reactions, the win pairs, the shield contest's pair, the JOSTLE
// marks on the dribble cycles, the dekes with the defenders' reaction
// chains and the star moves.
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

// Appends the jostle and shield sequences played by name (type 7); each
// goes on into stand.
void DEMOSHIELD_addTackles(ANIMLIST &list, uint16_t stand);
// Marks the jog and sprint dribble cycles as jostling phases and appends
// the dribble sequences (type 12): the jostler's winning touches, the dekes
// branching from the jog, their reaction chains and the star moves "DK2"
// and "DK2_M".
void DEMOSHIELD_addDribbles(ANIMLIST &list, uint16_t stand);
