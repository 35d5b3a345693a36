/*
 * Turns an effect descriptor into sample delays and gains, then runs voices through a mono ring
 * buffer with them. IOPFX_set starts from the off state and a cleared line, so a rejected
 * descriptor leaves silence behind. The line and write position persist between IOPFX_run calls,
 * letting echoes carry over from one frame to the next.
 */
#include "platform/snddrv/iopfx.h"

#include <cstring>

namespace {

IOPFXTAP tapOf(const uint8_t *e, int32_t rate) {
    const int32_t ms = e[0] << 8 | e[1];
    int64_t delay = static_cast<int64_t>(ms) * rate / 1000;
    if (delay < 1) delay = 1;
    if (delay > IOPFX_LINE - 1) delay = IOPFX_LINE - 1;
    const float level = static_cast<float>(e[2] > 127 ? 127 : e[2]) / 127.0f;
    const float pan = static_cast<float>(e[3] > 127 ? 127 : e[3]) / 127.0f;
    // The split is linear, so left + right gives back the level, which IOPFX_set relies on for
    // feedback.
    return IOPFXTAP{static_cast<int32_t>(delay), level * (1.0f - pan), level * pan};
}

}  // namespace

void IOPFX_off(IOPFX *fx) {
    fx->on = 0;
    fx->taps = fx->feedbacks = 0;
}

void IOPFX_set(IOPFX *fx, const uint8_t *d, int32_t length, int32_t rate) {
    IOPFX_off(fx);
    std::memset(fx->line, 0, sizeof fx->line);
    fx->write = 0;
    if (!d || length < 8 || d[2] != 0 || rate <= 0) return;
    const int32_t a = d[4], b = d[5];
    if (length < (d[4] + d[5] + d[6]) * 4 + 8) return;
    const uint8_t *e = d + 8;
    // e moves past ignored entries too, so the feedback entries are still found right after the
    // last tap.
    for (int32_t i = 0; i < a; i++, e += 4)
        if (fx->taps < IOPFX_TAPS) fx->tap[fx->taps++] = tapOf(e, rate);
    float total = 0;
    for (int32_t i = 0; i < b; i++, e += 4) {
        if (fx->feedbacks == IOPFX_TAPS) continue;
        IOPFXTAP t = tapOf(e, rate);
        // Feedback is mono: the tap's whole level.
        t.left = t.right = t.left + t.right;
        total += t.left;
        fx->back[fx->feedbacks++] = t;
    }
    // Two feedbacks of 0.8 total 1.6 and become 0.45 each.
    if (total > 0.9f)
        for (int32_t i = 0; i < fx->feedbacks; i++) fx->back[i].left = fx->back[i].right = fx->back[i].left * 0.9f / total;
    fx->output = static_cast<float>(d[7]) / 255.0f;
    fx->on = fx->taps > 0;
}

void IOPFX_run(IOPFX *fx, const float *in, int32_t n, float *left, float *right) {
    if (!fx->on) return;
    // The mask needs a power-of-two line; it also wraps negative indices: w = 10 with delay 100
    // reads slot 65446.
    constexpr int32_t MASK = IOPFX_LINE - 1;
    int32_t w = fx->write;
    for (int32_t i = 0; i < n; i++) {
        float x = in[i];
        for (int32_t k = 0; k < fx->feedbacks; k++) x += fx->back[k].left * fx->line[(w - fx->back[k].delay) & MASK];
        fx->line[w] = x;
        float l = 0, r = 0;
        for (int32_t k = 0; k < fx->taps; k++) {
            const float y = fx->line[(w - fx->tap[k].delay) & MASK];
            l += fx->tap[k].left * y;
            r += fx->tap[k].right * y;
        }
        left[i] += l * fx->output;
        right[i] += r * fx->output;
        w = (w + 1) & MASK;
    }
    fx->write = w;
}
