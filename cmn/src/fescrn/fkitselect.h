// The kit selection screen (screen type 9): first the home side, then the
// away side picks one of its team's kits.  The choices stay in the module
// between visits; only KITSELECT_resetMenuLevel returns them to the home
// team's first kit and the away team's second.
#pragma once
#include <cstdint>

// Home kit 0, away kit 1, back to the home side's level.
void KITSELECT_resetMenuLevel();
// The current kit of a side (0 home, 1 away) and the level (0 home, 1 away).
int32_t KITSELECT_currentKit(int32_t side);
int32_t KITSELECT_menuLevel();
