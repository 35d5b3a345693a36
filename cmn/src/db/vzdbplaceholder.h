// PLACEHOLDER for the database's memory and match-mode switch, standing in
// until the database is built.
#pragma once
#include <cstdint>

void VZDB_initDatabaseMemory();
void VZDB_purgeDatabaseMemory();
void VZDB_setDatabaseBackEnd();
void VZDB_setDatabaseFrontEnd();
// Stores the two match teams; VZDB_getIngameTeams reads them back.
void VZDB_setIngameTeams(int32_t home, int32_t away);
void VZDB_getIngameTeams(int16_t *home, int16_t *away);
