// The database's 26 table descriptors, its memory, the binding of the data
// file "vzdb.dbi" and raw record access.
//
// "vzdb.dbi" (little-endian): stamp at 4..11, header word at 68, identity at
// 72..79, offsets of the group, team and player table images at 84, 88 and
// 92, bytes to reserve for the group-, team-, first- and second-name lists
// at 108, 112, 116 and 120.  A table image: u32 record count, u32 unused,
// then the records in id order.
#pragma once
#include <cstdint>

struct DBLIST {
    char name[32];
    int32_t kind;
    uint32_t flags;
    int32_t recordSize;
    int32_t savedRecordSize;
    int32_t capacity;
    int32_t dataSize;
    int32_t allocSize;
    int32_t baseCount;  // records bound from a file
    int32_t count;
    int32_t customCount;
    int32_t customMax;
    int32_t undoMark;
    uint8_t stamp[8];
    uint32_t fileWord;
    uint8_t *recordFlags;  // one byte per record when present (never here)
    DBLIST *undoTable;
    uint32_t reserved;
    DBLIST *sortTarget;   // sort lists: the table whose records they list
    DBLIST *pairedTable;  // read by nothing
    uint8_t *data;
};
static_assert(sizeof(DBLIST) == 116);

// Table indexes: the order is part of the save format.
enum {
    DB_GROUP, DB_TEAM, DB_PLAYER, DB_TRANSFER, DB_TEAMMANAGE, DB_TEAMUNDO, DB_PLAYERUNDO, DB_TRANSFERUNDO,
    DB_TEAMMANAGEUNDO, DB_SORTGROUP, DB_SORTTEAM, DB_SORTPLAYER, DB_GROUPRESET, DB_GROUPNAMERESET, DB_TEAMRESET,
    DB_TEAMNAMERESET, DB_PLAYERRESET, DB_PLAYERLINKRESET, DB_PLAYERFNAMERESET, DB_PLAYERSNAMERESET, DB_GROUPNAME,
    DB_TEAMNAME, DB_PLAYERFNAME, DB_PLAYERSNAME, DB_PLAYERLINK, DB_PLAYERSTATS, DB_TABLES
};

// Record kinds.
enum {
    DBK_GROUP = 0, DBK_TEAM = 1, DBK_PLAYER = 2, DBK_TEAMUNDO = 3, DBK_TRANSFER = 4, DBK_MANAGE = 5, DBK_SORT = 6,
    DBK_STATS = 7, DBK_STRINGS = 11, DBK_LINK = 12
};

// Table flags.
enum : uint32_t { DBF_READONLY = 0x2, DBF_FILE = 0x4, DBF_OWNALLOC = 0x40000000u, DBF_FILESIZED = 0x80000000u };

enum {
    DB_PERMBYTES = 0x1E000,
    DBI_HEADER = 124,  // the data file's header as far as it is read
    DBI_STAMP = 4, DBI_WORD = 68, DBI_GUID = 72, DBI_GROUPS = 84, DBI_TEAMS = 88, DBI_PLAYERS = 92,
    DBI_LISTSIZES = 108,
    DBI_TAGBYTES = 4,  // the stamp opens with the format's tag, "QDB1"
    DB_GROUPBYTES = 136, DB_TEAMBYTES = 244, DB_PLAYERBYTES = 24, DB_LINKBYTES = 6,
};

extern DBLIST DBLists[DB_TABLES];
extern DBLIST ingameDBLists[DB_TABLES];
extern uint8_t currentGUID[8];

// Creates the "DB PERM" class over a 0x1E000-byte block; the result of
// MEMCLASS_create, or 0 (fatal message) when the block could not be had.
int32_t VZDB_initDatabaseMemory();
// Frees the block, the class and every table's own allocation.
void VZDB_purgeDatabaseMemory();
int32_t VZDB_getMemoryClass();

// Reserves every table from a data image of bytes bytes, empties the
// tables and the statistics; once per run.  1; 0 for a malformed header
// (list sizes below 28 bytes or above 16 MB); -1 after the fatal message
// of a failed allocation.
int32_t VZDB_initDatabase(const void *image, uint32_t bytes);
int32_t VZDB_reserveMemory(int32_t memClass, int32_t groups, int32_t teams, int32_t players, int32_t extraGroups,
                           int32_t extraTeams, int32_t extraPlayers, int32_t transfers, int32_t lineups,
                           int32_t teamUndo, int32_t playerUndo, int32_t transferUndo, int32_t lineupUndo,
                           int32_t sortGroups, int32_t sortTeams, int32_t sortPlayers, int32_t, int32_t, int32_t,
                           int32_t stats, const void *image);
void VZDB_clearExceptions();
void VZDB_purge();

// Binds the group, team and player tables from a data image of bytes bytes
// (copied).  1, or 0 when the image is malformed (offsets outside it, a
// count above the file's share of a table): nothing is changed then.
// 1 when the database file's stamp (data or strings file) opens with the
// format's tag: a file whose header is damaged or foreign is refused.
int32_t VZDB_isTaggedFile(const void *image, uint32_t bytes);
int32_t VZDB_initDatabaseData(const void *image, uint32_t bytes);
void VZDB_initializeDBList(DBLIST *table, uint32_t flags, int32_t count, const uint8_t *stamp, uint32_t fileWord,
                           void *records);
void VZDB_purgeList(DBLIST *table);
// Binds the eight read-only reset tables into the two images (kept loaded
// while bound); 1, or 0 for a malformed image (nothing bound).
int32_t VZDB_initializeResetLists(void *dataImage, uint32_t dataBytes, void *stringImage, uint32_t stringBytes);
void VZDB_purgeResetLists();

int32_t VZDB_findTableByName(const char *name);
uint32_t VZDB_getDBFileFlags();

uint8_t *VZDB_getRawGroup(int32_t i);
uint8_t *VZDB_getRawTeam(int32_t i);
uint8_t *VZDB_getRawPlayer(int32_t i);
uint8_t *VZDB_getRawPlayerLink(int32_t i);
