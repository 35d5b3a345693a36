// The database section of a save; see vzdbsection.h.
#include "cmn/src/db/vzdbsection.h"

#include <cstring>

#include "cmn/src/db/vzdb.h"
#include "cmn/src/db/vzdbchanges.h"

namespace {

// Moves the change blocks of ten tables, and the data file's identity, between the database and
// one section of fixed layout. Saving and loading walk the same slot table, and each finishes a
// checking pass over it before a second pass changes anything.
enum { IDENTITY_BYTES = 8, IDENTITY_BIT = 0x400 };

const struct Slot {
    int32_t table, at, size;
    uint32_t bit;
} slots[] = {
    {DB_TRANSFER, 8, 2412, 0x1},          {DB_TEAMMANAGE, 2420, 17620, 0x2},  {DB_TEAM, 20040, 2940, 0x4},
    {DB_TEAMNAME, 22980, 2508, 0x80},     {DB_PLAYER, 25488, 2988, 0x8},      {DB_PLAYERLINK, 28476, 1004, 0x10},
    {DB_PLAYERFNAME, 29480, 3732, 0x20},  {DB_PLAYERSNAME, 33212, 4228, 0x40}, {DB_GROUP, 37440, 1372, 0x200},
    {DB_GROUPNAME, 38812, 872, 0x100},
};
// Ties the slot table to the section size. Resizing a slot means shifting the offset of each slot
// behind it as well.
static_assert(38812 + 872 == DBSECTION_BYTES);

}  // namespace

int32_t VZDB_saveSection(uint8_t *section, uint32_t mask) {
    for (const Slot &s : slots)
        if ((mask & s.bit) && VZDB_getBlockSize(&DBLists[s.table], 0) > s.size) return 0;
    for (const Slot &s : slots) {
        if (!(mask & s.bit)) continue;
        // A block may be shorter than its slot, so bytes of an earlier save would otherwise remain
        // behind it.
        std::memset(section + s.at, 0, static_cast<size_t>(s.size));
        VZDB_saveChanges(&DBLists[s.table], section + s.at, 0);
    }
    if (mask & IDENTITY_BIT) VZDB_saveGUID(section);
    return 1;
}

int32_t VZDB_loadSection(const uint8_t *section) {
    if (!VZDB_compareGUID(section)) return DBSECTION_WRONGDATABASE;
    for (const Slot &s : slots)
        if (!VZDB_checkChanges(&DBLists[s.table], section + s.at, s.size)) return 0;
    for (const Slot &s : slots) VZDB_loadChanges(&DBLists[s.table], section + s.at, s.size);
    return 1;
}
