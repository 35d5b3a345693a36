// Friendly copies, raw table copies and attribute ratings; see vzdbfriendly.h.
#include "cmn/src/db/vzdbfriendly.h"

#include <cstring>
#include <initializer_list>

#include "cmn/src/db/vzdbfields.h"
#include "cmn/src/db/vzdbmanage.h"
#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzlist.h"
#include "core/lebytes.h"

namespace {

// Duplicates two teams under fixed ids for a friendly and later takes the duplicates away. One
// helper gives each duplicate its own team, name and line-up records; a setup that fails halfway
// rolls nothing back, so the removal has to follow it too. Apart from that stand a raw copy of a
// whole table with its counts and a pair of conversions between attributes and ratings.
DBLIST &teams() { return DBLists[DB_TEAM]; }

int32_t indexOf(uint32_t id) { return VZDB_findRecordNext(&teams(), id & 0xFFFF, nullptr); }

// The name record a team reads: a file team's own index, else its name index.
int32_t nameRecordOf(int32_t index) {
    return VZDB_customKind(&teams(), index) ? static_cast<int32_t>(LE_read16(VZDB_getRawTeam(index) + 8)) : index;
}

int32_t copyTeam(uint32_t sourceId, uint32_t copyId) {
    VZDBTEAM source, copy;
    if (!VZDB_readTeam(&source, sourceId, 0) || !VZDB_createNewTeam(&copy, copyId)) return 0;
    // Looked up after the creation, so both positions fit the table as it now stands.
    int32_t from = indexOf(sourceId), to = indexOf(copyId);
    uint8_t *r = VZDB_getRawTeam(to);
    // Cloning the whole record also brings over the source's id, name index and kind, so the next
    // three writes put the copy's own back.
    std::memcpy(r, VZDB_getRawTeam(from), DB_TEAMBYTES);
    VZDB_put16(r, copyId);
    VZDB_put16(r + 8, copy.nameIndex);
    VZDB_setBits(r, 14, 15, 2, 2);
    source.teamId = static_cast<uint16_t>(copyId);
    source.nameIndex = copy.nameIndex;
    source.customKind = 2;
    VZDB_writeTeam(&source, copyId);
    VZDBLISTENTRY list[DBMANAGE_LISTMAX];
    int32_t n = VZDB_getListOfTeamPlayers(&source.manage, list, 0);
    if (n > DBTEAM_SQUADMAX) n = DBTEAM_SQUADMAX;
    for (int32_t e = 0; e < n; e++) {
        uint8_t *slot = r + DBTEAM_SQUADAT + 4 * e;
        VZDB_put16(slot, list[e].playerId);
        slot[2] = list[e].shirt;
        slot[3] = list[e].position;
    }
    VZDB_setBits(r, 14, 9, 6, static_cast<uint32_t>(n));
    void *names = DBLists[DB_TEAMNAME].data;
    int32_t sourceName = nameRecordOf(from);
    // The text goes into the copy's separate name record, so the source's name is not shared.
    VZLIST_ChangeRecord(names, copy.nameIndex, VZLIST_GetRecord(names, sourceName),
                        VZLIST_GetRecordLength(names, sourceName));
    return VZDB_writeManage(&source.manage, copyId, 0);
}

}  // namespace

int32_t VZDB_fudgeFriendlyTeams(uint32_t homeId, uint32_t awayId, uint32_t *homeOut, uint32_t *awayOut) {
    if (!copyTeam(homeId, DBFRIENDLY_HOME) || !copyTeam(awayId, DBFRIENDLY_AWAY)) return 0;
    if (homeOut) *homeOut = DBFRIENDLY_HOME;
    if (awayOut) *awayOut = DBFRIENDLY_AWAY;
    return 1;
}

void VZDB_removeFudgedFriendlyTeams(uint32_t homeId, uint32_t awayId) {
    // The lookup skips a team that has no line-up record, as after a setup that stopped early.
    for (uint32_t id : {homeId, awayId})
        if (VZDB_findRecordNext(&DBLists[DB_TEAMMANAGE], id, nullptr) >= 0)
            VZDB_eraseRecordBackup(&DBLists[DB_TEAMMANAGE], id);
    VZDB_delTeamCustom(homeId);
    VZDB_delTeamCustom(awayId);
}

int32_t VZDB_copyRawTable(DBLIST *table, const DBLIST *source, const void *records, int32_t bytes) {
    // Has to precede the assignments, since the last one replaces the dataSize tested here.
    if (!table->data || bytes < 0 || bytes > table->dataSize) return 0;
    std::memcpy(table->data, records, static_cast<size_t>(bytes));
    table->capacity = source->capacity;
    table->customCount = source->customCount;
    table->count = source->count;
    table->baseCount = source->baseCount;
    table->dataSize = source->dataSize;
    return 1;
}

uint32_t VZDB_convertPlayerAttrib(uint32_t attribute) {
    // Attribute 5 gives 324 / 9 + 35 = 71; 9 gives exactly 99, so 10 to 15 are cut to that.
    uint32_t rating = (64 * attribute + 4) / 9 + 35;
    return rating >= 100 ? 99 : rating;
}

uint32_t VZDB_revertPlayerAttrib(uint32_t rating) {
    // Adding 32 rounds to the nearest step, so 0 to 9 survive a round trip: 71 gives 356 / 64 = 5.
    // Expects at least 35, as the subtraction is unsigned.
    uint32_t attribute = ((rating - 35) * 9 + 32) / 64;
    return attribute >= 10 ? 9 : attribute;
}
