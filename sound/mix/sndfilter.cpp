// The filter library (see sndfilter.h).
#include "sound/mix/sndfilter.h"

#include <cmath>
#include <cstring>

#include "sound/cmn/sndmath.h"
#include "sound/mix/sndmix.h"

namespace {

// Builds and runs the sound-processing nodes. A create function zeroes the whole state and then
// installs the process pointer, so it must come before linking and before the modify call, which
// turns integer parameters into float coefficients. Apart from the mixer and a replaying splitter,
// a process function pulls its upstream into in, with out as the upstream's scratch, and then
// computes out from in. What a filter must remember for the next block stays in its node. The FIR
// low-, high- and band-pass share one tap design and one convolution. The echo, mixer and splitter
// own heap buffers that their restore functions release.
constexpr float PI = 3.14159265358979f;

// Pulls node's input 1 into dest (scratch is the upstream's own input); an
// input that is not connected delivers silence.
int32_t pullinput(SFILTERNODE *upstream, int32_t frames, float *scratch, float *dest, int32_t port) {
    // Silence counts as a full block, so a node with an open input keeps running and its history
    // or delay line can still ring out.
    if (!upstream) {
        std::memset(dest, 0, static_cast<size_t>(frames) * sizeof(float));
        return frames;
    }
    return upstream->process(upstream, frames, scratch, dest, port);
}

// The bytes given must be the size of the whole state struct, not of the header; links are wiped
// too, so a node is cleared before it is connected.
void clearnode(SFILTERNODE *node, uint32_t bytes) { std::memset(node, 0, bytes); }

// Frequencies x256 over a rate x256: 2 x f / rate, 0 for a rate of 0.
float normalised(int32_t f256, int32_t rate256) {
    // The x256 factors cancel: 4800 Hz at 48000 Hz gives 2 x 4800 / 48000 = 0.2, where 1.0 is half
    // the rate.
    return rate256 > 0 ? 2.0f * static_cast<float>(f256) / static_cast<float>(rate256) : 0.0f;
}

// A buffer of at least frames floats in a node (mixer, splitter): grown on a
// larger request, kept for smaller ones.  False when it cannot be had.
bool growbuffer(float **buffer, int32_t *capacity, int32_t frames) {
    if (frames <= *capacity && *buffer) return true;
    // The old block is released before the new one is requested, so its contents are lost when the
    // buffer grows. After a failed allocation the capacity is 0, and the next request tries again.
    MIXI_free(*buffer);
    *buffer = static_cast<float *>(MIXI_alloc(static_cast<uint32_t>(frames) * sizeof(float)));
    *capacity = *buffer ? frames : 0;
    return *buffer != nullptr;
}

void buildmatrix(SNDFIRSTATE *fir) {
    // Output q of a group of four is sum over r of matrix[r][q] x w[r], with
    // w[r] = x[n - 8 + r]; the tap at lag t = 8 + q - r.
    for (int32_t r = 0; r < 12; r++)
        for (int32_t q = 0; q < 4; q++) {
            const int32_t t = 8 + q - r;
            // The taps are symmetric, so lags 5 to 8 fold back onto h[3] to h[0]. For q = 0, r = 8
            // is lag 0 (h[0]), r = 4 is lag 4 (the middle tap) and r = 0 is lag 8 (h[0] again); r
            // = 9 would be a future sample and gets 0.
            fir->matrix[r * 4 + q] = t >= 0 && t <= 8 ? fir->h[t <= 4 ? t : 8 - t] : 0.0f;
        }
    fir->changed = 0;
}

// Shared body of the three FIR nodes. With reported set, a short upstream result shortens the
// output as well; without it, a positive result is taken as a full block.
int32_t firprocess(SFILTERNODE *node, SNDFIRSTATE *fir, int32_t frames, float *in, float *out, bool reported) {
    const int32_t got = pullinput(node->next, frames, out, in, node->port);
    if (got < 1) return got;
    const int32_t n = reported ? (got < frames ? got : frames) : frames;
    SNDI_fir8(fir, n, in, out);
    return reported ? n : frames;
}

}  // namespace

// ---- 9-tap FIR ----

void SNDI_fir8init(SNDFIRSTATE *fir) { std::memset(fir, 0, sizeof(*fir)); }

