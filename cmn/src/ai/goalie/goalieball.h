// The ball's forecast marks as the goalkeeper reads them: ticks from now
// (an event offset o lies o - forecastClock + 1 ticks ahead), -1 for none.
#pragma once
#include <cstdint>

// The first record wholly beyond an end line; its position into out (may be
// null).
int32_t GOALIEBALL_crossing(int32_t *out);
// Into the goal.
int32_t GOALIEBALL_goal();
// The first record held by a net within limit ticks; its position into out
// (may be null).
int32_t GOALIEBALL_netHit(int32_t *out, int32_t limit);
// The first entry into a penalty area, when it still lies ahead (0 or more).
int32_t GOALIEBALL_penaltyAreaEntry();
