// UNPACK: elements of 1 to 4 components of 32, 16 or 8 bits (or 16-bit
// colours, V4-5) widened to quadwords in VU1 data memory, placed by the
// write cycle (STCYCL), the write mask (STMASK with ROW and COL) and the
// addition mode (STMOD).
#include <algorithm>
#include <cstring>

#include <emmintrin.h>

#include "platform/gs/vif1/vif1state.h"
#include "platform/gs/vu1/vu1.h"

namespace vif1state {

namespace {

// The write cycle: CL and WL, a CYCLE with either 0 writing contiguously.
void cycleOf(const State &s, uint32_t &cl, uint32_t &wl) {
    cl = s.cycle & 0xFFu;
    wl = s.cycle >> 8 & 0xFFu;
    if (cl == 0 || wl == 0) cl = wl = 1;
}

// Write number w: its data-memory address, its mask row and whether it is a
// filled quadword (filling mode, past the CL data quadwords of its cycle).
struct Slot {
    uint32_t address, row;
    bool fill;
};

Slot slotOf(const State &s, uint32_t w) {
    uint32_t cl, wl;
    cycleOf(s, cl, wl);
    // The cycle number and the place in it; a WL that is a power of two
    // (the usual 4) by a shift and a mask instead of two divisions.
    uint32_t cycles, position;
    if ((wl & (wl - 1)) == 0) {
        cycles = w >> __builtin_ctz(wl), position = w & (wl - 1);
    } else {
        cycles = w / wl, position = w % wl;
    }
    const uint32_t offset = cl >= wl ? cycles * cl + position : w;
    return {(s.unpackAddress + offset) % VU1_DATAQWORDS, std::min(position, 3u), cl < wl && position >= cl};
}

// One quadword: data[c] for the components the element has (count), the
// others missing; each component as its mask bits say.
void writeQuad(State &s, const Slot &slot, const uint32_t *data, uint32_t count) {
    uint32_t *q = VU1_quad(slot.address);
    for (uint32_t c = 0; c < 4; c++) {
        const uint32_t m = s.unpackMasked ? (s.mask >> (slot.row * 8 + c * 2)) & 3u : 0u;
        switch (m) {
            case 0:
                if (c >= count) {
                    q[c] = s.row[c];  // a missing component comes from ROW
                } else if (s.mode == 1) {
                    q[c] = data[c] + s.row[c];
                } else if (s.mode == 2) {
                    s.row[c] += data[c];
                    q[c] = s.row[c];
                } else {
                    q[c] = data[c];
                }
                break;
            case 1: q[c] = s.row[c]; break;
            case 2: q[c] = s.col[slot.row]; break;
            default: break;  // write-protected
        }
    }
}

uint32_t elementBytes(const State &s) { return s.unpackBits / 8; }

// The element at b, widened.
__attribute__((no_sanitize("address"))) uint32_t decode(const State &s, const uint8_t *b, uint32_t *out) {
    if (s.vl == 3) {  // V4-5: one 16-bit colour
        const uint32_t v = b[0] | static_cast<uint32_t>(b[1]) << 8;
        out[0] = (v & 0x1Fu) << 3, out[1] = (v >> 5 & 0x1Fu) << 3, out[2] = (v >> 10 & 0x1Fu) << 3;
        out[3] = (v >> 15) << 7;
        return 4;
    }
    const uint32_t count = s.vn + 1;
    for (uint32_t c = 0; c < count; c++) {
        uint32_t v;
        if (s.vl == 0) {
            std::memcpy(&v, b + 4 * c, 4);
        } else if (s.vl == 1) {
            const uint32_t h = b[2 * c] | static_cast<uint32_t>(b[2 * c + 1]) << 8;
            v = s.unpackUnsigned ? h : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h)));
        } else {
            const uint32_t h = b[c];
            v = s.unpackUnsigned ? h : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(h)));
        }
        out[c] = v;
    }
    if (count == 1) {  // V1 writes its value to every component
        out[1] = out[2] = out[3] = out[0];
        return 4;
    }
    return count;
}

// Component c of an element of 32, 16 or 8-bit components, widened.
template <uint32_t VL>
__attribute__((no_sanitize("address"))) inline uint32_t componentAs(bool unsignedData, const uint8_t *b, uint32_t c) {
    if constexpr (VL == 0) {
        typedef uint32_t Word __attribute__((may_alias, aligned(1)));
        return *reinterpret_cast<const Word *>(b + 4 * c);
    } else if constexpr (VL == 1) {
        const uint32_t h = b[2 * c] | static_cast<uint32_t>(b[2 * c + 1]) << 8;
        return unsignedData ? h : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int16_t>(h)));
    } else {
        const uint32_t h = b[c];
        return unsignedData ? h : static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(h)));
    }
}

