// Formations of the loaded formation file; see formation.h (PLACEHOLDER).
#include "cmn/src/ai/tact/formation.h"

#include <cstring>

#include "cmn/src/arch/platformhooks.h"
#include "core/mem.h"

namespace {

const uint8_t *image() { return static_cast<const uint8_t *>(ARCH_image(ARCH_FORMDATA)); }

// Whether the text of bytes bytes at at, NUL-terminated within them, is name.
bool named(const uint8_t *at, int32_t bytes, const char *name) {
    size_t n = std::strlen(name);
    return n < static_cast<size_t>(bytes) && std::memcmp(at, name, n) == 0 && at[n] == 0;
}

}  // namespace

int32_t FORMATION_getNumFormations() {
    const uint8_t *file = image();
    return file ? MEM_size(file) / FORMATION_BYTES : 0;
}

const uint8_t *FORMATION_getFormationIndexed(int32_t index) {
    if (index < 0 || index >= FORMATION_getNumFormations()) return nullptr;
    return image() + FORMATION_BYTES * index;
}

int32_t FORMATION_getFormationIndex(const uint8_t *formation) {
    const uint8_t *file = image();
    if (!formation || !file || formation < file) return -1;
    int32_t index = static_cast<int32_t>((formation - file) / FORMATION_BYTES);
    return index < FORMATION_getNumFormations() ? index : -1;
}

const uint8_t *FORMATION_getFormationNamed(const char *name) {
    for (int32_t i = 0, n = FORMATION_getNumFormations(); name && i < n; i++) {
        const uint8_t *record = FORMATION_getFormationIndexed(i);
        if (named(record + FORMATION_NAMEAT, FORMATION_NAMEBYTES, name)) return record;
    }
    return nullptr;
}

int32_t FORMATION_getPositions(int32_t index, int32_t *out) {
    const uint8_t *record = FORMATION_getFormationIndexed(index);
    if (!record) return 0;
    int32_t outfield = record[FORMATION_COUNTAT];
    if (outfield > FORMATION_OUTFIELD) outfield = FORMATION_OUTFIELD;
    out[0] = 0;
    for (int32_t p = 0; p < outfield; p++) out[1 + p] = static_cast<int8_t>(record[FORMATION_PLACESAT + p]);
    return outfield + 1;
}

int32_t AIFORM_reduceFormationIndexToNPlayers(int32_t index, int32_t n) {
    for (int32_t step = 0; step < 11 - n; step++) {
        const uint8_t *record = FORMATION_getFormationIndexed(index);
        if (!record) break;
        char fallback[FORMATION_FALLBACKBYTES + 1] = {};
        std::memcpy(fallback, record + FORMATION_FALLBACKAT, FORMATION_FALLBACKBYTES);
        int32_t next = FORMATION_getFormationIndex(FORMATION_getFormationNamed(fallback));
        if (next < 0) break;
        index = next;
    }
    return index;
}
