#include "platform/snddrv/voice.h"

#include "platform/snddrv/blockcache.h"

#include <cstdio>
#include <cstring>

#include <emmintrin.h>
#include <xmmintrin.h>

namespace {

// Moves a voice whose block is used up to its next block; false when there
// is none (a sample past the end, counted in tail).  A voice whose blocks run
// past the end of its memory ends there.
inline __attribute__((always_inline)) bool nextBlock(SPUVOICE *v) {
    if (v->ending || v->next > v->memsize - ADPCM_BLOCK_BYTES) {
        v->ending = 1;
        v->tail++;
        return false;
    }
    const uint8_t *b = v->mem + v->next;
    if (v->aheadi < v->aheadn) {
        v->cur = v->ahead->src[v->aheadi++];
    } else {
        ADPCM_decodeblock(b, v->pcm, &v->state);
        v->cur = nullptr;
    }
    v->block = v->next;
    if (b[1] & ADPCM_LOOPSTART) v->loop = v->next;
    if (b[1] & ADPCM_LOOPEND) {
        if (b[1] & ADPCM_REPEAT) v->next = v->loop;
        else v->ending = 1;
    } else {
        v->next += ADPCM_BLOCK_BYTES;
    }
    v->pos = 0;
    return true;
}

float fetch(SPUVOICE *v) {
    if (v->pos == ADPCM_BLOCK_SAMPLES && !nextBlock(v)) return 0.0f;
    return (v->cur ? v->cur : v->pcm)[v->pos++];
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

namespace {

// Source samples one pass reads at most: the passes of a render are sized so
// that their positions stay inside this window.
constexpr int32_t WINDOW = 2048;

// Eight samples, four and a whole block of them as floats.
inline __attribute__((always_inline)) void widen8(const int16_t *pcm, float *out) {
    const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i *>(pcm));
    _mm_storeu_ps(out, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(w, w), 16)));
    _mm_storeu_ps(out + 4, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(w, w), 16)));
}
inline __attribute__((always_inline)) void widen4(const int16_t *pcm, float *out) {
    const __m128i w = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(pcm));
    _mm_storeu_ps(out, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(w, w), 16)));
}
inline __attribute__((always_inline)) void widenBlock(const int16_t *pcm, float *out) {
    static_assert(ADPCM_BLOCK_SAMPLES == 28);
    widen8(pcm, out);
    widen8(pcm + 8, out + 8);
    widen8(pcm + 16, out + 16);
    widen4(pcm + 24, out + 24);
}

// Fetches up to count source samples into out; returns how many were
// fetched, fewer when the third sample past the end was reached (the voice
// has finished once it arrives at the play position).  A block wanted
// whole is taken in one piece.
int32_t fetchRun(SPUVOICE *v, float *out, int32_t count, int32_t *pos) {
    int32_t j = 0, at = *pos;
    while (j < count) {
        if (at < ADPCM_BLOCK_SAMPLES) {
            const int32_t take = ADPCM_BLOCK_SAMPLES - at < count - j ? ADPCM_BLOCK_SAMPLES - at : count - j;
            const int16_t *pcm = (v->cur ? v->cur : v->pcm) + at;
            int32_t k = 0;
            for (; k + 8 <= take; k += 8) widen8(pcm + k, out + j + k);
            if (k + 4 <= take) {
                widen4(pcm + k, out + j + k);
                k += 4;
            }
            for (; k < take; k++) out[j + k] = pcm[k];
            j += take;
            at += take;
            continue;
        }
        // A new block is then taken whole from its first sample.
        v->pos = at;
        if (!nextBlock(v)) {
            out[j++] = 0.0f;
            if (v->tail >= 3) break;
            continue;
        }
        at = 0;
        if (count - j >= ADPCM_BLOCK_SAMPLES) {
            widenBlock(v->cur ? v->cur : v->pcm, out + j);
            j += ADPCM_BLOCK_SAMPLES;
            at = ADPCM_BLOCK_SAMPLES;
        }
    }
    *pos = at;
    return j;
}

