// Stands in until the formation module provides it: the line-up's calls
// into the formations, recorded in the call log.
#pragma once
#include <cstdint>

void FORMATION_resolveFormationIndices(int32_t team, int32_t formationIndex);
void FORMATION_loadZones(int32_t team, int32_t formationIndex);
