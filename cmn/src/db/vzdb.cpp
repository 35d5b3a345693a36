// Database table descriptors, memory and the binding of "vzdb.dbi"; see vzdb.h.
#include "cmn/src/db/vzdb.h"

#include <cstring>

#include "cmn/src/db/vzdbrecords.h"
#include "cmn/src/db/vzdbstats.h"
#include "cmn/src/db/vzlist.h"
#include "core/kova.h"
#include "core/lebytes.h"
#include "core/mem.h"

namespace {

// Keeps one descriptor for each database table, gives the tables their memory and binds them to
// loaded file images. VZDB_initDatabaseMemory comes first, because VZDB_initDatabase reserves
// tables from the class it creates. VZDB_initDatabaseData then copies the group, team and player
// records into the reserved memory. The reset tables work differently: they get no memory of their
// own and point into images that the caller keeps loaded. Both binding functions check everything
// they need from an image before they change a table.
constexpr uint32_t FILEONLY = DBF_FILE, FILEOWN = DBF_FILE | DBF_OWNALLOC, OWNRO = DBF_OWNALLOC | DBF_READONLY;

// name, kind, flags, record size, saved record size
DBLIST table(const char *name, int32_t kind, uint32_t flags, int32_t size, int32_t saved) {
    // Zeroing first guarantees a terminated name, since strncpy copies at most 31 characters here,
    // and leaves all counts and pointers empty.
    DBLIST t{};
    std::strncpy(t.name, name, sizeof t.name - 1);
    t.kind = kind;
    t.flags = flags;
    t.recordSize = size;
    t.savedRecordSize = saved;
    return t;
}

// The rows follow the DB_ enum, whose values index DBLists, so a new table needs the same place in
// both. The link table's saved size is 8 because a saved link carries a 2-byte index ahead of its
// 6 bytes.
const DBLIST initialLists[DB_TABLES] = {
    table("group", DBK_GROUP, FILEONLY, 136, 136),
    table("team", DBK_TEAM, FILEOWN, 244, 244),
    table("player", DBK_PLAYER, FILEOWN, 24, 24),
    table("transfer", DBK_TRANSFER, DBF_OWNALLOC, 8, 8),
    table("team manage", DBK_MANAGE, 0, 284, 284),
    table("team undo", DBK_TEAMUNDO, 0, 244, 0),
    table("player undo", DBK_PLAYER, 0, 24, 0),
    table("transfer undo", DBK_TRANSFER, 0, 8, 0),
    table("team manage undo", DBK_MANAGE, 0, 284, 0),
    table("sort group", DBK_SORT, 0, 4, 0),
    table("sort team", DBK_SORT, 0, 4, 0),
    table("sort player", DBK_SORT, 0, 4, 0),
    table("group reset", DBK_GROUP, OWNRO, 136, 0),
    table("group name reset", DBK_STRINGS, OWNRO, 84, 0),
    table("team reset", DBK_TEAM, OWNRO, 244, 0),
    table("team name reset", DBK_STRINGS, OWNRO, 134, 0),
    table("player reset", DBK_PLAYER, OWNRO, 24, 0),
    table("player name link reset", DBK_LINK, OWNRO, 6, 0),
    table("player fname reset", DBK_STRINGS, OWNRO, 22, 0),
    table("player sname reset", DBK_STRINGS, OWNRO, 34, 0),
    table("group name", DBK_STRINGS, FILEONLY | DBF_FILESIZED, 84, 0),
    table("team name", DBK_STRINGS, FILEOWN | DBF_FILESIZED, 134, 0),
    table("player first name", DBK_STRINGS, FILEOWN | DBF_FILESIZED, 22, 0),
    table("player second name", DBK_STRINGS, FILEOWN | DBF_FILESIZED, 34, 0),
    table("player name link", DBK_LINK, FILEOWN, 6, 8),
    table("player stats", DBK_STATS, 0, 48, 0),
};

// This number is also passed in the allocation flags, which is how a table's memory is drawn from
// the class.
int32_t permClass;
void *permHeap;
uint32_t dbFlags;

// Frees nothing and leaves undoTable alone; callers that need that cleared do it themselves.
void clearLinks(DBLIST &t) {
    t.recordFlags = nullptr;
    t.reserved = 0;
    t.sortTarget = nullptr;
    t.pairedTable = nullptr;
}

// The data file's table images, in binding order, with their tables.
const struct {
    int32_t table, headerOffset;
} fileTables[3] = {{DB_PLAYER, DBI_PLAYERS}, {DB_TEAM, DBI_TEAMS}, {DB_GROUP, DBI_GROUPS}};

// The records and count of a table image at the header offset, or null
// when it does not lie inside the image or holds more than maxCount records.
const uint8_t *tableImage(const uint8_t *image, uint32_t bytes, int32_t headerOffset, int32_t recordSize,
                          int64_t maxCount, int32_t *count) {
    // Held in 64 bits so that the additions cannot wrap: an offset of 0xFFFFFFFC plus 8 is larger
    // than any image, while in 32 bits it would become 4 and pass. The callers have already
    // checked that the image covers the header.
    uint64_t at = LE_read32(image + headerOffset);
    if (at + 8 > bytes) return nullptr;
    uint64_t n = LE_read32(image + at);
    // With 1000 bytes and a table of 24-byte records at 124, a count of 36 ends at 124 + 8 + 864 =
    // 996 and passes; 37 would end at 1020 and is refused.
    if (static_cast<int64_t>(n) > maxCount || at + 8 + n * static_cast<uint64_t>(recordSize) > bytes)
        return nullptr;
    *count = static_cast<int32_t>(n);
    return image + at + 8;
}

}  // namespace