// Catmull-Rom between p1 and p2 (exactly p1 at 0) for n outputs from
// src + (frac >> 16) on at step; four at a time with the same operations in
// the same order as one at a time, so every sample is the same.  The
// samples are whole 16-bit values, so the cubic's coefficients a = -p0/2 +
// 3p1/2 - 3p2/2 + p3/2, b = p0 - 5p1/2 + 2p2 - p3/2 and c = (p2 - p0)/2 are
// halves below 2^20: exact in float however they are summed (and never -0),
// which lets them be formed with fewer operations.  The polynomial in t
// keeps its order.  Eight outputs a step, two independent fours, so that
// one four's long chain of adds and multiplies runs while the other's
// waits.  t = (frac & 0xFFFF) / 65536 is taken from the bits of 1 + t (the
// fraction as the top 16 bits of a float's mantissa) less 1: the same
// value, with one floating-point operation fewer.
void interpolate(const float *src, uint32_t frac, uint32_t step, float *out, int32_t n) {
    int32_t k = 0;
    const __m128 h = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f);
    // The fractions kept in the top 16 bits of each lane (positions shifted
    // by 16, which wrap exactly as the fractions do).
    const __m128i onebits = _mm_set1_epi32(0x3F800000), step4 = _mm_set1_epi32(static_cast<int32_t>(4u * step << 16));
    const __m128i step8 = _mm_set1_epi32(static_cast<int32_t>(8u * step << 16));
    __m128i f = _mm_setr_epi32(static_cast<int32_t>(frac << 16), static_cast<int32_t>((frac + step) << 16),
                               static_cast<int32_t>((frac + 2u * step) << 16), static_cast<int32_t>((frac + 3u * step) << 16));
    auto four = [&](int32_t at, __m128i fv) {
        const uint32_t f0 = frac + static_cast<uint32_t>(at) * step, f1 = f0 + step, f2 = f1 + step, f3 = f2 + step;
        __m128 p0 = _mm_loadu_ps(src + (f0 >> 16)), p1 = _mm_loadu_ps(src + (f1 >> 16));
        __m128 p2 = _mm_loadu_ps(src + (f2 >> 16)), p3 = _mm_loadu_ps(src + (f3 >> 16));
        _MM_TRANSPOSE4_PS(p0, p1, p2, p3);
        const __m128 t = _mm_sub_ps(_mm_castsi128_ps(_mm_or_si128(_mm_srli_epi32(fv, 9), onebits)), one);
        // By the second differences e1 = (p0 + p2)/2 - p1 and e2 = (p1 +
        // p3)/2 - p2: a = e2 - e1, b = e1 - a.
        const __m128 c = _mm_mul_ps(h, _mm_sub_ps(p2, p0));
        const __m128 e1 = _mm_sub_ps(_mm_add_ps(p0, c), p1);
        const __m128 e2 = _mm_sub_ps(_mm_mul_ps(h, _mm_add_ps(p1, p3)), p2);
        const __m128 a = _mm_sub_ps(e2, e1);
        const __m128 b = _mm_sub_ps(e1, a);
        _mm_storeu_ps(out + at, _mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(_mm_add_ps(_mm_mul_ps(a, t), b), t), c), t), p1));
    };
    for (; k + 8 <= n; k += 8, f = _mm_add_epi32(f, step8)) {
        four(k, f);
        four(k + 4, _mm_add_epi32(f, step4));
    }
    if (k + 4 <= n) {
        four(k, f);
        k += 4;
    }
    for (; k < n; k++) {
        const uint32_t fk = frac + static_cast<uint32_t>(k) * step;
        const float *p = src + (fk >> 16);
        const float p0 = p[0], p1 = p[1], p2 = p[2], p3 = p[3];
        const float a = 1.5f * (p1 - p2) + 0.5f * (p3 - p0);
        const float b = (0.5f * (p0 + p2) - p1) - a;
        const float c = 0.5f * (p2 - p0);
        const float t = static_cast<float>(static_cast<int32_t>(fk & 0xFFFFu)) * (1.0f / 65536.0f);
        out[k] = ((a * t + b) * t + c) * t + p1;
    }
}

}  // namespace

