// Accessors of the dribbling state.
//
// SEAM: stands in until the dribbling module provides it: the next touch
// is where the player stands, now, at his facing; he never sprints.
#pragma once
#include <cstdint>

struct PLAYER;

const int32_t *DRIBBLE_getNextTouchCoord(const PLAYER *player);
int32_t DRIBBLE_getNextTouchTime(const PLAYER *player);
int32_t DRIBBLE_getSprint(const PLAYER *player);
int32_t DRIBBLE_getDribbleAngle(const PLAYER *player);
