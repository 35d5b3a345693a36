// Formations of the loaded formation file; see formation.h.
#include "cmn/src/ai/tact/formation.h"

#include <cstdio>
#include <cstring>

#include "cmn/src/ai/api/game.h"

char gFormationReturnedToFE[AIFORM_LISTMAX][AIFORM_LISTBYTES];
uint8_t gFormationGrayOutAttack[AIFORM_LISTMAX];
int32_t gFormationCreated;
uint8_t gFormationReturnedToFEIndex;

namespace {

const uint8_t *image() { return static_cast<const uint8_t *>(GAME_getFormFileAddress()); }

// Records of the image up to its end record (or its last whole record),
// damaged ones included.
int32_t recordCount() {
    const uint8_t *file = image();
    if (!file) return 0;
    const int32_t whole = GAME_getFormFileSize() / FORMATION_BYTES;
    int32_t n = 0;
    while (n < whole && file[n * FORMATION_BYTES] != 0) n++;
    return n;
}

// Whether the text field of bytes bytes at at (NUL-terminated within them or
// filling them) is name.
bool named(const char *at, int32_t bytes, const char *name) {
    const size_t n = std::strlen(name);
    return n == strnlen(at, static_cast<size_t>(bytes)) && std::memcmp(at, name, n) == 0;
}

// Whether a name field holds printable text up to its NUL or its end.
bool isText(const char *at, int32_t bytes) {
    for (int32_t i = 0; i < bytes && at[i] != 0; i++)
        if (static_cast<uint8_t>(at[i]) < 0x20 || static_cast<uint8_t>(at[i]) > 0x7E) return false;
    return true;
}

// Faults a record can show on its own.  Damage that keeps every byte a
// value of the right form (inverted bytes, say) still breaks the record's
// shape: a kick-off spot in the other half, or an open-play grid whose
// points go back while the play moves forward or across.
enum FAULT {
    FAULT_NONE,
    FAULT_NAME,
    FAULT_FALLBACK,
    FAULT_COUNT,
    FAULT_CODE,
    FAULT_KICKOFF,
    FAULT_GRID,
};

struct RECORDFAULT {
    FAULT fault = FAULT_NONE;
    int32_t slot = 0;   // outfield slot, from 1
    int32_t value = 0;  // the count or code found
};

bool gridRunsForward(const FORMZONE &zone, int32_t grid) {
    for (int32_t row = 0; row < 5; row++)
        for (int32_t col = 0; col < 5; col++) {
            const int8_t *p = zone.pair[grid + col + 5 * row];
            if (col < 4 && zone.pair[grid + col + 1 + 5 * row][0] < p[0]) return false;
            if (row < 4 && zone.pair[grid + col + 5 * (row + 1)][1] < p[1]) return false;
        }
    return true;
}

RECORDFAULT recordFault(const uint8_t *record) {
    const FORMATION *f = FORMATION_record(record);
    if (!isText(f->name, FORMATION_NAMEBYTES)) return {FAULT_NAME};
    if (!isText(f->fallback, FORMATION_FALLBACKBYTES)) return {FAULT_FALLBACK};
    if (f->outfield < 0 || f->outfield > FORMATION_OUTFIELD) return {FAULT_COUNT, 0, f->outfield};
    for (int32_t s = 0; s < f->outfield; s++) {
        if (f->codes[s] < 1 || f->codes[s] > 31) return {FAULT_CODE, s + 1, f->codes[s]};
        const FORMZONE &zone = f->zones[s];
        if (zone.pair[FORMZONE_KICKOFF][1] > 0 || zone.pair[FORMZONE_KICKOFF + 1][1] > 0) return {FAULT_KICKOFF, s + 1};
        if (!gridRunsForward(zone, FORMZONE_GRID_ATTACK) || !gridRunsForward(zone, FORMZONE_GRID_DEFEND))
            return {FAULT_GRID, s + 1};
    }
    return {};
}

// Records lately found sound, each beside a copy of its bytes: the checks
// depend on the record's bytes alone, so a record whose bytes still match
// its copy is sound without judging it again (the walks and look-ups below
// judge the same few records many times over).  A record loaded anew at the
// same address, or changed in place, differs from its copy and is judged.
struct SOUNDRECORD {
    const uint8_t *at;
    uint8_t bytes[FORMATION_BYTES];
};
constexpr uint32_t SOUNDRECORDS = 8;
SOUNDRECORD soundRecords[SOUNDRECORDS];

bool sound(const uint8_t *record) {
    SOUNDRECORD &s = soundRecords[reinterpret_cast<uintptr_t>(record) / FORMATION_BYTES % SOUNDRECORDS];
    if (s.at == record && std::memcmp(s.bytes, record, FORMATION_BYTES) == 0) return true;
    if (recordFault(record).fault != FAULT_NONE) return false;
    s.at = record;
    std::memcpy(s.bytes, record, FORMATION_BYTES);
    return true;
}

bool usableAt(int32_t index) { return sound(image() + FORMATION_BYTES * index); }

// Whether record index of the file is one the game can use.
bool usable(int32_t index) { return index >= 0 && index < recordCount() && usableAt(index); }

// The first usable record from index on, or -1.
int32_t usableFrom(int32_t index) {
    const int32_t n = recordCount();
    for (index = index < 0 ? 0 : index; index < n; index++)
        if (usableAt(index)) return index;
    return -1;
}

// The record named by record's fall-back field, or null.
const uint8_t *fallbackOf(const uint8_t *record) {
    char fallback[FORMATION_FALLBACKBYTES + 1] = {};
    std::memcpy(fallback, FORMATION_record(record)->fallback, FORMATION_FALLBACKBYTES);
    return FORMATION_getFormationNamed(fallback);
}

void describe(char *why, int32_t bytes, int32_t index, const RECORDFAULT &r) {
    char name[FORMATION_NAMEBYTES + 1] = {};
    const FORMATION *f = FORMATION_record(image() + FORMATION_BYTES * index);
    if (r.fault != FAULT_NAME) std::memcpy(name, f->name, FORMATION_NAMEBYTES);
    char what[64];
    switch (r.fault) {
    case FAULT_NAME: std::snprintf(what, sizeof what, "its name is not text"); break;
    case FAULT_FALLBACK: std::snprintf(what, sizeof what, "its fall-back name is not text"); break;
    case FAULT_COUNT: std::snprintf(what, sizeof what, "%d outfield players", static_cast<int>(r.value)); break;
    case FAULT_CODE:
        std::snprintf(what, sizeof what, "slot %d has position code %d", static_cast<int>(r.slot),
                      static_cast<int>(r.value));
        break;
    case FAULT_KICKOFF:
        std::snprintf(what, sizeof what, "slot %d kicks off in the other half", static_cast<int>(r.slot));
        break;
    case FAULT_GRID:
        std::snprintf(what, sizeof what, "slot %d's open-play grid runs backwards", static_cast<int>(r.slot));
        break;
    default: what[0] = 0; break;
    }
    if (r.fault == FAULT_NAME) std::snprintf(why, static_cast<size_t>(bytes), "record %d: %s", static_cast<int>(index), what);
    else std::snprintf(why, static_cast<size_t>(bytes), "record %d \"%s\": %s", static_cast<int>(index), name, what);
}

}  // namespace

