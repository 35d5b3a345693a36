// The radar: a small map of the pitch with a dot for every player on the
// field and for the ball, drawn into the player indicators' batch (the
// indicator module locks the batch before and renders it after).  Side-on
// the map is 144 x 80 pixels with the goal at +z on the left; with the
// end-on camera it stands upright, 80 x 144, the goal at +z at the top.
// Shown only while the world view's overlay.bShowRadar is set.
#pragma once
#include <cstdint>

#include "core/vector.h"

enum { RMRADAR_LONG = 144, RMRADAR_SHORT = 80, RMRADAR_DOT = 8, RMRADAR_PLAYERS = 22 };

extern int32_t gRadarW, gRadarH;
extern float gRadarPos[2];  // the radar's middle point
extern float gTitleSafe[4];

void RMRADAR_render();
// The radar screen position (x, y, 1.0) of a pitch position for the current
// size and middle point; 0 (out untouched) while the pitch has no size.
int32_t getRadarDotPos(const COORD3 *position, COORD3 *out);
