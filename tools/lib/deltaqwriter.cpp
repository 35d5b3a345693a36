/*
 * Encodes quaternions with w reduced to its sign, and holds the list and address code that the
 * sibling encoders share. DELTAQWRITER_encode writes header, bounds, groups and constants in that
 * order through Out. Within a group, fullSample returns the decoded start value and deltaEntry
 * moves it on, so each delta also corrects the rounding of the one before.
 * DELTAQWRITER_appendLists then records the offsets that DELTAQWRITER_place later turns into
 * addresses, once the image's base is known.
 */
#include "tools/lib/deltaqwriter.h"

#include <algorithm>
#include <cmath>

namespace {
const float C16 = static_cast<float>(2.0 / 65535.0);
const float C15 = static_cast<float>(2.0 / 32767.0);

// Holds a reference, so writes land directly in the image's vector, which must outlive it. Values
// go out low byte first whatever the host's order.
struct Out {
    std::vector<uint8_t> &d;
    void byte(uint32_t v) { d.push_back(static_cast<uint8_t>(v)); }
    void half(uint32_t v) {
        byte(v);
        byte(v >> 8);
    }
    void word(uint32_t v) {
        half(v);
        half(v >> 16);
    }
    void even() {
        if (d.size() & 1) byte(0);
    }
};

uint32_t quant(float v, float step, uint32_t top) {
    float q = std::round(v / step);
    return static_cast<uint32_t>(std::clamp(q, 0.0f, static_cast<float>(top)));
}

// The decoder's view of a full sample, x, y, z and the rebuilt w.
DELTAQUAT fullSample(Out &o, const DELTAQUAT &q) {
    uint32_t a = quant(q.x + 1.0f, C15, 32767), b = quant(q.y + 1.0f, C16, 65535), c = quant(q.z + 1.0f, C16, 65535);
    // x gives up one bit for the sign of w: x = 0.5 becomes 24575, and with a negative w the half
    // is 49151.
    o.half(a << 1 | (q.w < 0 ? 1u : 0u));
    o.half(b);
    o.half(c);
    DELTAQUAT d{static_cast<float>(a) * C15 - 1.0f, static_cast<float>(b) * C16 - 1.0f,
                static_cast<float>(c) * C16 - 1.0f, 0};
    float s2 = d.x * d.x + d.y * d.y + d.z * d.z;
    // Rounding can push x, y, z just past unit length; w is then 0, as the root of a negative
    // number would be NaN.
    d.w = s2 > 1 ? 0 : std::copysign(std::sqrt(1 - s2), q.w < 0 ? -1.0f : 1.0f);
    return d;
}

struct MinRange {
    float min[3], range[3];
};

// Also writes the bounds, three mins and then three ranges, so it has to run once per bone, in
// bone order, between header and groups.
MinRange minRange(const DELTAQSOURCE &s, size_t bone, Out &o) {
    float lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    bool any = false;
    size_t size = size_t{1} << s.groupShift;
    for (size_t j = 1; j < s.samples.size(); ++j) {
        if (j % size == 0) continue;
        const DELTAQUAT &a = s.samples[j - 1][bone], &b = s.samples[j][bone];
        float d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
        for (int c = 0; c < 3; ++c) {
            // The first delta seeds both bounds. Starting from 0 would stretch deltas of 0.1 to
            // 0.2 down to 0 and coarsen the steps.
            lo[c] = any ? std::min(lo[c], d[c]) : d[c];
            hi[c] = any ? std::max(hi[c], d[c]) : d[c];
        }
        any = true;
    }
    MinRange m;
    uint32_t qmin[3], qrange[3];
    for (int c = 0; c < 3; ++c) {
        // For deltas from -0.1 to 0.1 this gives 29490, a min of about -0.10002; the range then
        // rounds up from 6554.25 to 6555, so both ends stay covered.
        qmin[c] = static_cast<uint32_t>(std::clamp(std::floor((lo[c] + 1.0f) / C16), 0.0f, 65535.0f));
        m.min[c] = static_cast<float>(qmin[c]) * C16 - 1.0f;
        qrange[c] = static_cast<uint32_t>(std::clamp(std::ceil((hi[c] - m.min[c]) / C16), 0.0f, 65535.0f));
        m.range[c] = static_cast<float>(qrange[c]) * C16;
    }
    for (uint32_t v : qmin) o.half(v);
    for (uint32_t v : qrange) o.half(v);
    return m;
}

// One delta entry toward target from the decoded cur, which it advances.
void deltaEntry(Out &o, const MinRange &m, DELTAQUAT &cur, const DELTAQUAT &target) {
    const float want[3] = {target.x - cur.x, target.y - cur.y, target.z - cur.z};
    const uint32_t top[3] = {127, 255, 255};
    float got[3];
    for (int c = 0; c < 3; ++c) {
        // A step beyond the bounds, possible because cur carries rounding error, is clamped to the
        // nearest end; the next entry starts from what was really reached.
        uint32_t q = m.range[c] > 0 ? quant((want[c] - m.min[c]) / m.range[c], 1.0f / static_cast<float>(top[c]), top[c]) : 0;
        got[c] = m.min[c] + m.range[c] * (static_cast<float>(q) / static_cast<float>(top[c]));
        o.byte(c == 0 ? (q << 1 | (target.w < 0 ? 1u : 0u)) : q);
    }
    cur.x += got[0];
    cur.y += got[1];
    cur.z += got[2];
    float s2 = cur.x * cur.x + cur.y * cur.y + cur.z * cur.z;
    // Unlike fullSample, this scales x, y, z back to unit length, so later deltas start from the
    // scaled values.
    if (s2 > 1) {
        float r = std::sqrt(s2);
        cur = DELTAQUAT{cur.x / r, cur.y / r, cur.z / r, 0};
    } else {
        cur.w = std::copysign(std::sqrt(1 - s2), target.w < 0 ? -1.0f : 1.0f);
    }
}
}  // namespace

