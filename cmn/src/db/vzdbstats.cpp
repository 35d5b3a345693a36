// Player statistics records; see vzdbstats.h.
#include "cmn/src/db/vzdbstats.h"

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbrecords.h"

uint32_t VZDB_makePlayerStatID(uint32_t teamId, uint32_t playerId) { return (teamId & 0xFFFF) << 16 | (playerId & 0xFFFF); }

void VZDB_clearAllStats() { VZDB_clearListNodes(&DBLists[DB_PLAYERSTATS]); }
