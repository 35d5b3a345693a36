// The voice resampler and the time stretch (see sndrsf.h).
#include "sound/mix/sndrsf.h"

#include <cstring>

#include <emmintrin.h>

#include "sound/cmn/sndpktplay.h"

namespace {

// Two chain nodes that change how many source frames a voice uses per output frame: one
// interpolates at a 16.16 step, the other drops or doubles overlapping pieces of sound. Each first
// works out how many source frames the slice needs, pulls them through SFILTER_pull, then fills
// the requested count. Frames and fractions left over stay in the node's state, so consecutive
// slices join up. In the stretch, framesneeded rehearses on copies the decisions that stretch then
// makes for real, so the two must change together.
RSFSTATE *rsfof(SFILTERNODE *n) { return reinterpret_cast<RSFSTATE *>(n); }
TIMESTRETCHSTATE *tsof(SFILTERNODE *n) { return reinterpret_cast<TIMESTRETCHSTATE *>(n); }

// A source that gives nothing leaves four zero frames as history and the node marked primed, so
// the next call goes on from silence and does not pull the look-ahead again. The source's result,
// 0 or negative, is passed on.
int32_t rsffail(RSFSTATE *s, int32_t got) {
    s->primed = 1;
    std::memset(s->history, 0, sizeof(s->history));
    return got;
}

}  // namespace

// ratio is left as it is, so SFILTER_rsfsetpitch has to supply it.
void SFILTER_rsfinit(SFILTERNODE *node, int32_t, int32_t) {
    RSFSTATE *s = rsfof(node);
    node->process = SFILTER_rsf;
    node->restore = nullptr;
    s->phase = 0;
    s->primed = 0;
    s->histoffset = 0;
    std::memset(s->history, 0, sizeof(s->history));
}

void SFILTER_rsfsetpitch(SFILTERNODE *node, int32_t ratio) { rsfof(node)->ratio = ratio; }

