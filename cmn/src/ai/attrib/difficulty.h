// Difficulty parameters.
#pragma once
#include <cstdint>

void DIFFICULTY_init();
