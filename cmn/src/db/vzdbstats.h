// Player statistics records (table 25, 48 bytes, keyed by a u32 statistics
// key: team id in the high half, player id in the low half).
#pragma once
#include <cstdint>

uint32_t VZDB_makePlayerStatID(uint32_t teamId, uint32_t playerId);
// Empties the statistics table unless it is read-only.
void VZDB_clearAllStats();
