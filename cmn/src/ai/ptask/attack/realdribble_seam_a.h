// Stands in until the touch-dribbling module provides it: the two ways the
// animation plans hand a player over to dribbling.  Each records its call
// in the call log and does nothing.
#pragma once
#include <cstdint>

struct PLAYER;
struct ANIMSEQUENCE;
struct ANIMSEQUENCE_TAG;

void REALDRIBBLE_launchDribbleTrap(PLAYER *player, const ANIMSEQUENCE *sequence, const ANIMSEQUENCE_TAG *touchTag,
                                   const int32_t *startPos, int32_t startFacing, int32_t leftFooted, int32_t elapsed);
void REALDRIBBLE_launchFromAnimAtRelease(PLAYER *player, int32_t sequenceId, int32_t mirror);