void calcFIRCoeffs(SNDFIRSTATE *fir, int32_t kind) {
    // The clamp is written back to the state, so the stored lower edge can differ from the one
    // that was asked for.
    if (kind == SFILTER_FIRHIGHPASS || kind == SFILTER_FIRBANDPASS)
        if (fir->fc1 > 0.8f) fir->fc1 = 0.8f;
    const float fc1 = fir->fc1, fc2 = fir->fc2;
    float c = 0.0f, hj[5] = {};
    for (int32_t j = 1; j <= 4; j++) {
        const float pj = PI * static_cast<float>(j);
        float h = 0.0f;
        // The ideal low-pass response is sin(fc x pi x j) / (pi x j). The high-pass is its
        // negative, and the band-pass is the difference of two low-passes, written as a product
        // through the identity sin b - sin a = 2 sin((b - a) / 2) cos((b + a) / 2).
        if (kind == SFILTER_FIRLOWPASS) h = SNDI_sin(fc2 * pj) / pj;
        else if (kind == SFILTER_FIRHIGHPASS) h = -SNDI_sin(fc1 * pj) / pj;
        else h = 2.0f * SNDI_sin((fc2 - fc1) * pj / 2.0f) * SNDI_cos((fc2 + fc1) * pj / 2.0f) / pj;
        // Hamming window over the 9 taps: 1.0 in the middle, 0.08 outermost.
        hj[j] = h * (0.54f - 0.46f * SNDI_cos(PI * static_cast<float>(4 - j) / 4.0f));
    }
    // The middle tap is the limit of the same formulas at j = 0, where dividing by pj is
    // impossible; the window is 1.0 there and needs no factor.
    c = kind == SFILTER_FIRLOWPASS ? fc2 : (kind == SFILTER_FIRHIGHPASS ? 1.0f - fc1 : fc2 - fc1);
    // Unit gain where the filter passes: at zero frequency for the low- and
    // band-pass, at Nyquist for the high-pass.  A gain this close to zero (a
    // very narrow band) would be blown up enormously: the taps then stay as
    // designed.
    float g = c;
    // At Nyquist the input alternates in sign from sample to sample, so the odd taps enter the
    // high-pass sum negated. The factor 2 counts the mirrored tap on the other side.
    for (int32_t j = 1; j <= 4; j++) g += 2.0f * (kind == SFILTER_FIRHIGHPASS && (j & 1) ? -hj[j] : hj[j]);
    const float ag = std::fabs(g);
    const float scale = ag < 1e-3f ? 1.0f : 1.0f / ag;
    fir->h[4] = c * scale;
    for (int32_t j = 1; j <= 4; j++) fir->h[4 - j] = hj[j] * scale;
    // The matrix is rebuilt lazily by the next SNDI_fir8 run. The input history is left alone, so
    // taps can change between blocks without dropping the past samples.
    fir->changed = 1;
}

// Convolves in groups of four through the matrix and carries the last 8 inputs over to the next
// call. The two buffers must not overlap: a group reads the 8 inputs before it again, and the
// history is copied from in after out has been written.
void SNDI_fir8(SNDFIRSTATE *fir, int32_t frames, const float *in, float *out) {
    if (fir->changed) buildmatrix(fir);
    float w[12];
    for (int32_t n = 0; n + 4 <= frames; n += 4) {
        // w[r] = x[n - 8 + r]: history for negative indices.
        for (int32_t r = 0; r < 12; r++) {
            const int32_t at = n - 8 + r;
            // Index -1 is the newest past sample, history[7], and index -8 the oldest, history[0].
            w[r] = at < 0 ? fir->history[8 + at] : in[at];
        }
        for (int32_t q = 0; q < 4; q++) {
            float y = 0.0f;
            for (int32_t r = 0; r < 12; r++) y += fir->matrix[r * 4 + q] * w[r];
            out[n + q] = y;
        }
    }
    // A count that is not a multiple of 4 ends tap by tap.
    for (int32_t n = frames & ~3; n < frames; n++) {
        float y = 0.0f;
        for (int32_t t = 0; t <= 8; t++) {
            const int32_t at = n - t;
            y += fir->h[t <= 4 ? t : 8 - t] * (at < 0 ? fir->history[8 + at] : in[at]);
        }
        out[n] = y;
    }
    if (frames >= 8) {
        std::memcpy(fir->history, in + frames - 8, sizeof(fir->history));
    } else if (frames > 0) {
        // A block shorter than the history shifts it. With 3 frames the newest 5 old samples move
        // to the front and the 3 new ones fill places 5 to 7. The ranges can overlap, hence
        // memmove.
        std::memmove(fir->history, fir->history + frames, sizeof(float) * static_cast<size_t>(8 - frames));
        std::memcpy(fir->history + 8 - frames, in, sizeof(float) * static_cast<size_t>(frames));
    }
}

