// Soak-test and developer reports.
//
// Only the memory report's hook exists so far; on this platform it writes
// nothing.
#pragma once
#include <cstdint>

// The memory report of a memory class into a file: does nothing here.  It
// records its call in the shared call log, so that a test can read which
// file a caller chose.
void ZOQtemp_printmem(int32_t memClass, const char *fileName);
