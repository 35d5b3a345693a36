// The demo's dead-ball kicks from the ground: the taker's side steps, the
// passes, the lofted kicks, the shots (high and low, straight, angled and
// bent with either side of the foot) and the three signature free kicks.
// Each kick runs up for 20 ticks and meets the ball at a known contact tick.
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

enum { DEMOFREEKICK_TYPE = 6, DEMOFREEKICK_CONTACT = 30 };

// Appends the set-piece sequences (type 6); each goes on into stand.
void DEMOFREEKICK_addKicks(ANIMLIST &list, uint16_t stand);