// ---- RC low-pass ----

void SFILTER_createLPFRC(SFILTERNODE *node) {
    clearnode(node, sizeof(LPFRCSTATE));
    node->process = SFILTER_lpfRC;
}

void SFILTER_modifyLPFRC(SFILTERNODE *node, const int32_t *p) {
    LPFRCSTATE *s = reinterpret_cast<LPFRCSTATE *>(node);
    // The smoothing factor is held to 0..1 and a gain above 1.0 scales only
    // the input: the feedback never exceeds 1, so the filter cannot run
    // away (its gain at zero frequency is then the gain asked for).
    float k = normalised(p[0], p[1]);
    k = k < 0.0f ? 0.0f : (k > 1.0f ? 1.0f : k);
    const float gain = static_cast<float>(p[2]) / 256.0f;
    // With a cutoff of 4800 Hz at 48000 Hz, k is 0.2. A gain of 512 (2.0) gives a = 0.8 and b =
    // 0.4, and a constant input settles at b / (1 - a) = 2 times its value.
    s->a = (1.0f - k) * (gain > 1.0f ? 1.0f : gain);
    s->b = k * gain;
}

int32_t SFILTER_lpfRC(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    const int32_t got = pullinput(node->next, frames, out, in, node->port);
    if (got < 1) return got;
    LPFRCSTATE *s = reinterpret_cast<LPFRCSTATE *>(node);
    // The last output is the whole memory of the filter. It is worked on in a local and stored
    // back after the loop, so the next block continues without a step.
    float y = s->y;
    for (int32_t i = 0; i < frames; i++) {
        y = s->a * y + s->b * in[i];
        out[i] = y;
    }
    s->y = y;
    return frames;
}

// ---- 8-tap low-, high- and band-pass ----

void SFILTER_createLPFFIR8(SFILTERNODE *node) {
    // All taps and the matrix start at zero, so the node outputs silence until its modify function
    // has run.
    clearnode(node, sizeof(LPFSTATE));
    node->process = SFILTER_lpfFIR8;
    SNDI_fir8init(&reinterpret_cast<LPFSTATE *>(node)->fir);
}
void SFILTER_modifyLPFFIR8(SFILTERNODE *node, const int32_t *p) {
    SNDFIRSTATE *fir = &reinterpret_cast<LPFSTATE *>(node)->fir;
    fir->fc2 = normalised(p[0], p[1]);
    calcFIRCoeffs(fir, SFILTER_FIRLOWPASS);
}
int32_t SFILTER_lpfFIR8(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    return firprocess(node, &reinterpret_cast<LPFSTATE *>(node)->fir, frames, in, out, false);
}

void SFILTER_createHPFFIR8(SFILTERNODE *node) {
    clearnode(node, sizeof(HPFSTATE));
    node->process = SFILTER_hpfFIR8;
    SNDI_fir8init(&reinterpret_cast<HPFSTATE *>(node)->fir);
}
void SFILTER_modifyHPFFIR8(SFILTERNODE *node, const int32_t *p) {
    SNDFIRSTATE *fir = &reinterpret_cast<HPFSTATE *>(node)->fir;
    fir->fc1 = normalised(p[0], p[1]);
    calcFIRCoeffs(fir, SFILTER_FIRHIGHPASS);
}
int32_t SFILTER_hpfFIR8(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    return firprocess(node, &reinterpret_cast<HPFSTATE *>(node)->fir, frames, in, out, true);
}