// The working copies that the rest of the database changes. initialLists has to stay above them,
// because objects of one source file are initialised in the order of their definitions.
DBLIST DBLists[DB_TABLES] = {
    initialLists[0],  initialLists[1],  initialLists[2],  initialLists[3],  initialLists[4],  initialLists[5],
    initialLists[6],  initialLists[7],  initialLists[8],  initialLists[9],  initialLists[10], initialLists[11],
    initialLists[12], initialLists[13], initialLists[14], initialLists[15], initialLists[16], initialLists[17],
    initialLists[18], initialLists[19], initialLists[20], initialLists[21], initialLists[22], initialLists[23],
    initialLists[24], initialLists[25],
};
DBLIST ingameDBLists[DB_TABLES];
uint8_t currentGUID[8];

int32_t VZDB_initDatabaseMemory() {
    // Chosen before the allocation and kept even when that fails; permHeap, not permClass, tells
    // whether the memory exists.
    permClass = MEMCLASS_getfree();
    permHeap = MEM_alloc("DB PERM", DB_PERMBYTES, 0);
    if (!permHeap) {
        KOVA_abortmessage("Cannot allocate the database memory (%d bytes)\n", DB_PERMBYTES);
        return 0;
    }
    MEM_clear(permHeap, DB_PERMBYTES);
    return MEMCLASS_create(static_cast<uint32_t>(permClass), "DB PERM", permHeap, DB_PERMBYTES, 64, 64, 16, 0, 1, 0);
}

void VZDB_purgeDatabaseMemory() {
    // A null permHeap means there is nothing to release, so a second call has no effect.
    if (!permHeap) return;
    MEMCLASS_remove(static_cast<uint32_t>(permClass));
    MEM_free(permHeap);
    permHeap = nullptr;
    for (DBLIST &t : DBLists) {
        // Only tables with an allocation of their own are freed one by one; the others lived in
        // the block just released. Bound reset tables are skipped as well, since binding replaced
        // their flags with DBF_READONLY.
        if ((t.flags & DBF_OWNALLOC) && t.data) MEM_free(t.data);
        t.data = nullptr;
        t.count = t.customCount = t.customMax = t.undoMark = 0;
        t.undoTable = nullptr;
        clearLinks(t);
    }
}

int32_t VZDB_getMemoryClass() { return permClass; }

int32_t VZDB_isTaggedFile(const void *image, uint32_t bytes) {
    const uint8_t *p = static_cast<const uint8_t *>(image);
    // The length is tested before the comparison, so a short image is refused without being read
    // past its end.
    return p && bytes >= DBI_STAMP + 8 && std::memcmp(p + DBI_STAMP, "QDB1", DBI_TAGBYTES) == 0 ? 1 : 0;
}

