// The sound library's synchronous task.
//
// Stand-in until the sound library is built: the task is registered and runs,
// but there is no sound system behind it yet.
#pragma once
#include <cstdint>

// Runs the sound system's service function; returns 0.
int32_t SNDKOVA_systemtask(int32_t arg, int32_t lateness);
// Registers SNDKOVA_systemtask with the synchronous tasks (every tick, first
// after one tick).
void SNDSYS_vectortokova();
