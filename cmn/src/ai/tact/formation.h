// Formations: the records of the formation file "formdata.kpr", their
// lookups, the reduction of a formation to fewer players, and the list of
// formation names offered by the front end.
//
// The file is a sequence of 1,536-byte FORMATION records ended by a record
// whose first byte is 0; a record's index is its place in the file.  Every
// walk is bounded by the loaded image's size in whole records as well, so a
// file without its end record is never read past its end, and passes over
// records whose fields could not be played.  All fields are
// bytes: records are read in place, with no byte order to mend.
#pragma once
#include <cstddef>
#include <cstdint>

enum {
    FORMATION_BYTES = 1536,
    FORMATION_NAMEAT = 0,
    FORMATION_FALLBACKAT = 12,
    FORMATION_NAMEBYTES = 12,
    FORMATION_FALLBACKBYTES = 13,
    FORMATION_COUNTAT = 25,
    FORMATION_PLACESAT = 26,
    FORMATION_OUTFIELD = 10,
    FORMATION_ZONESAT = 36,
    FORMATION_SLOTS = 11,  // the goalkeeper's slot 0 and ten outfield slots
    FORMZONE_PAIRS = 75,
    FORMZONE_BYTES = 150,
    AIFORM_LISTMAX = 35,
    AIFORM_LISTBYTES = 12,
};

// Pairs of a zone row: set-piece spots, the front end's screen point, and
// the two 5 x 5 open-play grids (pair = grid + column + 5 x row).
enum {
    FORMZONE_KICKOFF = 0,        // 1: the opponents kick off
    FORMZONE_CORNER = 2,         // 3: the opponents' corner
    FORMZONE_GOALKICK = 4,       // 5: the opponents' goal kick
    FORMZONE_FREEKICK = 6,       // 7: the opponents' free kick
    FORMZONE_SCREEN = 8,
    FORMZONE_SETPIECES = 25,     // pairs 0 to 24 hold single points
    FORMZONE_GRID_ATTACK = 25,   // the own team attacking
    FORMZONE_GRID_DEFEND = 50,   // the other team attacking
};

// One slot's zone row: 75 (x, z) pairs in units of 32 world units.
struct FORMZONE {
    int8_t pair[FORMZONE_PAIRS][2];
};

struct FORMATION {
    char name[FORMATION_NAMEBYTES];          // NUL-terminated within the field, or filling it
    char fallback[FORMATION_FALLBACKBYTES];  // the formation for one player fewer
    int8_t outfield;                         // k, the outfield slots
    int8_t codes[FORMATION_OUTFIELD];        // position codes of slots 1 to k
    FORMZONE zones[FORMATION_OUTFIELD];      // zone rows of slots 1 to 10
};

static_assert(sizeof(FORMZONE) == FORMZONE_BYTES);
static_assert(sizeof(FORMATION) == FORMATION_BYTES);
static_assert(offsetof(FORMATION, name) == FORMATION_NAMEAT);
static_assert(offsetof(FORMATION, fallback) == FORMATION_FALLBACKAT);
static_assert(offsetof(FORMATION, outfield) == FORMATION_COUNTAT);
static_assert(offsetof(FORMATION, codes) == FORMATION_PLACESAT);
static_assert(offsetof(FORMATION, zones) == FORMATION_ZONESAT);

// The record at a record address of the file (bytes only, so any address).
inline const FORMATION *FORMATION_record(const uint8_t *record) {
    return reinterpret_cast<const FORMATION *>(record);
}

// File access.  A record address is a byte address in the loaded image.
// Only usable records are handed out: a record whose fields could not be
// played (a name or fall-back that is not text, an outfield count outside
// 0 to 10, a position code outside 1 to 31, a kick-off spot in the other
// half, an open-play grid whose points go back as the play moves forward or
// across) is passed over by every walk and lookup, and its index leads to
// the first usable record as an index outside the file does.
//
// 1 when the loaded file (or no file) can be played as it is; 0 for a
// damaged one: not whole records, records after its end record, a record
// that is not usable, or a fall-back that names no formation or one that is
// not one player fewer.  why (bytes long, may be null) gets the first fault.
int32_t FORMATION_checkFile(char *why, int32_t bytes);
int32_t FORMATION_isFileSound();
// The number of usable records before the end record (or the image's end).
int32_t FORMATION_getNumFormations();
// The first usable record; null when no file is loaded or it holds none.
const uint8_t *FORMATION_getFirstFormation();
// The usable record after record; null for null, after the last one.
const uint8_t *FORMATION_getNextFormation(const uint8_t *record);
// The first record whose name is name exactly (case counts), else null.
const uint8_t *FORMATION_getFormationNamed(const char *name);
// Record index; an index outside the file's records (from the team
// database or a save) or of a record that is not usable gives the first
// usable record; null when the file holds none.
const uint8_t *FORMATION_getFormationIndexed(int32_t index);
// The index of a usable record of the loaded file; -1 for null, any other
// address or no file.
int32_t FORMATION_getFormationIndex(const uint8_t *formation);
// out[0] = 0 (the goalkeeper), then the outfield position codes (at most
// 10) in record order; their number.  Without a file 0; a loaded file that
// holds no record (a damaged one) gives the built-in 4-4-2 of the zone rows.
int32_t FORMATION_getPositions(int32_t index, int32_t *out);
// From formation index, follows the fall-back 11 - n times (no step for n of
// 11 or more); the index reached (the last one found when a fall-back is
// missing).
int32_t AIFORM_reduceFormationIndexToNPlayers(int32_t index, int32_t n);

// The front end's list of base formation names: every eleven-player
// record whose name holds an "N", its last character dropped; cut at 35.
extern char gFormationReturnedToFE[AIFORM_LISTMAX][AIFORM_LISTBYTES];
// 1 where the base formation has no "A" variant.
extern uint8_t gFormationGrayOutAttack[AIFORM_LISTMAX];
extern int32_t gFormationCreated;
extern uint8_t gFormationReturnedToFEIndex;

// Builds the list from the loaded file (again on every call).
void _AIFORM_createListOfFormations();
// The list's walk: each returns a base name, or null past the end with
// *outGrey 1, and sets *outGrey to the entry's grey-out flag.  The first
// builds the list when needed; the cursor is 8 bits (255 wraps to 0).
const char *AIFORM_getFirstFormation(int32_t *outGrey);
const char *AIFORM_getNextFormation(int32_t *outGrey);
const char *AIFORM_getIndexedFormation(int32_t any, int32_t index, int32_t *outGrey);
// The record named baseName followed by letter, else baseName followed by
// "N", then its fall-back followed 11 - players times; null when a record
// on the way is missing.
const uint8_t *_AIFORM_getFormRecord(const char *baseName, char letter, int32_t players);
// The formation-screen point of outfield row row (0: the first outfield
// slot) of that record, times 32; 0 when no record is found.
int32_t AIFORM_getPosX(int32_t row, const char *baseName, char letter, int32_t players);
int32_t AIFORM_getPosZ(int32_t row, const char *baseName, char letter, int32_t players);
