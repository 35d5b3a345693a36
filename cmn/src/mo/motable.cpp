// The animation table: registering and unregistering the animations of a
// ".big" image, the name hash and the checks an animation must pass.
#include "cmn/src/mo/moworld.h"

#include "cmn/src/mo/mobig.h"

#include "core/big.h"
#include "core/lebytes.h"
#include "core/mem.h"
#include "core/print.h"

namespace {

// The archive's directory is big-endian, while the animations inside it are read as little-endian.
uint32_t be32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Reads the entry at e->at; 0 when the directory ends there.
int32_t MOBIG_read(MOBIGENTRY *e) {
    // The smallest entry is 9 bytes: offset, size and the name's terminator.
    if (e->at + 9 > e->end) return 0;
    const uint8_t *p = e->image + e->at;
    uint32_t n = 8;
    while (e->at + n < e->end && p[n]) n++;
    if (e->at + n >= e->end) return 0;  // no terminator inside the directory
    e->offset = be32(p);
    e->bytes = be32(p + 4);
    // The name points into the image, so the entry is good only as long as the image stays in
    // place.
    e->name = reinterpret_cast<const char *>(p + 8);
    return 1;
}

uint32_t popcount(uint32_t v) { return static_cast<uint32_t>(__builtin_popcount(v)); }

// Why an animation of `size` bytes cannot be played, or null when it can.
const char *checkAnim(const uint8_t *d, uint32_t size) {
    // The reads below reach up to the bit widths, so the header must be there first.
    if (size < MOANIM_WIDTHS) return "header cut short";
    const uint32_t frame0 = LE_read16(d + 2), frames = LE_read16(d + 6), flags = LE_read16(d + 14);
    const uint32_t v = LE_read16(d + 16), tmask = LE_read32(d + 28), rmask = LE_read32(d + 32);
    if (frames == 0) return "no key frames";
    if (v < 9) return "fewer than 9 values per frame";
    if ((tmask | rmask) >> MO_BONES) return "bone mask beyond the 26 bones";
    // Each bone in tmask takes 3 values and each in rmask 4, after 9 leading ones. With 50 values,
    // 3 and 8 bones need 9 + 32 = 41, which just fits.
    if (3 * popcount(tmask) + 4 * popcount(rmask) > v - 9) return "bone masks name more values than a frame holds";
    // A frame is a 16-bit size word followed by its values: 50 values make 102 bytes.
    const uint32_t frameBytes = 2 * (v + 1);
    if (frame0 + frameBytes > size) return "frame 0 outside the animation";
    if (frames == 1) return nullptr;
    const bool whole = (flags & MOANIM_WHOLEFRAMES) != 0;
    uint32_t extent = frameBytes;
    if (!whole && v < MOANIM_FRAME0ONLY) {
        // A packed frame is unpacked into a cache slot of fixed size, with 2 bytes kept back.
        if (2 * v > MOCONTXT_FRAMEBYTES - 2) return "packed frames too large to decode";
        if (MOANIM_WIDTHS + (v - 9) > size) return "bit widths outside the animation";
        uint32_t bits = 0;
        for (uint32_t j = 0; j < v - 9; j++) {
            if (d[MOANIM_WIDTHS + j] > 16) return "bit width above 16";
            bits += d[MOANIM_WIDTHS + j];
        }
        // Counts the packed bits in 16-bit words, with 2 more for a part word and one beyond it:
        // 205 bits give 12 + 2 = 14 words.
        extent = MOANIM_FRAMEPOSE + 2 * (2 + bits / 16);
    } else if (!whole) {
        extent = MOANIM_FRAMEPOSE;  // only frame 0 is ever shown
    }
    // Frame 0's own size word leads to frame 1, which sets the step for all the later frames.
    uint32_t at = frame0 + LE_read16(d + frame0);
    if (at + 2 > size) return "frame 1 outside the animation";
    const uint32_t step = LE_read16(d + at);
    for (uint32_t i = 1; i < frames; i++, at += step) {
        if (at + extent > size || at + 2 > size) return "key frames outside the animation";
        // Equal sizes let a key be found by multiplying, without walking the frames.
        if (LE_read16(d + at) != step) return "key frames of different sizes";
    }
    return nullptr;
}

uint32_t rowsGeneration = 1;

MOANIM *takeRow() {
    MOWORLD *w = pMo;
    // Looks at each row at most once, starting where the last search ended. The rover stays on the
    // row it finds, which the caller must mark as taken or the next call returns it again.
    for (int32_t n = 0; n < w->rowCount; n++) {
        if (w->rover >= w->rowCount) w->rover = 0;
        if (w->anims[w->rover].slot == MOANIM_FREE) return &w->anims[w->rover];
        w->rover++;
    }
    return nullptr;
}

// Reads the size of the memory block, so image must be the start of an allocation.
uint32_t imageSize(const void *image) { return static_cast<uint32_t>(MEM_size(image)); }

}  // namespace

int32_t MOBIG_findfirst(const void *image, uint32_t size, MOBIGENTRY *e) {
    e->image = static_cast<const uint8_t *>(image);
    e->size = size;
    // An image shorter than its 16-byte header gets an end of 0, so the first read finds nothing.
    e->end = size >= 16 ? be32(e->image + 12) : 0;
    if (e->end > size) e->end = size;
    e->at = 16;
    return MOBIG_read(e);
}