// A contiguous run of four-component elements of 32, 16 or 8 bits into
// quadwords that do not wrap round data memory: the element's components in
// vector lanes, added to ROW as the addition mode says.
template <uint32_t VL, uint32_t MODE, bool USN>
__attribute__((no_sanitize("address"))) void unpackRunV4(uint32_t *q, const uint8_t *b, uint32_t elements,
                                                         uint32_t *row) {
    const __m128i zero = _mm_setzero_si128();
    __m128i r = _mm_loadu_si128(reinterpret_cast<const __m128i *>(row));
    for (uint32_t e = 0; e < elements; e++) {
        __m128i v;
        if constexpr (VL == 0) {
            v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + 16 * e));
        } else if constexpr (VL == 1) {
            const __m128i h = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(b + 8 * e));
            v = USN ? _mm_unpacklo_epi16(h, zero) : _mm_srai_epi32(_mm_unpacklo_epi16(h, h), 16);
        } else {
            int32_t word;
            std::memcpy(&word, b + 4 * e, 4);
            const __m128i h = _mm_cvtsi32_si128(word);
            if (USN) {
                v = _mm_unpacklo_epi16(_mm_unpacklo_epi8(h, zero), zero);
            } else {
                const __m128i x = _mm_unpacklo_epi8(h, h);
                v = _mm_srai_epi32(_mm_unpacklo_epi16(x, x), 24);
            }
        }
        if constexpr (MODE == 1) v = _mm_add_epi32(v, r);
        else if constexpr (MODE == 2) v = r = _mm_add_epi32(v, r);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(q + 4 * e), v);
    }
    if constexpr (MODE == 2) _mm_storeu_si128(reinterpret_cast<__m128i *>(row), r);
}

// Elements of an unmasked UNPACK in skipping or contiguous mode (CL >= WL,
// so no quadword is filled): the places follow one another through the write
// cycle, counted on instead of divided out, and each component is written as
// writeQuad writes an unmasked one.  ROW is kept in locals through the run
// (data memory cannot alias it) and written back once.  The elements are
// read where the list lies, as the hardware reads it (see readQuad in
// vif1.cpp).
template <uint32_t VL, uint32_t VN, uint32_t MODE>
__attribute__((no_sanitize("address"))) void unpackPlainMode(State &s, const uint8_t *b, uint32_t elements,
                                                             uint32_t cl, uint32_t wl) {
    constexpr uint32_t size = VL == 3 ? 2u : (VN + 1) * (32u >> VL) / 8;
    const uint32_t w = s.unpackWritten, address = s.unpackAddress;
    uint32_t position = w % wl, offset = w / wl * cl + position;
    const bool usn = s.unpackUnsigned;
    if constexpr (VN == 3 && VL != 3) {
        const uint32_t start = (address + w) % VU1_DATAQWORDS;
        if (cl == wl && start + elements <= VU1_DATAQWORDS) {
            if (usn) unpackRunV4<VL, MODE, true>(VU1_quad(start), b, elements, s.row);
            else unpackRunV4<VL, MODE, false>(VU1_quad(start), b, elements, s.row);
            s.unpackWritten += elements;
            return;
        }
    }
    uint32_t row[4] = {s.row[0], s.row[1], s.row[2], s.row[3]};
    for (uint32_t e = 0; e < elements; e++) {
        uint32_t *q = VU1_quad(address + offset);
        const uint8_t *element = b + e * size;
        if constexpr (VL == 3) {
            uint32_t data[4];
            decode(s, element, data);
            for (uint32_t c = 0; c < 4; c++) {
                if constexpr (MODE == 1) q[c] = data[c] + row[c];
                else if constexpr (MODE == 2) q[c] = row[c] += data[c];
                else q[c] = data[c];
            }
        } else {
            // Each component straight into its place (a V1 element into
            // every one), those the element lacks from ROW.
            for (uint32_t c = 0; c < 4; c++) {
                if (VN != 0 && c > VN) {
                    q[c] = row[c];
                    continue;
                }
                const uint32_t v = componentAs<VL>(usn, element, VN == 0 ? 0 : c);
                if constexpr (MODE == 1) q[c] = v + row[c];
                else if constexpr (MODE == 2) q[c] = row[c] += v;
                else q[c] = v;
            }
        }
        offset++;
        if (++position == wl) position = 0, offset += cl - wl;
    }
    if constexpr (MODE == 2) std::memcpy(s.row, row, sizeof row);
    s.unpackWritten += elements;
}

