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
    // The state lives in locals for the loop: stores to out could otherwise
    // alias it and force reloads on every sample.
    float p0 = v->hist[0], p1 = v->hist[1], p2 = v->hist[2], p3 = v->hist[3];
    uint32_t frac = v->frac, played = v->played;
    int32_t pos = v->pos, i = 0;
    bool on = v->on != 0;
    while (i < n && on) {
        // Catmull-Rom between p1 and p2; exactly p1 at 0.
        const float a = -0.5f * p0 + 1.5f * p1 - 1.5f * p2 + 0.5f * p3;
        const float b = p0 - 2.5f * p1 + 2.0f * p2 - 0.5f * p3;
        const float c = -0.5f * p0 + 0.5f * p2;
        // Every output sample until the position reaches the next source
        // sample uses the same polynomial.
        while (i < n && frac < 65536u) {
            const float t = static_cast<float>(static_cast<int32_t>(frac)) * (1.0f / 65536.0f);
            out[i++] = ((a * t + b) * t + c) * t + p1;
            frac += step;
        }
        while (frac >= 65536u) {
            frac -= 65536u;
            p0 = p1, p1 = p2, p2 = p3;
            if (pos < ADPCM_BLOCK_SAMPLES) {
                p3 = v->pcm[pos++];
            } else {
                v->pos = pos;
                p3 = fetch(v);
                pos = v->pos;
            }
            played++;
            // Once the first sample past the end reaches the play position
            // the voice has finished.
            if (v->tail >= 3) {
                on = false;
                break;
            }
        }
    }
    for (; i < n; i++) out[i] = 0.0f;
    v->hist[0] = p0, v->hist[1] = p1, v->hist[2] = p2, v->hist[3] = p3;
    v->frac = frac;
    v->played = played;
    v->pos = pos;
    if (!on) SPUVOICE_keyoff(v);
}