void SFILTER_createBPFFIR8(SFILTERNODE *node) {
    clearnode(node, sizeof(BPFSTATE));
    node->process = SFILTER_bpfFIR8;
    SNDI_fir8init(&reinterpret_cast<BPFSTATE *>(node)->fir);
}
void SFILTER_modifyBPFFIR8(SFILTERNODE *node, const int32_t *p) {
    SNDFIRSTATE *fir = &reinterpret_cast<BPFSTATE *>(node)->fir;
    // Both edges are divided by the same rate, which is the third parameter here, not the second
    // as in the low- and high-pass.
    fir->fc1 = normalised(p[0], p[2]);
    fir->fc2 = normalised(p[1], p[2]);
    calcFIRCoeffs(fir, SFILTER_FIRBANDPASS);
}
int32_t SFILTER_bpfFIR8(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    return firprocess(node, &reinterpret_cast<BPFSTATE *>(node)->fir, frames, in, out, true);
}

// ---- Resonator ----

void SFILTER_createRESON(SFILTERNODE *node) {
    clearnode(node, sizeof(RESONSTATE));
    node->process = SFILTER_reson;
}

void SFILTER_modifyRESON(SFILTERNODE *node, const int32_t *p) {
    RESONSTATE *s = reinterpret_cast<RESONSTATE *>(node);
    s->frequency = static_cast<float>(p[0]) / 256.0f;
    s->rate = p[1] / 256;
    s->bandwidth = static_cast<float>(p[2]) / 256.0f;
    // Without a rate the coefficients keep their old values; this does no harm because resonx87
    // checks the rate itself and passes the input through.
    if (s->rate <= 0) return;
    const float rate = static_cast<float>(s->rate);
    const float theta = 2.0f * PI * s->frequency / rate;
    // The bandwidth sets the pole radius r: 100 Hz at 48000 Hz gives about 0.9935, and a narrower
    // band moves r closer to 1 and lengthens the ringing.
    s->r = 1.0f - s->bandwidth * PI / rate;
    // The pole angle is shifted slightly from theta so that the peak of the response falls on the
    // requested frequency. The root below is the sine of that angle, and with (1 - r x r) it
    // brings the peak to the requested gain.
    s->cospsi = 2.0f * s->r * SNDI_cos(theta) / (1.0f + s->r * s->r);
    s->gain = (1.0f - s->r * s->r) * (static_cast<float>(p[3]) / 256.0f) *
              SNDI_rootof1plusx(-s->cospsi * s->cospsi);
}

// Two-pole recursion over the node's last two outputs. It may run in place, since in[i] is read
// before out[i] is written. While the input is passed through, y1 and y2 stay as they were.
void resonx87(SFILTERNODE *node, int32_t frames, const float *in, float *out) {
    RESONSTATE *s = reinterpret_cast<RESONSTATE *>(node);
    const float rate = static_cast<float>(s->rate);
    // Outside its range (no rate, a frequency of 0 or at least half the
    // rate, a bandwidth that is negative or too wide) the input passes.
    const bool runs = s->rate > 0 && s->bandwidth >= 0.0f && s->bandwidth < 2.0f * rate / PI &&
                      s->frequency > 0.0f && s->frequency < static_cast<float>(s->rate / 2);
    if (!runs) {
        if (out != in) std::memmove(out, in, static_cast<size_t>(frames) * sizeof(float));
        return;
    }
    const float b1 = 2.0f * s->r * s->cospsi, b2 = s->r * s->r;
    float y1 = s->y1, y2 = s->y2;
    for (int32_t i = 0; i < frames; i++) {
        // The tiny offset keeps the feedback from decaying into denormal floats on silent input,
        // which are slow on many processors; it is far below audibility.
        const float y = s->gain * (in[i] + 1e-20f) + b1 * y1 - b2 * y2;
        y2 = y1;
        y1 = y;
        out[i] = y;
    }
    s->y1 = y1;
    s->y2 = y2;
}

int32_t SFILTER_reson(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    const int32_t got = pullinput(node->next, frames, out, in, node->port);
    if (got < 1) return got;
    const int32_t n = got < frames ? got : frames;
    resonx87(node, n, in, out);
    return n;
}

// ---- Amplifier ----

void SFILTER_createAMPLF(SFILTERNODE *node) {
    clearnode(node, sizeof(AMPLFSTATE));
    node->process = SFILTER_amplf;
}
void SFILTER_modifyAMPLF(SFILTERNODE *node, const int32_t *p) {
    reinterpret_cast<AMPLFSTATE *>(node)->gain = static_cast<float>(p[0]) / 256.0f;
}
int32_t SFILTER_amplf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    const int32_t got = pullinput(node->next, frames, out, in, node->port);
    if (got < 1) return got;
    const float g = reinterpret_cast<AMPLFSTATE *>(node)->gain;
    for (int32_t i = 0; i < frames; i++) out[i] = in[i] * g;
    return frames;
}

