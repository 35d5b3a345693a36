#include "platform/snddrv/mix.h"

#include <cstdio>
#include <cstring>

#include <emmintrin.h>

#include "platform/audio/audio.h"
#include "platform/iop/iop.h"
#include "platform/memory/eemap.h"
#include "platform/snddrv/snddrv.h"

namespace {

uint32_t rd32(const uint8_t *p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t rd16(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint64_t rd64(const uint8_t *p) { return rd32(p) | static_cast<uint64_t>(rd32(p + 4)) << 32; }

// Rounded to the nearest (ties to even, as lrint in the default rounding
// mode; a value out of range or not a number reads as the lowest int32, as
// lrint gives here) and held to 16 bits.
int16_t clip(float x) {
    const int32_t s = _mm_cvtss_si32(_mm_set_ss(x));
    return static_cast<int16_t>(s > 32767 ? 32767 : s < -32768 ? -32768 : s);
}

// Four samples of each of two channels clipped as clip() does, interleaved
// into out.
void clipPairs(const float *first, const float *second, int16_t *out) {
    const __m128i a = _mm_cvtps_epi32(_mm_loadu_ps(first)), b = _mm_cvtps_epi32(_mm_loadu_ps(second));
    _mm_storeu_si128(reinterpret_cast<__m128i *>(out), _mm_unpacklo_epi16(_mm_packs_epi32(a, a), _mm_packs_epi32(b, b)));
}

// Internal channels of a hardware voice's first and second volume.
void hwRoute(const MIXSTATE *m, int32_t v, int32_t *first, int32_t *second) {
    const int32_t n = m->cfg.channels;
    if (n <= 2) {
        *first = 1, *second = 0;
    } else if (m->cfg.dts && v >= 24) {
        *first = n - 2, *second = n - 3;
    } else {
        *first = n - 1, *second = n == 5 ? 1 : 0;
    }
}

// Adds src x a gain ramped from g0 to g1 over the frame to dst (four at a
// time, each sample by the same operations as one at a time).
void addRamped(float *dst, const float *src, int32_t n, float g0, float g1) {
    int32_t i = 0;
    if (g0 == g1) {
        if (g1 == 0.0f) return;
        const __m128 g = _mm_set1_ps(g1);
        for (; i + 4 <= n; i += 4) _mm_storeu_ps(dst + i, _mm_add_ps(_mm_loadu_ps(dst + i), _mm_mul_ps(_mm_loadu_ps(src + i), g)));
        for (; i < n; i++) dst[i] += src[i] * g1;
        return;
    }
    const float d = (g1 - g0) / static_cast<float>(n);
    const __m128 vd = _mm_set1_ps(d), v0 = _mm_set1_ps(g0);
    __m128i k = _mm_set_epi32(4, 3, 2, 1);
    const __m128i four = _mm_set1_epi32(4);
    for (; i + 4 <= n; i += 4, k = _mm_add_epi32(k, four)) {
        const __m128 g = _mm_add_ps(v0, _mm_mul_ps(vd, _mm_cvtepi32_ps(k)));
        _mm_storeu_ps(dst + i, _mm_add_ps(_mm_loadu_ps(dst + i), _mm_mul_ps(_mm_loadu_ps(src + i), g)));
    }
    for (; i < n; i++) dst[i] += src[i] * (g0 + d * static_cast<float>(i + 1));
}

// One voice's share of a bus: its frame at a gain ramped from g0 to g1.
struct Send {
    const float *src;
    float g0, g1;
};

// Hardware voices rendered before their sends are summed.
constexpr int32_t BATCH = 8;

// N sends at still gains from frames 512 floats apart, src first: their
// fours of samples taken at fixed offsets, one after another.
template <int32_t N>
int32_t addStill(float *dst, const float *src, const __m128 *g, int32_t n) {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128 acc = _mm_loadu_ps(dst + i);
#pragma GCC unroll 8
        for (int32_t e = 0; e < N; e++) acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(src + 512 * e + i), g[e]));
        _mm_storeu_ps(dst + i, acc);
    }
    return i;
}

