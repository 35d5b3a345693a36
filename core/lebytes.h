// Little-endian words read from and written to byte buffers (file images,
// disc sectors, ring buffers) without any alignment requirement.
#pragma once
#include <cstdint>

inline uint32_t LE_read16(const uint8_t *p) { return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8; }

inline uint32_t LE_read32(const uint8_t *p) { return LE_read16(p) | LE_read16(p + 2) << 16; }

inline void LE_write32(uint8_t *p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
    p[2] = static_cast<uint8_t>(v >> 16);
    p[3] = static_cast<uint8_t>(v >> 24);
}
