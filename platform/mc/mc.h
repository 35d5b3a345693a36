// Stand-in for the memory-card library: only its start so far.
#pragma once
#include <cstdint>

// Starts the library; 0.  Later calls do nothing more.
int32_t sceMcInit();
// Calls of sceMcInit since the program started.
int32_t MC_initcount();