using StillFn = int32_t (*)(float *, const float *, const __m128 *, int32_t);
constexpr StillFn STILL[BATCH + 1] = {nullptr,         addStill<1>, addStill<2>, addStill<3>, addStill<4>,
                                      addStill<5>,     addStill<6>, addStill<7>, addStill<8>};

// Adds what addRamped(dst, s[e].src, n, s[e].g0, s[e].g1) would for e = 0,
// 1, ... in turn (each sum by the same operations in the same order), with
// one load and one store of dst for every four samples.
void addSends(float *dst, const Send *s, int32_t count, int32_t n) {
    alignas(16) __m128 base[2 * BATCH], slope[2 * BATCH];
    bool constant = true, packed = count <= BATCH;
    for (int32_t e = 0; e < count; e++) {
        const bool still = s[e].g0 == s[e].g1;
        base[e] = _mm_set1_ps(still ? s[e].g1 : s[e].g0);
        slope[e] = _mm_set1_ps(still ? 0.0f : (s[e].g1 - s[e].g0) / static_cast<float>(n));
        constant = constant && still;
        packed = packed && s[e].src == s[0].src + 512 * e;
    }
    int32_t i = 0;
    if (constant && packed) {
        i = STILL[count](dst, s[0].src, base, n);
    } else if (constant) {
        for (; i + 4 <= n; i += 4) {
            __m128 acc = _mm_loadu_ps(dst + i);
            for (int32_t e = 0; e < count; e++) acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(s[e].src + i), base[e]));
            _mm_storeu_ps(dst + i, acc);
        }
    } else {
        __m128i k = _mm_set_epi32(4, 3, 2, 1);
        const __m128i four = _mm_set1_epi32(4);
        for (; i + 4 <= n; i += 4, k = _mm_add_epi32(k, four)) {
            const __m128 kf = _mm_cvtepi32_ps(k);
            __m128 acc = _mm_loadu_ps(dst + i);
            for (int32_t e = 0; e < count; e++) {
                const __m128 g = s[e].g0 == s[e].g1 ? base[e] : _mm_add_ps(base[e], _mm_mul_ps(slope[e], kf));
                acc = _mm_add_ps(acc, _mm_mul_ps(_mm_loadu_ps(s[e].src + i), g));
            }
            _mm_storeu_ps(dst + i, acc);
        }
    }
    for (; i < n; i++) {
        float acc = dst[i];
        for (int32_t e = 0; e < count; e++) {
            const float g0 = s[e].g0, g1 = s[e].g1;
            acc += s[e].src[i] * (g0 == g1 ? g1 : g0 + (g1 - g0) / static_cast<float>(n) * static_cast<float>(i + 1));
        }
        dst[i] = acc;
    }
}

bool keyWord(const char *kind, int32_t index, uint32_t key, uint32_t memsize) {
    const uint32_t address = key & 0x7FFFFFu;
    if (address > memsize - ADPCM_BLOCK_BYTES) {
        static int32_t said = 0;
        if (said++ < 16)
            std::fprintf(stderr, "snddrv: %s voice %d keyed at 0x%x past its memory refused\n", kind,
                         static_cast<int>(index), static_cast<unsigned>(address));
        return false;
    }
    return true;
}

}  // namespace

void MIX_init(MIXSTATE *m, const SPUMIXCONFIG *c) {
    MIX_free(m);
    m->cfg = *c;
    m->frame = c->rate * 512 / 48000;
    m->planes = (c->channels == 1 ? 2 : c->channels) + (c->lfe ? 1 : 0);
    m->outch = m->planes;
    for (MIXHW &h : m->hw) {
        h = MIXHW{};
        h.counter = -1;
        h.dry = 1;
    }
    for (MIXIOP &p : m->iop) {
        p = MIXIOP{};
        p.counter = -1;
    }
    m->fxmode = m->depth = m->feedback = 0;
    m->balance[0] = m->balance[1] = 0;
    SPUREVERB_setmode(&m->reverb, 0);
    m->burst = nullptr;
    IOPFX_off(&m->iopfx);
    SPUBLOCKCACHE_init(&m->blocks, SPUBLOCKCACHE_LOG2SETS);
}

