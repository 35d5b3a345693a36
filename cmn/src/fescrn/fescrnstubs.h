// PLACEHOLDERS of screens not built yet that the mode flows call: each
// records itself in the call log and changes nothing.
#pragma once
#include <cstdint>

#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/fkitselect.h"

// Custom tournament: the number of teams taking part (the scripted
// CALLLOG result "TOURNAMENTMODE_getNumCustomTeams", 0 by default).
int32_t TOURNAMENTMODE_getNumCustomTeams();
// Team management's first page: every team's line-up back to the one
// shipped.
void TMSTART_resetAllTeams();
// Pause menu: the main pause screen takes input again.
void PMPAUSG_SetMainMenuActive(int32_t on);
