// Formations of the loaded formation file; see formation.h.
#include "cmn/src/ai/tact/formation.h"

#include <cstring>

#include "cmn/src/ai/api/game.h"

char gFormationReturnedToFE[AIFORM_LISTMAX][AIFORM_LISTBYTES];
uint8_t gFormationGrayOutAttack[AIFORM_LISTMAX];
int32_t gFormationCreated;
uint8_t gFormationReturnedToFEIndex;

namespace {

const uint8_t *image() { return static_cast<const uint8_t *>(GAME_getFormFileAddress()); }

// Whole records of the image up to its end record.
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

// The record named by record's fall-back field, or null.
const uint8_t *fallbackOf(const uint8_t *record) {
    char fallback[FORMATION_FALLBACKBYTES + 1] = {};
    std::memcpy(fallback, FORMATION_record(record)->fallback, FORMATION_FALLBACKBYTES);
    return FORMATION_getFormationNamed(fallback);
}

}  // namespace

int32_t FORMATION_getNumFormations() { return recordCount(); }

int32_t FORMATION_isFileSound() {
    const uint8_t *file = image();
    if (!file) return 1;
    const int32_t size = GAME_getFormFileSize();
    if (size % FORMATION_BYTES != 0) return 0;
    for (int32_t n = recordCount() + 1; n < size / FORMATION_BYTES; n++)
        if (file[n * FORMATION_BYTES] != 0) return 0;
    return 1;
}

const uint8_t *FORMATION_getFirstFormation() { return recordCount() > 0 ? image() : nullptr; }

const uint8_t *FORMATION_getNextFormation(const uint8_t *record) {
    const int32_t index = FORMATION_getFormationIndex(record);
    if (index < 0 || index + 1 >= recordCount()) return nullptr;
    return image() + FORMATION_BYTES * (index + 1);
}

const uint8_t *FORMATION_getFormationNamed(const char *name) {
    if (!name) return nullptr;
    for (const uint8_t *r = FORMATION_getFirstFormation(); r; r = FORMATION_getNextFormation(r))
        if (named(FORMATION_record(r)->name, FORMATION_NAMEBYTES, name)) return r;
    return nullptr;
}

const uint8_t *FORMATION_getFormationIndexed(int32_t index) {
    const int32_t n = recordCount();
    if (n == 0) return nullptr;
    return image() + FORMATION_BYTES * (index >= 0 && index < n ? index : 0);
}

int32_t FORMATION_getFormationIndex(const uint8_t *formation) {
    const uint8_t *file = image();
    if (!formation || !file || formation < file) return -1;
    const int32_t offset = static_cast<int32_t>(formation - file);
    if (offset % FORMATION_BYTES != 0) return -1;
    const int32_t index = offset / FORMATION_BYTES;
    return index < recordCount() ? index : -1;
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
