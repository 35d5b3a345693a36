// The 32-band analysis filter bank of one channel.  Each of the frame's 16
// time slots takes a window of the prototype's length, 32 inputs further on
// than the slot before; the window's 64 partial sums, Y[i] = sum over j of
// h[64j + i] x[64j + i], go through the cosine modulation of the 24 carried
// subbands and the subband's 1/step.
#include <cstring>

#include "sound/dts/src/dtsi.h"

void DTSI_qmf(const int16_t *samples, DTSSCRATCH *s, float *history, int32_t historylen) {
    const int32_t L = historylen + 32, blocks = L / 64;
    float *x = s->work;
    std::memcpy(x, history, static_cast<size_t>(historylen) * sizeof(float));
    // 16-bit samples to the 24-bit scale.
    for (int32_t n = 0; n < DTSI_FRAMESAMPLES; n++) x[historylen + n] = static_cast<float>(samples[n]) * 256.0f;
    const float *h = s->prototype, *m = DTSI_cosine();
    for (int32_t block = 0; block < 4; block++) {
        for (int32_t slot = 0; slot < 4; slot++) {
            const float *w = x + 128 * block + 32 * slot;
            float *y = s->partial[slot];
            for (int32_t i = 0; i < 64; i++) {
                float sum = 0;
                for (int32_t j = 0; j < blocks; j++) sum += h[64 * j + i] * w[64 * j + i];
                y[i] = sum;
            }
        }
        for (int32_t k = 0; k < DTSI_SUBBANDS; k++) {
            const float *row = m + 64 * k;
            for (int32_t slot = 0; slot < 4; slot++) {
                const float *y = s->partial[slot];
                float sum = 0;
                for (int32_t i = 0; i < 64; i++) sum += row[i] * y[i];
                s->subband[k][4 * block + slot] = sum * DTSI_substep[k];
            }
        }
    }
    std::memcpy(history, x + DTSI_FRAMESAMPLES, static_cast<size_t>(historylen) * sizeof(float));
}