void SPUVOICE_render(SPUVOICE *v, uint32_t step, float *out, int32_t n) {
    // Source samples from n-1 (the oldest of the four around the play
    // position) onwards; output i plays at position frac + i x step, whole
    // samples counted from n.
    float src[4 + WINDOW];
    src[0] = v->hist[0], src[1] = v->hist[1], src[2] = v->hist[2], src[3] = v->hist[3];
    uint32_t frac = v->frac;
    int32_t pos = v->pos, i = 0;
    bool on = v->on != 0;
    const int32_t most = step ? static_cast<int32_t>((static_cast<uint32_t>(WINDOW - 1) << 16) / step) : n;
    const int32_t pass = most < 1 ? 1 : most;
    while (i < n && on) {
        const int32_t count = n - i < pass ? n - i : pass;
        const uint32_t end = frac + static_cast<uint32_t>(count) * step;
        const int32_t wanted = static_cast<int32_t>(end >> 16);
        const int32_t got = fetchRun(v, src + 4, wanted, &pos);
        const bool finished = v->tail >= 3;
        v->played += static_cast<uint32_t>(got);
        // Every output of the pass plays; when the voice finished, only those
        // before the end of what was fetched, and the rest are silent.
        int32_t playing = count;
        if (finished) {
            playing = 0;
            for (uint32_t f = frac; playing < count && static_cast<int32_t>(f >> 16) < got; f += step) playing++;
        }
        interpolate(src, frac, step, out + i, playing);
        frac += static_cast<uint32_t>(playing) * step;
        i += playing;
        if (finished) {
            on = false;
            break;
        }
        // The four samples around the new play position start the next pass.
        src[0] = src[wanted], src[1] = src[wanted + 1], src[2] = src[wanted + 2], src[3] = src[wanted + 3];
        frac = end & 0xFFFFu;
    }
    for (; i < n; i++) out[i] = 0.0f;
    v->hist[0] = src[0], v->hist[1] = src[1], v->hist[2] = src[2], v->hist[3] = src[3];
    v->frac = frac;
    v->pos = pos;
    // The block in hand goes on next time from the voice's own copy: the
    // blocks decoded ahead are let go.
    if (v->cur) {
        std::memcpy(v->pcm, v->cur, sizeof v->pcm);
        v->cur = nullptr;
    }
    v->ahead = nullptr;
    v->aheadn = v->aheadi = 0;
    if (!on) SPUVOICE_keyoff(v);
}

