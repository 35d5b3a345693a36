#include "platform/snddrv/adpcm.h"

#include <emmintrin.h>

namespace {

constexpr int32_t C1[4] = {0, 60, 115, 98};
constexpr int32_t C2[4] = {0, 0, -52, -55};

}  // namespace

void ADPCM_decodeblock(const uint8_t *block, int16_t *out, ADPCMSTATE *state) {
    int32_t filter = block[0] >> 4;
    int32_t shift = block[0] & 15;
    if (filter > 3) filter = 0;
    if (shift > 12) shift = 12;
    const int32_t c1 = C1[filter], c2 = C2[filter];
    int32_t y1 = state->y1, y2 = state->y2;
    // Each sample depends on the one before: only the prediction from y1
    // stays on that chain; the rest is ready beforehand, and the clamps
    // are branches that almost never go the other way.
    auto one = [&](int32_t nibble, int16_t *to) {
        const int32_t early = ((nibble * 4096) >> shift) * 64 + c2 * y2 + 32;
        int32_t s = (c1 * y1 + early) >> 6;
        if (__builtin_expect(static_cast<uint32_t>(s + 32768) > 65535u, 0)) s = s < 0 ? -32768 : 32767;
        *to = static_cast<int16_t>(s);
        y2 = y1;
        y1 = s;
    };
    for (int32_t b = 0; b < ADPCM_BLOCK_SAMPLES / 2; b++) {
        const int32_t byte = block[2 + b];
        one((byte >> 4 ^ 8) - 8, out + 2 * b);
        one(((byte & 15) ^ 8) - 8, out + 2 * b + 1);
    }
    state->y1 = y1;
    state->y2 = y2;
}

