// Default match set-up of the front end.
#pragma once
#include <cstdint>

// Writes the front end's default match options into the active options
// (a friendly, mode 2, with the standard rules).
void FEDEBUG_setDefaultFEOptions();
// Fills side 0 or 1 of FEteaminfo from the database team: its team and
// line-up records and its listed players who are not reserves (at most 16),
// copied into the front end's team data (each player with a companion
// record of his and the team's id); 11 starters.  A team the database does
// not hold gives the side an empty team record and no players.
void FEDEBUG_setDefaultFETeamInfo(int32_t side, int32_t team);
// Forgets the team data; sides still filled from it are emptied.
void FEDEBUG_shutdown();