int32_t VZDB_initDatabase(const void *image, uint32_t bytes) {
    const uint8_t *p = static_cast<const uint8_t *>(image);
    if (!p || bytes < DBI_HEADER || !VZDB_isTaggedFile(p, bytes)) return 0;
    for (int32_t i = 0; i < 4; i++) {
        uint32_t size = LE_read32(p + DBI_LISTSIZES + 4 * i);
        // Bounding the four sizes here keeps the name tables' allocations small enough for the
        // 32-bit sizes used later.
        if (size < VZLIST_HEADER || size > 0x1000000u) return 0;
    }
    // This reserves room but copies no records. The player table, for example, gets 8000 places
    // for the file and 124 for custom records, 8124 in all.
    if (VZDB_reserveMemory(permClass, 100, 400, 8000, 10, 12, 124, 300, 62, 2, 2, 2, 2, 150, 150, 2000, 100, 400,
                           8000, 1200, image) < 0)
        return -1;
    VZDB_clearExceptions();
    VZDB_clearAllStats();
    return 1;
}

int32_t VZDB_reserveMemory(int32_t memClass, int32_t groups, int32_t teams, int32_t players, int32_t extraGroups,
                           int32_t extraTeams, int32_t extraPlayers, int32_t transfers, int32_t lineups,
                           int32_t teamUndo, int32_t playerUndo, int32_t transferUndo, int32_t lineupUndo,
                           int32_t sortGroups, int32_t sortTeams, int32_t sortPlayers, int32_t, int32_t, int32_t,
                           int32_t stats, const void *image) {
    // Both arrays follow the DB_ enum. The run of eight zeros belongs to the reset tables: a size
    // of 0 means no allocation.
    const int32_t capacities[DB_TABLES] = {
        groups + extraGroups, teams + extraTeams, players + extraPlayers, transfers, lineups, teamUndo, playerUndo,
        transferUndo, lineupUndo, sortGroups, sortTeams, sortPlayers, 0, 0, 0, 0, 0, 0, 0, 0,
        groups + extraGroups, teams + extraTeams, players + extraPlayers, players + extraPlayers,
        players + extraPlayers, stats};
    const int32_t customs[DB_TABLES] = {extraGroups, extraTeams, extraPlayers, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                        0, 0, 0, 0, 0, extraGroups, extraTeams, extraPlayers, extraPlayers,
                                        extraPlayers, 0};
    const uint8_t *header = static_cast<const uint8_t *>(image);
    int32_t total = 0;
    for (int32_t i = 0; i < DB_TABLES; i++) {
        DBLIST &t = DBLists[i];
        t.capacity = capacities[i];
        t.customMax = customs[i];
        // Computed in 64 bits so that an oversized table fails the 0x7FFFFFFF test below instead
        // of wrapping. With 8124 players this is 24 * 8124 = 194,976 bytes.
        int64_t size = static_cast<int64_t>(t.recordSize) * t.capacity;
        // The four name tables are neighbours in the enum, so i - DB_GROUPNAME runs from 0 to 3
        // and picks the header words at 108, 112, 116 and 120. Custom strings get extra room: ten
        // groups add 10 * 84 = 840 bytes.
        if (t.flags & DBF_FILESIZED)
            size = static_cast<int64_t>(LE_read32(header + DBI_LISTSIZES + 4 * (i - DB_GROUPNAME))) +
                   static_cast<int64_t>(t.customMax) * t.recordSize;
        uint32_t flags = 0;
        if (!(t.flags & DBF_OWNALLOC)) flags = static_cast<uint32_t>(memClass) | (t.flags & DBF_FILESIZED ? uint32_t{MEMF_TOP} : 0u);
        // An earlier pointer is dropped here, not freed, so memory from a previous reservation has
        // to be released before calling again.
        t.data = nullptr;
        t.dataSize = t.allocSize = 0;
        if (size > 0) {
            t.data = size <= 0x7FFFFFFF ? static_cast<uint8_t *>(MEM_alloc(t.name, static_cast<int32_t>(size), flags))
                                        : nullptr;
            if (!t.data) {
                KOVA_abortmessage("Cannot allocate database table %s (%lld bytes)\n", t.name,
                                  static_cast<long long>(size));
                // Tables reserved before the failing one keep their memory; VZDB_purge can release
                // them.
                return -1;
            }
            t.dataSize = t.allocSize = static_cast<int32_t>(size);
            MEM_clear(t.data, t.dataSize);
            total += t.dataSize;
        }
        t.count = t.baseCount = t.undoMark = 0;
        clearLinks(t);
    }
    return total;
}

