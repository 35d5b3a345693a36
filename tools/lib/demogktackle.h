// The demo's standing tackles: the goalkeeper's charge tackles (a gather
// and, during a shot, a deflection), each with the ball carrier's part, the
// keeper's miss placed against the carrier, the plain tackle step, the side
// tackle's runs and the stumbles it leaves the carrier in.
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

enum { DEMOGKTACKLE_STUMBLETYPE = 3, DEMOGKTACKLE_TACKLETYPE = 7, DEMOGKTACKLE_KEEPERTYPE = 11 };

// Appends the side tackle's stumbles (type 3); each goes on into stand.
void DEMOGKTACKLE_addStumbles(ANIMLIST &list, uint16_t stand);
// Appends the plain step, the side runs and the miss (type 7).
void DEMOGKTACKLE_addTackles(ANIMLIST &list, uint16_t stand);
// Appends the keeper's charge tackles and the carrier's parts (type 11);
// the keeper goes on into keeperStand, the carrier into stand.
void DEMOGKTACKLE_addKeeperTackles(ANIMLIST &list, uint16_t stand, uint16_t keeperStand);
