// The ZIVOZ speech decoder and its unpackers (see sndzivoz.h).
#include "sound/mix/sndzivoz.h"

#include <cstring>

#include "sound/cmn/sndpktplay.h"

// Entry 32 + j is the negative of entry 32 - j; the twelve entries next to
// 0 on each side are multiples of 13/252.
const float coeff_table[64] = {
    0.0f,       -0.996776f, -0.990327f, -0.983879f, -0.977431f, -0.970982f, -0.964534f, -0.958085f,
    -0.951637f, -0.930754f, -0.90496f,  -0.879167f, -0.853373f, -0.827579f, -0.801786f, -0.775992f,
    -0.750198f, -0.724405f, -0.698611f, -0.670635f, -0.619048f, -0.56746f,  -0.515873f, -0.464286f,
    -0.412698f, -0.361111f, -0.309524f, -0.257937f, -0.206349f, -0.154762f, -0.103175f, -0.051587f,
    0.0f,       0.051587f,  0.103175f,  0.154762f,  0.206349f,  0.257937f,  0.309524f,  0.361111f,
    0.412698f,  0.464286f,  0.515873f,  0.56746f,   0.619048f,  0.670635f,  0.698611f,  0.724405f,
    0.750198f,  0.775992f,  0.801786f,  0.827579f,  0.853373f,  0.879167f,  0.90496f,   0.930754f,
    0.951637f,  0.958085f,  0.964534f,  0.970982f,  0.977431f,  0.983879f,  0.990327f,  0.996776f,
};

namespace {

constexpr float W1 = 0.59738594f, W3 = -0.11459156f, W5 = 0.01803268f;

// Bytes enter above the bits still held, so the stream is read lowest bit first. Past the end zero
// bytes go in and padding counts them, which lets ZIVOZ_getbits tell them from real bits. At least
// 8 bits are held on return.
void refill(UTALKSTATE *s) {
    while (s->valid < 8) {
        uint32_t byte = 0;
        if (s->next < s->end) byte = *s->next++;
        else s->padding += 8;
        s->bits |= byte << s->valid;
        s->valid += 8;
    }
}

uint32_t bit(UTALKSTATE *s) { return ZIVOZ_getbits(s, 1); }

// Signed value from a sign bit (1 positive).
int32_t signed_(UTALKSTATE *s, int32_t magnitude) { return bit(s) ? magnitude : -magnitude; }

// Counts 1 bits up to limit, stopping after the first 0 (which is read).
int32_t ones(UTALKSTATE *s, int32_t limit) {
    int32_t m = 0;
    while (m < limit && bit(s)) m++;
    return m;
}

// Large value: 7 plus the 1 bits before the first 0, then the sign.
int32_t large(UTALKSTATE *s) {
    int32_t m = 7;
    while (!s->exhausted && bit(s)) m++;
    return signed_(s, m);
}

// Reads the 54 pulses of a subframe into c at grid, grid + 2, ...
void pulses(UTALKSTATE *s, bool full, int32_t grid, float *c) {
    // ctx picks the code: 1 after a pulse of magnitude 2 or more, 0 after a smaller one or a run.
    // Runs only move pos, so c must arrive zeroed.
    int32_t pos = grid, ctx = 0;
    while (pos < ZIVOZ_SUBFRAME && !s->exhausted) {
        if (!full) {
            c[pos] = bit(s) ? (bit(s) ? 2.0f : -2.0f) : 0.0f;
            pos += 2;
            continue;
        }
        int32_t value = 0;
        bool run = false;
        if (ctx == 0) {
            if (!bit(s)) {
                value = bit(s) ? -1 : 0;
            } else {
                // The leading 1 counts in m. The bits 1 0 give 1 with no sign bit; 1 1 0 and a
                // sign give 2 or -2; seven 1 bits and a 0 start a large value, eight a run.
                const int32_t m = 1 + ones(s, 7);
                if (m == 1) value = 1;
                else if (m <= 6) value = signed_(s, m), ctx = 1;
                else if (m == 7) value = large(s), ctx = 1;
                else run = true;
            }
        } else {
            if (!bit(s)) {
                value = bit(s) ? signed_(s, 1) : 0;
                ctx = 0;
            } else {
                const int32_t m = ones(s, 6);
                if (m <= 4) value = signed_(s, m + 2);
                else if (m == 5) value = large(s);
                else run = true, ctx = 0;
            }
        }
        if (run) {
            // A run spans 7 to 70 zero pulses, two positions each, and is cut to stay inside the
            // subframe: at pos 100 a count of 7 becomes 4 and pos ends at 108.
            int32_t n = static_cast<int32_t>(ZIVOZ_getbits(s, 6)) + 7;
            if (pos + 2 * n >= ZIVOZ_SUBFRAME + 1) n = (ZIVOZ_SUBFRAME - pos) / 2;
            pos += 2 * n;
            continue;
        }
        c[pos] = static_cast<float>(value);
        pos += 2;
    }
}

// Direct-form coefficients a1..a12 from reflection coefficients (step-up).
void stepup(const float *k, float *a) {
    float prev[ZIVOZ_ORDER];
    // Each pass mixes the earlier coefficients with their mirror image, so they are copied before
    // being overwritten. k = 0.5, 0.2 gives a = -0.5 after the first pass and -0.6, -0.2 after the
    // second.
    for (int32_t m = 0; m < ZIVOZ_ORDER; m++) {
        for (int32_t i = 0; i < m; i++) prev[i] = a[i];
        for (int32_t i = 0; i < m; i++) a[i] = prev[i] + k[m] * prev[m - 1 - i];
        a[m] = -k[m];
    }
}

void synthesise(UTALKSTATE *s, const float *a, float *x, int32_t count) {
    float *mem = s->memory;
    for (int32_t n = 0; n < count; n++) {
        float y = x[n];
        for (int32_t i = 0; i < ZIVOZ_ORDER; i++) y += a[i] * mem[i];
        // mem[0] is the newest output; shifting from the oldest end moves each value before its
        // place is overwritten.
        for (int32_t i = ZIVOZ_ORDER - 1; i > 0; i--) mem[i] = mem[i - 1];
        mem[0] = y;
        x[n] = y;
    }
}

void silence(UTALKSTATE *s, int32_t from) {
    std::memset(s->frame + from, 0, sizeof(float) * static_cast<size_t>(ZIVOZ_FRAME - from));
    std::memset(s->k, 0, sizeof(s->k));
    std::memset(s->memory, 0, sizeof(s->memory));
    std::memset(s->history, 0, sizeof(s->history));
}

// Null data becomes an empty range, so refill supplies zeros only. The closing refill is needed
// because ZIVOZ_getbits takes its bits before it tops up.
void reader(UTALKSTATE *s, const uint8_t *data, uint32_t bytes) {
    s->next = data;
    s->end = data ? data + bytes : data;
    s->bits = 0;
    s->valid = 0;
    s->padding = 0;
    s->exhausted = 0;
    refill(s);
}

}  // namespace

