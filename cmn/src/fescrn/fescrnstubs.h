// PLACEHOLDERS of screens not built yet that the mode flows call: each
// records itself in the call log and changes nothing.
#pragma once
#include <cstdint>

// Kit selection: back to its first level.
void KITSELECT_resetMenuLevel();
// Controller sides: fixes the sides chosen.
void FECONTRL_setControllerSide();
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