DELTAQIMAGE DELTAQWRITER_encode(const DELTAQSOURCE &s) {
    DELTAQIMAGE image;
    Out o{image.bytes};
    size_t nb = s.bones.size(), n = s.samples.size(), size = size_t{1} << s.groupShift;
    o.half(17);
    o.half(s.checksum);
    o.half(static_cast<uint32_t>(n));
    o.byte(static_cast<uint32_t>(nb));
    o.byte(static_cast<uint32_t>(s.constBones.size()));
    // Bytes 8 to 15 are the two address fields, zero until DELTAQWRITER_place fills them.
    o.word(0);
    o.word(0);
    o.byte(s.groupShift);
    o.byte(0);
    std::vector<MinRange> ranges;
    for (size_t i = 0; i < nb; ++i) ranges.push_back(minRange(s, i, o));
    for (size_t first = 0; first < n; first += size) {
        size_t last = std::min(n, first + size);
        std::vector<DELTAQUAT> cur;
        for (size_t i = 0; i < nb; ++i) cur.push_back(fullSample(o, s.samples[first][i]));
        for (size_t j = first + 1; j < last; ++j)
            for (size_t i = 0; i < nb; ++i) deltaEntry(o, ranges[i], cur[i], s.samples[j][i]);
        if (last - first == size) o.even();
    }
    for (uint8_t b : s.constBones) o.byte(b);
    o.even();
    for (const DELTAQUAT &q : s.constValues) fullSample(o, q);
    DELTAQWRITER_appendLists(image, s.bones, s.keyTimes);
    return image;
}

void DELTAQWRITER_appendLists(DELTAQIMAGE &image, const std::vector<uint8_t> &bones, const std::vector<uint16_t> &keys) {
    Out o{image.bytes};
    // Taken before the padding, so recordBytes leaves it out. A record of 50 bytes with 3 bones
    // puts the bone list at 52 and the keys at 56, after one byte of padding.
    image.recordBytes = static_cast<uint32_t>(image.bytes.size());
    while (image.bytes.size() % 4) o.byte(0);
    image.bonesAt = static_cast<uint32_t>(image.bytes.size());
    for (uint8_t b : bones) o.byte(b);
    o.even();
    if (!keys.empty()) {
        image.keysAt = static_cast<uint32_t>(image.bytes.size());
        for (uint16_t t : keys) o.half(t);
    }
    while (image.bytes.size() % 4) o.byte(0);
}

// Writes into a copy of the image, byte by byte, so the pointer needs no alignment. base should be
// a multiple of 4 to keep the lists' alignment. Without a key table the field stays 0 instead of
// pointing at the record itself.
void DELTAQWRITER_place(uint8_t *image, const DELTAQIMAGE &layout, uint32_t base) {
    auto put = [&](int at, uint32_t v) {
        for (int i = 0; i < 4; ++i) image[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put(8, layout.keysAt ? base + layout.keysAt : 0);
    put(12, base + layout.bonesAt);
}