namespace {

// The blocks the next render of n samples at step decodes, in order, as
// fetch would walk them (at most SPUVOICE_AHEAD; the render decodes any
// further ones itself).
int32_t planBlocks(const SPUVOICE *v, uint32_t step, int32_t n, uint32_t *at) {
    const uint64_t wanted = (static_cast<uint64_t>(v->frac) + static_cast<uint64_t>(n) * step) >> 16;
    const uint64_t have = static_cast<uint64_t>(ADPCM_BLOCK_SAMPLES - v->pos);
    if (wanted <= have) return 0;
    uint64_t blocks = (wanted - have + ADPCM_BLOCK_SAMPLES - 1) / ADPCM_BLOCK_SAMPLES;
    if (blocks > static_cast<uint64_t>(SPUVOICE_AHEAD)) blocks = SPUVOICE_AHEAD;
    uint32_t next = v->next, loop = v->loop;
    int32_t ending = v->ending, k = 0;
    while (k < static_cast<int32_t>(blocks) && !ending && next <= v->memsize - ADPCM_BLOCK_BYTES) {
        at[k++] = next;
        const uint8_t flags = v->mem[next + 1];
        if (flags & ADPCM_LOOPSTART) loop = next;
        if (flags & ADPCM_LOOPEND) {
            if (flags & ADPCM_REPEAT) next = loop;
            else ending = 1;
        } else {
            next += ADPCM_BLOCK_BYTES;
        }
    }
    return k;
}

// A voice's blocks still to decode: its plan's blocks k to end - 1.
struct Job {
    SPUVOICE *v;
    SPUAHEAD *s;
    int32_t k, end;
};

// Decodes every job's blocks, as many jobs side by side as there are (up to
// sixteen, in eight-lane halves), a lone one by itself.
void decodeJobs(Job *jobs, int32_t njobs) {
    static const uint8_t idleBlock[ADPCM_BLOCK_BYTES] = {};
    constexpr int32_t LANES = 16;
    int16_t idleOut[ADPCM_BLOCK_SAMPLES];
    ADPCMSTATE idleState[LANES];
    int32_t next = 0;  // the first job not yet in a lane
    Job *lane[LANES];
    int32_t busy = 0;
    while (busy < LANES && next < njobs) lane[busy++] = &jobs[next++];
    while (busy > 1) {
        const uint8_t *block[LANES];
        int16_t *out[LANES];
        ADPCMSTATE *state[LANES];
        const int32_t width = busy > 8 ? 16 : 8;
        for (int32_t l = 0; l < width; l++) {
            if (l < busy) {
                Job &j = *lane[l];
                block[l] = j.v->mem + j.s->at[j.k];
                out[l] = j.s->pcm[j.k];
                state[l] = &j.v->state;
            } else {
                idleState[l] = ADPCMSTATE{};
                block[l] = idleBlock, out[l] = idleOut, state[l] = &idleState[l];
            }
        }
        if (width == 16) ADPCM_decodeblocks16(block, out, state);
        else ADPCM_decodeblocks8(block, out, state);
        // A finished job gives its lane to the next one, or to the last
        // lane's, which is then counted in its place.
        for (int32_t l = 0; l < busy;) {
            if (++lane[l]->k < lane[l]->end) l++;
            else if (next < njobs) lane[l++] = &jobs[next++];
            else lane[l] = lane[--busy];
        }
    }
    if (busy == 1)
        for (Job &j = *lane[0]; j.k < j.end; j.k++) ADPCM_decodeblock(j.v->mem + j.s->at[j.k], j.s->pcm[j.k], &j.v->state);
}

}  // namespace

void SPUVOICE_decodeahead(SPUVOICE *const *voices, const uint32_t *steps, int32_t count, int32_t n, SPUAHEAD *space,
                          SPUBLOCKCACHE *cache) {
    // Only voices planned here are decoded; one still holding blocks from
    // before (none should) keeps them and is not planned again.  A voice's
    // blocks are taken from the cache while they are found there in a row;
    // the rest of its plan is decoded and then kept.
    if (cache) SPUBLOCKCACHE_newround(cache);
    Job jobs[64];
    ADPCMSTATE before[64];
    int32_t first[64];
    int32_t njobs = 0;
    for (int32_t i = 0; i < count; i++) {
        SPUVOICE *v = voices[i];
        if (!v->on || v->aheadi < v->aheadn) continue;
        SPUAHEAD *s = &space[i];
        v->aheadi = 0;
        v->aheadn = planBlocks(v, steps[i], n, s->at);
        v->ahead = s;
        int32_t k = 0;
        if (cache) k = SPUBLOCKCACHE_findrun(cache, s->at, v->aheadn, v->mem, &v->state, s->src);
        if (k == v->aheadn) continue;
        if (njobs == 64) {
            v->aheadn = k;  // beyond the list: it decodes the rest as it plays
            continue;
        }
        for (int32_t b = k; b < v->aheadn; b++) s->src[b] = s->pcm[b];
        before[njobs] = v->state;
        first[njobs] = k;
        jobs[njobs++] = Job{v, s, k, v->aheadn};
    }
    decodeJobs(jobs, njobs);
    if (!cache) return;
    for (int32_t j = 0; j < njobs; j++) {
        const SPUVOICE *v = jobs[j].v;
        const SPUAHEAD *s = jobs[j].s;
        ADPCMSTATE was = before[j];
        for (int32_t b = first[j]; b < v->aheadn; b++) {
            SPUBLOCKCACHE_put(cache, s->at[b], v->mem + s->at[b], &was, s->pcm[b]);
            was = ADPCMSTATE{s->pcm[b][ADPCM_BLOCK_SAMPLES - 1], s->pcm[b][ADPCM_BLOCK_SAMPLES - 2]};
        }
    }
}