// ---- Allpass echo ----

void SFILTER_createECHO(SFILTERNODE *node) {
    clearnode(node, sizeof(ECHOSTATE));
    node->process = SFILTER_echo;
    node->restore = SFILTER_echorestore;
}

int32_t SFILTER_modifyECHO(SFILTERNODE *node, const int32_t *p) {
    ECHOSTATE *s = reinterpret_cast<ECHOSTATE *>(node);
    // A feedback byte: held to 0..255, so that g stays at most 1.
    const int32_t feedback = p[0] < 0 ? 0 : (p[0] > 255 ? 255 : p[0]);
    // Halving first maps the byte to 0..127: 255 gives 127 / 127 = 1.0, 128 gives 64 / 127 =
    // 0.504, and 1 gives 0.
    s->g = static_cast<float>(feedback / 2) / 127.0f;
    s->ng = -s->g;
    // The old line goes before the new length is known, so all the error returns below leave
    // buffer null, the state in which SFILTER_echo passes its input on.
    SFILTER_echorestore(node);
    const int32_t rate = p[1] / 256, ms = p[2] / 256;
    const int32_t length = SNDI_findmult16(rate < 0 ? 0 : rate, ms < 0 ? 0 : ms);
    // The upper limit of 16,777,216 frames also keeps the byte count of the allocation within 32
    // bits.
    if (length <= 0 || length > (1 << 24)) return -1;
    s->raw = MIXI_alloc(static_cast<uint32_t>(length) * sizeof(float) + 16);
    if (!s->raw) return -1;
    std::memset(s->raw, 0, static_cast<size_t>(length) * sizeof(float) + 16);
    // Rounds up to the next multiple of 16, for example 0x1004 to 0x1010. This skips at most 15
    // bytes, which the 16 extra bytes cover.
    s->buffer = reinterpret_cast<float *>((reinterpret_cast<uintptr_t>(s->raw) + 15) & ~uintptr_t(15));
    s->length = length;
    s->position = 0;
    return 0;
}

void SFILTER_echorestore(SFILTERNODE *node) {
    ECHOSTATE *s = reinterpret_cast<ECHOSTATE *>(node);
    // The block is released through raw, since buffer may point past its start. Clearing the
    // fields makes a repeated restore harmless to the node's state.
    MIXI_free(s->raw);
    s->raw = nullptr;
    s->buffer = nullptr;
    s->length = 0;
    s->position = 0;
}

int32_t SFILTER_echo(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    const int32_t got = pullinput(node->next, frames, out, in, node->port);
    if (got < 1) return got;
    ECHOSTATE *s = reinterpret_cast<ECHOSTATE *>(node);
    if (!s->buffer) {
        std::memmove(out, in, static_cast<size_t>(frames) * sizeof(float));
        return frames;
    }
    for (int32_t i = 0; i < frames; i++) {
        // The slot read is the one overwritten, so the delay is exactly length frames. With g =
        // 0.5 a single 1.0 gives -0.5 at once; length frames later d = 1 and w = 0.5, so the
        // output is 1 - 0.25 = 0.75.
        if (s->position >= s->length) s->position = 0;
        const float d = s->buffer[s->position];
        const float w = in[i] + s->g * d;
        s->buffer[s->position++] = w;
        out[i] = d + s->ng * w;
    }
    return frames;
}

// ---- Two-input mixer ----

void SFILTER_createMIX(SFILTERNODE *node) {
    clearnode(node, sizeof(MIXERSTATE));
    node->process = SFILTER_mixer;
    node->restore = SFILTER_mixerrestore;
}

void SFILTER_mixerrestore(SFILTERNODE *node) {
    MIXERSTATE *s = reinterpret_cast<MIXERSTATE *>(node);
    MIXI_free(s->buffer);
    s->buffer = nullptr;
    s->capacity = 0;
}

