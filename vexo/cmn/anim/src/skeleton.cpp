// Pose conversions, rest pose and bone lengths of the skeleton.
#include "vexo/include/cmn/vexo/anim/skeleton.h"

#include "vexo/include/cmn/vexo/anim/animsystem.h"

using VEXO::Transform;

namespace VEXOAnim {
// Every matrix product in the skeleton goes through this pointer. A replacement must accept an
// output that is also its first or second operand: OrthoScaleBone aliases the first, the skin
// conversions the second.
MatrixMultiplyFunction MatrixMultiply = MatrixMultiplyDefault;

namespace {
// Floats in a pose entry: 0 to 2 scale, 3 compensation, 4 to 7 rotation, 8 to 10 translation, 11
// the matrix's (3, 3) element. Bone 2 thus starts at float 24.
enum { ENTRY = 12 };

bool selected(const BoneMask *mask, int bone) { return !mask || mask->IsSet(bone); }

// The local matrix of a pose entry; the x column times the compensation
// factor when compensate is set.
void localMatrix(const float *e, Transform &out, bool compensate) {
    out.BuildSQT(e[0], e[1], e[2], e[4], e[5], e[6], e[7], e[8], e[9], e[10]);
    // Rows 0 to 2 only, so the compensation reaches the bone's axes and not its row 3.
    if (compensate)
        for (int r = 0; r < 3; ++r) out.at(r, 0) = out.at(r, 0) * e[3];
    out.at(3, 3) = e[11];
}
}  // namespace

bool Skeleton::Check(unsigned int bytes) const {
    // The size comes first because mCount is read from the block, and because the subtraction
    // below would wrap for a block shorter than the header.
    if (bytes < sizeof(Skeleton) || mCount < 0 || mCount > 256) return false;
    // The compensation array is set at run time only; a stored skeleton
    // holds none.
    if (mpCompensation) return false;
    // Dividing the room by the record size, rather than multiplying the count, leaves nothing to
    // overflow.
    if (static_cast<unsigned int>(mCount) > (bytes - sizeof(Skeleton)) / sizeof(SkeletonBone)) return false;
    for (int i = 0; i < mCount; ++i) {
        const SkeletonBone &b = Bone(i);
        // A parent comes before its children (-1 marks a root), so bone 0 is a root. The forward
        // passes below and ScaleBoneLength rely on this order.
        if (b.parent < -1 || b.parent >= i || b.mirror < 0 || b.mirror >= mCount) return false;
    }
    return true;
}

void Skeleton::PoseSQTToLocal(const float *pose, Transform *out, const BoneMask *mask) const {
    for (int i = 0; i < mCount; ++i)
        if (selected(mask, i)) localMatrix(pose + ENTRY * i, out[i], true);
}

// One forward pass suffices, since global[parent] is finished before its children need it. If the
// mask leaves out a parent but selects its child, the child uses whatever global[parent] already
// holds.
void Skeleton::PoseLocalToGlobal(const Transform *local, Transform *global, const BoneMask *mask) const {
    for (int i = 0; i < mCount; ++i) {
        if (!selected(mask, i)) continue;
        int parent = Bone(i).parent;
        if (parent < 0)
            global[i] = local[i];
        else
            MatrixMultiply(global[i], local[i], global[parent]);
    }
}

void Skeleton::PoseSQTToGlobal(const float *pose, Transform *global, const BoneMask *mask) const {
    for (int i = 0; i < mCount; ++i) {
        if (!selected(mask, i)) continue;
        Transform local;
        localMatrix(pose + ENTRY * i, local, true);
        int parent = Bone(i).parent;
        if (parent < 0)
            global[i] = local;
        else
            MatrixMultiply(global[i], local, global[parent]);
    }
}

void Skeleton::PoseSQTToSkin(const float *pose, Transform *out, const BoneMask *mask) const {
    // All bones are converted even under a mask, because a selected bone needs its ancestors.
    // Unselected entries of out are then left holding global matrices, not skin matrices.
    PoseSQTToGlobal(pose, out, nullptr);
    if (mask) {
        PoseGlobalToSkin(out, out, mask);
        return;
    }
    for (int i = mCount - 1; i >= 0; --i) MatrixMultiply(out[i], Bone(i).inverseBind, out[i]);
}

// Each entry depends on its own bone alone, so out may be the same array as global.
void Skeleton::PoseGlobalToSkin(const Transform *global, Transform *out, const BoneMask *mask) const {
    for (int i = 0; i < mCount; ++i)
        if (selected(mask, i)) MatrixMultiply(out[i], Bone(i).inverseBind, global[i]);
}

// Converts one bone without an array for the others. The compensation factors are not applied
// here, unlike in PoseSQTToGlobal. bone must be a valid index, so that the chain has at least one
// entry.
void Skeleton::PoseBoneSQTToGlobal(int bone, const float *pose, Transform &out) const {
    int chain[257];
    int n = 0;
    // Collects the path upwards: bone 5 with parent 2 and root 0 gives {5, 2, 0}, and the products
    // below then run from the root back down to the bone.
    for (int b = bone; b >= 0 && n < 257; b = Bone(b).parent) chain[n++] = b;
    localMatrix(pose + ENTRY * chain[n - 1], out, false);
    for (int k = n - 2; k >= 0; --k) {
        Transform local;
        localMatrix(pose + ENTRY * chain[k], local, false);
        MatrixMultiply(out, local, out);
    }
}

namespace {
// Range conversions: rotation and translation, or translation only.
void rangeToGlobal(const Skeleton &s, int first, int last, const float *pose, Transform *out, bool rotate) {
    // Both ends are included. Scale, compensation and float 11 of the entries are not read.
    for (int i = first; i <= last; ++i) {
        const float *e = pose + ENTRY * i;
        Transform local;
        if (rotate)
            local.BuildQT(e[4], e[5], e[6], e[7], e[8], e[9], e[10]);
        else
            local.BuildTranslate(e[8], e[9], e[10]);
        int parent = s.Bone(i).parent;
        if (parent < 0)
            out[i] = local;
        else
            MatrixMultiply(out[i], local, out[first + parent]);
    }
}
}  // namespace

void Skeleton::PoseQTToGlobal(int first, int last, const float *pose, Transform *out) const {
    rangeToGlobal(*this, first, last, pose, out, true);
}

void Skeleton::PoseTToGlobal(int first, int last, const float *pose, Transform *out) const {
    rangeToGlobal(*this, first, last, pose, out, false);
}

void Skeleton::PoseQTToSkin(int first, int last, const float *pose, Transform *out) const {
    PoseQTToGlobal(first, last, pose, out);
    for (int i = last; i >= first; --i) MatrixMultiply(out[i], Bone(i).inverseBind, out[i]);
}

// Takes three packed floats per bone, the layout GetStillTrans writes, and ends with skin
// matrices.
void Skeleton::PoseTrans(const float *translations, Transform *out) const {
    for (int i = 0; i < mCount; ++i) {
        const float *t = translations + 3 * i;
        Transform local;
        local.BuildTranslate(t[0], t[1], t[2]);
        int parent = Bone(i).parent;
        if (parent < 0)
            out[i] = local;
        else
            MatrixMultiply(out[i], local, out[parent]);
    }
    // Must wait until the loop is done: children need their parent's matrix before the inverse
    // bind is multiplied in.
    PoseGlobalToSkin(out, out, nullptr);
}

void Skeleton::GetStillPose(float *pose, const BoneMask *mask) const {
    for (int i = 0; i < mCount; ++i) {
        if (!selected(mask, i)) continue;
        GetStillPose(i, pose + ENTRY * i);
        // Replaces the 1.0 that the single-bone overload has just written.
        if (mpCompensation) pose[ENTRY * i + 3] = mpCompensation[i];
    }
}

void Skeleton::GetStillPose(int bone, float *e) const {
    const SkeletonBone &b = Bone(bone);
    const float entry[ENTRY] = {b.scale[0],       b.scale[1],       b.scale[2],       1.0f,
                                b.rotation[0],    b.rotation[1],    b.rotation[2],    b.rotation[3],
                                b.translation[0], b.translation[1], b.translation[2], 1.0f};
    for (int k = 0; k < ENTRY; ++k) e[k] = entry[k];
}

void Skeleton::GetStillTrans(float *out) const {
    for (int i = 0; i < mCount; ++i)
        for (int k = 0; k < 3; ++k) out[3 * i + k] = Bone(i).translation[k];
}

// The caller owns the array of mCount floats and must keep it alive until RestoreBoneLengthScale,
// as GetStillPose reads it. factor must not be 0. Scaling a bone by 2 twice leaves its x scale
// four times as large and its direct children's compensation at 0.25.
bool Skeleton::ScaleBoneLength(int bone, float factor, float *compensation) {
    // Only an array not yet in use is reset, so repeated calls with the same one accumulate.
    if (mpCompensation != compensation) {
        for (int i = 0; i < mCount; ++i) compensation[i] = 1.0f;
        mpCompensation = compensation;
    }
    Bone(bone).scale[0] = Bone(bone).scale[0] * factor;
    float inverse = 1.0f / factor;
    for (int i = bone + 1; i < mCount; ++i)
        if (Bone(i).parent == bone) compensation[i] = compensation[i] * inverse;
    return true;
}

void Skeleton::GetBoneLengthScale(float *out) const {
    for (int i = 0; i < mCount; ++i) out[i] = Bone(i).scale[0];
}

// Expects the values GetBoneLengthScale saved before any scaling. Dropping the array makes
// GetStillPose write a compensation of 1 again.
void Skeleton::RestoreBoneLengthScale(const float *in) {
    for (int i = 0; i < mCount; ++i) Bone(i).scale[0] = in[i];
    mpCompensation = nullptr;
}

// Changes the stored inverse bind in place, so repeated calls multiply up.
void Skeleton::OrthoScaleBone(int bone, const Transform &m) {
    Transform &inverseBind = Bone(bone).inverseBind;
    MatrixMultiply(inverseBind, inverseBind, m);
}
}  // namespace VEXOAnim
