// The front end's one save file on the memory card: its layout, the CRC-16
// checks that protect it, refpack compression of its sections, verification
// before anything is taken from it, and the order a save writes it.
//
// File (433,876 bytes, little-endian): a 1,868-byte header, then the areas of
// the settings (964 bytes), team-management data (39,684), unlockables (120)
// and five game slots (78,248 each).  A section's stored bytes start at its
// area; the rest of the area keeps whatever it held.  The header carries an
// 8-byte id, "BDZV", version 0x00010000, three present words, eight section
// descriptors, five slot summaries and, at 1,864, the CRC-16 of bytes 0-1,863
// as a 32-bit word.
//
// The module keeps the header of the card it last verified (the cache, empty
// while its id bytes are all zero); every job starts with FEIOFILE_loadHeader.
// Results: 1 success, the card layer's codes, FEIOFILE_BADFORMAT (-2: magic
// or version, an overflowing size, a damaged stream, no memory),
// FEIOFILE_DAMAGED (-7: a CRC, the file's size or an icon), FEIOFILE_FOREIGN
// (-13: a saved game of another database).  Runs on the save worker.
#pragma once
#include <cstdint>

struct FEGUID;
struct GAMEOPTIONS;

enum : int32_t {
    FEIOFILE_SIZE = 433876,
    FEIOFILE_HEADERBYTES = 1868,
    FEIOFILE_CHECKOFFSET = 1864,  // the header check; also the bytes the cache keeps
    FEIOFILE_VERSION = 0x00010000,
    FEIOFILE_CRCSEED = 64490,
    FEIOFILE_SLOTS = 5,
    FEIOFILE_SECTIONS = 8,

    FEIOFILE_SETTINGSOFFSET = 1868,
    FEIOFILE_SETTINGSBYTES = 964,
    FEIOFILE_TMOFFSET = 2832,
    FEIOFILE_TMBYTES = 39684,
    FEIOFILE_UNLOCKOFFSET = 42516,
    FEIOFILE_UNLOCKBYTES = 120,
    FEIOFILE_SLOTOFFSET = 42636,
    FEIOFILE_SLOTBYTES = 78248,

    // Inside a game slot.
    FEIOFILE_SLOTOPTIONS = 0,
    FEIOFILE_SLOTGAME = 956,
    FEIOFILE_SLOTCHANGES = 38564,


    FEIOFILE_NAMECHARS = 34,
    FEIOFILE_DATECHARS = 17,
    FEIOFILE_UNREADABLEGROUP = 8176,  // string in place of a group that cannot be read

    FEIOFILE_OK = 1,
    FEIOFILE_BADFORMAT = -2,
    FEIOFILE_DAMAGED = -7,
    FEIOFILE_FOREIGN = -13,
};

// Section numbers: the descriptor index in the header.
enum : int32_t { FEIOFILE_SETTINGS = 0, FEIOFILE_TM = 1, FEIOFILE_UNLOCK = 2, FEIOFILE_GAME0 = 3 };

struct FEIOSECTION {
    uint32_t crc;   // CRC-16 of the stored bytes, zero-extended
    uint32_t size;  // stored bytes; 0: nothing stored
    uint32_t flag;  // 1 refpack-compressed, 0 plain
};
static_assert(sizeof(FEIOSECTION) == 12);

struct FEIOSLOTINFO {
    uint32_t slot;
    uint32_t used;
    uint8_t reserved0[148];
    uint32_t homeId, awayId;  // teams of the competition's next fixture
    uint32_t modeId;
    uint16_t name[FEIOFILE_NAMECHARS];  // UTF-16, zero-terminated
    uint32_t week;
    uint32_t season;  // from 0
    uint32_t userCount;
    uint8_t reserved1[66];
    uint16_t date[FEIOFILE_DATECHARS];  // UTF-16, zero-terminated
};
static_assert(sizeof(FEIOSLOTINFO) == 348);

struct FEIOFILEHDR {
    uint8_t id[8];
    uint8_t magic[4];
    uint32_t version;
    uint32_t present[3];  // settings, team management, unlockables
    FEIOSECTION section[FEIOFILE_SECTIONS];
    FEIOSLOTINFO slot[FEIOFILE_SLOTS];
    uint32_t check;
};
static_assert(sizeof(FEIOFILEHDR) == FEIOFILE_HEADERBYTES);