template <uint32_t VL, uint32_t VN>
void unpackPlainAs(State &s, const uint8_t *b, uint32_t elements, uint32_t cl, uint32_t wl) {
    switch (s.mode) {
        case 1: unpackPlainMode<VL, VN, 1>(s, b, elements, cl, wl); break;
        case 2: unpackPlainMode<VL, VN, 2>(s, b, elements, cl, wl); break;
        default: unpackPlainMode<VL, VN, 0>(s, b, elements, cl, wl); break;
    }
}

template <uint32_t VL>
void unpackPlainVl(State &s, const uint8_t *b, uint32_t elements, uint32_t cl, uint32_t wl) {
    switch (s.vn) {
        case 0: unpackPlainAs<VL, 0>(s, b, elements, cl, wl); break;
        case 1: unpackPlainAs<VL, 1>(s, b, elements, cl, wl); break;
        case 2: unpackPlainAs<VL, 2>(s, b, elements, cl, wl); break;
        default: unpackPlainAs<VL, 3>(s, b, elements, cl, wl); break;
    }
}

void unpackPlain(State &s, const uint8_t *b, uint32_t elements, uint32_t cl, uint32_t wl) {
    switch (s.vl) {
        case 0: unpackPlainVl<0>(s, b, elements, cl, wl); break;
        case 1: unpackPlainVl<1>(s, b, elements, cl, wl); break;
        case 2: unpackPlainVl<2>(s, b, elements, cl, wl); break;
        default: unpackPlainAs<3, 3>(s, b, elements, cl, wl); break;
    }
}

}  // namespace

void unpackStart(State &s, uint32_t code) {
    const uint32_t cmd = code >> 24 & 0x7Fu, imm = code & 0xFFFFu;
    s.vn = cmd >> 2 & 3u;
    s.vl = cmd & 3u;
    s.unpackMasked = (cmd & 0x10u) != 0;
    s.unpackUnsigned = (imm & 0x4000u) != 0;
    s.unpackAddress = (imm & 0x3FFu) + ((imm & 0x8000u) ? s.tops : 0u);
    const uint32_t num = code >> 16 & 0xFFu;
    s.unpackWrites = num ? num : 256;
    s.unpackWritten = 0;
    s.unpackBits = s.vl == 3 ? 16 : (s.vn + 1) * (32u >> s.vl);
    s.have = 0;
    s.num = s.unpackWrites;
    unpackFill(s);
}

void unpackFill(State &s) {
    uint32_t cl, wl;
    cycleOf(s, cl, wl);
    if (cl >= wl) {  // skipping or contiguous: no quadword is filled
        s.num = s.unpackWrites - s.unpackWritten;
        return;
    }
    while (s.unpackWritten < s.unpackWrites) {
        const Slot slot = slotOf(s, s.unpackWritten);
        if (!slot.fill) break;
        writeQuad(s, slot, nullptr, 0);
        s.unpackWritten++;
    }
    s.num = s.unpackWrites - s.unpackWritten;
}

void unpackWord(State &s, uint32_t word) {
    if (s.unpackWritten >= s.unpackWrites) return;  // the last word's padding
    std::memcpy(s.bytes + s.have, &word, 4);
    s.have += 4;
    const uint32_t size = elementBytes(s);
    while (s.unpackWritten < s.unpackWrites && s.have >= size) {
        uint32_t data[4];
        const uint32_t count = decode(s, s.bytes, data);
        s.have -= size;
        std::memmove(s.bytes, s.bytes + size, s.have);
        writeQuad(s, slotOf(s, s.unpackWritten), data, count);
        s.unpackWritten++;
        unpackFill(s);
    }
    s.num = s.unpackWrites - s.unpackWritten;
}

uint32_t unpackWords(State &s, const uint32_t *w, uint32_t count) {
    const uint32_t size = elementBytes(s);
    if (s.have != 0 || size % 4 != 0 || size == 0) return 0;
    const uint32_t words = size / 4;
    const uint32_t elements = std::min(count / words, s.unpackWrites - s.unpackWritten);
    const uint8_t *b = reinterpret_cast<const uint8_t *>(w);
    uint32_t cl, wl;
    cycleOf(s, cl, wl);
    if (!s.unpackMasked && cl >= wl) {
        unpackPlain(s, b, elements, cl, wl);
        s.num = s.unpackWrites - s.unpackWritten;
        return elements * words;
    }
    for (uint32_t e = 0; e < elements; e++) {
        uint32_t data[4];
        const uint32_t n = decode(s, b + e * size, data);
        writeQuad(s, slotOf(s, s.unpackWritten), data, n);
        s.unpackWritten++;
        unpackFill(s);
    }
    s.num = s.unpackWrites - s.unpackWritten;
    return elements * words;
}

}  // namespace vif1state
