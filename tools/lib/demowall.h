// The demo's defensive wall sequences: going into the stance, the stance
// itself, the five-man shuffle to the side with its partner chain, the
// jump when no crossing of the ball is known, and the reactions to a kick
// by where the ball crosses the wall.
#pragma once
#include <cstdint>

#include "tools/lib/animlistwriter.h"

enum { DEMOWALL_STANCETYPE = 6, DEMOWALL_REACTIONTYPE = 9 };

// Appends the stance, the shuffle chain and the jump (type 6).
void DEMOWALL_addStance(ANIMLIST &list, uint16_t stand);
// Appends the reactions (type 9); call after DEMOWALL_addStance.
void DEMOWALL_addReactions(ANIMLIST &list, uint16_t stand);
