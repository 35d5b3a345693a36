// Fuzz target of the database file readers: the data file "vzdb.dbi" (its
// header, table images and reset bindings) and the language file
// "vzdb_%s.dbi" (string-list blocks and name links), then every name getter
// and the group and player readers over what was bound.  The first input
// byte picks the reader (even: data file, odd: language file); the rest is
// the file image.  Seeds: files made by the database writer (tools/lib).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbsquad.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

namespace {

void ignoreAbort(const char *, ...) {}

// A data file with empty tables and 4 KB for each name list.
std::vector<uint8_t> emptyDataFile() {
    std::vector<uint8_t> b(152, 0);
    for (int t = 0; t < 3; t++) LE_write32(b.data() + 84 + 4 * t, 128 + 8 * t);
    for (int l = 0; l < 4; l++) LE_write32(b.data() + 108 + 4 * l, 4096);
    std::memcpy(b.data() + DBI_STAMP, "QDB1", DBI_TAGBYTES);  // the format's tag
    return b;
}

bool setUp() {
    KOVAabortmessage = ignoreAbort;
    if (MEM_initsize(8 << 20) <= 0 || VZDB_initDatabaseMemory() <= 0) return false;
    std::vector<uint8_t> data = emptyDataFile();
    return VZDB_initDatabase(data.data(), static_cast<uint32_t>(data.size())) == 1;
}

// Every group, team and player of the bound tables through the readers,
// and the team and player lists of every group.
void readRecords() {
    VZDBGROUP group;
    VZDBPLAYER player;
    VZDBTEAM team;
    for (int32_t i = 0; i < DBLists[DB_GROUP].count; i++) {
        uint32_t id = LE_read16(VZDB_getRawGroup(i));
        VZDB_readGroup(&group, id);
        VZDB_listTeamsOfGroup(id);
        VZDB_listPlayersOfGroup(id);
    }
    for (int32_t i = 0; i < DBLists[DB_TEAM].count; i++) VZDB_readTeam(&team, LE_read16(VZDB_getRawTeam(i)), 0);
    for (int32_t i = 0; i < DBLists[DB_PLAYER].count; i++) VZDB_readPlayer(&player, LE_read16(VZDB_getRawPlayer(i)));
}

void readNames() {
    uint16_t team[DB_TEAMSTRING_UNITS], player[DB_PLAYERSTRING_UNITS];
    for (int32_t i = 0; i < DBLists[DB_GROUPNAME].count; i++) VZDB_getGroupString(i);
    for (int32_t i = 0; i < DBLists[DB_TEAMNAME].count; i++) {
        VZDB_getTeamString(i, team);
        VZDB_getTeamStringPtr(i);
    }
    for (int32_t i = 0; i < DBLists[DB_PLAYERLINK].count; i++) {
        VZDB_getPlayerString(i, player);
        VZDB_getPlayerStringPtr(i);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(setUp(), "the database memory and its empty tables");
    if (size < 1 || size > (1u << 20)) return 0;
    std::vector<uint8_t> image(data + 1, data + size);  // a block of its own, as a loaded file
    uint32_t bytes = static_cast<uint32_t>(image.size());
    std::vector<uint8_t> emptyData = emptyDataFile();
    if (data[0] & 1) {
        VZDB_initDatabaseStrings(image.data(), bytes);
        readNames();
        readRecords();
        if (VZDB_initializeResetLists(emptyData.data(), static_cast<uint32_t>(emptyData.size()), image.data(), bytes))
            VZDB_purgeResetLists();
    } else {
        if (VZDB_initDatabaseData(image.data(), bytes)) readRecords();
        std::vector<uint8_t> noStrings(112, 0);
        if (VZDB_initializeResetLists(image.data(), bytes, noStrings.data(), static_cast<uint32_t>(noStrings.size())))
            VZDB_purgeResetLists();
    }
    return 0;
}
