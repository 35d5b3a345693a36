// Masks from the hierarchy, and mirrored poses.
#include "vexo/include/cmn/vexo/anim/skeleton.h"

namespace VEXOAnim {
namespace {
// Builds bone masks by walking parent links, and mirrors poses across the z = 0 plane. A pose has
// one entry of 12 floats per bone, with the quaternion at floats 4 to 7 and the translation at 8
// to 10. Both MirrorPose forms pass their bones to mirrorBone and then, unless keepRoot is set,
// turn bone 0. The mask code relies on a parent having a lower index than its children.
enum { ENTRY = 12 };

// The entry reflected through the z = 0 plane: quaternion (-x, -y, z, w),
// translation (x, y, -z).
void reflect(const float *e, float *q, float *t) {
    q[0] = -e[4];
    q[1] = -e[5];
    q[2] = e[6];
    q[3] = e[7];
    t[0] = e[8];
    t[1] = e[9];
    t[2] = -e[10];
}

void store(float *e, const float *q, const float *t) {
    for (int k = 0; k < 4; ++k) e[4 + k] = q[k];
    for (int k = 0; k < 3; ++k) e[8 + k] = t[k];
}

void mirrorBone(const Skeleton &s, int i, const float *src, float *dst) {
    int m = s.Bone(i).mirror;
    float q[4], t[3];
    if (src != dst) {
        reflect(src + ENTRY * i, q, t);
        for (int k = 0; k < 3; ++k) dst[ENTRY * m + k] = src[ENTRY * i + k];
        store(dst + ENTRY * m, q, t);
        return;
    }
    if (m < i) return;  // done with its pair
    float qm[4], tm[3];
    // Both entries are read before either is written, so a bone that is its own mirror is
    // reflected once.
    reflect(dst + ENTRY * i, q, t);
    reflect(dst + ENTRY * m, qm, tm);
    store(dst + ENTRY * m, q, t);
    store(dst + ENTRY * i, qm, tm);
}

// A half turn of bone 0 about y.
void turnRoot(float *dst) {
    float x = dst[4], y = dst[5], z = dst[6], w = dst[7];
    dst[4] = z;
    dst[5] = w;
    dst[6] = -x;
    dst[7] = -y;
    dst[8] = -dst[8];
    dst[10] = -dst[10];
}
}  // namespace

void Skeleton::BuildBoneMask(int bone, bool withChildren, BoneMask &out, int rootLimit) const {
    out.SetAll(false);
    out.SetBone(bone, true);
    for (int b = Bone(bone).parent; b >= 0 && b >= rootLimit; b = Bone(b).parent) out.SetBone(b, true);
    if (!withChildren) return;
    for (int i = bone + 1; i < mCount; ++i) {
        // Climb until the index is at or below bone; landing on it means i descends from it. For
        // bone 2, the path 5, 4, 2 sets bone 5 and the path 5, 4, 1 does not.
        int b = i;
        while (b > bone) b = Bone(b).parent;
        if (b == bone) out.SetBone(i, true);
    }
}

void Skeleton::BuildMirrorBoneMask(const BoneMask &in, BoneMask &out) const {
    // Built in a local mask so that in and out may be the same object.
    BoneMask mirrored(false);
    for (int i = 0; i < mCount; ++i)
        if (in.IsSet(i)) mirrored.SetBone(Bone(i).mirror, true);
    out = mirrored;
}

void Skeleton::BuildSymmetricBoneMask(const BoneMask &in, BoneMask &out) const {
    BoneMask mirrored;
    BuildMirrorBoneMask(in, mirrored);
    out = in | mirrored;
}

void Skeleton::MirrorPose(const float *src, float *dst, bool keepRoot, const BoneMask *mask) const {
    for (int i = 0; i < mCount; ++i)
        if (!mask || mask->IsSet(i)) mirrorBone(*this, i, src, dst);
    if (!keepRoot) turnRoot(dst);
}

void Skeleton::MirrorPose(int first, int last, const float *src, float *dst, bool keepRoot) const {
    for (int i = first; i <= last; ++i) mirrorBone(*this, i, src, dst);
    // Each call turns entry 0 again, so a pose mirrored in several ranges needs keepRoot on all
    // but one of them.
    if (!keepRoot) turnRoot(dst);
}
}  // namespace VEXOAnim
