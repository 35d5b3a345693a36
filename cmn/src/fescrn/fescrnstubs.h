// PLACEHOLDERS of screens not built yet that the mode flows call: each
// records itself in the call log and changes nothing.
#pragma once
#include <cstdint>

#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/fkitselect.h"

// Load/save game screen: its list of saved games has been built since it
// opened (scripted, 1 by default).
int32_t FESVLD_isListBuilt();
// Custom tournament: the number of teams taking part (the scripted
// CALLLOG result "TOURNAMENTMODE_getNumCustomTeams", 0 by default).
int32_t TOURNAMENTMODE_getNumCustomTeams();
// Team-management menu: its database flags and the league and team the
// league-and-team pick chose.
void TMMENU_setdbflags();
void TMMENU_setSelectedLeague(int32_t league);
void TMMENU_setSelectedTeam(int32_t team);
// Movie screen: the movie it plays next (0 maker, 1 intro, 2 credits).
void FEVIDEO_prepareVideo(int32_t index);
// The index of the prepared movie (the placeholder movie ends at once).
int32_t FEVIDEO_preparedVideo();
// Pause menu: the main pause screen takes input again.
void PMPAUSG_SetMainMenuActive(int32_t on);
