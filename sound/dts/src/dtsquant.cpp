// Scale factors, quantisation and code placement of the subband samples,
// the LFE decimator, and the bit placement every writer shares.
#include <algorithm>
#include <bit>
#include <cmath>

#include "sound/dts/src/dtsi.h"

void DTSI_putbits(uint8_t *burst, uint32_t pos, uint32_t value, int32_t count) {
    while (count > 0) {
        const int32_t offset = static_cast<int32_t>(pos & 7), n = std::min(8 - offset, count);
        const uint32_t chunk = (value >> (count - n)) & ((1u << n) - 1);
        const int32_t shift = 8 - offset - n;
        uint8_t &b = burst[(pos >> 3) ^ 1];
        b = static_cast<uint8_t>((b & ~(((1u << n) - 1) << shift)) | (chunk << shift));
        pos += static_cast<uint32_t>(n);
        count -= n;
    }
}

const DTSILAYOUT &DTSI_layout(int32_t mode) {
    static const auto make = [](int32_t m, int32_t channels) {
        DTSILAYOUT l{};
        // 116 bits of frame header, subframe count, channel count and
        // subsubframe counts; per channel 45 bits of coding header and 8 bits
        // a subband of prediction mode, allocation and transient mode.
        l.scales = 116 + channels * (45 + 8 * DTSI_SUBBANDS);
        l.lfe = l.scales + 7 * DTSI_SUBBANDS * channels;
        l.lfescale = l.lfe + 8 * DTSI_LFESAMPLES;
        l.audio = l.lfescale + 8;
        for (int32_t k = 0; k < DTSI_SUBBANDS; k++) l.channelbits += 8 * DTSI_bits(m, k);
        l.subsubbits = channels * l.channelbits;
        l.dsync = l.audio + 2 * l.subsubbits;
        return l;
    };
    static const DTSILAYOUT four = make(1, 4), five = make(2, 5);
    return mode == 1 ? four : five;
}

int32_t DTSI_scaleindex(float p) {
    if (!(p > 0)) return 0;  // silence (and a NaN, which the inputs cannot make)
    if (p < 4) return DTSIscaletable[static_cast<int32_t>(p)];
    // The bit pattern of a positive float rises with its logarithm: scaled,
    // it lands one index above or on the smallest sufficient level.
    const int32_t n = static_cast<int32_t>(static_cast<float>(std::bit_cast<int32_t>(p)) * 6.524646e-7f);
    // Levels stop at index 124 (125 to 127 hold 0): a larger peak takes 124,
    // and its codes saturate.
    if (n - 696 >= 124) return 124;
    return p < static_cast<float>(DTSIrms7bit[n - 696]) ? n - 696 : n - 695;
}

void DTSI_scalefactor(DTSSTATE *state, int32_t channel, DTSSCRATCH *s, uint8_t *burst) {
    const DTSILAYOUT &l = DTSI_layout(state->mode);
    uint8_t *scale = state->channel[channel]->scale;
    uint32_t at = DTSI_PREAMBLEBITS + static_cast<uint32_t>(l.audio + channel * l.channelbits);
    for (int32_t k = 0; k < DTSI_SUBBANDS; k++) {
        const float *row = s->subband[k];
        // The peak by the bit patterns with the sign cleared, which order as
        // the magnitudes do.
        uint32_t top = 0;
        for (int32_t t = 0; t < DTSI_SLOTS; t++) top = std::max(top, std::bit_cast<uint32_t>(row[t]) & 0x7FFFFFFFu);
        const int32_t index = DTSI_scaleindex(std::bit_cast<float>(top) * state->quantfactor[k]);
        scale[k] = static_cast<uint8_t>(index);
        const float inverse = 1.0f / static_cast<float>(DTSIrms7bit[index]);
        const int32_t bits = DTSI_bits(state->mode, k), largest = (1 << (bits - 1)) - 1;
        for (int32_t t = 0; t < DTSI_SLOTS; t++) {
            const float q = std::trunc(row[t] * inverse);
            s->codes[t] =
                static_cast<int32_t>(std::clamp(q, static_cast<float>(-largest), static_cast<float>(largest)));
        }
        for (int32_t t = 0; t < DTSI_SLOTS; t++) {
            const uint32_t pos = at + static_cast<uint32_t>((t / 8) * l.subsubbits + (t % 8) * bits);
            DTSI_putbits(burst, pos, static_cast<uint32_t>(s->codes[t]), bits);
        }
        at += static_cast<uint32_t>(8 * bits);
    }
}

void DTSI_encodelfe(const int16_t *samples, float *w, int32_t *index, int8_t codes[DTSI_LFESAMPLES]) {
    const float *c = DTSIlfecoef;
    float out[DTSI_LFESAMPLES];
    for (int32_t n = 0; n < DTSI_FRAMESAMPLES; n++) {
        float y = c[0] * static_cast<float>(samples[n]);
        for (int32_t section = 0; section < 3; section++) {
            const float *k = c + 1 + 4 * section;
            float *state = w + 2 * section;
            const float v = y + k[1] * state[0] + k[0] * state[1];
            y = v + k[3] * state[0] + k[2] * state[1];
            state[1] = state[0];
            state[0] = v;
        }
        if (n % 64 == 63) out[n / 64] = y;
    }
    uint32_t top = 0;
    for (const float v : out) top = std::max(top, std::bit_cast<uint32_t>(v) & 0x7FFFFFFFu);
    *index = DTSI_scaleindex(std::bit_cast<float>(top));
    const float inverse = 1.0f / static_cast<float>(DTSIrms7bit[*index]);
    for (int32_t k = 0; k < DTSI_LFESAMPLES; k++)
        codes[k] = static_cast<int8_t>(std::clamp(std::trunc(out[k] * inverse * 28.571428f), -127.0f, 127.0f));
}