int32_t FORMATION_getNumFormations() {
    int32_t n = 0;
    for (int32_t i = usableFrom(0); i >= 0; i = usableFrom(i + 1)) n++;
    return n;
}

int32_t FORMATION_checkFile(char *why, int32_t bytes) {
    char unused[1];
    if (!why || bytes <= 0) why = unused, bytes = 1;
    why[0] = 0;
    const uint8_t *file = image();
    if (!file) return 1;
    const int32_t size = GAME_getFormFileSize();
    if (size % FORMATION_BYTES != 0) {
        std::snprintf(why, static_cast<size_t>(bytes), "%d bytes are not whole records", static_cast<int>(size));
        return 0;
    }
    const int32_t count = recordCount();
    for (int32_t n = count + 1; n < size / FORMATION_BYTES; n++)
        if (file[n * FORMATION_BYTES] != 0) {
            std::snprintf(why, static_cast<size_t>(bytes), "record %d follows the end record", static_cast<int>(n));
            return 0;
        }
    for (int32_t i = 0; i < count; i++) {
        const RECORDFAULT r = recordFault(file + FORMATION_BYTES * i);
        if (r.fault != FAULT_NONE) {
            describe(why, bytes, i, r);
            return 0;
        }
    }
    // A fall-back is the formation for one player fewer.
    for (int32_t i = 0; i < count; i++) {
        const FORMATION *f = FORMATION_record(file + FORMATION_BYTES * i);
        if (f->fallback[0] == 0) continue;
        const uint8_t *next = fallbackOf(file + FORMATION_BYTES * i);
        char name[FORMATION_NAMEBYTES + 1] = {}, fallback[FORMATION_FALLBACKBYTES + 1] = {};
        std::memcpy(name, f->name, FORMATION_NAMEBYTES);
        std::memcpy(fallback, f->fallback, FORMATION_FALLBACKBYTES);
        if (!next) {
            std::snprintf(why, static_cast<size_t>(bytes), "record %d \"%s\": no formation \"%s\"",
                          static_cast<int>(i), name, fallback);
            return 0;
        }
        if (FORMATION_record(next)->outfield != f->outfield - 1) {
            std::snprintf(why, static_cast<size_t>(bytes), "record %d \"%s\": \"%s\" is not one player fewer",
                          static_cast<int>(i), name, fallback);
            return 0;
        }
    }
    return 1;
}

