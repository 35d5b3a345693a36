#include "platform/snddrv/reverb.h"

#include <cstdint>

#include <xmmintrin.h>

namespace {

// Reserved bytes of each mode less the 0x20000 kept beside the work area.
constexpr uint32_t WORK[10] = {0,       0x026C0, 0x01F40, 0x04840, 0x06FE0,
                               0x0ADE0, 0x0F6C0, 0x18040, 0x18040, 0x03C00};
// Share of the work area of each line (combs, then all-passes), in 1/64.
constexpr uint32_t SHARE[6] = {13, 14, 15, 17, 3, 2};

}  // namespace

uint32_t SPUREVERB_workbytes(int32_t mode) { return mode >= 1 && mode <= 9 ? WORK[mode] : 0; }

void SPUREVERB_setmode(SPUREVERB *r, int32_t mode) {
    if (mode < 0 || mode > 9) mode = 0;
    if (mode == r->mode) return;
    r->mode = mode;
    const uint32_t samples = SPUREVERB_workbytes(mode) / 2;
    for (int32_t k = 0; k < 6; k++) {
        uint32_t len = samples * SHARE[k] / 64;
        r->line[k].assign(mode ? (len ? len : 1) : 0, 0.0f);
        r->at[k] = 0;
    }
}

void SPUREVERB_run(SPUREVERB *r, const float *in, int32_t n, int32_t depth, int32_t feedback, int32_t balanceL,
                   int32_t balanceR, float *left, float *right) {
    if (r->mode == 0) return;
    const float g = static_cast<float>(depth) / 127.0f;
    const float fb = 0.5f + 0.45f * static_cast<float>(feedback) / 127.0f;
    const float bl = static_cast<float>(balanceL) / 32767.0f;
    const float br = static_cast<float>(balanceR) / 32767.0f;
    // The lines' places and positions held locally: the outputs cannot be
    // taken for a line's cells, so nothing is read back from the state.
    float *cells[6];
    uint32_t len[6], at[6];
    for (int32_t k = 0; k < 6; k++) cells[k] = r->line[k].data(), len[k] = static_cast<uint32_t>(r->line[k].size()), at[k] = r->at[k];
    // Four samples in a row in which no line wraps use four cells of each
    // line, one each: they go side by side, each by the operations and in
    // the order of one at a time.
    const __m128 vg = _mm_set1_ps(g), vfb = _mm_set1_ps(fb), quarter = _mm_set1_ps(0.25f), half = _mm_set1_ps(0.5f);
    const __m128 vbl = _mm_set1_ps(bl), vbr = _mm_set1_ps(br);
    int32_t i = 0;
    while (i < n) {
        uint32_t room = static_cast<uint32_t>(n - i);
        for (int32_t k = 0; k < 6; k++)
            if (len[k] - at[k] < room) room = len[k] - at[k];
        for (; room >= 4; room -= 4, i += 4) {
            // The lines are read a frame's length at a time, long after they
            // were last: each is asked for a little ahead.
#pragma GCC unroll 6
            for (int32_t k = 0; k < 6; k++)
                _mm_prefetch(reinterpret_cast<const char *>(reinterpret_cast<uintptr_t>(cells[k] + at[k]) + 256), _MM_HINT_T0);
            const __m128 x = _mm_mul_ps(_mm_loadu_ps(in + i), vg);
            __m128 sum = _mm_setzero_ps();
#pragma GCC unroll 4
            for (int32_t k = 0; k < 4; k++) {
                float *cell = cells[k] + at[k];
                const __m128 y = _mm_loadu_ps(cell);
                _mm_storeu_ps(cell, _mm_add_ps(x, _mm_mul_ps(y, vfb)));
                if ((at[k] += 4) == len[k]) at[k] = 0;
                sum = _mm_add_ps(sum, y);
            }
            __m128 y = _mm_mul_ps(sum, quarter);
#pragma GCC unroll 2
            for (int32_t k = 4; k < 6; k++) {
                float *cell = cells[k] + at[k];
                const __m128 d = _mm_loadu_ps(cell);
                const __m128 w = _mm_add_ps(y, _mm_mul_ps(half, d));
                _mm_storeu_ps(cell, w);
                if ((at[k] += 4) == len[k]) at[k] = 0;
                y = _mm_sub_ps(d, _mm_mul_ps(half, w));
            }
            _mm_storeu_ps(left + i, _mm_add_ps(_mm_loadu_ps(left + i), _mm_mul_ps(y, vbl)));
            _mm_storeu_ps(right + i, _mm_add_ps(_mm_loadu_ps(right + i), _mm_mul_ps(y, vbr)));
        }
        // One at a time up to and over the next wrap (or to the end).
        for (const int32_t stop = i + static_cast<int32_t>(room) + 1; i < stop && i < n; i++) {
            const float x = in[i] * g;
            float sum = 0.0f;
            for (int32_t k = 0; k < 4; k++) {
                float &cell = cells[k][at[k]];
                const float y = cell;
                cell = x + y * fb;
                if (++at[k] == len[k]) at[k] = 0;
                sum += y;
            }
            float y = sum * 0.25f;
            for (int32_t k = 4; k < 6; k++) {
                float &cell = cells[k][at[k]];
                const float d = cell;
                const float w = y + 0.5f * d;
                cell = w;
                if (++at[k] == len[k]) at[k] = 0;
                y = d - 0.5f * w;
            }
            left[i] += y * bl;
            right[i] += y * br;
        }
    }
    for (int32_t k = 0; k < 6; k++) r->at[k] = at[k];
}
