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

namespace {

// Rows r[0..7] of eight 16-bit values become the columns.
inline __attribute__((always_inline)) void transpose8(__m128i r[8]) {
    const __m128i t0 = _mm_unpacklo_epi16(r[0], r[1]), t1 = _mm_unpackhi_epi16(r[0], r[1]);
    const __m128i t2 = _mm_unpacklo_epi16(r[2], r[3]), t3 = _mm_unpackhi_epi16(r[2], r[3]);
    const __m128i t4 = _mm_unpacklo_epi16(r[4], r[5]), t5 = _mm_unpackhi_epi16(r[4], r[5]);
    const __m128i t6 = _mm_unpacklo_epi16(r[6], r[7]), t7 = _mm_unpackhi_epi16(r[6], r[7]);
    const __m128i u0 = _mm_unpacklo_epi32(t0, t2), u1 = _mm_unpackhi_epi32(t0, t2);
    const __m128i u2 = _mm_unpacklo_epi32(t1, t3), u3 = _mm_unpackhi_epi32(t1, t3);
    const __m128i u4 = _mm_unpacklo_epi32(t4, t6), u5 = _mm_unpackhi_epi32(t4, t6);
    const __m128i u6 = _mm_unpacklo_epi32(t5, t7), u7 = _mm_unpackhi_epi32(t5, t7);
    r[0] = _mm_unpacklo_epi64(u0, u4), r[1] = _mm_unpackhi_epi64(u0, u4);
    r[2] = _mm_unpacklo_epi64(u1, u5), r[3] = _mm_unpackhi_epi64(u1, u5);
    r[4] = _mm_unpacklo_epi64(u2, u6), r[5] = _mm_unpackhi_epi64(u2, u6);
    r[6] = _mm_unpacklo_epi64(u3, u7), r[7] = _mm_unpackhi_epi64(u3, u7);
}

// One sample of eight lanes: y = clamp16((c1 y1 + c2 y2 + part x 64 + 32)
// >> 6).
inline __attribute__((always_inline)) void step(__m128i *y1, __m128i *y2, __m128i part, __m128i ca, __m128i cb) {
    const __m128i k = _mm_set1_epi32(32 << 16 | 64), one = _mm_set1_epi16(1);
    const __m128i ea = _mm_madd_epi16(_mm_unpacklo_epi16(part, one), k);
    const __m128i eb = _mm_madd_epi16(_mm_unpackhi_epi16(part, one), k);
    const __m128i sa = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(*y1, *y2), ca), ea), 6);
    const __m128i sb = _mm_srai_epi32(_mm_add_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(*y1, *y2), cb), eb), 6);
    *y2 = *y1;
    *y1 = _mm_packs_epi32(sa, sb);
}

