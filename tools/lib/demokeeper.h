// The demo's goalkeeper sequences: every save and lead-in the built-in save
// tables name, the get-ups they lead to, the throws, rolls and kicks of the
// distribution with their release ticks, the drop to the feet and the
// first-time clearances.
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

enum { DEMOKEEPER_TYPE = 5, DEMOKEEPER_CLEARANCETYPE = 15 };

// Appends the keeper sequences of type 5; each goes on into stand.
void DEMOKEEPER_addKeeper(ANIMLIST &list, uint16_t stand);
// Appends the clearances (type 15): they belong after every lower type.
void DEMOKEEPER_addClearances(ANIMLIST &list, uint16_t stand);