int32_t SFILTER_rsf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    RSFSTATE *s = rsfof(node);
    if (frames <= 0) return 0;
    if (s->ratio == 65536) {
        // Pass-through: the source straight into out, 4 frames of look-ahead
        // kept so that a later ratio change interpolates from the right place.
        if (!s->primed) {
            // This pull writes frames + 4 floats, so out needs room for four beyond the slice.
            const int32_t got = SFILTER_pull(node, frames + 4, in, out);
            if (got < 1) return rsffail(s, got);
            s->primed = 1;
        } else {
            std::memcpy(out, s->history, sizeof(s->history));
            const int32_t got = SFILTER_pull(node, frames, in, out + 4);
            if (got < 1) return rsffail(s, got);
        }
        std::memcpy(s->history, out + frames, sizeof(s->history));
        // Whole frames are copied here, so a fraction left from an earlier ratio is dropped.
        s->phase = 0;
        return frames;
    }
    const uint32_t ratio = static_cast<uint32_t>(s->ratio);
    // The whole source frames this slice steps past, multiplied in 64 bits. Ratio 0x18000 (1.5)
    // over 16 frames from phase 0x8000 gives 24.5: 24 frames are pulled and the half stays in
    // phase.
    const int32_t need = static_cast<int32_t>((static_cast<uint64_t>(ratio) * frames + s->phase) >> 16);
    if (!s->primed) {
        // The buffers change places: the source lands in in, because the interpolation reads in
        // and writes out.
        const int32_t got = SFILTER_pull(node, need + 4, out, in);
        if (got < 1) return rsffail(s, got);
        s->primed = 1;
    } else {
        std::memcpy(in, s->history, sizeof(s->history));
        // A low ratio may not pass a single source frame: 0x800 over 16 frames is 0x8000, so need
        // is 0 and the history alone is enough.
        if (need > 0) {
            const int32_t got = SFILTER_pull(node, need, out, in + 4);
            if (got < 1) return rsffail(s, got);
        }
    }
    const uint32_t phase = s->phase;
    const float *__restrict src = in;
    float *__restrict dst = out;
    // Four outputs at a time by the same operations as one at a time.
    int32_t j = 0;
    const __m128 unit = _mm_set1_ps(1.0f / 65536.0f);
    const __m128i low = _mm_set1_epi32(0xFFFF), step4 = _mm_set1_epi32(static_cast<int32_t>(4u * ratio));
    __m128i pv = _mm_setr_epi32(static_cast<int32_t>(phase), static_cast<int32_t>(phase + ratio),
                                static_cast<int32_t>(phase + 2u * ratio), static_cast<int32_t>(phase + 3u * ratio));
    for (; j + 4 <= frames; j += 4, pv = _mm_add_epi32(pv, step4)) {
        const uint32_t p0 = phase + static_cast<uint32_t>(j) * ratio, p1 = p0 + ratio, p2 = p1 + ratio, p3 = p2 + ratio;
        // Each output's pair of neighbours in one load, then the first and
        // the second of the four pairs side by side.
        const __m128 v01 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(src + (p0 >> 16))),
                                        reinterpret_cast<const __m64 *>(src + (p1 >> 16)));
        const __m128 v23 = _mm_loadh_pi(_mm_loadl_pi(_mm_setzero_ps(), reinterpret_cast<const __m64 *>(src + (p2 >> 16))),
                                        reinterpret_cast<const __m64 *>(src + (p3 >> 16)));
        const __m128 a = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 b = _mm_shuffle_ps(v01, v23, _MM_SHUFFLE(3, 1, 3, 1));
        const __m128 f = _mm_mul_ps(_mm_cvtepi32_ps(_mm_and_si128(pv, low)), unit);
        _mm_storeu_ps(dst + j, _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), f)));
    }
    // The last i is at most need, so src[i + 1] stays inside the four look-ahead frames.
    for (; j < frames; j++) {
        const uint32_t p = phase + static_cast<uint32_t>(j) * ratio;
        const uint32_t i = p >> 16;
        const float f = static_cast<float>(static_cast<int32_t>(p & 0xFFFFu)) * (1.0f / 65536.0f);
        const float a = src[i];
        dst[j] = a + (src[i + 1] - a) * f;
    }
    const uint32_t end = s->phase + static_cast<uint32_t>(frames) * ratio;
    // end >> 16 equals need, so these are the last four frames pulled, and the next slice starts
    // at the first of them plus the fraction.
    std::memcpy(s->history, in + (end >> 16), sizeof(s->history));
    s->phase = end & 0xFFFFu;
    return frames;
}

// ---- time stretch ----

