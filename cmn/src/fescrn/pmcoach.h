// The in-match coach screens.
#pragma once
#include <cstdint>

// Side (0 home, 1 away) that holds the coach menu.
extern int32_t gCurCoachOwner;
// The coach's sub-screen (0 to 3) for a side: scripted
// ("pmcoach_whichSubScreen"), 0 by default.
int32_t pmcoach_whichSubScreen(int32_t side);