uint32_t ZIVOZ_getbits(UTALKSTATE *s, int32_t n) {
    if (n <= 0) return 0;
    if (n > 8) n = 8;
    // Only a request beyond the real bits sets exhausted: with 3 left, asking for 3 does not,
    // while asking for 5 does and returns zeros in the top two bits.
    const int32_t real = s->valid - s->padding;
    if (n > real) s->exhausted = 1;
    const uint32_t v = s->bits & ((1u << n) - 1);
    s->bits >>= n;
    s->valid -= n;
    const int32_t left = real > n ? real - n : 0;
    s->padding = s->valid - left;
    refill(s);
    return v;
}

void initmut(const uint8_t *data, uint32_t bytes, UTALKSTATE *s) {
    reader(s, data, bytes);
    // The header takes 15 bits and the first frame follows at the very next bit. Fewer than two
    // bytes set exhausted, so decodemut then gives silence.
    ZIVOZ_getbits(s, 1);
    const int32_t t = static_cast<int32_t>(ZIVOZ_getbits(s, 4));
    const int32_t a = static_cast<int32_t>(ZIVOZ_getbits(s, 4));
    const int32_t r = static_cast<int32_t>(ZIVOZ_getbits(s, 6));
    s->threshold = 32 - t;
    const float ratio = 1.04f + 0.001f * static_cast<float>(r);
    s->gain[0] = static_cast<float>(a + 1) * 8.0f;
    for (int32_t i = 1; i < 64; i++) s->gain[i] = s->gain[i - 1] * ratio;
    silence(s, 0);
}

// Only the bit reader restarts, dropping unread bits of the old data; gains, threshold,
// coefficients and history carry on.
void ZIVOZ_continue(UTALKSTATE *s, const uint8_t *data, uint32_t bytes) { reader(s, data, bytes); }

