// Stands in until the attributes module provides it: the converted rating
// bytes (0 to 6) of every roster player, side x 16 rows x 13 bytes, all at
// the middling 3.
#pragma once
#include <cstdint>

enum { AIATTRIB_ROWS = 16, AIATTRIB_BYTES = 13 };

extern uint8_t g_AIAttributes[2][AIATTRIB_ROWS][AIATTRIB_BYTES];