namespace {

enum Action { KEEP, REPEAT, CUT };

// The next decision; advances *data and sets *error.  p is the splice lag.
Action decide(const TIMESTRETCHSTATE *s, const uint8_t **data, float *error, int32_t *p) {
    // Each candidate error is the output length minus the ideal length after that choice; the
    // smaller one wins and is carried on. With n 100, p 60, ratio 1.5 and no error yet, keeping
    // gives 100 - 150 = -50 and repeating 160 - 150 = 10, so the segment is repeated.
    const float n = static_cast<float>(s->n);
    *p = (*data < s->end ? (*data)[0] : 0) + s->n / 2;
    // A lag must stay inside the segment: outside data may say otherwise.
    if (*p > s->n - 1) *p = s->n - 1;
    // With p in 1..n - 1 a repeat makes n + p frames and a cut 2n - p, both below 2n, which fits
    // s->out for n up to 510.
    if (*p < 1) *p = 1;
    const float pf = static_cast<float>(*p);
    const float ekeep = n + *error - s->ratio * n;
    if (s->ratio < 1.0f) {
        // A cut spends two segments and two splice bytes, so its target doubles. With n 100, p 60
        // and ratio 0.75 it gives 140 - 150 = -10, against 25 for keeping.
        const float ecut = (2.0f * n - pf) + *error - 2.0f * s->ratio * n;
        if ((ekeep < 0 ? -ekeep : ekeep) < (ecut < 0 ? -ecut : ecut)) {
            *error = ekeep;
            *data += 1;
            return KEEP;
        }
        *error = ecut;
        *data += 2;
        return CUT;
    }
    const float erep = (n + pf) + *error - s->ratio * n;
    *data += 1;
    if ((ekeep < 0 ? -ekeep : ekeep) < (erep < 0 ? -erep : erep)) {
        *error = ekeep;
        return KEEP;
    }
    *error = erep;
    return REPEAT;
}

// Runs the loop of stretch on copies of data, error and remaining to count the source frames it
// will read. A count that is too small would let stretch read past what was pulled.
int32_t framesneeded(const TIMESTRETCHSTATE *s, int32_t frames) {
    int32_t want = frames - (s->ready - s->readpos);
    if (want <= 0) return 0;
    const uint8_t *data = s->data;
    float error = s->error;
    int32_t rem = s->remaining, consumed = 0;
    bool lastrepeat = false;
    while (want > 0 && s->n > 0 && rem >= s->n) {
        int32_t p = 0;
        // A blend reads into the following segment, so with less than two segments left only a
        // plain copy is possible.
        const Action a = rem >= 2 * s->n ? decide(s, &data, &error, &p) : KEEP;
        lastrepeat = a == REPEAT;
        if (a == CUT) {
            consumed += 2 * s->n;
            rem -= 2 * s->n;
            want -= 2 * s->n - p;
        } else {
            consumed += s->n;
            rem -= s->n;
            want -= a == KEEP ? s->n : s->n + p;
        }
    }
    // A repeat as the last step also reads the following segment without using it up, so that one
    // is pulled too and ends in carry. In mid-loop the next step counts it.
    if (lastrepeat) consumed += s->n;
    if (want > 0) consumed += rem < want ? rem : want;
    consumed -= s->carried;
    return consumed > 0 ? consumed : 0;
}

struct Input {
    const float *in;
    int32_t pos;
};

// One action can make more frames than the slice has room for; readpos keeps the place and the
// rest opens the next slice.
int32_t deliver(TIMESTRETCHSTATE *s, float *out, int32_t produced, int32_t frames) {
    int32_t n = s->ready - s->readpos;
    if (n > frames - produced) n = frames - produced;
    if (n > 0) std::memcpy(out + produced, s->out + s->readpos, static_cast<size_t>(n) * 4);
    s->readpos += n;
    return produced + n;
}

// A is the segment being played and S the one after it. A may sit in carry while S is in the
// input, so X joins them into one run of 2n frames. pos moves only for frames taken from the
// input.
void applyaction(TIMESTRETCHSTATE *s, Action a, int32_t p, Input *input) {
    const int32_t n = s->n;
    const bool fromcarry = s->carried > 0;
    const float *A = fromcarry ? s->carry : input->in + input->pos;
    const float *S = fromcarry ? input->in + input->pos : A + n;
    auto X = [&](int32_t j) { return j < n ? A[j] : S[j - n]; };
    int32_t o = 0;
    const float step = 1.0f / static_cast<float>(n);
    if (a == KEEP) {
        for (int32_t i = 0; i < n; i++) s->out[o++] = A[i];
        s->remaining -= n;
        if (!fromcarry) input->pos += n;
    } else if (a == REPEAT) {
        for (int32_t i = 0; i < p; i++) s->out[o++] = A[i];
        float w = 1.0f;
        // The sound runs on past p while the same segment fades in from its start, so the output
        // ends on A's last frames and the next segment follows on.
        for (int32_t i = 0; i < n; i++, w -= step) s->out[o++] = w * X(i + p) + (1.0f - w) * A[i];
        s->remaining -= n;
        if (!fromcarry) input->pos += n;
    } else {
        float w = 0.0f;
        for (int32_t i = 0; i < n; i++, w += step) s->out[o++] = w * X(i + p) + (1.0f - w) * A[i];
        // The blend has got as far as S[p - 1], so the plain copy goes on from p.
        for (int32_t i = p; i < n; i++) s->out[o++] = S[i];
        s->remaining -= 2 * n;
        input->pos += fromcarry ? n : 2 * n;
    }
    s->ready = o;
    s->readpos = 0;
    s->carried = 0;
}

int32_t stretch(TIMESTRETCHSTATE *s, int32_t frames, const float *in, float *out) {
    Input input = {in, 0};
    int32_t produced = deliver(s, out, 0, frames);
    bool lastrepeat = false;
    while (produced < frames && s->n > 0 && s->remaining >= s->n) {
        int32_t p = 0;
        const Action a = s->remaining >= 2 * s->n ? decide(s, &s->data, &s->error, &p) : KEEP;
        applyaction(s, a, p, &input);
        lastrepeat = a == REPEAT;
        produced = deliver(s, out, produced, frames);
    }
    // The segment after a repeat is still unplayed, and the input is refilled at the next call, so
    // it is kept in carry; remaining still counts it.
    if (lastrepeat && s->remaining >= s->n) {
        std::memcpy(s->carry, in + input.pos, static_cast<size_t>(s->n) * 4);
        s->carried = s->n;
        input.pos += s->n;
    }
    if (produced < frames && s->remaining > 0) {
        int32_t n = frames - produced;
        if (n > s->remaining) n = s->remaining;
        const float *from = s->carried ? s->carry : in + input.pos;
        if (s->carried && n > s->carried) n = s->carried;
        std::memcpy(out + produced, from, static_cast<size_t>(n) * 4);
        if (s->carried) {
            std::memmove(s->carry, s->carry + n, static_cast<size_t>(s->carried - n) * 4);
            s->carried -= n;
        } else {
            input.pos += n;
        }
        s->remaining -= n;
        produced += n;
    }
    return produced;
}

}  // namespace