int32_t MOBIG_findnext(MOBIGENTRY *e) {
    // Uses the name from the last successful read. An entry named "run" takes 8 + 3 + 1 = 12
    // bytes.
    e->at += 8 + static_cast<uint32_t>(__builtin_strlen(e->name)) + 1;
    return MOBIG_read(e);
}

int32_t mo_getMoFileType(const char *name) {
    if (__builtin_strncmp(name, "!vexo", 5) == 0) return 2;
    if (__builtin_strncmp(name, "!skel", 5) == 0) return 3;
    // Only names without a dot count as animations (1); the add and remove loops skip every other
    // type.
    return __builtin_strchr(name, '.') ? 0 : 1;
}

int32_t MO_checkAnimList(const void *image, uint32_t bytes) {
    MOBIGENTRY e;
    // The directory walk below reads any bytes as entries: the header must
    // say it is an archive first.
    if (!image || bytes < 16 || BIG_typeofheader(image) == 0) return 0;
    for (int32_t ok = MOBIG_findfirst(image, bytes, &e); ok; ok = MOBIG_findnext(&e))
        if (e.offset > bytes || e.bytes > bytes - e.offset) return 0;
    return 1;
}

int32_t MO_addAnimList(void *image) {
    MO_rowsChanged();
    MOWORLD *w = pMo;
    MOBIGENTRY e;
    if (!image || !w->anims) return MO_updatePurgePendingCount();
    // The size is that of the whole block, which for the streamed bank may exceed what was loaded;
    // its loader runs MO_checkAnimList on the real byte count first.
    for (int32_t ok = MOBIG_findfirst(image, imageSize(image), &e); ok; ok = MOBIG_findnext(&e)) {
        if (mo_getMoFileType(e.name) != 1) continue;
        if (e.offset > e.size || e.bytes > e.size - e.offset) {
            PRINT_string(PRINT_ALERT, "MO: animation %s lies outside its image, skipped\n", e.name);
            continue;
        }
        MOANIM *row = takeRow();
        if (!row) {
            PRINT_string(PRINT_ALERT, "MO: animation table full, %s and later animations not registered\n", e.name);
            break;
        }
        const int32_t index = static_cast<int32_t>(row - w->anims);
        // Cleared first, so that a short name leaves nothing of the row's former one. The row
        // keeps 9 characters, but the hash gets the full name.
        MEM_clear(row->name, sizeof row->name);
        for (int32_t i = 0; i < 9 && e.name[i]; i++) row->name[i] = e.name[i];
        // Marks the row as taken, so takeRow passes over it from now on.
        row->slot = static_cast<uint16_t>(index);
        row->flags &= static_cast<uint16_t>(~MOANIM_PURGEPENDING);
        row->data = e.image + e.offset;
        row->status = 0;
        if (const char *why = checkAnim(row->data, e.bytes)) {
            PRINT_string(PRINT_ALERT, "MO: animation %s refused: %s\n", e.name, why);
            // A refused animation keeps its row and its name in the hash. Its null data makes
            // MO_locateAnimN return null, but MO_locateAnim still finds the row.
            row->data = nullptr;
            row->status = 0xFFFFFFFFu;
        }
        // The row's address is stored as a 32-bit value, which relies on 32-bit pointers.
        if (HASH_add(w->hash, e.name, reinterpret_cast<uint32_t>(row)) < 0)
            PRINT_string(PRINT_ALERT, "MO: name hash full, %s cannot be found by name\n", e.name);
    }
    return MO_updatePurgePendingCount();
}

int32_t MO_removeAnimList(void *image) {
    MO_rowsChanged();
    MOWORLD *w = pMo;
    MOBIGENTRY e;
    if (!image || !w->anims) return MO_updatePurgePendingCount();
    // The names are read from the image again, so it must still be whole when its animations are
    // removed.
    for (int32_t ok = MOBIG_findfirst(image, imageSize(image), &e); ok; ok = MOBIG_findnext(&e)) {
        if (mo_getMoFileType(e.name) != 1) continue;
        MOANIM *row = MO_locateAnim(e.name);
        if (!row) continue;
        // Leaves the hash before the row is freed, so that the name cannot lead to a row taken by
        // another animation.
        HASH_remove(w->hash, e.name);
        row->slot = MOANIM_FREE;
        // The mark stays until MO_addAnimList fills the row again.
        row->flags |= MOANIM_PURGEPENDING;
    }
    return MO_updatePurgePendingCount();
}

MOANIM *MO_locateAnim(const char *name) {
    if (!pMo->hash) return nullptr;
    return reinterpret_cast<MOANIM *>(HASH_locate(pMo->hash, name));
}

MOANIM *MO_locateAnimN(int32_t i) {
    // A row without data counts as missing, so callers get either a row with data or null.
    if (i < 0 || i >= pMo->rowCount || !pMo->anims[i].data) return nullptr;
    return &pMo->anims[i];
}

void MO_purgeAllAnims() {
    MO_rowsChanged();
    // Stops at the first row without a name. Removal leaves names in place, so freed rows do not
    // end the walk early.
    for (int32_t i = 0; i < pMo->rowCount && pMo->anims[i].name[0]; i++) pMo->anims[i].flags |= MOANIM_PURGEPENDING;
    MO_updatePurgePendingCount();
}

uint32_t MO_rowsGeneration() { return rowsGeneration; }

void MO_rowsChanged() {
    // Skips 0 when the counter wraps, so 0 is never a current generation.
    if (++rowsGeneration == 0) rowsGeneration = 1;
}
