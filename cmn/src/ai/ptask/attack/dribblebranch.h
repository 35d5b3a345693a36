// Dribble branching: the branch table built from the dribble sequences'
// branch tags, the choice of a branch each tick, and the path warps that
// bend a dribble sequence's root motion toward the coming touch.
#pragma once
#include <cstdint>

struct ANIMSEQUENCE;
struct PLAYER;

// The branch sequence to switch to now, or null; blend receives its blend
// ticks (-1 with none).
ANIMSEQUENCE *REALDRIBBLE_getBranchAnim(PLAYER *player, ANIMSEQUENCE *sequence, int32_t timeInSequence,
                                        int32_t remaining, int32_t *blend);
// The warps toward the coming touch (see dribblewarp.cpp).
void DRIBBLE_setupPathWarpForTouch(PLAYER *player, int32_t endAngle, int32_t noWarpTicks);
void DRIBBLE_setupPathWarpForKick(PLAYER *player, int32_t duration, int32_t endAngle);
void DRIBBLE_setupPathWarpForWarppedTouch(PLAYER *player, int32_t startTick, int32_t duration, int32_t endAngle);