void MIX_setiopfx(MIXSTATE *m, const uint8_t *descriptor, int32_t length) {
    IOPFX_set(&m->iopfx, descriptor, length, m->cfg.rate);
}

void MIX_free(MIXSTATE *m) {
    SPUREVERB_setmode(&m->reverb, 0);
    SPUBLOCKCACHE_free(&m->blocks);
}

void MIX_beginframe(MIXSTATE *m) {
    std::memset(m->bus, 0, sizeof m->bus);
    std::memset(m->wet, 0, sizeof m->wet);
    std::memset(m->iopwet, 0, sizeof m->iopwet);
    m->burst = nullptr;
}

void MIX_applyvoiceblock(MIXSTATE *m, const uint8_t *b) {
    const uint64_t fxmask = rd64(b), drymask = rd64(b + 8);
    m->fxmode = b[16];
    m->depth = b[17];
    m->feedback = b[18];
    m->balance[0] = static_cast<int16_t>(rd16(b + 20));
    m->balance[1] = static_cast<int16_t>(rd16(b + 22));
    SPUREVERB_setmode(&m->reverb, m->fxmode);
    for (int32_t v = 0; v < SNDDRV_HWVOICES; v++) {
        MIXHW &h = m->hw[v];
        const uint8_t *r = b + 32 + 8 * v;
        const uint32_t key = rd32(r);
        h.pitch = rd16(r + 4);
        if (h.pitch > 16383) h.pitch = 16383;
        const int32_t counter = static_cast<int32_t>(key >> 23);
        h.dry = static_cast<int32_t>(drymask >> v & 1u);
        h.fx = static_cast<int32_t>(fxmask >> v & 1u);
        const float first = static_cast<float>(r[6] > 127 ? 127 : r[6]) / 127.0f;
        const float second = static_cast<float>(r[7] > 127 ? 127 : r[7]) / 127.0f;
        h.gain[0] = first;
        h.gain[1] = second;
        if (key == 0) {
            SPUVOICE_keyoff(&h.v);
        } else if (counter != h.counter) {
            h.counter = counter;
            if (keyWord("hardware", v, key, SNDDRV_SPURAM_SIZE)) {
                SPUVOICE_keyon(&h.v, m->cfg.spuram, SNDDRV_SPURAM_SIZE, key & 0x7FFFFFu);
                h.prev[0] = first, h.prev[1] = second;  // a new note starts at its level
            } else {
                SPUVOICE_keyoff(&h.v);
            }
        }
        h.key = key;
    }
    const uint8_t *arena = IOP_mem(0, IOP_ARENA_SIZE);
    for (int32_t i = 0; i < m->cfg.iopvoices; i++) {
        MIXIOP &p = m->iop[i];
        const uint8_t *r = b + 416 + 16 * i;
        const uint32_t key = rd32(r);
        p.pitch = rd16(r + 4);
        for (int32_t c = 0; c < MIX_MAXCH; c++) p.gain[c] = static_cast<float>(r[6 + c] > 127 ? 127 : r[6 + c]) / 127.0f;
        p.send = static_cast<float>(r[12] > 127 ? 127 : r[12]) / 127.0f;
        const int32_t counter = static_cast<int32_t>(key >> 23);
        if (key == 0) {
            SPUVOICE_keyoff(&p.v);
        } else if (counter != p.counter) {
            p.counter = counter;
            p.keyed = 1;
            if (keyWord("processor", i, key, IOP_ARENA_SIZE)) {
                SPUVOICE_keyon(&p.v, arena, IOP_ARENA_SIZE, key & 0x7FFFFFu);
                std::memcpy(p.prev, p.gain, sizeof p.prev);
                p.prevSend = p.send;
            } else {
                SPUVOICE_keyoff(&p.v);
            }
        }
    }
}

