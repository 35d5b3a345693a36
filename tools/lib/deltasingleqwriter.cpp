/*
 * Encodes bones that turn about one axis as the sine and cosine of the half angle, which pair
 * derives from each sampled angle. The encoder first writes a fixed-size entry per bone, with its
 * constant angles, delta bounds and axis, then the groups: two bytes per bone for the opening
 * sample and one for each later one. Deltas start from the decoded pair in cur, not from the
 * source, so errors are corrected as they go. The shared DELTAQWRITER_appendLists finishes the
 * image.
 */
#include "tools/lib/deltasingleqwriter.h"

#include <algorithm>
#include <cmath>

namespace {
const float C16 = static_cast<float>(2.0 / 65535.0);
const float C8 = static_cast<float>(2.0 / 255.0);
const double PI = 3.14159265358979323846;

void half(std::vector<uint8_t> &d, uint32_t v) {
    d.push_back(static_cast<uint8_t>(v));
    d.push_back(static_cast<uint8_t>(v >> 8));
}

uint32_t quant(double v, double step, uint32_t top) {
    return static_cast<uint32_t>(std::clamp(std::round(v / step), 0.0, static_cast<double>(top)));
}

struct Pair {
    float axis, w;
};
// A quarter turn gives about 0.707 for both. Adding a full turn to an angle flips both signs, so a
// track that wraps between samples yields large deltas and wide bounds; angles should run on
// continuously.
Pair pair(float angle) { return Pair{std::sin(angle / 2), std::cos(angle / 2)}; }

// q keeps the stored codes, both mins before both ranges, because the caller writes the fixed
// angles ahead of them.
struct Range {
    float min[2], range[2];
    uint32_t q[4];
};

Range range(const DELTASINGLEQSOURCE &s, size_t bone) {
    float lo[2] = {0, 0}, hi[2] = {0, 0};
    bool any = false;
    size_t size = size_t{1} << s.groupShift;
    for (size_t j = 1; j < s.angles.size(); ++j) {
        if (j % size == 0) continue;
        Pair a = pair(s.angles[j - 1][bone]), b = pair(s.angles[j][bone]);
        float d[2] = {b.axis - a.axis, b.w - a.w};
        for (int c = 0; c < 2; ++c) {
            lo[c] = any ? std::min(lo[c], d[c]) : d[c];
            hi[c] = any ? std::max(hi[c], d[c]) : d[c];
        }
        any = true;
    }
    Range r;
    for (int c = 0; c < 2; ++c) {
        r.q[c] = static_cast<uint32_t>(std::clamp(std::floor((lo[c] + 1.0f) / C16), 0.0f, 65535.0f));
        r.min[c] = static_cast<float>(r.q[c]) * C16 - 1.0f;
        r.q[2 + c] = static_cast<uint32_t>(std::clamp(std::ceil((hi[c] - r.min[c]) / C16), 0.0f, 65535.0f));
        r.range[c] = static_cast<float>(r.q[2 + c]) * C16;
    }
    return r;
}
}  // namespace

DELTAQIMAGE DELTASINGLEQWRITER_encode(const DELTASINGLEQSOURCE &s) {
    DELTAQIMAGE image;
    std::vector<uint8_t> &d = image.bytes;
    size_t nb = s.bones.size(), n = s.angles.size(), size = size_t{1} << s.groupShift;
    half(d, 19);
    half(d, s.checksum);
    half(d, static_cast<uint32_t>(n));
    d.push_back(static_cast<uint8_t>(nb));
    d.push_back(s.groupShift);
    for (int i = 0; i < 8; ++i) d.push_back(0);
    std::vector<Range> ranges;
    for (size_t i = 0; i < nb; ++i) {
        ranges.push_back(range(s, i));
        // Maps -PI to 0 and PI to 65535, so a quarter turn becomes 49151. Angles outside that span
        // are clamped, not wrapped.
        half(d, quant(s.bones[i].fixedA + PI, 2 * PI / 65535, 65535));
        half(d, quant(s.bones[i].fixedB + PI, 2 * PI / 65535, 65535));
        for (uint32_t q : ranges.back().q) half(d, q);
        half(d, s.bones[i].axis);
    }
    for (size_t first = 0; first < n; first += size) {
        size_t last = std::min(n, first + size);
        std::vector<Pair> cur;
        for (size_t i = 0; i < nb; ++i) {
            Pair p = pair(s.angles[first][i]);
            uint32_t a = quant(p.axis + 1.0f, C8, 255), w = quant(p.w + 1.0f, C8, 255);
            d.push_back(static_cast<uint8_t>(a));
            d.push_back(static_cast<uint8_t>(w));
            // Keeps the decoded value: 0.7071 is stored as 218 and reads back as about 0.7098, and
            // the first delta must make up that difference.
            cur.push_back(Pair{static_cast<float>(a) * C8 - 1.0f, static_cast<float>(w) * C8 - 1.0f});
        }
        for (size_t j = first + 1; j < last; ++j)
            for (size_t i = 0; i < nb; ++i) {
                Pair want = pair(s.angles[j][i]);
                const Range &r = ranges[i];
                float need[2] = {want.axis - cur[i].axis, want.w - cur[i].w};
                uint32_t q[2];
                for (int c = 0; c < 2; ++c) {
                    // Only 16 steps span the range: with min -0.1, range 0.2 and 0.05 needed,
                    // 11.25 rounds to 11 and the pair moves by about 0.047.
                    q[c] = r.range[c] > 0 ? quant((need[c] - r.min[c]) / r.range[c], 1.0 / 15, 15) : 0;
                    float got = r.min[c] + r.range[c] * (static_cast<float>(q[c]) / 15.0f);
                    (c ? cur[i].w : cur[i].axis) += got;
                }
                // The axis code takes the high nibble: codes 11 and 3 make 0xB3.
                d.push_back(static_cast<uint8_t>(q[0] << 4 | q[1]));
            }
        // Three bones at groupShift 2 take 3 * (2 + 3) = 15 bytes, padded to 16. A short last
        // group is left as it is, so recordBytes can be odd.
        if (last - first == size && (d.size() & 1)) d.push_back(0);
    }
    std::vector<uint8_t> list;
    for (const DELTASINGLEQBONE &b : s.bones) list.push_back(b.bone);
    DELTAQWRITER_appendLists(image, list, s.keyTimes);
    return image;
}
