// The front end's save-game layer and its load/save state machines.
#pragma once
#include <cstdint>

void FEIO_init();
void FEIO_enter();
void FEIO_leave();
void FEIO_purge();
// Scripted ("FEIO_useHDD"), 0 by default.
int32_t FEIO_useHDD();
// Scripted ("FEIO_checkDevice"), 0 by default.
int32_t FEIO_checkDevice(int32_t slot, void *callback);
int32_t FEIO_loadSettings(int32_t slot, void *callback);
int32_t FEIO_loadTM(int32_t slot, void *callback);
void loadsaveInit();
void LOADSAVEFSM_enter();
void LOADSAVEFSM_leave();
// The per-frame step of the memory-card jobs: nothing yet.
void FEIO_tick();
