// The audio streams' synchronous task.
#pragma once
#include <cstdint>

// Advances every audio stream; registered as a synchronous task (period 1,
// delay 0).  Returns 0.
int32_t AUDSTRM_update(int32_t arg, int32_t lateness);
// Passes of the task since the program started.
int32_t AUDSTRM_passes();
