// Player statistics records; see vzdbstats.h.
#include "cmn/src/db/vzdbstats.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbrecords.h"
#include "core/lebytes.h"

uint32_t VZDB_makePlayerStatID(uint32_t teamId, uint32_t playerId) { return (teamId & 0xFFFF) << 16 | (playerId & 0xFFFF); }

void VZDB_clearAllStats() { VZDB_clearListNodes(&DBLists[DB_PLAYERSTATS]); }

void VZDB_changePlayerStatsTeam(uint32_t playerId, uint32_t toTeamId, uint32_t fromTeamId) {
    DBLIST *stats = &DBLists[DB_PLAYERSTATS];
    uint32_t from = VZDB_makePlayerStatID(fromTeamId, playerId), to = VZDB_makePlayerStatID(toTeamId, playerId);
    if (!stats->data || from == to) return;
    int32_t i = VZDB_findRecordNext(stats, from, nullptr);
    if (i < 0 || static_cast<uint32_t>(LE_read32(stats->data + DBSTATS_BYTES * i)) != from) return;
    uint8_t copy[DBSTATS_BYTES];
    std::memcpy(copy, stats->data + DBSTATS_BYTES * i, sizeof copy);
    VZDB_delRecord(stats, from, 0);
    int32_t j = VZDB_addRecord(stats, to);
    if (j < 0) return;
    LE_write32(copy, to);
    std::memcpy(stats->data + DBSTATS_BYTES * j, copy, sizeof copy);
}
