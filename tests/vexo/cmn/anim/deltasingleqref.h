// A reference decoder of single-quaternion delta records: it decodes every
// sample from its group's full sample (going back always restarts there),
// then composes with the fixed rotations.
#pragma once
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/vexo/cmn/anim/deltawalk.h"

namespace deltasingleqref {
inline uint16_t half(const uint8_t *p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// Angles are in radians. The products are grouped deliberately tightly: results are compared bit
// for bit, and another grouping can round differently.
inline COORD4 euler(float ax, float ay, float az) {
    float cx = cosf(ax / 2), sx = sinf(ax / 2), cy = cosf(ay / 2), sy = sinf(ay / 2), cz = cosf(az / 2),
          sz = sinf(az / 2);
    return COORD4{cy * (sx * cz) - sy * (cx * sz), cy * (sx * sz) + sy * (cx * cz), cy * (cx * sz) - sy * (sx * cz),
                  cy * (cx * cz) + sy * (sx * sz)};
}

class DeltaSingleQ {
public:
    // pre and post are the fixed rotations on either side of the animated one. For axes 0 and 2
    // one of them is the identity.
    struct Bone {
        int axis;
        float minAxis, minW, rangeAxis, rangeW;
        COORD4 pre, post;
    };

    // Bounds and fixed rotations are unpacked here, but the groups are read from the record at
    // each Decode, so it must outlive this object.
    explicit DeltaSingleQ(const uint8_t *record) : rec(record) {
        n = half(record + 4);
        nb = record[6];
        k = record[7];
        uint32_t keyAddress, boneAddress;
        memcpy(&keyAddress, record + 8, 4);
        memcpy(&boneAddress, record + 12, 4);
        for (int i = 0; i < n - 1 && keyAddress; ++i)
            keys.push_back(half(reinterpret_cast<const uint8_t *>(keyAddress) + 2 * i));
        bones.assign(reinterpret_cast<const uint8_t *>(boneAddress), reinterpret_cast<const uint8_t *>(boneAddress) + nb);
        const float c16 = static_cast<float>(2.0 / 65535.0), step = static_cast<float>(2 * M_PI / 65535),
                    pi = static_cast<float>(M_PI);
        for (int i = 0; i < nb; ++i) {
            const uint8_t *e = record + 16 + 14 * i;
            Bone b;
            // Codes above 2 count as z.
            b.axis = e[12] > 2 ? 2 : e[12];
            // Codes 0 to 65535 span -pi to pi.
            float A = static_cast<float>(half(e)) * step - pi, B = static_cast<float>(half(e + 2)) * step - pi;
            b.minAxis = static_cast<float>(half(e + 4)) * c16 - 1.0f;
            b.minW = static_cast<float>(half(e + 6)) * c16 - 1.0f;
            b.rangeAxis = static_cast<float>(half(e + 8)) * c16;
            b.rangeW = static_cast<float>(half(e + 10)) * c16;
            COORD4 one{0, 0, 0, 1};
            // A and B are the two axes that aren't animated, in x, y, z order: y and z for axis 0,
            // x and z for axis 1, x and y for axis 2. Those before the animated axis go to pre,
            // those after it to post.
            b.pre = b.axis == 0 ? one : (b.axis == 1 ? euler(A, 0, 0) : euler(A, B, 0));
            b.post = b.axis == 0 ? euler(0, A, B) : (b.axis == 1 ? euler(0, 0, B) : one);
            info.push_back(b);
        }
        // For each bone a group holds 2 bytes of full sample and 2^k - 1 delta bytes, 2^k + 1 in
        // all, rounded up to an even size. Three bones with k = 2 take 15 bytes, so 16.
        int stride = nb * ((1 << k) + 1);
        stride += stride & 1;
        groups = record + 16 + 14 * nb;
        groupStride = stride;
    }

    // Sample j of group g reached from its full sample, axis component and w.
    COORD4 Decode(int g, int p, int i) const {
        // A fixed stride is enough because only the last group can be short.
        const uint8_t *group = groups + g * groupStride;
        const float c8 = static_cast<float>(2.0 / 255.0), c4 = static_cast<float>(1.0 / 15.0);
        float axis = static_cast<float>(group[2 * i]) * c8 - 1.0f, w = static_cast<float>(group[2 * i + 1]) * c8 - 1.0f;
        const Bone &b = info[i];
        for (int j = 0; j < p; ++j) {
            // Rows follow the full samples, one byte per bone: the high nibble steps the axis
            // component and the low one w. Nibble 15 adds the minimum plus the whole range.
            uint8_t d = group[2 * nb + nb * j + i];
            axis += b.minAxis + b.rangeAxis * (static_cast<float>(d >> 4) * c4);
            w += b.minW + b.rangeW * (static_cast<float>(d & 15) * c4);
        }
        // The other two components are 0, as the rotation is about one axis. Axis and w were
        // summed separately, so the length need not be 1.
        COORD4 q{0, 0, 0, w};
        (b.axis == 0 ? q.x : (b.axis == 1 ? q.y : q.z)) = axis;
        return q;
    }

    // Multiplies pre, q and post in x, y, z order, dropping the terms that are zero for
    // single-axis factors. Nothing is normalised, so q's length carries through.
    COORD4 Compose(int i, const COORD4 &q) const {
        const Bone &b = info[i];
        const COORD4 &X = b.axis == 0 ? q : b.pre;
        if (b.axis == 0) {
            const COORD4 &Q = b.post;
            return COORD4{X.x * Q.w + X.w * Q.x, X.x * Q.z + X.w * Q.y, -X.x * Q.y + X.w * Q.z, -X.x * Q.x + X.w * Q.w};
        }
        if (b.axis == 1) {
            const COORD4 &Y = q, &Z = b.post;
            // The x and y rotations are multiplied first, and all four components of that product
            // then meet a z rotation that has only z and w.
            float a = X.x * Y.w, bb = X.w * Y.y, c = -X.x * Y.y, d = X.w * Y.w;
            return COORD4{a * Z.w - bb * Z.z, a * Z.z + bb * Z.w, c * Z.w + d * Z.z, -c * Z.z + d * Z.w};
        }
        const COORD4 &Q = b.pre, &Z = q;
        return COORD4{Q.x * Z.w - Q.y * Z.z, Q.x * Z.z + Q.y * Z.w, Q.z * Z.w + Q.w * Z.z, -Q.z * Z.z + Q.w * Z.w};
    }

    void Eval(float t, const VEXOAnim::BoneMask *mask, bool, float *pose) const {
        // Without animated bones pose stays untouched.
        if (!nb) return;
        int f = deltawalk::Frame(t);
        int s = deltawalk::Sample(f, n, keys), g = s >> k, p = s & ((1 << k) - 1);
        float a = 0;
        bool lerp = deltawalk::Weight(t, f, s, n, keys, a);
        for (int i = 0; i < nb; ++i) {
            if (mask && !mask->IsSet(bones[i])) continue;
            COORD4 q = Decode(g, p, i);
            if (lerp) {
                // The next sample may open the next group: with k = 2 and s = 3 it is group 1's
                // full sample, not a fourth row of group 0.
                int ng = (s + 1) >> k;
                q = deltawalk::LerpNormalised(q, ng != g ? Decode(ng, 0, i) : Decode(g, p + 1, i), a);
            }
            // Blending comes before composing, so only the animated rotation is interpolated and
            // the fixed ones stay exact.
            COORD4 out = Compose(i, q);
            memcpy(pose + 12 * bones[i] + 4, &out, 16);
        }
    }

    const uint8_t *rec;
    const uint8_t *groups;
    int groupStride;
    int n, nb, k;
    std::vector<uint16_t> keys;
    std::vector<uint8_t> bones;
    std::vector<Bone> info;
};
}  // namespace deltasingleqref
