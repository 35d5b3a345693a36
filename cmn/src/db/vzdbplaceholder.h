// PLACEHOLDER for the database's match teams, standing in until that part
// of the database is built.
#pragma once
#include <cstdint>

// Stores the two match teams; VZDB_getIngameTeams reads them back.
void VZDB_setIngameTeams(int32_t home, int32_t away);
void VZDB_getIngameTeams(int16_t *home, int16_t *away);
