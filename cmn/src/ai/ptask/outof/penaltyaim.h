// The penalty taker's choice: the side of the goal and the power class, by
// the human's stick and shot meter or by the computer's draws, and the aim
// point they give; whether the penalty is critical enough for the
// controller to pulse.
#pragma once
#include <cstdint>

struct PLAYER;

// Quadrants: 0 the middle, 1 and 2 the two sides.
enum { PENALTY_MIDDLE = 0, PENALTY_SIDE1 = 1, PENALTY_SIDE2 = 2 };
// Power classes: weak and close to the keeper, placed, placed near the
// post, on the post or bar, off target.
enum { PENALTY_WEAK = 0, PENALTY_PLACED = 1, PENALTY_NEARPOST = 2, PENALTY_WOODWORK = 3, PENALTY_WIDE = 4 };

// A human taker's stick relative to the goal he faces, or one draw.
int32_t PENALTYKICK_pickQuadrant(const PLAYER *taker);
// A human taker's published shot power, or one draw.
int32_t PENALTYKICK_getPower(const PLAYER *taker);
int32_t GAME_penaltyIsCritical(const PLAYER *taker);
// The aim point of a quadrant and power on the goal line at the taker's
// end (a power 3 to a side draws once); returns the power used, a middle
// shot never being placed (1 becomes 0, 2 becomes 3).
int32_t PENALTYKICK_aim(const PLAYER *taker, const PLAYER *keeper, int32_t quadrant, int32_t power, int32_t *aim);
