// The team selection screen's choices made without the screen: the teams and
// stadium of the attract-mode match, and the league a team plays in.
#pragma once
#include <cstdint>

// Picks the attract match's two sides (selection slots 0 and 1, with their
// leagues) from the fixed pairs by one simrand draw, and marks kit 0 for
// side 0 and kit 1 for side 1.  "ATTRACT_HOME_TEAMID" and
// "ATTRACT_AWAY_TEAMID", where they exist, replace side 0 and side 1.
void FESCREEN_FTEAMSELECT_setAttractModeTeams();
// A random stadium (never 0, 19 or 21) for the active options.
void FESCREEN_FTEAMSELECT_setAttractModeStadium();
// The league of a team: 193 for ids of 5000 or more, else the first group of
// the league table whose member list holds it; 0 when none does.
int32_t _getLeagueGivenTeam(uint32_t team);
// PLACEHOLDER until the team selection screen is built: the default sides
// of a new single match (records itself, changes nothing).
void FTS_setDefaultTeams();
