// PLACEHOLDER for the database's match-mode switch, match teams, transfers
// and team money, standing in until those parts of the database are built.
#pragma once
#include <cstdint>

void VZDB_setDatabaseBackEnd();
void VZDB_setDatabaseFrontEnd();
// Stores the two match teams; VZDB_getIngameTeams reads them back.
void VZDB_setIngameTeams(int32_t home, int32_t away);
void VZDB_getIngameTeams(int16_t *home, int16_t *away);
// Records the transfer; the scripted result, 1 by default.
int32_t VZDB_transferPlayer(uint32_t playerId, uint32_t fromTeam, uint32_t toTeam, int32_t free);
// The money the team's transfers added or took: 0 until transfers exist.
int32_t VZDB_getTeamBankrollAdjustment(uint32_t teamId);
