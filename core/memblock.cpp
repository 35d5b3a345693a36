// Block memory functions (copy, overlap-safe move, pattern fill, clear) and
// the CRC-16 used by the heap print and the memory-card code.
#include <emmintrin.h>

#include <cstring>

#include "core/mem.h"

namespace {

inline uintptr_t addr(const void *p) { return reinterpret_cast<uintptr_t>(p); }

// Unaligned-safe scalar stores; the compiler turns them into single moves.
inline void store16(uint8_t *d, uint16_t v) { std::memcpy(d, &v, 2); }
inline void store32(uint8_t *d, uint32_t v) { std::memcpy(d, &v, 4); }
inline void store64(uint8_t *d, uint64_t v) { std::memcpy(d, &v, 8); }

struct CrcTable {
    uint16_t v[256];
    constexpr CrcTable() : v{} {
        for (int i = 0; i < 256; i++) {
            uint32_t c = static_cast<uint32_t>(i);
            for (int k = 0; k < 8; k++) c = (c & 1) ? (c >> 1) ^ 0xA001u : c >> 1;
            v[i] = static_cast<uint16_t>(c);
        }
    }
};
constexpr CrcTable crctab;

}  // namespace

// The byte loops must stay loops: a library memcpy gives no promise for the
// overlapping forward copies that MEM_copy allows.
__attribute__((optimize("no-tree-loop-distribute-patterns"))) void MEM_copy(void *dst, const void *src, int32_t n) {
    if (n <= 0) return;
    uint8_t *d = static_cast<uint8_t *>(dst);
    const uint8_t *s = static_cast<const uint8_t *>(src);
    if (n < 18) {
        while (n-- > 0) *d++ = *s++;
        return;
    }
    while (addr(d) & 15) {
        *d++ = *s++;
        n--;
    }
    if ((addr(s) & 15) == 0) {
        // Each round loads all 128 bytes before storing them, and each later
        // round reads above what the earlier ones wrote, so a destination
        // below the source is safe.
        while (n >= 128) {
            const __m128i *ps = reinterpret_cast<const __m128i *>(s);
            __m128i *pd = reinterpret_cast<__m128i *>(d);
            __m128i r0 = _mm_load_si128(ps + 0), r1 = _mm_load_si128(ps + 1);
            __m128i r2 = _mm_load_si128(ps + 2), r3 = _mm_load_si128(ps + 3);
            __m128i r4 = _mm_load_si128(ps + 4), r5 = _mm_load_si128(ps + 5);
            __m128i r6 = _mm_load_si128(ps + 6), r7 = _mm_load_si128(ps + 7);
            _mm_store_si128(pd + 0, r0);
            _mm_store_si128(pd + 1, r1);
            _mm_store_si128(pd + 2, r2);
            _mm_store_si128(pd + 3, r3);
            _mm_store_si128(pd + 4, r4);
            _mm_store_si128(pd + 5, r5);
            _mm_store_si128(pd + 6, r6);
            _mm_store_si128(pd + 7, r7);
            d += 128;
            s += 128;
            n -= 128;
        }
        while (n >= 8) {
            uint64_t w;
            std::memcpy(&w, s, 8);
            store64(d, w);
            d += 8;
            s += 8;
            n -= 8;
        }
    }
    while (n-- > 0) *d++ = *s++;
}

void MEM_move(void *dst, const void *src, int32_t n) {
    if (n <= 0) return;
    uint8_t *d = static_cast<uint8_t *>(dst);
    const uint8_t *s = static_cast<const uint8_t *>(src);
    if (addr(d) > addr(s) && addr(d) < addr(s) + static_cast<uint32_t>(n)) {
        while (n-- > 0) d[n] = s[n];
        return;
    }
    MEM_copy(dst, src, n);
}

void blockmove(const void *src, void *dst, int32_t n) { MEM_move(dst, src, n); }

void MEM_fill(void *dst, uint32_t value, int32_t n) {
    if (n <= 0) return;
    uint8_t *d = static_cast<uint8_t *>(dst);
    const uint8_t b = static_cast<uint8_t>(value);
    const uint16_t h = static_cast<uint16_t>(value);
    if ((addr(d) & 1) && n >= 1) {
        *d++ = b;
        n -= 1;
    }
    if ((addr(d) & 2) && n >= 2) {
        store16(d, h);
        d += 2;
        n -= 2;
    }
    if ((addr(d) & 4) && n >= 4) {
        store32(d, value);
        d += 4;
        n -= 4;
    }
    const uint64_t dw = (static_cast<uint64_t>(value) << 32) | value;
    while (n >= 64) {
        for (int i = 0; i < 64; i += 8) store64(d + i, dw);
        d += 64;
        n -= 64;
    }
    while (n >= 16) {
        for (int i = 0; i < 16; i += 4) store32(d + i, value);
        d += 16;
        n -= 16;
    }
    while (n >= 4) {
        store32(d, value);
        d += 4;
        n -= 4;
    }
    if (n >= 2) {
        store16(d, h);
        d += 2;
        n -= 2;
    }
    if (n >= 1) *d = b;
}

void MEM_clear(void *dst, int32_t n) { MEM_fill(dst, 0, n); }

uint32_t MEM_crc16(const void *data, int32_t n, uint32_t seed) {
    uint32_t crc = seed & 0xFFFFu;
    const uint8_t *p = static_cast<const uint8_t *>(data);
    for (int32_t i = 0; i < n; i++) crc = crctab.v[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return crc & 0xFFFFu;
}
