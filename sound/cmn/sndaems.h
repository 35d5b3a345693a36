// The event/module graph's entry points, which the library holds as
// function slots.
// PLACEHOLDER until the event-module system is built: each slot records its
// call in the shared call log and answers the result scripted under its
// name (0 by default; a handle of 0 for the module bank and the event).
#pragma once
#include <cstdint>

typedef void *(*SNDAEMSSIZEFN)(void *data, int32_t newSize, int32_t oldSize);

int32_t SNDAEMS_addsystem(void *data);
int32_t SNDAEMS_removesystem();
int32_t SNDAEMS_streaminit(void *memory, int32_t bytes, int32_t streams);
int32_t SNDAEMS_addmodulebank(void *data, const char *streamFile, int32_t unused, SNDAEMSSIZEFN size);
int32_t SNDAEMS_removemodulebank(int32_t handle);
int32_t SNDAEMS_setglobal(int32_t a, int32_t b);
int32_t SNDAEMS_beginevent(int32_t event);
int32_t SNDAEMS_endevent(int32_t a, int32_t b);
int32_t SNDAEMS_updateevent(int32_t a, int32_t b);