void MIX_addpcm(MIXSTATE *m, const uint8_t *planes) {
    const int32_t F = m->frame;
    for (int32_t k = 0; k < m->planes; k++)
        for (int32_t i = 0; i < F; i++)
            m->bus[k][i] += static_cast<float>(static_cast<int16_t>(rd16(planes + 2 * (k * F + i))));
}

void MIX_render(MIXSTATE *m, AUDIOSINK *sink) {
    const int32_t F = m->frame;
    float tmp[512];
    const uint64_t hwstep = 16u * 48000u;
    const uint64_t iopstep = 16u * static_cast<uint64_t>(m->cfg.ioprate);
    // Each group of sixteen voices decodes its blocks for this frame first,
    // side by side, then renders.
    constexpr int32_t GROUP = 16;
    SPUAHEAD *space = m->ahead;
    SPUVOICE *voices[SNDDRV_HWVOICES + 16];
    uint32_t steps[SNDDRV_HWVOICES + 16];
    int32_t nv = 0;
    for (int32_t v = 0; v < SNDDRV_HWVOICES; v++) {
        voices[nv] = &m->hw[v].v;
        steps[nv++] = static_cast<uint32_t>(m->hw[v].pitch * hwstep / static_cast<uint64_t>(m->cfg.rate));
    }
    for (int32_t i = 0; i < m->cfg.iopvoices; i++) {
        voices[nv] = &m->iop[i].v;
        steps[nv++] = static_cast<uint32_t>(m->iop[i].pitch * iopstep / static_cast<uint64_t>(m->cfg.rate));
    }
    // The hardware voices render a batch at a time, each into a buffer of
    // its own; then every bus (the reverb's last) takes the batch's sends
    // in voice order, so that each sum is made as one voice after another
    // would make it.  A send at a still gain of 0 adds nothing and is left
    // out.
    Send sends[MIX_MAXCH + 1][2 * BATCH];
    int32_t nsend[MIX_MAXCH + 1] = {}, held = 0;
    auto send = [&](int32_t bus, const float *src, float g0, float g1) {
        if (g0 != g1 || g1 != 0.0f) sends[bus][nsend[bus]++] = Send{src, g0, g1};
    };
    auto flush = [&] {
        for (int32_t b = 0; b <= MIX_MAXCH; b++) {
            if (nsend[b]) addSends(b < MIX_MAXCH ? m->bus[b] : m->wet, sends[b], nsend[b], F);
            nsend[b] = 0;
        }
        held = 0;
    };
    for (int32_t v = 0; v < SNDDRV_HWVOICES; v++) {
        if (v % GROUP == 0)
            SPUVOICE_decodeahead(voices + v, steps + v, SNDDRV_HWVOICES - v < GROUP ? SNDDRV_HWVOICES - v : GROUP, F, space,
                                 &m->blocks);
        MIXHW &h = m->hw[v];
        if (!h.v.on) continue;
        float *own = m->voicebuf[held++];
        SPUVOICE_render(&h.v, steps[v], own, F);
        int32_t first, second;
        hwRoute(m, v, &first, &second);
        const float g0 = h.dry ? h.gain[0] : 0.0f, g1 = h.dry ? h.gain[1] : 0.0f;
        send(first, own, h.prev[0], g0);
        send(second, own, h.prev[1], g1);
        h.prev[0] = g0, h.prev[1] = g1;
        if (h.fx && m->fxmode) send(MIX_MAXCH, own, 0.5f * (h.gain[0] + h.gain[1]), 0.5f * (h.gain[0] + h.gain[1]));
        if (held == BATCH) flush();
    }
    flush();
    const int32_t mains = m->cfg.channels;
    for (int32_t i = 0; i < m->cfg.iopvoices; i++) {
        if (i % GROUP == 0) {
            const int32_t left = m->cfg.iopvoices - i;
            SPUVOICE_decodeahead(voices + SNDDRV_HWVOICES + i, steps + SNDDRV_HWVOICES + i, left < GROUP ? left : GROUP, F, space,
                                 &m->blocks);
        }
        MIXIOP &p = m->iop[i];
        if (!p.v.on) continue;
        SPUVOICE_render(&p.v, steps[SNDDRV_HWVOICES + i], tmp, F);
        // Levels: main channels, then LFE; a mono output plays its one level
        // on both planes.
        for (int32_t c = 0; c < mains + (m->cfg.lfe ? 1 : 0); c++) {
            const int32_t to = mains == 1 ? (c == 0 ? 0 : -1) : c;
            if (to < 0) continue;
            addRamped(m->bus[to], tmp, F, p.prev[c], p.gain[c]);
            if (mains == 1) addRamped(m->bus[1], tmp, F, p.prev[c], p.gain[c]);
            p.prev[c] = p.gain[c];
        }
        if (m->iopfx.on) addRamped(m->iopwet, tmp, F, p.prevSend, p.send);
        p.prevSend = p.send;
    }
    if (m->iopfx.on) {
        int32_t left, right;
        hwRoute(m, 0, &left, &right);
        IOPFX_run(&m->iopfx, m->iopwet, F, m->bus[left], m->bus[right]);
    }
    if (m->fxmode) {
        int32_t first, second;
        hwRoute(m, 0, &first, &second);
        SPUREVERB_run(&m->reverb, m->wet, F, m->depth, m->feedback, m->balance[0], m->balance[1], m->bus[first],
                      m->bus[second]);
    }
    int16_t out[512 * MIX_MAXCH];
    if (m->cfg.dts) {
        // Capture buffers: 1,024 bytes per channel in speaker order, LFE last.
        uint8_t *cap = static_cast<uint8_t *>(EEMAP_ptr(m->cfg.capture));
        for (int32_t c = 0; c < m->outch; c++)
            for (int32_t i = 0; i < F; i++) {
                const int16_t s = clip(m->bus[c][i]);
                std::memcpy(cap + 1024 * c + 2 * i, &s, 2);
            }
        for (int32_t i = 0; i < 1024; i++)
            out[i] = m->burst ? static_cast<int16_t>(rd16(m->burst + 2 * i)) : 0;
        AUDIO_write(sink, out, 512);
        return;
    }
    const int32_t n = m->cfg.channels;
    if (n == 5) {
        static const int32_t order[6] = {4, 1, 0, 5, 3, 2};  // FL FR C LFE BL BR
        for (int32_t i = 0; i < F; i++)
            for (int32_t c = 0; c < 6; c++)
                out[6 * i + c] = order[c] < m->outch ? clip(m->bus[order[c]][i]) : 0;
        AUDIO_write(sink, out, F);
        return;
    }
    const int32_t left = n <= 2 ? 1 : n - 1;  // four channels without DTS: the front pair
    int32_t i = 0;
    for (; i + 4 <= F; i += 4) clipPairs(m->bus[left] + i, m->bus[0] + i, out + 2 * i);
    for (; i < F; i++) {
        out[2 * i] = clip(m->bus[left][i]);
        out[2 * i + 1] = clip(m->bus[0][i]);
    }
    AUDIO_write(sink, out, F);
}

uint32_t MIX_hwstatus(const MIXSTATE *m, int32_t v) { return m->hw[v].v.on ? m->hw[v].v.block : 0; }

int32_t MIX_iopstatus(const MIXSTATE *m, int32_t i) {
    const MIXIOP &p = m->iop[i];
    return p.v.on ? static_cast<int32_t>(p.v.played) : -1;
}

int32_t MIX_sinkrate(const MIXSTATE *m) { return m->cfg.dts ? 48000 : m->cfg.rate; }
int32_t MIX_sinkchannels(const MIXSTATE *m) { return !m->cfg.dts && m->cfg.channels == 5 ? 6 : 2; }
