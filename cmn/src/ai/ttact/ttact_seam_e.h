// Stands in until the team control module provides it.
#pragma once
#include <cstdint>

// The offside line z for the side's attackers; 1, or 0 when the side's
// opponents have no last man.  Recorded; writes the halfway line (0).
int32_t TEAM_getRealOffsideZ(int32_t side, int32_t *out);
