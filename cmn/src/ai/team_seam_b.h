// Stands in until the team control module provides it: the offside line of
// a side (see team_seam_b.cpp).
#pragma once
#include <cstdint>

// Writes the side's offside-line z into out; 1, or 0 when the opposing side
// has no last man.
int32_t TEAM_getOffsideZ(int32_t side, int32_t *out);
