// The load-step timer: how long each step of a loading took.
#pragma once
#include <cstdint>

// When "CD_TIMING_ON" is not 0, prints
// "TIME {ticks} (seconds)[now in seconds] (label)" with the timer ticks since
// the last report, and makes now the last report (before the first report
// the last one is taken to be now).  A label whose eleventh character is '0'
// ("Should be 0" and those that begin so) is not printed when no tick passed.
void SinceLastTime(const char *label);
// Forgets the last report, as at start-up.
void SINCELASTTIME_reset();
