// PLACEHOLDER until the free-kick, corner and goal-kick taker is built: its
// range test and its run signal.
#pragma once
#include <cstdint>

// 1 when the free kick is near enough the goal of the attacking side
// defending `end` for set routes; 0 (recorded in the call log).
int32_t InRangeForOffensiveFK(int32_t end);
// Set to 1 by the free-kick taker shortly before his kick, cleared by its
// clean-up.
extern int32_t gFreeKickIsBeingTakenStartRunningNow;
