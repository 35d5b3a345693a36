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