// What a game save knows of its competition, for the slot summary.
struct FEIOSLOTFACTS {
    uint32_t homeId, awayId, modeId;
    uint32_t week, season, userCount;
    int32_t day, month, year;  // the next fixture's date fields, counted from 0
};

// The explicit little-endian serialiser of the header (all 1,868 bytes, the
// check word as it is held) and its reader.
void FEIOFILE_packHeader(const FEIOFILEHDR *header, uint8_t *out);
void FEIOFILE_unpackHeader(const uint8_t *image, FEIOFILEHDR *out);
// The file's CRC: MEM_crc16 from seed 64,490.
uint32_t FEIOFILE_crc(const void *data, int32_t bytes);
// Area offset and size of a section; 0 for a section number out of range.
int32_t FEIOFILE_areaOffset(int32_t section);
int32_t FEIOFILE_areaBytes(int32_t section);

// The save file's path on the card is "MEMCARD_NAME" inside the folder of
// the same name; card port 0.
void FEIOFILE_init();
// The source of new file ids (null: GenGuid).
void FEIOFILE_setGuidSource(void (*source)(FEGUID *));
const FEIOFILEHDR *FEIOFILE_header();
void FEIOFILE_emptyCache();

// The first step of every job: 1 when the card holds a verified save file
// whose header is now the cache, else the first failure (cache empty).
int32_t FEIOFILE_loadHeader();
// Stores the section's bytes (its area's size) and the header in one write
// of the card: compressed only when strictly smaller; the present flag of
// settings, team management and unlockables is set.  For a game slot the
// summary given is stored (slot index and used = 1 filled in).  A failed
// write empties the cache.
int32_t FEIOFILE_saveSection(int32_t section, const void *bytes, const FEIOSLOTINFO *summary);
// A game save: the unlockables and the slot in one write with the header.
int32_t FEIOFILE_saveGame(int32_t slot, const void *unlockables, const void *slotBytes,
                          const FEIOSLOTINFO *summary);
// Writes the cached header alone (a fresh one with a new id when the cache
// is empty; on a card without the file that makes the folder, its icons and
// the whole file).  A failed write empties the cache.
int32_t FEIOFILE_writeHeader();
// Clears only the slot's used word and writes the header.
int32_t FEIOFILE_deleteGame(int32_t slot);
// Reads a verified section into destination (its area's size, cleared
// first), or, with a null destination, into a cleared heap block handed
// back in *allocated (freed by the caller).  No CRC is computed: the header
// load verified them.  A stored size of 0 reads zeros; without a verified
// header (the cache empty) nothing is read: FEIOFILE_DAMAGED.  A flag other
// than 0 or 1, and a packed stream that announces more than the area, runs
// past it or ends short, give FEIOFILE_BADFORMAT with nothing handed on.
int32_t FEIOFILE_readSection(int32_t section, void *destination, void **allocated);

// Section contents.
// Settings: the options with "QURO" as first signature and the CRC word
// recomputed, then the league and team of sides 0 and 1.
void FEIOFILE_buildSettings(uint8_t *out, const GAMEOPTIONS *options, const uint16_t selections[4]);
// Game slot: the options unchanged, the competition save block, the
// database changes (every block, VZDB_saveSection); 0 when the changes do
// not fit their record.
int32_t FEIOFILE_buildSlot(uint8_t *out, const GAMEOPTIONS *options);
// 1 when a game slot's stamp names the loaded database: checked before
// anything is reset or applied.
int32_t FEIOFILE_slotIsOwnDatabase(const uint8_t *slotBytes);

// The database group that names a competition mode, and the summary of a
// game save.
int32_t FEIOFILE_groupOfMode(int32_t modeId);
void FEIOFILE_fillSummary(FEIOSLOTINFO *out, int32_t slot, const FEIOSLOTFACTS *facts);
// A summary read from the card as text that is safe to show: name and date
// cut at their field size.
void FEIOFILE_summaryName(const FEIOSLOTINFO *info, uint16_t *out);  // FEIOFILE_NAMECHARS + 1
void FEIOFILE_summaryDate(const FEIOSLOTINFO *info, uint16_t *out);  // FEIOFILE_DATECHARS + 1
