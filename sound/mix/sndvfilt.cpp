// Placeholder voice filters (see sndvfilt.h).
#include "sound/mix/sndvfilt.h"

#include <cmath>

namespace {

int32_t distort(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    // The pull gets the two buffers swapped, so the node's input arrives in in and out serves as
    // the other buffer; a result below 1 is passed on as it is.
    const int32_t got = SFILTER_pull(node, frames, out, in);
    if (got < 1) return got;
    for (int32_t i = 0; i < got; i++) out[i] = in[i];
    return got;
}

int32_t hpf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    const int32_t got = SFILTER_pull(node, frames, out, in);
    if (got < 1) return got;
    HPFSTATE *s = reinterpret_cast<HPFSTATE *>(node);
    for (int32_t i = 0; i < got; i++) {
        const float x = in[i];
        // This step needs the previous input, so x1 is replaced only afterwards. With a = 0.5 and
        // zero history, a constant input of 1 gives 0.5, 0.25, 0.125.
        s->y1 = s->a * (s->y1 + x - s->x1);
        s->x1 = x;
        out[i] = s->y1;
    }
    return got;
}

int32_t lpf(SFILTERNODE *node, int32_t frames, float *in, float *out, int32_t) {
    const int32_t got = SFILTER_pull(node, frames, out, in);
    if (got < 1) return got;
    LPFRCSTATE *s = reinterpret_cast<LPFRCSTATE *>(node);
    for (int32_t i = 0; i < got; i++) {
        s->y1 += s->k * (in[i] - s->y1);
        out[i] = s->y1;
    }
    return got;
}

}  // namespace

void SFILTER_distortinit(SFILTERNODE *node) { node->process = distort; }
void SFILTER_distortsetlevel(SFILTERNODE *node, int32_t level) { reinterpret_cast<DISTORTSTATE *>(node)->level = level; }

void SFILTER_hpfinit(SFILTERNODE *node) { node->process = hpf; }
void SFILTER_hpfdesign(SFILTERNODE *node, int32_t cutoff256, int32_t rate256) {
    HPFSTATE *s = reinterpret_cast<HPFSTATE *>(node);
    // The factor 256 cancels in the quotient. 1000 Hz at 48000 Hz gives w = 0.131 and a = 0.877; a
    // rate of 0 or below gives w = 0, hence a = 1.
    const double w = rate256 > 0 ? 2.0 * 3.14159265358979 * cutoff256 / rate256 : 0.0;
    s->a = static_cast<float>(std::exp(-w));
}

void SFILTER_lpfrcinit(SFILTERNODE *node) { node->process = lpf; }
void SFILTER_lpfrcset(SFILTERNODE *node, float k) { reinterpret_cast<LPFRCSTATE *>(node)->k = k; }
