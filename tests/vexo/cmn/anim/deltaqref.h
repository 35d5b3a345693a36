// A reference decoder of delta-quantised quaternion records, written from
// the record bytes alone: every sample's full entry and delta rows are
// unquantised into tables up front, and every evaluation decodes its samples
// afresh from their group's full sample, keeping no state.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/vector.h"
#include "tests/vexo/cmn/anim/deltawalk.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace deltaqref {
// One bone's unquantised step from the sample before. It has no w step, only the sign w takes once
// x, y and z are summed.
struct Entry {
    float x, y, z;
    bool negative;
};

inline uint16_t half(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Derives w from unit length: x = 0.6 with y and z 0 gives w = 0.8 or -0.8. Quantised sums can
// exceed length 1, where the root would be NaN, so x, y, z are scaled back to length 1 and w
// becomes 0, whatever the sign flag: (0.8, 0.8, 0) becomes about (0.707, 0.707, 0, 0).
inline void rebuild(COORD4 &q, bool negative) {
    float s2 = q.x * q.x + q.y * q.y + q.z * q.z;
    if (s2 > 1.0f) {
        float r = sqrtf(s2);
        q = COORD4{q.x / r, q.y / r, q.z / r, 0.0f};
    } else {
        q.w = negative ? -sqrtf(1.0f - s2) : sqrtf(1.0f - s2);
    }
}
// The first half-word holds x in its upper 15 bits and the sign of w in bit 0; y and z have 16
// bits each. Half-word 1 therefore means x = -1 with a negative w.
inline COORD4 fullQ(const uint8_t *p) {
    const float c15 = static_cast<float>(2.0 / 32767.0), c16 = static_cast<float>(2.0 / 65535.0);
    COORD4 q{static_cast<float>(half(p) >> 1) * c15 - 1.0f, static_cast<float>(half(p + 2)) * c16 - 1.0f,
             static_cast<float>(half(p + 4)) * c16 - 1.0f, 0.0f};
    rebuild(q, half(p) & 1);
    return q;
}

class DeltaQ {
public:
    // Walks the record once in storage order: header, bounds for each bone, groups, constant bone
    // list, constant values. The position in at carries from one part to the next, so these steps
    // can't be reordered.
    explicit DeltaQ(const uint8_t *record) {
        n = half(record + 4);
        nb = record[6];
        nc = record[7];
        uint32_t keyAddress, boneAddress;
        memcpy(&keyAddress, record + 8, 4);
        memcpy(&boneAddress, record + 12, 4);
        k = record[16];
        // Without a key table keys stays empty and samples are one frame apart.
        for (int i = 0; i < n - 1 && keyAddress; ++i)
            keys.push_back(half(reinterpret_cast<const uint8_t *>(keyAddress) + 2 * i));
        bones.assign(reinterpret_cast<const uint8_t *>(boneAddress), reinterpret_cast<const uint8_t *>(boneAddress) + nb);
        const float c16 = static_cast<float>(2.0 / 65535.0);
        std::vector<float> mins, ranges;
        // Three minimums in -1..1, then three ranges in 0..2, for each bone. There are none for w,
        // which is rebuilt.
        for (int i = 0; i < 6 * nb; ++i) {
            float q = static_cast<float>(half(record + 18 + 2 * i)) * c16;
            (i % 6 < 3 ? mins : ranges).push_back(i % 6 < 3 ? q - 1.0f : q);
        }
        const uint8_t *at = record + 18 + 12 * nb;
        int size = 1 << k;
        for (int first = 0; first < n; first += size) {
            int count = n - first < size ? n - first : size;
            std::vector<COORD4> f;
            for (int i = 0; i < nb; ++i) f.push_back(fullQ(at + 6 * i));
            full.push_back(f);
            const uint8_t *row = at + 6 * nb;
            for (int j = 0; j + 1 < count; ++j) {
                std::vector<Entry> r;
                for (int i = 0; i < nb; ++i, row += 3) {
                    const float *m = &mins[3 * i], *g = &ranges[3 * i];
                    // Byte 0 gives x seven bits and the sign of w its lowest bit, while y and z
                    // use a whole byte. For example row[0] = 255 is step 127, the minimum plus the
                    // whole range, with w negative.
                    r.push_back(Entry{m[0] + g[0] * (static_cast<float>(row[0] >> 1) * static_cast<float>(1.0 / 127.0)),
                                      m[1] + g[1] * (static_cast<float>(row[1]) * static_cast<float>(1.0 / 255.0)),
                                      m[2] + g[2] * (static_cast<float>(row[2]) * static_cast<float>(1.0 / 255.0)),
                                      (row[0] & 1) != 0});
                }
                deltas.push_back(r);
            }
            // Computed after the rows were pushed, so this group's own count - 1 rows are taken
            // off again. For n = 10 and k = 2 the table sizes 3, 6 and 7 give first rows 0, 3 and
            // 6.
            rowsOf.push_back(static_cast<int>(deltas.size()) - (count - 1));
            at = row;
            // Only whole groups are padded to an even offset; after a short last group the
            // constant bone list starts at once.
            if (count == size && ((at - record) & 1)) ++at;
        }
        constBones.assign(at, at + nc);
        at += nc;
        // The constant values start at an even offset, so a byte is skipped when the list ends on
        // an odd one.
        if ((at - record) & 1) ++at;
        for (int j = 0; j < nc; ++j) constValues.push_back(fullQ(at + 6 * j));
    }

    // Sample s of bone i decoded afresh: the group's full sample, the rows
    // up to s summed onto x, y, z, then w rebuilt once.
    COORD4 Decode(int s, int i) const {
        int g = s >> k, p = s & ((1 << k) - 1);
        COORD4 q = full[g][i];
        // A group's first sample already had its w rebuilt by fullQ.
        if (!p) return q;
        for (int j = 0; j < p; ++j) add(q, row(g, j, i));
        // Only the last row's sign counts, since w depends on the final x, y and z alone. With p =
        // 3 the signs in rows 0 and 1 are ignored.
        rebuild(q, row(g, p - 1, i).negative);
        return q;
    }

    // Fills four floats at 12 * bone + 4 for bones the mask lets through and leaves the rest of
    // pose alone. The unnamed switch is ignored, because each sample is summed up from its full
    // entry.
    void Eval(float t, const VEXOAnim::BoneMask *mask, bool, float *pose) const {
        auto in = [&](int bone) { return !mask || mask->IsSet(bone); };
        if (nb) {
            int f = deltawalk::Frame(t);
            int s = deltawalk::Sample(f, n, keys);
            float a = 0;
            bool lerp = deltawalk::Weight(t, f, s, n, keys, a);
            for (int i = 0; i < nb; ++i) {
                if (!in(bones[i])) continue;
                COORD4 q = Decode(s, i);
                // Weight returns false on the last sample, so s + 1 stays below n. The blend of
                // two unit quaternions is shorter than 1 unless they are equal or the weight is 0
                // or 1, hence the normalising.
                if (lerp) q = deltawalk::LerpNormalised(q, Decode(s + 1, i), a);
                memcpy(pose + 12 * bones[i] + 4, &q, 16);
            }
        }
        for (int j = 0; j < nc; ++j)
            if (in(constBones[j])) memcpy(pose + 12 * constBones[j] + 4, &constValues[j], 16);
    }

    int n, nb, nc, k;
    std::vector<uint16_t> keys;
    std::vector<uint8_t> bones, constBones;
    std::vector<std::vector<COORD4>> full;  // [group][bone]
    std::vector<std::vector<Entry>> deltas;  // every group's rows in order
    std::vector<int> rowsOf;                 // first row of each group in deltas
    std::vector<COORD4> constValues;

private:
    // j counts from the group's own first row and must stay below its sample count less one, or it
    // reads the next group's rows.
    const Entry &row(int g, int j, int i) const { return deltas[rowsOf[g] + j][i]; }
    static void add(COORD4 &q, const Entry &e) { q.x += e.x, q.y += e.y, q.z += e.z; }
};
}  // namespace deltaqref
