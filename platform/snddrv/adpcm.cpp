#include "platform/snddrv/adpcm.h"

namespace {

constexpr int32_t C1[4] = {0, 60, 115, 98};
constexpr int32_t C2[4] = {0, 0, -52, -55};

}  // namespace

void ADPCM_decodeblock(const uint8_t *block, int16_t *out, ADPCMSTATE *state) {
    int32_t filter = block[0] >> 4;
    int32_t shift = block[0] & 15;
    if (filter > 3) filter = 0;
    if (shift > 12) shift = 12;
    int32_t y1 = state->y1, y2 = state->y2;
    for (int32_t i = 0; i < ADPCM_BLOCK_SAMPLES; i++) {
        const uint8_t byte = block[2 + i / 2];
        int32_t nibble = (i & 1) ? (byte & 15) : (byte >> 4);
        if (nibble >= 8) nibble -= 16;
        int32_t s = ((nibble * 4096) >> shift) + ((C1[filter] * y1 + C2[filter] * y2 + 32) >> 6);
        if (s > 32767) s = 32767;
        if (s < -32768) s = -32768;
        out[i] = static_cast<int16_t>(s);
        y2 = y1;
        y1 = s;
    }
    state->y1 = y1;
    state->y2 = y2;
}
