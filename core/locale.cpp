#include "core/locale.h"
#include "core/lebytes.h"

#include <cstdint>

namespace {


const uint8_t *bytes(const void *file) { return static_cast<const uint8_t *>(file); }

// The current language block, or null when it is not below the block count.
const uint8_t *currentBlock(const uint8_t *f) {
    uint32_t current = LE_read16(f + 14);
    if (current >= LE_read16(f + 12)) return nullptr;
    return f + LE_read32(f + 16 + 4 * current);
}

// The string number of an id in the index, or -1.
int32_t lookupIndex(const uint8_t *f, uint32_t id) {
    const uint8_t *index = f + LE_read32(f + 4);
    int32_t lo = 0, hi = static_cast<int32_t>(LE_read32(index + 8)) - 1;
    while (lo <= hi) {
        int32_t mid = lo + (hi - lo) / 2;
        const uint8_t *e = index + 16 + 4 * mid;
        uint32_t key = LE_read16(e);
        if (key == id) return static_cast<int32_t>(LE_read16(e + 2));
        if (key < id)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return -1;
}

}  // namespace

void *LOCALE_create(void *image) { return image; }

const uint16_t *LOCALE_getstr(const void *file, int32_t id) {
    const uint8_t *f = bytes(file);
    int32_t number = id;
    if (f[8] & 1) number = lookupIndex(f, static_cast<uint16_t>(id));
    if (number < 0) return nullptr;
    const uint8_t *block = currentBlock(f);
    if (!block || static_cast<uint32_t>(number) >= LE_read32(block + 12)) return nullptr;
    return reinterpret_cast<const uint16_t *>(block + LE_read32(block + 16 + 4 * number));
}

int32_t LOCALE_getstate(const void *file, int32_t what) {
    const uint8_t *f = bytes(file);
    switch (what) {
    case LOCALE_CURRENTBLOCK: return static_cast<int32_t>(LE_read16(f + 14));
    case LOCALE_BLOCKCOUNT: return static_cast<int32_t>(LE_read16(f + 12));
    case LOCALE_STRINGCOUNT: {
        const uint8_t *block = currentBlock(f);
        return block ? static_cast<int32_t>(LE_read32(block + 12)) : 0;
    }
    case LOCALE_INDEXED: return f[8] & 1;
    default: return 0;
    }
}

void LOCALE_setstate(void *file, int32_t what, int32_t value) {
    if (what != LOCALE_CURRENTBLOCK) return;
    uint8_t *f = static_cast<uint8_t *>(file);
    f[14] = static_cast<uint8_t>(value);
    f[15] = static_cast<uint8_t>(value >> 8);
}

int32_t LOCALE_validate(const void *image, int32_t size) {
    const uint8_t *f = bytes(image);
    if (!f || size < 16) return 0;
    const uint64_t end = static_cast<uint64_t>(size);
    uint32_t blocks = LE_read16(f + 12);
    // The header ends after the block offsets.  Nothing else may lie in it:
    // LOCALE_setstate rewrites the current block there, which would change
    // a count or a string that was checked here.
    const uint64_t header = 16 + 4ull * blocks;
    if (header > end) return 0;
    // [offset, offset + length) lies inside the image, after the header.
    auto inside = [end, header](uint64_t offset, uint64_t length) {
        return offset >= header && offset <= end && length <= end - offset;
    };
    // A header that names neither a block nor an index holds nothing: bytes
    // behind it (zeros padding the end aside) mean the header was lost.
    if (blocks == 0 && !(f[8] & 1))
        for (int32_t i = 16; i < size; i++)
            if (f[i] != 0) return 0;
    if (f[8] & 1) {
        uint32_t index = LE_read32(f + 4);
        if (!inside(index, 16) || !inside(index + 16ull, 4ull * LE_read32(f + index + 8))) return 0;
    }
    for (uint32_t b = 0; b < blocks; b++) {
        uint64_t block = LE_read32(f + 16 + 4 * b);
        if (!inside(block, 16)) return 0;
        uint32_t count = LE_read32(f + block + 12);
        if (!inside(block + 16, 4ull * count)) return 0;
        for (uint32_t s = 0; s < count; s++) {
            uint64_t at = block + LE_read32(f + block + 16 + 4 * s);
            // Strings are read as 16-bit characters: they must be aligned.
            if (((reinterpret_cast<uintptr_t>(f) + at) & 1) != 0) return 0;
            for (;; at += 2) {
                if (!inside(at, 2)) return 0;
                if (LE_read16(f + at) == 0) break;
            }
        }
    }
    return 1;
}