void ADPCM_decodeblocks4(const uint8_t *const block[4], int16_t *const out[4], ADPCMSTATE *const state[4]) {
    // Per lane: the residual part of every sample, (nibble << 12 >> shift)
    // x 64 + 32 (nibble << 12 >> shift is exactly nibble x 2^(12 - shift),
    // shift <= 12), ready before the chain.  The chain is then c1 y1 + c2 y2
    // (one madd over the 16-bit pair y1, y2), the add, the shift and the
    // saturating pack, which is the clamp to 16 bits.
    __m128i part[4][4];  // [lane][8 nibbles], nibble 4 + i being sample i
    int32_t pairs[4];    // per lane: c1 in the low and c2 in the high 16 bits
    const __m128i low = _mm_set1_epi8(15), eight = _mm_set1_epi8(8);
    for (int32_t l = 0; l < 4; l++) {
        const uint8_t *b = block[l];
        int32_t filter = b[0] >> 4;
        int32_t shift = b[0] & 15;
        if (filter > 3) filter = 0;
        if (shift > 12) shift = 12;
        pairs[l] = static_cast<int32_t>(static_cast<uint32_t>(C2[filter]) << 16 | (static_cast<uint32_t>(C1[filter]) & 0xFFFFu));
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b));
        const __m128i hi = _mm_and_si128(_mm_srli_epi16(raw, 4), low), lo = _mm_and_si128(raw, low);
        // Nibbles in play order (byte 2's high nibble is sample 0), signed.
        const __m128i n0 = _mm_sub_epi8(_mm_xor_si128(_mm_unpacklo_epi8(hi, lo), eight), eight);
        const __m128i n1 = _mm_sub_epi8(_mm_xor_si128(_mm_unpackhi_epi8(hi, lo), eight), eight);
        const __m128i m = _mm_set1_epi16(static_cast<int16_t>(1 << (12 - shift)));
        // nibble x 2^(12 - shift) lies in -32768 .. 28672: exact in 16 bits.
        part[l][0] = _mm_mullo_epi16(_mm_srai_epi16(_mm_unpacklo_epi8(n0, n0), 8), m);
        part[l][1] = _mm_mullo_epi16(_mm_srai_epi16(_mm_unpackhi_epi8(n0, n0), 8), m);
        part[l][2] = _mm_mullo_epi16(_mm_srai_epi16(_mm_unpacklo_epi8(n1, n1), 8), m);
        part[l][3] = _mm_mullo_epi16(_mm_srai_epi16(_mm_unpackhi_epi8(n1, n1), 8), m);
    }
    // Transposed to one row of four lanes per nibble, as 32-bit x 64 + 32.
    __m128i early[32];
    const __m128i half = _mm_set1_epi32(32);
    for (int32_t k = 0; k < 4; k++) {
        const __m128i a = _mm_unpacklo_epi16(part[0][k], part[1][k]), b = _mm_unpacklo_epi16(part[2][k], part[3][k]);
        const __m128i c = _mm_unpackhi_epi16(part[0][k], part[1][k]), d = _mm_unpackhi_epi16(part[2][k], part[3][k]);
        const __m128i r[4] = {_mm_unpacklo_epi32(a, b), _mm_unpackhi_epi32(a, b), _mm_unpacklo_epi32(c, d),
                              _mm_unpackhi_epi32(c, d)};
        for (int32_t j = 0; j < 4; j++) {
            early[8 * k + 2 * j] = _mm_add_epi32(_mm_slli_epi32(_mm_srai_epi32(_mm_unpacklo_epi16(r[j], r[j]), 16), 6), half);
            early[8 * k + 2 * j + 1] = _mm_add_epi32(_mm_slli_epi32(_mm_srai_epi32(_mm_unpackhi_epi16(r[j], r[j]), 16), 6), half);
        }
    }
    const __m128i c = _mm_setr_epi32(pairs[0], pairs[1], pairs[2], pairs[3]);
    __m128i y1 = _mm_setr_epi16(static_cast<int16_t>(state[0]->y1), static_cast<int16_t>(state[1]->y1),
                                static_cast<int16_t>(state[2]->y1), static_cast<int16_t>(state[3]->y1), 0, 0, 0, 0);
    __m128i y2 = _mm_setr_epi16(static_cast<int16_t>(state[0]->y2), static_cast<int16_t>(state[1]->y2),
                                static_cast<int16_t>(state[2]->y2), static_cast<int16_t>(state[3]->y2), 0, 0, 0, 0);
    // got[j]: samples 2j and 2j + 1 of the four lanes.
    __m128i got[16];
    got[14] = got[15] = _mm_setzero_si128();
    for (int32_t i = 0; i < ADPCM_BLOCK_SAMPLES; i += 2) {
        __m128i s = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(y1, y2), c), early[4 + i]), 6);
        y2 = y1;
        y1 = _mm_packs_epi32(s, s);
        s = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(y1, y2), c), early[5 + i]), 6);
        y2 = y1;
        y1 = _mm_packs_epi32(s, s);
        got[i / 2] = _mm_unpacklo_epi64(y2, y1);
    }
    // Back to one run of 28 per lane, eight samples at a time.
    for (int32_t k = 0; k < 4; k++) {
        const __m128i *g = got + 4 * k;
        const __m128i e0 = _mm_unpacklo_epi16(g[0], g[1]), o0 = _mm_unpackhi_epi16(g[0], g[1]);
        const __m128i e1 = _mm_unpacklo_epi16(g[2], g[3]), o1 = _mm_unpackhi_epi16(g[2], g[3]);
        const __m128i u0 = _mm_unpacklo_epi16(e0, o0), w0 = _mm_unpackhi_epi16(e0, o0);  // a0-3 b0-3, c0-3 d0-3
        const __m128i u1 = _mm_unpacklo_epi16(e1, o1), w1 = _mm_unpackhi_epi16(e1, o1);  // a4-7 b4-7, c4-7 d4-7
        const __m128i lane[4] = {_mm_unpacklo_epi64(u0, u1), _mm_unpackhi_epi64(u0, u1), _mm_unpacklo_epi64(w0, w1),
                                 _mm_unpackhi_epi64(w0, w1)};
        for (int32_t l = 0; l < 4; l++) {
            if (k < 3) _mm_storeu_si128(reinterpret_cast<__m128i *>(out[l] + 8 * k), lane[l]);
            else _mm_storel_epi64(reinterpret_cast<__m128i *>(out[l] + 24), lane[l]);
        }
    }
    for (int32_t l = 0; l < 4; l++) {
        state[l]->y1 = out[l][ADPCM_BLOCK_SAMPLES - 1];
        state[l]->y2 = out[l][ADPCM_BLOCK_SAMPLES - 2];
    }
}