int32_t FORMATION_isFileSound() { return FORMATION_checkFile(nullptr, 0); }

const uint8_t *FORMATION_getFirstFormation() {
    const int32_t first = usableFrom(0);
    return first >= 0 ? image() + FORMATION_BYTES * first : nullptr;
}

const uint8_t *FORMATION_getNextFormation(const uint8_t *record) {
    const int32_t index = FORMATION_getFormationIndex(record);
    const int32_t next = index < 0 ? -1 : usableFrom(index + 1);
    return next >= 0 ? image() + FORMATION_BYTES * next : nullptr;
}

const uint8_t *FORMATION_getFormationNamed(const char *name) {
    if (!name) return nullptr;
    for (const uint8_t *r = FORMATION_getFirstFormation(); r; r = FORMATION_getNextFormation(r))
        if (named(FORMATION_record(r)->name, FORMATION_NAMEBYTES, name)) return r;
    return nullptr;
}

const uint8_t *FORMATION_getFormationIndexed(int32_t index) {
    if (usable(index)) return image() + FORMATION_BYTES * index;
    const int32_t first = usableFrom(0);
    return first >= 0 ? image() + FORMATION_BYTES * first : nullptr;
}

int32_t FORMATION_getFormationIndex(const uint8_t *formation) {
    const uint8_t *file = image();
    if (!formation || !file || formation < file) return -1;
    const int32_t offset = static_cast<int32_t>(formation - file);
    if (offset % FORMATION_BYTES != 0) return -1;
    const int32_t index = offset / FORMATION_BYTES;
    return usable(index) ? index : -1;
}

int32_t FORMATION_getPositions(int32_t index, int32_t *out) {
    const uint8_t *record = FORMATION_getFormationIndexed(index);
    if (!record) {
        // A loaded file without a formation (a damaged one) leaves the sides
        // the built-in 4-4-2 of the zone rows: its places in slot order, or
        // no line-up could place a single player.
        if (!image()) return 0;
        static constexpr int32_t BUILTIN[FORMATION_SLOTS] = {0, 2, 4, 5, 7, 10, 14, 17, 21, 27, 30};
        std::memcpy(out, BUILTIN, sizeof BUILTIN);
        return FORMATION_SLOTS;
    }
    const FORMATION *f = FORMATION_record(record);
    int32_t outfield = f->outfield;
    if (outfield > FORMATION_OUTFIELD) outfield = FORMATION_OUTFIELD;
    if (outfield < 0) outfield = 0;
    out[0] = 0;
    for (int32_t p = 0; p < outfield; p++) out[1 + p] = f->codes[p];
    return outfield + 1;
}

