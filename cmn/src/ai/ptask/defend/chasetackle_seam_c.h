// The ball's position a number of ticks ahead while a dribbler's animation
// controls it, rolling straight on.
//
// PLACEHOLDER: stands in until the chase tackle module provides it.
#pragma once
#include <cstdint>

// Writes the forecast point (whole units) to out; here the ball's present
// position.
void TACKLE_forecastPositionAnimControl(int32_t ticks, int32_t *out);