void VZDB_clearExceptions() {
    for (DBLIST &t : DBLists)
        if (t.kind != DBK_SORT) VZDB_clearListNodes(&t);
}

void VZDB_purge() {
    // Frees each data pointer that is set, whatever the table's flags. Bound reset tables
    // therefore have to be let go with VZDB_purgeResetLists first, as their pointers lie inside an
    // image. Counts and capacities are left as they were.
    for (DBLIST &t : DBLists) {
        if (t.data) MEM_free(t.data);
        if (t.recordFlags) MEM_free(t.recordFlags);
        t.data = nullptr;
        t.recordFlags = nullptr;
    }
}

int32_t VZDB_initDatabaseData(const void *image, uint32_t bytes) {
    const uint8_t *p = static_cast<const uint8_t *>(image);
    if (!p || bytes < DBI_HEADER || !VZDB_isTaggedFile(p, bytes)) return 0;
    const uint8_t *records[3];
    int32_t counts[3];
    // This pass only checks, so a malformed third table leaves the first two untouched. The limit
    // is the capacity less the custom places, 8124 - 124 = 8000 for players, and the tables must
    // already have been reserved.
    for (int32_t f = 0; f < 3; f++) {
        DBLIST &t = DBLists[fileTables[f].table];
        records[f] = tableImage(p, bytes, fileTables[f].headerOffset, t.recordSize, t.capacity - t.customMax,
                                &counts[f]);
        if (!records[f] || !t.data) return 0;
    }
    for (DBLIST &t : DBLists) {
        clearLinks(t);
        t.undoTable = nullptr;
    }
    std::memcpy(currentGUID, p + DBI_GUID, 8);
    for (int32_t f = 0; f < 3; f++) {
        DBLIST &t = DBLists[fileTables[f].table];
        std::memcpy(t.stamp, p + DBI_STAMP, 8);
        t.fileWord = LE_read32(p + DBI_WORD);
        t.count = t.baseCount = counts[f];
        t.customCount = 0;
        std::memcpy(t.data, records[f], static_cast<size_t>(counts[f]) * static_cast<size_t>(t.recordSize));
    }
    // The links are set after the loop above, which clears them in every table.
    DBLists[DB_TRANSFER].undoTable = &DBLists[DB_TRANSFERUNDO];
    DBLists[DB_TEAMMANAGE].undoTable = &DBLists[DB_TEAMMANAGEUNDO];
    DBLists[DB_SORTGROUP].sortTarget = &DBLists[DB_GROUP];
    DBLists[DB_SORTTEAM].sortTarget = &DBLists[DB_TEAM];
    DBLists[DB_SORTPLAYER].sortTarget = &DBLists[DB_PLAYER];
    return 1;
}

void VZDB_initializeDBList(DBLIST *table, uint32_t flags, int32_t count, const uint8_t *stamp, uint32_t fileWord,
                           void *records) {
    // The table borrows records instead of copying them, so they must outlive the binding.
    // Capacity equals count, which leaves no room for additions; kind and recordSize keep their
    // values.
    table->flags = flags;
    table->count = table->baseCount = table->capacity = count;
    std::memcpy(table->stamp, stamp, 8);
    table->fileWord = fileWord;
    table->data = static_cast<uint8_t *>(records);
    table->customCount = 0;
    table->reserved = 0;
    table->recordFlags = nullptr;
    table->undoTable = nullptr;
    table->sortTarget = nullptr;
}

void VZDB_purgeList(DBLIST *table) {
    // Dropped without freeing, because the records belong to the image they were bound from.
    table->data = nullptr;
    table->count = table->baseCount = table->customCount = 0;
    table->fileWord = 0;
    table->undoTable = nullptr;
    clearLinks(*table);
    std::memcpy(table->stamp, "none", 4);
}

