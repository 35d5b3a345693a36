/*
 * Packs sampled rotations into one growing byte vector, so the order of the calls is the layout of
 * the record. Behind the header, range measures and writes each bone's delta bounds; each group
 * then opens with one fullSample per bone and goes on with three-byte deltas. Those are taken from
 * the value decoded so far, kept in cur, so rounding errors do not pile up along a group.
 * DELTAQWRITER_appendLists comes last because it takes the vector's size as the record's end.
 */
#include "tools/lib/deltaqfastwriter.h"

#include <algorithm>
#include <cmath>

namespace {
const float C16 = static_cast<float>(2.0 / 65535.0);
const float C12 = static_cast<float>(2.0 / 4095.0);

void half(std::vector<uint8_t> &d, uint32_t v) {
    d.push_back(static_cast<uint8_t>(v));
    d.push_back(static_cast<uint8_t>(v >> 8));
}

// Clamps before the cast, so a value below zero gives code 0 and one too large gives top instead
// of wrapping.
uint32_t quant(float v, float step, uint32_t top) {
    return static_cast<uint32_t>(std::clamp(std::round(v / step), 0.0f, static_cast<float>(top)));
}

void components(const DELTAQUAT &q, float *out) {
    out[0] = q.x, out[1] = q.y, out[2] = q.z, out[3] = q.w;
}

struct Range {
    float min[4], range[4];
};

Range range(const DELTAQSOURCE &s, size_t bone, std::vector<uint8_t> &d) {
    float lo[4] = {}, hi[4] = {};
    bool any = false;
    size_t size = size_t{1} << s.groupShift;
    for (size_t j = 1; j < s.samples.size(); ++j) {
        // Samples that open a group are stored in full, so no delta leads into them: with
        // groupShift 2, samples 4 and 8 are skipped.
        if (j % size == 0) continue;
        float a[4], b[4];
        components(s.samples[j - 1][bone], a);
        components(s.samples[j][bone], b);
        for (int c = 0; c < 4; ++c) {
            lo[c] = any ? std::min(lo[c], b[c] - a[c]) : b[c] - a[c];
            hi[c] = any ? std::max(hi[c], b[c] - a[c]) : b[c] - a[c];
        }
        any = true;
    }
    Range r;
    uint32_t q[8];
    for (int c = 0; c < 4; ++c) {
        q[c] = static_cast<uint32_t>(std::clamp(std::floor((lo[c] + 1.0f) / C16), 0.0f, 65535.0f));
        r.min[c] = static_cast<float>(q[c]) * C16 - 1.0f;
        // Measured from the rounded-down min, not from lo, and rounded up, so that min + range
        // still reaches hi.
        q[4 + c] = static_cast<uint32_t>(std::clamp(std::ceil((hi[c] - r.min[c]) / C16), 0.0f, 65535.0f));
        r.range[c] = static_cast<float>(q[4 + c]) * C16;
    }
    for (uint32_t v : q) half(d, v);
    return r;
}

// Writes a full sample; returns what the decoder makes of it.
DELTAQUAT fullSample(std::vector<uint8_t> &d, const DELTAQUAT &q) {
    float v[4];
    components(q, v);
    uint32_t u[4];
    for (int c = 0; c < 4; ++c) u[c] = quant(v[c] + 1.0f, C12, 4095);
    // w has no half of its own: its three nibbles fill the low ends of x, y and z, so w = 0xABC
    // leaves A, B and C there.
    half(d, u[0] << 4 | u[3] >> 8);
    half(d, u[1] << 4 | ((u[3] >> 4) & 15));
    half(d, u[2] << 4 | (u[3] & 15));
    auto f = [](uint32_t x) { return static_cast<float>(x) * C12 - 1.0f; };
    return DELTAQUAT{f(u[0]), f(u[1]), f(u[2]), f(u[3])};
}
}  // namespace

DELTAQIMAGE DELTAQFASTWRITER_encode(const DELTAQSOURCE &s) {
    DELTAQIMAGE image;
    std::vector<uint8_t> &d = image.bytes;
    size_t nb = s.bones.size(), n = s.samples.size(), size = size_t{1} << s.groupShift;
    half(d, 18);
    half(d, s.checksum);
    half(d, static_cast<uint32_t>(n));
    d.push_back(static_cast<uint8_t>(nb));
    d.push_back(static_cast<uint8_t>(s.constBones.size()));
    for (int i = 0; i < 8; ++i) d.push_back(0);
    d.push_back(s.groupShift);
    d.push_back(0);
    std::vector<Range> ranges;
    for (size_t i = 0; i < nb; ++i) ranges.push_back(range(s, i, d));
    for (size_t first = 0; first < n; first += size) {
        size_t last = std::min(n, first + size);
        std::vector<DELTAQUAT> cur;
        for (size_t i = 0; i < nb; ++i) cur.push_back(fullSample(d, s.samples[first][i]));
        for (size_t j = first + 1; j < last; ++j)
            for (size_t i = 0; i < nb; ++i) {
                float want[4], have[4];
                components(s.samples[j][i], want);
                components(cur[i], have);
                uint32_t q[4];
                for (int c = 0; c < 4; ++c) {
                    const Range &r = ranges[i];
                    // A zero range would divide by zero; code 0 then adds min alone. With min
                    // -0.1, range 0.2 and 0.05 wanted, 47.25 rounds to 47 and have moves by about
                    // 0.049.
                    q[c] = r.range[c] > 0 ? quant((want[c] - have[c] - r.min[c]) / r.range[c], 1.0f / 63, 63) : 0;
                    have[c] += r.min[c] + r.range[c] * (static_cast<float>(q[c]) / 63.0f);
                }
                d.push_back(static_cast<uint8_t>(q[0] << 2 | q[3] >> 4));
                d.push_back(static_cast<uint8_t>(q[1] << 2 | ((q[3] >> 2) & 3)));
                d.push_back(static_cast<uint8_t>(q[2] << 2 | (q[3] & 3)));
                cur[i] = DELTAQUAT{have[0], have[1], have[2], have[3]};
            }
        // Gives full groups one even length: a single bone at groupShift 2 takes 6 + 3 * 3 = 15
        // bytes, padded to 16. A short last group is evened out after the constant bones.
        if (last - first == size && (d.size() & 1)) d.push_back(0);
    }
    for (uint8_t b : s.constBones) d.push_back(b);
    if (d.size() & 1) d.push_back(0);
    for (const DELTAQUAT &q : s.constValues) fullSample(d, q);
    DELTAQWRITER_appendLists(image, s.bones, s.keyTimes);
    return image;
}
