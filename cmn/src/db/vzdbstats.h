// Player statistics records (table 25, 48 bytes, keyed by a u32 statistics
// key: team id in the high half, player id in the low half).
#pragma once
#include <cstdint>

enum { DBSTATS_BYTES = 48 };

uint32_t VZDB_makePlayerStatID(uint32_t teamId, uint32_t playerId);
// Empties the statistics table unless it is read-only.
void VZDB_clearAllStats();
// Moves the player's record of the from-team, if any, to the to-team's key.
void VZDB_changePlayerStatsTeam(uint32_t playerId, uint32_t toTeamId, uint32_t fromTeamId);