int32_t VZDB_initializeResetLists(void *dataImage, uint32_t dataBytes, void *stringImage, uint32_t stringBytes) {
    uint8_t *d = static_cast<uint8_t *>(dataImage), *s = static_cast<uint8_t *>(stringImage);
    if (!d || !s || dataBytes < DBI_HEADER || stringBytes < DBI_HEADER) return 0;
    if (!VZDB_isTaggedFile(d, dataBytes) || !VZDB_isTaggedFile(s, stringBytes)) return 0;
    struct Binding {
        int32_t table;
        uint8_t *records;
        int32_t count;
    } bind[8];
    const int32_t images[3][2] = {{DB_GROUPRESET, DBI_GROUPS}, {DB_TEAMRESET, DBI_TEAMS}, {DB_PLAYERRESET, DBI_PLAYERS}};
    int32_t n = 0;
    for (auto &image : images) {
        int32_t count = 0;
        // The reset tables have no capacity to compare with, so the limit only keeps the count
        // inside int32_t.
        const uint8_t *records = tableImage(d, dataBytes, image[1], DBLists[image[0]].recordSize, 0x7FFFFFFF, &count);
        if (!records) return 0;
        bind[n++] = {image[0], const_cast<uint8_t *>(records), count};
    }
    const int32_t lists[4][2] = {{DB_GROUPNAMERESET, 84}, {DB_TEAMNAMERESET, 88}, {DB_PLAYERFNAMERESET, 100},
                                 {DB_PLAYERSNAMERESET, 104}};
    for (auto &list : lists) {
        uint32_t at = LE_read32(s + list[1]);
        // The offset is tested first so that stringBytes - at cannot wrap when it is passed as the
        // remaining length.
        if (at >= stringBytes || !VZLIST_CheckList(s + at, stringBytes - at)) return 0;
        bind[n++] = {list[0], s + at, static_cast<int32_t>(VZLIST_word(s + at, 0))};
    }
    // The links have only a 4-byte count ahead of them, where a table image has 8 bytes. Ten links
    // need 4 + 10 * 6 = 64 bytes from this offset.
    uint64_t at = LE_read32(s + 96);
    if (at + 4 > stringBytes) return 0;
    uint64_t linkCount = LE_read32(s + at);
    if (at + 4 + linkCount * DB_LINKBYTES > stringBytes) return 0;
    bind[n++] = {DB_PLAYERLINKRESET, s + at + 4, static_cast<int32_t>(linkCount)};
    // Reached only after all eight have passed. The tables from the string image also take the
    // stamp and header word of the data image.
    for (const Binding &b : bind)
        VZDB_initializeDBList(&DBLists[b.table], DBF_READONLY, b.count, d + DBI_STAMP, LE_read32(d + DBI_WORD),
                              b.records);
    return 1;
}

void VZDB_purgeResetLists() {
    // Relies on the reset tables lying side by side in the DB_ enum.
    for (int32_t i = DB_GROUPRESET; i <= DB_PLAYERSNAMERESET; i++) VZDB_purgeList(&DBLists[i]);
}

int32_t VZDB_findTableByName(const char *name) {
    for (int32_t i = 0; i < DB_TABLES; i++)
        if (name && std::strcmp(DBLists[i].name, name) == 0) return i;
    // An unknown or null name gives 0, which is also the index of the group table, so the result
    // alone does not tell them apart.
    return 0;
}

uint32_t VZDB_getDBFileFlags() {
    bool changed = DBLists[DB_TEAMMANAGE].count || DBLists[DB_TEAMUNDO].count;
    for (const DBLIST &t : DBLists) changed = changed || t.customCount;
    // The bit is only added here, so a change once seen stays reported even after the tables are
    // emptied.
    if (changed) dbFlags |= 2;
    return dbFlags;
}

// The strides of these four repeat the record sizes in initialLists and have to change with them.
// The index is not checked; the caller must keep it inside the table.
uint8_t *VZDB_getRawGroup(int32_t i) { return DBLists[DB_GROUP].data + i * DB_GROUPBYTES; }
uint8_t *VZDB_getRawTeam(int32_t i) { return DBLists[DB_TEAM].data + i * DB_TEAMBYTES; }
uint8_t *VZDB_getRawPlayer(int32_t i) { return DBLists[DB_PLAYER].data + i * DB_PLAYERBYTES; }
uint8_t *VZDB_getRawPlayerLink(int32_t i) { return DBLists[DB_PLAYERLINK].data + i * DB_LINKBYTES; }