int32_t SFILTER_mixer(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    MIXERSTATE *s = reinterpret_cast<MIXERSTATE *>(node);
    // The buffer is secured before either input is pulled, so a failed allocation consumes nothing
    // upstream.
    if (!growbuffer(&s->buffer, &s->capacity, frames)) return 0;
    // The first input is rendered straight into out, with in as its scratch. That leaves in free
    // to be scratch again for the second input, which needs the node's own buffer so as not to
    // overwrite the first.
    int32_t got = pullinput(node->next, frames, in, out, 1);
    if (got < 1) return got;
    got = pullinput(node->input2, frames, in, s->buffer, 2);
    if (got < 1) return got;
    for (int32_t i = 0; i < frames; i++) out[i] += s->buffer[i];
    return frames;
}

// ---- Splitter ----

void SFILTER_createSPLIT(SFILTERNODE *node) {
    clearnode(node, sizeof(SPLITSTATE));
    node->process = SFILTER_splitter;
    node->restore = SFILTER_splitrestore;
    // The first request finds the buffer empty and must pull.
    reinterpret_cast<SPLITSTATE *>(node)->pullnext = 1;
}

void SFILTER_splitrestore(SFILTERNODE *node) {
    SPLITSTATE *s = reinterpret_cast<SPLITSTATE *>(node);
    MIXI_free(s->buffer);
    s->buffer = nullptr;
    s->capacity = 0;
}

int32_t SFILTER_splitter(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    SPLITSTATE *s = reinterpret_cast<SPLITSTATE *>(node);
    // Requests alternate between pulling a new block and replaying the stored one, so two
    // consumers get the same samples from one upstream pull. The node counts requests and does not
    // look at who asks: each block has to be requested twice for the outputs to stay in step.
    if (s->servedonce) {
        s->servedonce = 0;
        s->pullnext = 1;
    }
    const int32_t had = s->capacity;
    if (!growbuffer(&s->buffer, &s->capacity, frames)) return 0;
    // A grown buffer holds nothing yet: the request pulls afresh.
    if (s->capacity != had) s->pullnext = 1;
    if (s->pullnext) {
        // When nothing arrives, pullnext stays set, so the next request tries the upstream again
        // instead of replaying an old block.
        const int32_t got = pullinput(node->next, frames, out, in, 1);
        if (got < 1) return got;
        std::memmove(out, in, static_cast<size_t>(frames) * sizeof(float));
        std::memcpy(s->buffer, in, static_cast<size_t>(frames) * sizeof(float));
        s->pullnext = 0;
    } else {
        std::memcpy(out, s->buffer, static_cast<size_t>(frames) * sizeof(float));
        s->servedonce = 1;
    }
    return frames;
}

// ---- Distortion ----

void SFILTER_distortinit(SFILTERNODE *node) {
    clearnode(node, sizeof(DISTORTSTATE));
    node->process = SFILTER_distort;
}

void SFILTER_distortsetlevel(SFILTERNODE *node, int32_t level) {
    DISTORTSTATE *s = reinterpret_cast<DISTORTSTATE *>(node);
    if (level < 1) level = 1;
    if (level > SFILTER_DISTORTMAX) level = SFILTER_DISTORTMAX;
    // A higher level narrows the clipping range. Level 16384 gives t = 16000, limits -16768 and
    // 16767, and gain 4185600 / 16767 = 249, or 1.95 after the division by 128. The clamp above
    // keeps high at 1 or more: level 33553 gives t = 32766, while 33554 would give 32767 and a
    // division by zero.
    const int32_t t = level * 32000 / 32768;
    s->high = static_cast<int16_t>(32767 - t);
    s->low = static_cast<int16_t>(t - 32768);
    s->gain = 4185600 / s->high;
}

int32_t SFILTER_distort(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    const int32_t got = pullinput(node->next, frames, out, in, node->port);
    if (got < 1) return got;
    const DISTORTSTATE *s = reinterpret_cast<const DISTORTSTATE *>(node);
    // Clipping comes before the gain, so what exceeds the limits is flattened and then raised
    // again, to a peak of about 32617 at level 16384.
    const float lo = s->low, hi = s->high, g = static_cast<float>(s->gain) / 128.0f;
    for (int32_t i = 0; i < frames; i++) {
        float x = in[i];
        if (x < lo) x = lo;
        if (x > hi) x = hi;
        out[i] = x * g;
    }
    return frames;
}
