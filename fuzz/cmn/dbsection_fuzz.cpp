// Fuzz target of the database section of a save: the input laid over a
// section whose identity matches the bound database, applied to the file
// state, every record and name read back and the section saved again.
// Seed: a section with two transfers, a line-up and a group name.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbchanges.h"
#include "cmn/src/db/vzdbgroup.h"
#include "cmn/src/db/vzdbplayer.h"
#include "cmn/src/db/vzdbreset.h"
#include "cmn/src/db/vzdbsection.h"
#include "cmn/src/db/vzdbstrings.h"
#include "cmn/src/db/vzdbteam.h"
#include "cmn/src/db/vzlist.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "fuzz/support/fuzzenv.h"

namespace {

void ignoreAbort(const char *, ...) {}

std::vector<uint8_t> dataFile, stringFile;

// A data file with empty tables and 4 KB for each name list.
std::vector<uint8_t> emptyDataFile() {
    std::vector<uint8_t> b(152, 0);
    for (int t = 0; t < 3; t++) LE_write32(b.data() + 84 + 4 * t, 128 + 8 * t);
    for (int l = 0; l < 4; l++) LE_write32(b.data() + 108 + 4 * l, 4096);
    std::memcpy(b.data() + DBI_STAMP, "QDB1", DBI_TAGBYTES);  // the format's tag
    return b;
}

// A language file with four empty lists and no links.  An empty list's
// last usable offset is its data start, so each takes one word past its
// header.
std::vector<uint8_t> emptyStringFile() {
    enum { LISTBYTES = VZLIST_HEADER + 4 };
    std::vector<uint8_t> b(DBS_HEADER + 4 * LISTBYTES + 4, 0);
    const int32_t lists[4] = {DBS_GROUPNAMES, DBS_TEAMNAMES, DBS_FIRSTNAMES, DBS_SECONDNAMES};
    for (int l = 0; l < 4; l++) {
        uint32_t at = DBS_HEADER + l * LISTBYTES;
        LE_write32(b.data() + lists[l], at);
        VZLIST_InitList(b.data() + at, 8, LISTBYTES);
    }
    LE_write32(b.data() + DBS_LINKS, DBS_HEADER + 4 * LISTBYTES);
    std::memcpy(b.data() + DBI_STAMP, "QDB1", DBI_TAGBYTES);
    return b;
}

bool reset() {
    return VZDB_resetAllDatabaseChanges(dataFile.data(), static_cast<uint32_t>(dataFile.size()), stringFile.data(),
                                        static_cast<uint32_t>(stringFile.size())) != 0;
}

// Ready when the files bind and reset: every input then reaches the loader.
bool setUp() {
    KOVAabortmessage = ignoreAbort;
    if (MEM_initsize(8 << 20) <= 0 || VZDB_initDatabaseMemory() <= 0) return false;
    dataFile = emptyDataFile();
    stringFile = emptyStringFile();
    return VZDB_initDatabase(dataFile.data(), static_cast<uint32_t>(dataFile.size())) == 1 && reset();
}

void readBack() {
    VZDBGROUP group;
    VZDBPLAYER player;
    VZDBTEAM team;
    uint16_t teamName[DB_TEAMSTRING_UNITS], playerName[DB_PLAYERSTRING_UNITS];
    for (int32_t i = 0; i < DBLists[DB_GROUP].count; i++) VZDB_readGroup(&group, LE_read16(VZDB_getRawGroup(i)));
    for (int32_t i = 0; i < DBLists[DB_TEAM].count; i++) VZDB_readTeam(&team, LE_read16(VZDB_getRawTeam(i)), 0);
    for (int32_t i = 0; i < DBLists[DB_PLAYER].count; i++) VZDB_readPlayer(&player, LE_read16(VZDB_getRawPlayer(i)));
    for (int32_t i = 0; i < DBLists[DB_GROUPNAME].count; i++) VZDB_getGroupString(i);
    for (int32_t i = 0; i < DBLists[DB_TEAMNAME].count; i++) VZDB_getTeamString(i, teamName);
    for (int32_t i = 0; i < DBLists[DB_PLAYERLINK].count; i++) VZDB_getPlayerString(i, playerName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    [[maybe_unused]] static const bool ready = FUZZ_setup(setUp(), "the database files and their reset");
    FUZZ_check(reset(), "the reset to the files refused them");
    std::vector<uint8_t> section(DBSECTION_BYTES, 0);
    std::memcpy(section.data(), data, size < section.size() ? size : section.size());
    VZDB_saveGUID(section.data());
    if (VZDB_loadSection(section.data()) == 1) readBack();
    VZDB_saveSection(section.data(), DBSECTION_ALL);
    return 0;
}
