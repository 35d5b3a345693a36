// Small poses for the blender tests: a skeleton of a few bones, turns about
// +y as quaternions, and an animation that writes a fixed pose.
#pragma once
#include <cmath>
#include <cstring>
#include <vector>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace poses {
enum { BONES = 3 };

// Rest pose: unit scale, no turn, bone b at (0, b, 0).
struct alignas(16) Skeleton3 {
    VEXOAnim::Skeleton skeleton{};
    VEXOAnim::SkeletonBone bones[BONES]{};
    Skeleton3() {
        skeleton.mCount = BONES;
        for (int i = 0; i < BONES; ++i) {
            VEXOAnim::SkeletonBone &b = bones[i];
            b.scale[0] = b.scale[1] = b.scale[2] = 1;
            b.rotation[3] = 1;
            b.translation[1] = static_cast<float>(i);
            b.parent = i - 1;
            b.mirror = i;
        }
    }
};

inline COORD4 yTurn(float degrees) {
    float h = degrees * 3.14159265f / 360.0f;
    return COORD4{0, sinf(h), 0, cosf(h)};
}

// The turn about +y of a quaternion that turns about +y only, in degrees.
inline float yDegrees(const float *q) { return 2.0f * atan2f(q[1], q[3]) * 180.0f / 3.14159265f; }

// Writes its bones' quaternions and translations (under the mask), keeps the
// times it is asked for and answers as told.
struct FixedPose : VEXOAnim::FnAnim {
    FixedPose() : FnAnim(VEXOAnim::AnimTypeId::FnGraft) {}
    void Set(int bone, const COORD4 &q, float x, float y, float z) {
        float *e = entry[bone];
        memcpy(e, &q, 16);
        e[4] = x, e[5] = y, e[6] = z;
        written[bone] = true;
    }
    void Eval(float, float t, float *out) override { EvalSQT(t, out, nullptr); }
    bool EvalSQT(float t, float *out, const VEXOAnim::BoneMask *mask) override {
        times.push_back(t);
        for (int b = 0; b < BONES; ++b)
            if (written[b] && (!mask || mask->IsSet(b))) memcpy(out + 12 * b + 4, entry[b], 28);
        return answer;
    }
    float entry[BONES][7] = {};
    bool written[BONES] = {};
    std::vector<float> times;
    bool answer = true;
};
}  // namespace poses
