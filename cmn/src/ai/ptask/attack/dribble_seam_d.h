// Stands in until the touch-dribbling module provides the shield query.
#pragma once

struct PLAYER;

// The player the dribbler shields the ball from while shield mode is on,
// else null: scripted as "DRIBBLE_getShieldee" (that player's index; -1,
// the default, nobody).
PLAYER *DRIBBLE_getShieldee(const PLAYER *dribbler);
