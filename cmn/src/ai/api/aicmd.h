// The simulation's command stream.
#pragma once
#include <cstdint>

// Appends one command; codes 31 and 32 execute the buffer and empty it.
void AICMD_send(int32_t code, const void *data, int32_t length);
