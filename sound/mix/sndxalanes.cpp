// ZVXA blocks of several decoders decoded side by side (see sndunpack.h).
// One decoder's samples form a chain, each waiting for the one before; four
// decoders to an SSE vector and up to four vectors at once keep the adders
// busy.  Every lane does the float operations of decodexac in its order,
// so each sample is the one decodexac gives.
#include <cstring>

#include <emmintrin.h>
#include <xmmintrin.h>

#include "sound/mix/sndunpack.h"

namespace SND {

namespace {

constexpr int32_t LANES = 16, GROUPS = LANES / 4;
constexpr float C1[4] = {0.0f, 0.9375f, 1.796875f, 1.53125f};
constexpr float C2[4] = {0.0f, 0.0f, -0.8125f, -0.859375f};
const uint8_t idleblock[ZVXA_BLOCKBYTES] = {};

// Per block of the group, per pair of samples and per four lanes: the
// residual parts (nibble x 4096) >> shift as 16-bit words, sample 2j of the
// four lanes then sample 2j + 1; and the lanes' coefficients.
alignas(16) __m128i residual[XAAHEAD_BLOCKS][14][GROUPS];
alignas(16) float coef1[XAAHEAD_BLOCKS][LANES], coef2[XAAHEAD_BLOCKS][LANES];

// A block's 28 residual parts, eight samples to a vector.  (nibble x 4096)
// >> shift fits 16 bits, so the nibble is placed in the top four bits of a
// word and shifted down arithmetically.  Reads only the block's 15 bytes.
void residuals(const uint8_t *b, __m128i w[4]) {
    const __m128i front = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(b + 1));                    // bytes 1..8
    const __m128i back = _mm_srli_si128(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(b + 7)), 2);  // 9..14
    const __m128i raw = _mm_unpacklo_epi64(front, back);
    const __m128i top = _mm_set1_epi8(static_cast<char>(0xF0)), zero = _mm_setzero_si128();
    const __m128i hi = _mm_and_si128(raw, top), lo = _mm_and_si128(_mm_slli_epi16(raw, 4), top);
    const __m128i n0 = _mm_unpacklo_epi8(hi, lo), n1 = _mm_unpackhi_epi8(hi, lo);  // play order, high nibble first
    const __m128i shift = _mm_cvtsi32_si128(b[0] & 15);
    w[0] = _mm_sra_epi16(_mm_unpacklo_epi8(zero, n0), shift);
    w[1] = _mm_sra_epi16(_mm_unpackhi_epi8(zero, n0), shift);
    w[2] = _mm_sra_epi16(_mm_unpacklo_epi8(zero, n1), shift);
    w[3] = _mm_sra_epi16(_mm_unpackhi_epi8(zero, n1), shift);
}

// Residual parts and coefficients of block k of every lane (an idle lane
// decodes silence).
void prepare(XAAHEAD *const *list, int32_t lanes, int32_t groups, int32_t k) {
    for (int32_t g = 0; g < groups; g++) {
        __m128i w[4][4];
        for (int32_t t = 0; t < 4; t++) {
            const int32_t l = 4 * g + t;
            const uint8_t *b = l < lanes && k < list[l]->n ? list[l]->at[k] : idleblock;
            const uint32_t filter = (b[0] >> 4) & 3u;
            coef1[k][l] = C1[filter];
            coef2[k][l] = C2[filter];
            residuals(b, w[t]);
        }
        for (int32_t m = 0; m < 4; m++) {
            const __m128i a = _mm_unpacklo_epi16(w[0][m], w[1][m]), b = _mm_unpacklo_epi16(w[2][m], w[3][m]);
            residual[k][4 * m][g] = _mm_unpacklo_epi32(a, b);
            residual[k][4 * m + 1][g] = _mm_unpackhi_epi32(a, b);
            if (m == 3) break;  // samples 28..31 do not exist
            const __m128i c = _mm_unpackhi_epi16(w[0][m], w[1][m]), d = _mm_unpackhi_epi16(w[2][m], w[3][m]);
            residual[k][4 * m + 2][g] = _mm_unpacklo_epi32(c, d);
            residual[k][4 * m + 3][g] = _mm_unpackhi_epi32(c, d);
        }
    }
}