void decodemut(UTALKSTATE *s) {
    if (s->exhausted) {
        silence(s, 0);
        return;
    }
    int32_t codes[ZIVOZ_ORDER];
    for (int32_t i = 0; i < 4; i++) codes[i] = static_cast<int32_t>(ZIVOZ_getbits(s, 6));
    for (int32_t i = 4; i < ZIVOZ_ORDER; i++) codes[i] = static_cast<int32_t>(ZIVOZ_getbits(s, 5)) + 16;
    const bool full = codes[0] < s->threshold;
    float target[ZIVOZ_ORDER], delta[ZIVOZ_ORDER];
    for (int32_t i = 0; i < ZIVOZ_ORDER; i++) {
        target[i] = coeff_table[codes[i]];
        delta[i] = (target[i] - s->k[i]) / 4.0f;
    }
    // E: the excitation history followed by this frame's excitation.
    float e[ZIVOZ_HISTORY + ZIVOZ_FRAME];
    std::memcpy(e, s->history, sizeof(s->history));
    int32_t good = ZIVOZ_FRAME;  // samples decoded before the data ran out
    for (int32_t sf = 0; sf < 4; sf++) {
        const int32_t L = static_cast<int32_t>(ZIVOZ_getbits(s, 8));
        const float P = static_cast<float>(ZIVOZ_getbits(s, 4)) / 15.0f;
        float gain = s->gain[ZIVOZ_getbits(s, 6)];
        const int32_t grid = static_cast<int32_t>(ZIVOZ_getbits(s, 1));
        const bool sparse = ZIVOZ_getbits(s, 1) != 0;
        float c[ZIVOZ_SUBFRAME] = {};
        pulses(s, full, grid, c);
        // A subframe the data ran out in is dropped whole, and e from there on stays unset; a
        // frame that ends on the last real bit is kept.
        if (s->exhausted) {
            good = ZIVOZ_SUBFRAME * sf;
            break;
        }
        if (!sparse) {
            const auto at = [&c](int32_t n) { return n >= 0 && n < ZIVOZ_SUBFRAME ? c[n] : 0.0f; };
            // Fills the positions between the pulses from three neighbours on each side. Those
            // have the other parity, so the loop never reads a value it has written.
            for (int32_t n = 1 - grid; n < ZIVOZ_SUBFRAME; n += 2)
                c[n] = W1 * (at(n - 1) + at(n + 1)) + W3 * (at(n - 3) + at(n + 3)) + W5 * (at(n - 5) + at(n + 5));
            gain /= 2.0f;
        }
        // The lag reaches up to 363 samples back; what lies before the kept
        // history is silence.
        const int32_t base = ZIVOZ_HISTORY + ZIVOZ_SUBFRAME * sf;
        for (int32_t n = 0; n < ZIVOZ_SUBFRAME; n++) {
            // The shortest reach, at L = 0, is one subframe, so e[from] always lies before the
            // current subframe and is already set.
            const int32_t from = base - ZIVOZ_SUBFRAME - L + n;
            const float past = from >= 0 ? e[from] : 0.0f;
            e[base + n] = P * past + gain * c[n];
        }
    }
    std::memcpy(s->history, e + ZIVOZ_FRAME, sizeof(s->history));
    std::memcpy(s->frame, e + ZIVOZ_HISTORY, sizeof(s->frame));
    // The coefficients glide over the first 36 samples, then hold. From 0 to 0.4 they are 0.1, 0.2
    // and 0.3 for 12 samples each and 0.4 for the rest; the last step takes the target itself, so
    // no rounding error carries into the next frame.
    static const int32_t steps[5] = {0, 12, 24, 36, ZIVOZ_FRAME};
    float a[ZIVOZ_ORDER];
    for (int32_t t = 0; t < 4; t++) {
        for (int32_t i = 0; i < ZIVOZ_ORDER; i++) s->k[i] = t == 3 ? target[i] : s->k[i] + delta[i];
        stepup(s->k, a);
        const int32_t from = steps[t], to = steps[t + 1] < good ? steps[t + 1] : good;
        if (to > from) synthesise(s, a, s->frame + from, to - from);
    }
    // Must come after the copies and the synthesis above: it wipes the unset part of the frame,
    // and the history and filter memory they left.
    if (good < ZIVOZ_FRAME) silence(s, good);
}

// ---- Unpackers ----

namespace {

int32_t getframemt(SFILTERNODE *n) { return SFILTER_unpackgetframemtf(n); }

// May return fewer than want, so callers loop: with 100 left and 256 wanted it gives 100, and the
// next call decodes a frame and gives 156.
int32_t takeframe(UTALKSTATE *t, int32_t *left, float *out, int32_t want) {
    if (*left <= 0) {
        decodemut(t);
        *left = ZIVOZ_FRAME;
    }
    const int32_t n = want < *left ? want : *left;
    std::memcpy(out, t->frame + (ZIVOZ_FRAME - *left), sizeof(float) * static_cast<size_t>(n));
    *left -= n;
    return n;
}

}  // namespace

int32_t SFILTER_unpackgetframemtf(SFILTERNODE *node) { return reinterpret_cast<UNPACKMTSTATE *>(node)->position; }

int32_t SFILTER_unpackmtfinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACKMTSTATE *s = reinterpret_cast<UNPACKMTSTATE *>(node);
    node->process = SFILTER_unpackmtf;
    s->length = static_cast<int32_t>(p->length & 0x7FFFFFFFu);
    s->position = 0;
    s->left = 0;
    initmut(static_cast<const uint8_t *>(p->data), p->data ? p->databytes : 0, &s->talk);
    p->getframe = getframemt;
    return 0;
}

