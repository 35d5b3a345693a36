// A reference decoder of fast delta-quaternion records: every full sample
// and delta entry unquantised into tables up front, and every evaluation
// decodes its samples afresh from their group's full sample, keeping no
// state (neither buffer, nor the mask they belong to).
#pragma once
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/vexo/cmn/anim/deltawalk.h"

namespace deltaqfastref {
// The bytes are joined low byte first, so p needs no alignment: 0x34, 0x12 gives 0x1234.
inline uint16_t half(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Six bytes carry four 12-bit components. The top 12 bits of each half-word are x, y and z; w is
// put together from the three low nibbles, with a's as its highest. Code 0 maps to -1 and 4095 to
// about 1, and nothing is normalised here.
inline COORD4 fullQ(const uint8_t *p) {
    const float c12 = static_cast<float>(2.0 / 4095.0);
    uint16_t a = half(p), b = half(p + 2), c = half(p + 4);
    return COORD4{static_cast<float>(a >> 4) * c12 - 1.0f, static_cast<float>(b >> 4) * c12 - 1.0f,
                  static_cast<float>(c >> 4) * c12 - 1.0f,
                  static_cast<float>(((a & 15) << 8) | ((b & 15) << 4) | (c & 15)) * c12 - 1.0f};
}

class DeltaQFast {
public:
    // Everything is copied into the tables, so the record is read only during construction. Its
    // two address fields are 32 bits wide, so the lists they point to must lie within the low 4
    // GB.
    explicit DeltaQFast(const uint8_t *record) {
        n = half(record + 4);
        nb = record[6];
        nc = record[7];
        uint32_t keyAddress, boneAddress;
        memcpy(&keyAddress, record + 8, 4);
        memcpy(&boneAddress, record + 12, 4);
        k = record[16];
        // Sample 0 has no key time, hence n - 1 entries. A zero address leaves keys empty, which
        // makes the frame number itself pick the sample.
        for (int i = 0; i < n - 1 && keyAddress; ++i)
            keys.push_back(half(reinterpret_cast<const uint8_t *>(keyAddress) + 2 * i));
        bones.assign(reinterpret_cast<const uint8_t *>(boneAddress), reinterpret_cast<const uint8_t *>(boneAddress) + nb);
        const float c16 = static_cast<float>(2.0 / 65535.0), c6 = static_cast<float>(1.0 / 63.0);
        std::vector<float> mins, ranges;
        // Each bone has four minimums followed by four ranges. Minimums are shifted to -1..1,
        // while ranges stay in 0..2.
        for (int i = 0; i < 8 * nb; ++i) {
            float q = static_cast<float>(half(record + 18 + 2 * i)) * c16;
            (i % 8 < 4 ? mins : ranges).push_back(i % 8 < 4 ? q - 1.0f : q);
        }
        const uint8_t *at = record + 18 + 16 * nb;
        int size = 1 << k;
        // Groups span 2^k samples and the last may be shorter: n = 10 with k = 2 gives 4, 4 and 2.
        for (int first = 0; first < n; first += size) {
            int count = n - first < size ? n - first : size;
            std::vector<COORD4> f;
            for (int i = 0; i < nb; ++i) f.push_back(fullQ(at + 6 * i));
            full.push_back(f);
            const uint8_t *row = at + 6 * nb;
            // Taken before the group's rows are pushed, so it indexes the first of them: 0, 3 and
            // 6 for groups of 4, 4 and 2 samples.
            firstRow.push_back(static_cast<int>(deltas.size()));
            for (int j = 0; j + 1 < count; ++j) {
                std::vector<COORD4> r;
                for (int i = 0; i < nb; ++i, row += 3) {
                    const float *m = &mins[4 * i], *g = &ranges[4 * i];
                    // The high six bits of each byte are x, y and z, and the three low pairs form
                    // w's six bits. Code 63 adds the whole range to the minimum.
                    float q[4] = {static_cast<float>(row[0] >> 2), static_cast<float>(row[1] >> 2),
                                  static_cast<float>(row[2] >> 2),
                                  static_cast<float>(((row[0] & 3) << 4) | ((row[1] & 3) << 2) | (row[2] & 3))};
                    r.push_back(COORD4{m[0] + g[0] * (q[0] * c6), m[1] + g[1] * (q[1] * c6), m[2] + g[2] * (q[2] * c6),
                                       m[3] + g[3] * (q[3] * c6)});
                }
                deltas.push_back(r);
            }
            at = row;
            // A whole group ends at an even offset from the record; a short last group gets no
            // padding before the constant bone list. With nb = 1 and k = 1 a group takes 6 + 3 = 9
            // bytes, so one is skipped.
            if (count == size && ((at - record) & 1)) ++at;
        }
        constBones.assign(at, at + nc);
        at += nc;
        if ((at - record) & 1) ++at;
        for (int j = 0; j < nc; ++j) constValues.push_back(fullQ(at + 6 * j));
    }

    // Sample s of bone i decoded afresh: the group's full sample with the
    // rows up to s summed onto all four components.
    COORD4 Decode(int s, int i) const {
        // With k = 2, sample 6 is group 1, p = 2: the full sample plus rows 0 and 1. When p is 0
        // no row is added.
        int g = s >> k, p = s & ((1 << k) - 1);
        COORD4 q = full[g][i];
        for (int j = 0; j < p; ++j) {
            const COORD4 &d = row(g, j, i);
            q.x += d.x, q.y += d.y, q.z += d.z, q.w += d.w;
        }
        return q;
    }

    // Only the four floats from 12 * bone + 4 are written, so masked-out bones keep what pose
    // held. The unnamed flag has no effect: rows are summed forwards whatever the switch says.
    void Eval(float t, const VEXOAnim::BoneMask *mask, bool, float *pose) const {
        if (nb) {
            int f = deltawalk::Frame(t);
            int s = deltawalk::Sample(f, n, keys);
            float a = 0;
            bool lerp = deltawalk::Weight(t, f, s, n, keys, a);
            for (int i = 0; i < nb; ++i) {
                if (mask && !mask->IsSet(bones[i])) continue;
                COORD4 q = Decode(s, i);
                if (lerp) {
                    // Weight refuses the last sample, so s + 1 exists here, and Decode finds its
                    // group even when it starts the next one.
                    COORD4 q1 = Decode(s + 1, i);
                    // This blend is left unnormalised, unlike LerpNormalised.
                    q = COORD4{q.x + (q1.x - q.x) * a, q.y + (q1.y - q.y) * a, q.z + (q1.z - q.z) * a,
                               q.w + (q1.w - q.w) * a};
                }
                memcpy(pose + 12 * bones[i] + 4, &q, 16);
            }
        }
        // Constants are written even when nb is 0, and after the animated bones, so they would win
        // for a bone in both lists.
        for (int j = 0; j < nc; ++j)
            if (!mask || mask->IsSet(constBones[j])) memcpy(pose + 12 * constBones[j] + 4, &constValues[j], 16);
    }

    int n, nb, nc, k;
    std::vector<uint16_t> keys;
    std::vector<uint8_t> bones, constBones;
    std::vector<std::vector<COORD4>> full, deltas;
    std::vector<int> firstRow;
    std::vector<COORD4> constValues;

private:
    const COORD4 &row(int g, int j, int i) const { return deltas[firstRow[g] + j][i]; }
};
}  // namespace deltaqfastref
