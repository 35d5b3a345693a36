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
// Movie screen: the movie it plays next (0 maker, 1 intro, 2 credits).
void FEVIDEO_prepareVideo(int32_t index);
// The index of the prepared movie (the placeholder movie ends at once).
int32_t FEVIDEO_preparedVideo();
// Pause menu: the main pause screen takes input again.
void PMPAUSG_SetMainMenuActive(int32_t on);