// Block k of G groups of lanes from group g0 on: y = e + c1 y1 + c2 y2 in
// that order, each lane's history carried in a and b, samples to y.
template <int32_t G>
void chain(int32_t k, int32_t g0, __m128 *y1, __m128 *y2, __m128 (*y)[GROUPS]) {
    __m128 c1[G], c2[G], a[G], b[G];
    for (int32_t g = 0; g < G; g++) {
        c1[g] = _mm_load_ps(coef1[k] + 4 * (g0 + g)), c2[g] = _mm_load_ps(coef2[k] + 4 * (g0 + g));
        a[g] = y1[g], b[g] = y2[g];
    }
    for (int32_t j = 0; j < 14; j++)
        for (int32_t g = 0; g < G; g++) {
            const __m128i x = residual[k][j][g0 + g];
            const __m128 e0 = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(x, x), 16));
            const __m128 e1 = _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(x, x), 16));
            const __m128 s0 = _mm_add_ps(_mm_add_ps(e0, _mm_mul_ps(c1[g], a[g])), _mm_mul_ps(c2[g], b[g]));
            const __m128 s1 = _mm_add_ps(_mm_add_ps(e1, _mm_mul_ps(c1[g], s0)), _mm_mul_ps(c2[g], a[g]));
            y[2 * j][g0 + g] = s0;
            y[2 * j + 1][g0 + g] = s1;
            b[g] = s0;
            a[g] = s1;
        }
    for (int32_t g = 0; g < G; g++) y1[g] = a[g], y2[g] = b[g];
}

// Block k's samples back to each lane's own run, and its history after.
void deliver(XAAHEAD *const *list, int32_t lanes, int32_t groups, int32_t k, __m128 (*y)[GROUPS]) {
    for (int32_t g = 0; g < groups; g++) {
        float *to[4];
        int32_t live = 0;
        for (int32_t t = 0; t < 4; t++) {
            const int32_t l = 4 * g + t;
            to[t] = l < lanes && k < list[l]->n ? list[l]->pcm[k] : nullptr;
            live += to[t] != nullptr;
        }
        if (!live) continue;
        for (int32_t j = 0; j < 7; j++) {
            __m128 q0 = y[4 * j][g], q1 = y[4 * j + 1][g], q2 = y[4 * j + 2][g], q3 = y[4 * j + 3][g];
            _MM_TRANSPOSE4_PS(q0, q1, q2, q3);
            if (to[0]) _mm_store_ps(to[0] + 4 * j, q0);
            if (to[1]) _mm_store_ps(to[1] + 4 * j, q1);
            if (to[2]) _mm_store_ps(to[2] + 4 * j, q2);
            if (to[3]) _mm_store_ps(to[3] + 4 * j, q3);
        }
        for (int32_t t = 0; t < 4; t++)
            if (to[t]) list[4 * g + t]->before[k + 1] = {to[t][27], to[t][26]};
    }
}

void decodegroup(XAAHEAD *const *list, int32_t lanes) {
    const int32_t groups = (lanes + 3) / 4;
    int32_t steps = 0;
    alignas(16) float y1[LANES] = {}, y2[LANES] = {};
    for (int32_t l = 0; l < lanes; l++) {
        if (list[l]->n > steps) steps = list[l]->n;
        y1[l] = list[l]->before[0].y1;
        y2[l] = list[l]->before[0].y2;
    }
    for (int32_t k = 0; k < steps; k++) prepare(list, lanes, groups, k);
    __m128 a[GROUPS], b[GROUPS];
    for (int32_t g = 0; g < groups; g++) a[g] = _mm_load_ps(y1 + 4 * g), b[g] = _mm_load_ps(y2 + 4 * g);
    alignas(16) __m128 y[ZVXA_BLOCKFRAMES][GROUPS];
    for (int32_t k = 0; k < steps; k++) {
        // Two groups' chains at a time keep their histories in registers.
        for (int32_t g = 0; g < groups; g += 2) {
            if (groups - g >= 2) chain<2>(k, g, a + g, b + g, y);
            else chain<1>(k, g, a + g, b + g, y);
        }
        deliver(list, lanes, groups, k, y);
    }
}

}  // namespace

void decodeahead(XAAHEAD *const *list, int32_t count) {
    for (int32_t from = 0; from < count; from += LANES)
        decodegroup(list + from, count - from < LANES ? count - from : LANES);
}

}  // namespace SND
