// ZVXA encoder (see zvxaencoder.h).
#include "tools/lib/zvxaencoder.h"

#include <cmath>

namespace {

// Encodes samples in blocks of 28 by exhaustive search: ZVXA_encodefrom runs encodeblock for each
// filter and shift and keeps the trial with the least error. Each trial also carries the history
// it ends with, which the next block starts from, so blocks must be encoded in order.
const float C1[4] = {0.0f, 0.9375f, 1.796875f, 1.53125f};
const float C2[4] = {0.0f, 0.0f, -0.8125f, -0.859375f};

struct Trial {
    uint8_t bytes[15];
    double error;
    float y1, y2;
};

Trial encodeblock(const int16_t *x, int32_t filter, int32_t shift, float y1, float y2) {
    Trial t = {};
    t.bytes[0] = static_cast<uint8_t>(filter << 4 | shift);
    // Shift 0 gives steps of 4096 and shift 12 steps of 1.
    const float step = static_cast<float>((1 << 12) >> shift);
    for (int32_t i = 0; i < 28; i++) {
        const float pred = C1[filter] * y1 + C2[filter] * y2;
        long q = std::lround((static_cast<float>(x[i]) - pred) / step);
        if (q < -8) q = -8;
        if (q > 7) q = 7;
        const int32_t nib = static_cast<int32_t>(q);
        // Predicting from the decoded value, not the input, keeps quantisation errors from
        // building up unseen.
        const float e = static_cast<float>((nib * 4096) >> shift);
        const float y = e + C1[filter] * y1 + C2[filter] * y2;
        const double d = static_cast<double>(y) - x[i];
        t.error += d * d;
        y2 = y1;
        y1 = y;
        uint8_t &b = t.bytes[1 + i / 2];
        b = static_cast<uint8_t>(i % 2 == 0 ? (nib & 15) << 4 : (b | (nib & 15)));
    }
    t.y1 = y1;
    t.y2 = y2;
    return t;
}

}  // namespace

std::vector<uint8_t> ZVXA_encodefrom(const int16_t *samples, size_t count, float *y1, float *y2) {
    std::vector<uint8_t> out;
    const size_t blocks = (count + 27) / 28;
    out.reserve(blocks * 15);
    for (size_t b = 0; b < blocks; b++) {
        int16_t x[28] = {};
        // Samples past count stay zero.
        for (size_t i = 0; i < 28 && b * 28 + i < count; i++) x[i] = samples[b * 28 + i];
        Trial best = {};
        // A negative error marks that no trial is stored yet. On a tie the earlier filter and
        // shift stay.
        best.error = -1.0;
        for (int32_t f = 0; f < 4; f++)
            for (int32_t s = 0; s <= 12; s++) {
                const Trial t = encodeblock(x, f, s, *y1, *y2);
                if (best.error < 0.0 || t.error < best.error) best = t;
            }
        out.insert(out.end(), best.bytes, best.bytes + 15);
        *y1 = best.y1;
        *y2 = best.y2;
    }
    return out;
}

std::vector<uint8_t> ZVXA_encode(const int16_t *samples, size_t count) {
    float y1 = 0.0f, y2 = 0.0f;
    return ZVXA_encodefrom(samples, count, &y1, &y2);
}
