// The compact save of the player statistics; see vzdbstats.h.
#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/lebytes.h"

namespace {

// Packs the statistics of the listed teams' players into a compact byte stream and rebuilds the
// table from such a stream. The size query and the save walk the same blocks and find records
// through the same helper, so they agree as long as team list, line-ups and table stay unchanged
// between the two calls. Loading empties the table before it inserts entry by entry, so a record
// that the save did not reach, such as one of a player outside his team's line-up, does not come
// back.
enum { MAXBLOCKS = 0x1FF, SLOTAT = 8, ENTRYSLOTAT = 7 };

DBLIST &stats() { return DBLists[DB_PLAYERSTATS]; }
bool writable() { return stats().data && !(stats().flags & DBF_READONLY); }
int32_t roundUp(int32_t bytes) { return (bytes + 3) & ~3; }

int32_t blocks() {
    const DBLIST &teams = DBLists[DB_SORTTEAM];
    int32_t n = teams.data ? teams.count : 0;
    return n > MAXBLOCKS ? MAXBLOCKS : n;
}

uint32_t blockTeam(int32_t b) { return LE_read32(DBLists[DB_SORTTEAM].data + 4 * b) & 0xFFFF; }

// Indexes of the records of the team's listed players, in line-up order.
int32_t teamRecords(uint32_t teamId, int32_t *records) {
    VZDBTEAM team;
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    if (!VZDB_readTeam(&team, teamId, 0)) return 0;
    int32_t n = VZDB_getListOfTeamPlayers(&team.manage, list, 0), found = 0;
    for (int32_t e = 0; e < n; e++) {
        // The whole key is looked up, so a record the player holds under another team is not
        // taken; players without a record are skipped.
        int32_t i = VZDB_findRecordStats(&stats(), VZDB_makePlayerStatID(teamId, list[e].playerId));
        if (i >= 0) records[found++] = i;
    }
    return found;
}

}  // namespace

// The exact count, without the rounding of the save's result: one team with two records gives 2 +
// 4 + 2 x 38 = 82, for which the save returns 84.
int32_t VZDB_getPlayerStatsSaveSize() {
    if (!writable()) return 0;
    int32_t size = 2, records[DBMANAGE_LISTMAX];
    for (int32_t b = 0; b < blocks(); b++) size += 4 + DBSTATS_ENTRYBYTES * teamRecords(blockTeam(b), records);
    return size;
}

int32_t VZDB_savePlayerStatsChanges(void *buffer) {
    if (!writable()) return 0;
    uint8_t *out = static_cast<uint8_t *>(buffer);
    const int32_t n = blocks();
    VZDB_put16(out, static_cast<uint32_t>(n));
    int32_t at = 2, records[DBMANAGE_LISTMAX];
    for (int32_t b = 0; b < n; b++) {
        const uint32_t teamId = blockTeam(b);
        const int32_t found = teamRecords(teamId, records);
        VZDB_put16(out + at, teamId);
        VZDB_put16(out + at + 2, static_cast<uint32_t>(found));
        at += 4;
        for (int32_t k = 0; k < found; k++, at += DBSTATS_ENTRYBYTES) {
            const uint8_t *r = stats().data + DBSTATS_BYTES * records[k];
            uint8_t *e = out + at;
            std::memset(e, 0, DBSTATS_ENTRYBYTES);
            std::memcpy(e, r, 2);
            e[3] = static_cast<uint8_t>(VZDB_bits(r, 1, 0, 8));
            e[4] = static_cast<uint8_t>(VZDB_bits(r, 1, 9, 4));
            for (int32_t s = 0; s < DBSTATS_SLOTS; s++) {
                // Slot s starts at 7 + 8s in the entry, so the goals of slot 3 land in bytes 36
                // and 37, the last of the 38.
                std::memcpy(e + ENTRYSLOTAT + 8 * s, r + SLOTAT + 8 * s + 1, 4);
                std::memcpy(e + ENTRYSLOTAT + 8 * s + 5, r + SLOTAT + 8 * s + 6, 2);
            }
        }
    }
    stats().undoMark = stats().count;
    return roundUp(at);
}

int32_t VZDB_loadPlayerStatsChanges(const void *buffer, int32_t bytes) {
    if (!writable()) return 0;
    // Runs before the input is checked, so a null or too short buffer leaves an empty table.
    VZDB_clearAllStats();
    const uint8_t *in = static_cast<const uint8_t *>(buffer);
    if (!in || bytes < 2) return 0;
    const int32_t n = static_cast<int32_t>(LE_read16(in) & MAXBLOCKS);
    int32_t at = 2;
    for (int32_t b = 0; b < n && at + 4 <= bytes; b++) {
        const uint32_t teamId = LE_read16(in + at);
        const int32_t entries = static_cast<int32_t>(LE_read16(in + at + 2));
        at += 4;
        for (int32_t k = 0; k < entries; k++, at += DBSTATS_ENTRYBYTES) {
            if (at + DBSTATS_ENTRYBYTES > bytes) return roundUp(at);  // cut inside the entry
            const uint8_t *e = in + at;
            const uint32_t key = VZDB_makePlayerStatID(teamId, LE_read16(e));
            int32_t i = VZDB_insertPlayerStats(key);
            // A refused key, for instance a duplicate, drops only this entry; the loop still steps
            // over its 38 bytes.
            if (i < 0) continue;
            uint8_t *r = stats().data + DBSTATS_BYTES * i;
            LE_write32(r, key);
            VZDB_setBits(r, 1, 0, 9, e[3]);
            VZDB_setBits(r, 1, 9, 4, e[4]);
            // Current values A and H are not in the save; 100 is also what VZDB_readPlayerStats
            // reports for a player without a record.
            r[7] = r[43] = 100;
            for (int32_t s = 0; s < DBSTATS_SLOTS; s++) {
                std::memcpy(r + SLOTAT + 8 * s + 1, e + ENTRYSLOTAT + 8 * s, 4);
                std::memcpy(r + SLOTAT + 8 * s + 6, e + ENTRYSLOTAT + 8 * s + 5, 2);
            }
        }
    }
    return roundUp(at);
}