void SFILTER_timestretchinit(SFILTERNODE *node, const uint8_t *data, uint32_t bytes, int32_t voice) {
    TIMESTRETCHSTATE *s = tsof(node);
    node->process = SFILTER_timestretch;
    node->restore = nullptr;
    // Without a voice there is no packet player to wait for.
    s->handle = voice >= 0 ? SNDPKTPLAYI_voicetopackethandle(SNDDRV_getmastervoice(voice)) : -1;
    s->data = data + 6;
    s->end = data + bytes;
    s->ratio = 1.0f;
    s->error = 0.0f;
    s->n = 2 * data[1];
    if (s->n > TIMESTRETCH_CARRY) s->n = TIMESTRETCH_CARRY;
    // Clearing the top bit keeps the count from turning negative.
    s->remaining = static_cast<int32_t>((uint32_t(data[2]) << 24 | uint32_t(data[3]) << 16 | uint32_t(data[4]) << 8 | data[5]) & 0x7FFFFFFFu);
    s->carried = s->ready = s->readpos = 0;
}

void SFILTER_timestretchsetratio(SFILTERNODE *node, int32_t value) {
    float r = static_cast<float>(value) / 4096.0f;
    if (r < 0.5f) r = 0.5f;
    if (r > 2.0f) r = 2.0f;
    tsof(node)->ratio = r;
}

int32_t SFILTER_timestretch(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    TIMESTRETCHSTATE *s = tsof(node);
    if (frames <= 0) return 0;
    if (s->remaining <= 0) {
        // The counted frames are used up. The source is still pulled, and its frames thrown away,
        // so that its own end result can be passed on; until then the slice is silent.
        const int32_t got = SFILTER_pull(node, 200, out, in);
        if (got < 1) return got;
        std::memset(out, 0, static_cast<size_t>(frames) * 4);
        return frames;
    }
    const int32_t need = framesneeded(s, frames);
    // Tested before any state changes: a slice short of packets returns 0, and the next call
    // starts from the same position.
    if (s->handle >= 0 && SNDPKTPLAY_framesoutstanding(s->handle) < need) return 0;
    if (need > 0) {
        const int32_t got = SFILTER_pull(node, need, out, in);
        if (got < 1) return got;
    }
    const int32_t produced = stretch(s, frames, in, out);
    for (int32_t i = produced; i < frames; i++) out[i] = 0.0f;
    return frames;
}