int32_t SFILTER_unpackmtf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACKMTSTATE *s = reinterpret_cast<UNPACKMTSTATE *>(node);
    if (s->position >= s->length) return -1;
    if (frames < 0) frames = 0;
    // 64 bits keep the sum from overflowing. At position 900 of 1000, a request for 256 decodes
    // 100 samples, zeroes 156 and still returns 1; the next call returns -1.
    const int64_t next = int64_t(s->position) + frames;
    const int32_t overshoot = next > s->length ? static_cast<int32_t>(next - s->length) : 0;
    s->position = static_cast<int32_t>(next > s->length ? s->length : next);
    int32_t done = 0;
    while (done < frames - overshoot) done += takeframe(&s->talk, &s->left, out + done, frames - overshoot - done);
    if (overshoot) std::memset(out + done, 0, sizeof(float) * static_cast<size_t>(overshoot));
    return 1;
}

int32_t SFILTER_unpackmtpfinit(SFILTERNODE *node, UNPACKINITPARAMS *p) {
    UNPACKMTPSTATE *s = reinterpret_cast<UNPACKMTPSTATE *>(node);
    node->process = SFILTER_unpackmtpf;
    s->packet = nullptr;
    s->frames = 0;
    s->position = 0;
    s->handle = -1;
    s->consumed = 0;
    s->left = 0;
    s->channel = static_cast<uint8_t>(SNDDRV_getsamplechan(p->voice));
    // A stream with no packet yet is silent.
    initmut(nullptr, 0, &s->talk);
    s->talk.exhausted = 1;
    p->getframe = nullptr;
    return 0;
}

int32_t SFILTER_unpackmtpf(SFILTERNODE *node, int32_t frames, float *, float *out, int32_t) {
    UNPACKMTPSTATE *s = reinterpret_cast<UNPACKMTPSTATE *>(node);
    if (s->handle < 0) s->handle = SNDPKTPLAYI_voicetopackethandle(SNDDRV_getmastervoice(MIXI_voiceof(node)));
    // What the last call delivered is freed only now; from here on consumed counts this call's
    // samples and is also the result.
    if (s->consumed > 0) {
        SNDPKTPLAYI_freeframes(s->handle, s->channel, s->consumed);
        s->consumed = 0;
    }
    int32_t got = 0;
    while (got < frames) {
        if (s->position >= s->frames) {
            int32_t n = 0, more = 0;
            uint32_t bytes = 0;
            const void *pkt = s->handle >= 0 ? SNDPKTPLAYI_get(s->handle, s->channel, &n, &more, &bytes) : nullptr;
            if (!pkt) {
                // Out of packets: a partly filled buffer is padded with zeros, but the result
                // counts only the samples before them. With none delivered, out is left unwritten
                // and the result is 0.
                if (s->consumed > 0) std::memset(out + got, 0, sizeof(float) * static_cast<size_t>(frames - got));
                s->frames = 0;
                s->position = 0;
                return s->consumed;
            }
            s->frames = n > 0 ? n : 0;
            s->position = 0;
            const uint8_t *d = static_cast<const uint8_t *>(pkt);
            // The packet's frames still count: with exhausted set, decodemut fills them with
            // silence once the samples left from the last frame are out.
            if (d == reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(-1)) || bytes < 1) {
                // A packet without data, or without a size to read it in.
                s->talk.exhausted = 1;
                s->packet = nullptr;
            } else {
                s->packet = d;
                // A nonzero first byte starts afresh with a new header, and what is left of the
                // last frame is dropped. With 0 the decoder carries on, and those left samples
                // play before the new bits are decoded.
                if (d[0]) {
                    initmut(d + 1, bytes - 1, &s->talk);
                    s->left = 0;
                } else {
                    ZIVOZ_continue(&s->talk, d + 1, bytes - 1);
                }
            }
            continue;
        }
        int32_t left = s->left;
        int32_t want = frames - got;
        if (want > s->frames - s->position) want = s->frames - s->position;
        const int32_t n = takeframe(&s->talk, &left, out + got, want);
        s->left = static_cast<uint16_t>(left);
        s->position += n;
        s->consumed += n;
        got += n;
    }
    return s->consumed;
}

// Each size is that of the state struct which the init function beside it casts the node to, so
// the pairs must stay matched.
void MIXI_initunpackmt() {
    MIXI_setunpacker(9, SFILTER_unpackmtfinit, sizeof(UNPACKMTSTATE));
    MIXI_setunpacker(10, nullptr, 0);
    MIXI_setunpacker(11, SFILTER_unpackmtpfinit, sizeof(UNPACKMTPSTATE));
}
