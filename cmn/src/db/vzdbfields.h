// Bit fields of the packed database records (little-endian 32-bit words,
// bit 0 the least significant) and the unpacked fields they fill, addressed
// by offset and size (1, 2 or 4 bytes) inside the unpacked record.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/lebytes.h"

inline uint32_t VZDB_bits(const uint8_t *r, int word, int shift, int width) {
    return (LE_read32(r + 4 * word) >> shift) & (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1);
}

inline void VZDB_setBits(uint8_t *r, int word, int shift, int width, uint32_t value) {
    uint32_t mask = (width >= 32 ? 0xFFFFFFFFu : (1u << width) - 1) << shift;
    LE_write32(r + 4 * word, (LE_read32(r + 4 * word) & ~mask) | (value << shift & mask));
}

inline void VZDB_put16(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

inline uint32_t VZDB_getMember(const void *record, uint32_t offset, uint32_t size) {
    const uint8_t *at = static_cast<const uint8_t *>(record) + offset;
    if (size == 1) return *at;
    if (size == 2) {
        uint16_t v;
        std::memcpy(&v, at, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, at, 4);
    return v;
}

inline void VZDB_setMember(void *record, uint32_t offset, uint32_t size, uint32_t v) {
    uint8_t *at = static_cast<uint8_t *>(record) + offset;
    if (size == 1) {
        *at = static_cast<uint8_t>(v);
    } else if (size == 2) {
        uint16_t h = static_cast<uint16_t>(v);
        std::memcpy(at, &h, 2);
    } else {
        std::memcpy(at, &v, 4);
    }
}

// Stores value limited to 0 .. 2^width - 1.
inline void VZDB_setClamped(uint8_t *r, int word, int shift, int width, int64_t value) {
    int64_t max = (int64_t{1} << width) - 1;
    VZDB_setBits(r, word, shift, width, static_cast<uint32_t>(value < 0 ? 0 : value > max ? max : value));
}