// H halves of eight lanes each; the halves' chains are independent, so one
// runs while the other waits.
template <int32_t H>
void decodelanes(const uint8_t *const *block, int16_t *const *out, ADPCMSTATE *const *state) {
    // Per lane: the residual part of every sample, nibble << 12 >> shift
    // (the nibble in the top four bits of a word shifted down: exactly
    // nibble x 2^(12 - shift), shift <= 12), ready before the chain.  The
    // chain is then c1 y1 + c2 y2 (one madd over the 16-bit pair y1, y2),
    // the add of part x 64 + 32 (one more madd, off the chain), the shift
    // and the saturating pack, which is the clamp to 16 bits; the pack also
    // joins the two quarters of a half.
    __m128i part[H][4][8];  // [eight samples][lane], then transposed to [sample][lane]
    __m128i ca[H], cb[H], y1[H], y2[H];
    const __m128i top = _mm_set1_epi8(static_cast<char>(0xF0)), zero = _mm_setzero_si128();
    for (int32_t h = 0; h < H; h++) {
        int32_t pairs[8];  // per lane: c1 in the low and c2 in the high 16 bits
        int16_t last[8], before[8];
        for (int32_t l = 0; l < 8; l++) {
            const uint8_t *b = block[8 * h + l];
            int32_t filter = b[0] >> 4;
            int32_t shift = b[0] & 15;
            if (filter > 3) filter = 0;
            if (shift > 12) shift = 12;
            pairs[l] = static_cast<int32_t>(static_cast<uint32_t>(C2[filter]) << 16 | (static_cast<uint32_t>(C1[filter]) & 0xFFFFu));
            const __m128i raw = _mm_srli_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(b)), 2);
            const __m128i hi = _mm_and_si128(raw, top), lo = _mm_and_si128(_mm_slli_epi16(raw, 4), top);
            const __m128i n0 = _mm_unpacklo_epi8(hi, lo), n1 = _mm_unpackhi_epi8(hi, lo);  // play order
            const __m128i count = _mm_cvtsi32_si128(shift);
            part[h][0][l] = _mm_sra_epi16(_mm_unpacklo_epi8(zero, n0), count);
            part[h][1][l] = _mm_sra_epi16(_mm_unpackhi_epi8(zero, n0), count);
            part[h][2][l] = _mm_sra_epi16(_mm_unpacklo_epi8(zero, n1), count);
            part[h][3][l] = _mm_sra_epi16(_mm_unpackhi_epi8(zero, n1), count);
            last[l] = static_cast<int16_t>(state[8 * h + l]->y1);
            before[l] = static_cast<int16_t>(state[8 * h + l]->y2);
        }
        for (int32_t m = 0; m < 4; m++) transpose8(part[h][m]);
        ca[h] = _mm_setr_epi32(pairs[0], pairs[1], pairs[2], pairs[3]);
        cb[h] = _mm_setr_epi32(pairs[4], pairs[5], pairs[6], pairs[7]);
        y1[h] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(last));
        y2[h] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(before));
    }
    __m128i got[H][4][8];  // [eight samples][sample], eight lanes each
    // The halves' histories stay in registers (named, not indexed).
    __m128i a1 = y1[0], a2 = y2[0], b1 = y1[H - 1], b2 = y2[H - 1];
    const __m128i caa = ca[0], cba = cb[0], cab = ca[H - 1], cbb = cb[H - 1];
    for (int32_t i = 0; i < ADPCM_BLOCK_SAMPLES; i++) {
        step(&a1, &a2, part[0][i / 8][i % 8], caa, cba);
        got[0][i / 8][i % 8] = a1;
        if (H == 2) {
            step(&b1, &b2, part[H - 1][i / 8][i % 8], cab, cbb);
            got[H - 1][i / 8][i % 8] = b1;
        }
    }
    for (int32_t h = 0; h < H; h++) {
        for (int32_t i = ADPCM_BLOCK_SAMPLES; i < 32; i++) got[h][i / 8][i % 8] = zero;
        for (int32_t m = 0; m < 4; m++) {
            transpose8(got[h][m]);
            for (int32_t l = 0; l < 8; l++) {
                if (m < 3) _mm_storeu_si128(reinterpret_cast<__m128i *>(out[8 * h + l] + 8 * m), got[h][m][l]);
                else _mm_storel_epi64(reinterpret_cast<__m128i *>(out[8 * h + l] + 24), got[h][m][l]);
            }
        }
        for (int32_t l = 0; l < 8; l++) {
            state[8 * h + l]->y1 = out[8 * h + l][ADPCM_BLOCK_SAMPLES - 1];
            state[8 * h + l]->y2 = out[8 * h + l][ADPCM_BLOCK_SAMPLES - 2];
        }
    }
}

}  // namespace

void ADPCM_decodeblocks8(const uint8_t *const block[8], int16_t *const out[8], ADPCMSTATE *const state[8]) {
    decodelanes<1>(block, out, state);
}

void ADPCM_decodeblocks16(const uint8_t *const block[16], int16_t *const out[16], ADPCMSTATE *const state[16]) {
    decodelanes<2>(block, out, state);
}

void ADPCM_decodeblocks4(const uint8_t *const block[4], int16_t *const out[4], ADPCMSTATE *const state[4]) {
    static const uint8_t idle[ADPCM_BLOCK_BYTES] = {};
    int16_t scratch[4][ADPCM_BLOCK_SAMPLES];
    ADPCMSTATE none[4] = {};
    const uint8_t *b[8] = {block[0], block[1], block[2], block[3], idle, idle, idle, idle};
    int16_t *o[8] = {out[0], out[1], out[2], out[3], scratch[0], scratch[1], scratch[2], scratch[3]};
    ADPCMSTATE *st[8] = {state[0], state[1], state[2], state[3], &none[0], &none[1], &none[2], &none[3]};
    ADPCM_decodeblocks8(b, o, st);
}
