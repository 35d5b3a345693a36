// Default match set-up of the front end, and its selected teams.
#pragma once
#include <cstdint>

// Writes the front end's default match options into the active options
// (a friendly, mode 2, with the standard rules).
void FEDEBUG_setDefaultFEOptions();
void FEDEBUG_setDefaultFETeamInfo(int32_t side, int32_t team);
void FEDEBUG_shutdown();
// The front end's selection slots 0 and 1 (the two sides of the next match):
// team and league of each, 0 until chosen; other slots are ignored.
void FEDB_setSelectedTeam(int32_t side, int32_t team);
int32_t FEDB_getSelectedTeam(int32_t side);
void FEDB_setSelectedLeague(int32_t side, int32_t league);
int32_t FEDB_getSelectedLeague(int32_t side);
void FEDB_clear();
