// What the free-kick taker's three sources share (see freekick.h).
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;

// The named sequence, null when the table lacks it.
const ANIMSEQUENCE *FREEKICK_sequence(const char *name);
// The taker turned at once toward the ball.
void FREEKICK_faceBall(PLAYER *taker);
// aim := the restart position + 16 x "MAX_FREEKICK_DIST" along his facing.
void FREEKICK_longAim(PLAYER *taker);
// The opposing side's goalkeeper, null when it has none.
PLAYER *FREEKICK_opposingKeeper(const PLAYER *taker);
// The taker's side's difficulty level; a level outside 0..3 counts as 2.
int32_t FREEKICK_level(const PLAYER *taker);
