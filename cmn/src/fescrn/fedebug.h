// Default match set-up of the front end, and its selected teams.
#pragma once
#include <cstdint>

void FEDEBUG_setDefaultFEOptions();
void FEDEBUG_setDefaultFETeamInfo(int32_t side, int32_t team);
void FEDEBUG_shutdown();
void FEDB_setSelectedTeam(int32_t side, int32_t team);
