// The sides' offside lines.
//
// SEAM: stands in until the team control module provides it.  The line is
// scripted in the call log ("TEAM_getOffsideZ", "TEAM_getRealOffsideZ",
// the z written; 0 by default) and the result is 1.
#pragma once
#include <cstdint>

int32_t TEAM_getOffsideZ(int32_t side, int32_t *out);
int32_t TEAM_getRealOffsideZ(int32_t side, int32_t *out);
