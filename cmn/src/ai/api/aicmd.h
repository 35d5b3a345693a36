// The simulation's command stream.
#pragma once
#include <cstdint>

// Appends one command; codes 31 and 32 execute the buffer and empty it.
void AICMD_send(int32_t code, const void *data, int32_t length);
// Allocates the command stream's frame buffer (once).
void AICMD_preAlloc();
// Resets the command stream (pass-through mode).
void AICMD_init();
// Frees the frame buffer.
void AICMD_deAlloc();
// Marks the stream not initialised (the buffer stays allocated).
void AICMD_purge();
int32_t AICMD_isInitialised();
