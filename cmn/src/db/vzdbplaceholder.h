// PLACEHOLDER for the database's match-mode switch and match teams,
// standing in until those parts of the database are built.
#pragma once
#include <cstdint>

void VZDB_setDatabaseBackEnd();
void VZDB_setDatabaseFrontEnd();
// Stores the two match teams; VZDB_getIngameTeams reads them back.
void VZDB_setIngameTeams(int32_t home, int32_t away);
void VZDB_getIngameTeams(int16_t *home, int16_t *away);