int32_t AIFORM_reduceFormationIndexToNPlayers(int32_t index, int32_t n) {
    for (int32_t step = 0; step < 11 - n; step++) {
        const uint8_t *record = FORMATION_getFormationIndexed(index);
        if (!record) break;
        const int32_t next = FORMATION_getFormationIndex(fallbackOf(record));
        if (next < 0) break;
        index = next;
    }
    return index;
}

void _AIFORM_createListOfFormations() {
    for (int32_t i = 0; i < AIFORM_LISTMAX; i++) gFormationReturnedToFE[i][0] = 0;
    std::memset(gFormationGrayOutAttack, 0, sizeof gFormationGrayOutAttack);
    int32_t entries = 0;
    for (const uint8_t *r = FORMATION_getFirstFormation(); r && entries < AIFORM_LISTMAX;
         r = FORMATION_getNextFormation(r)) {
        const FORMATION *f = FORMATION_record(r);
        const size_t length = strnlen(f->name, FORMATION_NAMEBYTES);
        // A one-letter name would leave an empty entry, which ends the list.
        if (f->outfield != FORMATION_OUTFIELD || length < 2 || !std::memchr(f->name, 'N', length)) continue;
        char *entry = gFormationReturnedToFE[entries];
        std::memcpy(entry, f->name, length - 1);
        entry[length - 1] = 0;
        char attacking[AIFORM_LISTBYTES + 1] = {};
        std::memcpy(attacking, entry, length - 1);
        attacking[length - 1] = 'A';
        if (!FORMATION_getFormationNamed(attacking)) gFormationGrayOutAttack[entries] = 1;
        entries++;
    }
    gFormationCreated = 1;
}

namespace {

const char *entryAt(int32_t index, int32_t *outGrey) {
    const bool listed = index >= 0 && index < AIFORM_LISTMAX && gFormationReturnedToFE[index][0] != 0;
    if (outGrey) *outGrey = listed ? gFormationGrayOutAttack[index] : 1;
    return listed ? gFormationReturnedToFE[index] : nullptr;
}

}  // namespace

const char *AIFORM_getFirstFormation(int32_t *outGrey) {
    if (!gFormationCreated) _AIFORM_createListOfFormations();
    gFormationReturnedToFEIndex = 255;
    return AIFORM_getNextFormation(outGrey);
}

const char *AIFORM_getNextFormation(int32_t *outGrey) {
    gFormationReturnedToFEIndex = static_cast<uint8_t>(gFormationReturnedToFEIndex + 1);
    return entryAt(gFormationReturnedToFEIndex, outGrey);
}

const char *AIFORM_getIndexedFormation(int32_t, int32_t index, int32_t *outGrey) {
    if (!gFormationCreated) _AIFORM_createListOfFormations();
    gFormationReturnedToFEIndex = static_cast<uint8_t>(index);
    return entryAt(index, outGrey);
}

const uint8_t *_AIFORM_getFormRecord(const char *baseName, char letter, int32_t players) {
    if (!baseName) return nullptr;
    char name[AIFORM_LISTBYTES + 2] = {};
    const size_t length = strnlen(baseName, AIFORM_LISTBYTES);
    std::memcpy(name, baseName, length);
    name[length] = letter;
    const uint8_t *record = FORMATION_getFormationNamed(name);
    if (!record) {
        name[length] = 'N';
        record = FORMATION_getFormationNamed(name);
    }
    for (int32_t step = 0; record && step < 11 - players; step++) record = fallbackOf(record);
    return record;
}

namespace {

int32_t screenPoint(int32_t row, const char *baseName, char letter, int32_t players, int32_t axis) {
    const uint8_t *record = _AIFORM_getFormRecord(baseName, letter, players);
    if (!record || row < 0 || row >= FORMATION_OUTFIELD) return 0;
    return FORMATION_record(record)->zones[row].pair[FORMZONE_SCREEN][axis] * 32;
}

}  // namespace

int32_t AIFORM_getPosX(int32_t row, const char *baseName, char letter, int32_t players) {
    return screenPoint(row, baseName, letter, players, 0);
}

int32_t AIFORM_getPosZ(int32_t row, const char *baseName, char letter, int32_t players) {
    return screenPoint(row, baseName, letter, players, 1);
}
