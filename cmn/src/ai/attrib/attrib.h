// Player attributes and difficulty parameters.
//
// PLACEHOLDER: stands in for the attributes and difficulty until they are
// built: the calls are recorded in the call log.
#pragma once
#include <cstdint>

void AIATTRIB_initRosterValues(int32_t side);
void AIATTRIB_computeRosterValues(int32_t side, int32_t mode);
void DIFFICULTY_init();
