// The sound library's ties to the core runtime: a synchronous task that runs
// the library's file and stream services on the main thread, and an exit
// function that shuts the library down.
#pragma once
#include <cstdint>

// Runs the service clients (SNDSYS_service); returns 0.
int32_t SNDKOVA_systemtask(int32_t arg, int32_t lateness);
// SNDSYS_restore, for the core runtime's exit list.
void SNDKOVA_exithandler();
// Registers SNDKOVA_systemtask with the synchronous tasks (every tick, first
// after one tick) and SNDKOVA_exithandler with the exit list, once per
// program run; returns 0.
int32_t SNDSYS_vectortokova();
