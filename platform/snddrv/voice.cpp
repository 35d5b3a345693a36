#include "platform/snddrv/voice.h"

#include <cstdio>
#include <cstring>

namespace {

// A voice whose blocks run past the end of its memory ends there.
float fetch(SPUVOICE *v) {
    if (v->pos == ADPCM_BLOCK_SAMPLES) {
        if (v->ending || v->next > v->memsize - ADPCM_BLOCK_BYTES) {
            v->ending = 1;
            v->tail++;
            return 0.0f;
        }
        const uint8_t *b = v->mem + v->next;
        ADPCM_decodeblock(b, v->pcm, &v->state);
        v->block = v->next;
        if (b[1] & ADPCM_LOOPSTART) v->loop = v->next;
        if (b[1] & ADPCM_LOOPEND) {
            if (b[1] & ADPCM_REPEAT) v->next = v->loop;
            else v->ending = 1;
        } else {
            v->next += ADPCM_BLOCK_BYTES;
        }
        v->pos = 0;
    }
    return v->pcm[v->pos++];
}

void advance(SPUVOICE *v) {
    v->hist[0] = v->hist[1];
    v->hist[1] = v->hist[2];
    v->hist[2] = v->hist[3];
    v->hist[3] = fetch(v);
    v->played++;
}

}  // namespace

void SPUVOICE_keyon(SPUVOICE *v, const uint8_t *mem, uint32_t memsize, uint32_t address) {
    std::memset(v, 0, sizeof *v);
    v->mem = mem;
    v->memsize = memsize;
    v->on = 1;
    v->block = v->next = v->loop = address;
    v->pos = ADPCM_BLOCK_SAMPLES;
    v->hist[1] = fetch(v);
    v->hist[2] = fetch(v);
    v->hist[3] = fetch(v);
}

void SPUVOICE_keyoff(SPUVOICE *v) {
    v->on = 0;
    v->block = 0;
}

void SPUVOICE_render(SPUVOICE *v, uint32_t step, float *out, int32_t n) {
    int32_t i = 0;
    for (; i < n && v->on; i++) {
        // Catmull-Rom between hist[1] and hist[2]; exactly hist[1] at 0.
        const float t = static_cast<float>(v->frac) * (1.0f / 65536.0f);
        const float p0 = v->hist[0], p1 = v->hist[1], p2 = v->hist[2], p3 = v->hist[3];
        const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
        const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
        const float c = -0.5f * p0 + 0.5f * p2;
        out[i] = ((a * t + b) * t + c) * t + p1;
        v->frac += step;
        while (v->frac >= 65536u) {
            v->frac -= 65536u;
            advance(v);
        }
        // Once the first sample past the end reaches the play position the
        // voice has finished.
        if (v->tail >= 3) SPUVOICE_keyoff(v);
    }
    for (; i < n; i++) out[i] = 0.0f;
}
