// PLACEHOLDERS of screens not built yet that the mode flows call: each
// records itself in the call log and changes nothing.
#pragma once
#include <cstdint>

#include "cmn/src/fescrn/fecontrl.h"
#include "cmn/src/fescrn/fkitselect.h"

// Team management's first page: every team's line-up back to the one
// shipped.
void TMSTART_resetAllTeams();
// Movie screen: the movie it plays next (0 maker, 1 intro, 2 credits).
void FEVIDEO_prepareVideo(int32_t index);
// The index of the prepared movie (the placeholder movie ends at once).
int32_t FEVIDEO_preparedVideo();
// Pause menu: the main pause screen takes input again.
void PMPAUSG_SetMainMenuActive(int32_t on);
// Options screen: point it at the active options, and keep their image
// to compare with later.
void FOPTION_initOptionsPointer();
void FOPTION_copyOptionsToSavedDataImage();
// Player charts: the team they chart.
void FESCREEN_SPCHARTS_setUserTeam(int32_t teamId);
