// Bone masks and the skeleton: the bone hierarchy of an animated model as
// stored in a loaded object (type "Skeleton"), which turns poses (12 floats
// per bone) into local, global and skinning matrices, gives the rest pose,
// stretches bone lengths, builds masks from the hierarchy and mirrors poses.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/transform.h"

namespace VEXOAnim {
// Bones 0 to 255: bone i is bit (i & 31) of word (i >> 5).
class BoneMask {
public:
    explicit BoneMask(bool all = false) { SetAll(all); }
    BoneMask(const BoneMask &) = default;
    BoneMask &operator=(const BoneMask &) = default;
    void SetAll(bool on) {
        for (uint32_t &w : mWords) w = on ? 0xFFFFFFFFu : 0;
    }
    void SetBone(int bone, bool on) {
        uint32_t bit = 1u << (bone & 31);
        mWords[(bone >> 5) & 7] = on ? mWords[(bone >> 5) & 7] | bit : mWords[(bone >> 5) & 7] & ~bit;
    }
    bool IsSet(int bone) const { return (mWords[(bone >> 5) & 7] >> (bone & 31)) & 1; }
    BoneMask &operator&=(const BoneMask &o) {
        for (int i = 0; i < 8; ++i) mWords[i] &= o.mWords[i];
        return *this;
    }
    BoneMask &operator|=(const BoneMask &o) {
        for (int i = 0; i < 8; ++i) mWords[i] |= o.mWords[i];
        return *this;
    }
    BoneMask &operator^=(const BoneMask &o) {
        for (int i = 0; i < 8; ++i) mWords[i] ^= o.mWords[i];
        return *this;
    }
    BoneMask operator&(const BoneMask &o) const { return BoneMask(*this) &= o; }
    BoneMask operator|(const BoneMask &o) const { return BoneMask(*this) |= o; }
    BoneMask operator^(const BoneMask &o) const { return BoneMask(*this) ^= o; }
    bool operator==(const BoneMask &o) const {
        for (int i = 0; i < 8; ++i)
            if (mWords[i] != o.mWords[i]) return false;
        return true;
    }
    uint32_t Word(int i) const { return mWords[i]; }

private:
    uint32_t mWords[8];
};
static_assert(sizeof(BoneMask) == 32);

struct alignas(16) SkeletonBone {
    float scale[3];  // scale x doubles as the bone's length scale
    int32_t parent;  // -1 for a root, else below the bone's own index
    float rotation[4];
    float translation[3];
    int32_t mirror;  // the left/right counterpart, or the bone itself
    VEXO::Transform inverseBind;
};
static_assert(sizeof(SkeletonBone) == 112);

// out = a x b for transforms; replaceable.
typedef void (*MatrixMultiplyFunction)(VEXO::Transform &out, const VEXO::Transform &a, const VEXO::Transform &b);
extern MatrixMultiplyFunction MatrixMultiply;

// The record: two unused words, the bone count, the compensation array's
// address (0 in the file), then the bones; 16-byte aligned.
class alignas(16) Skeleton {
public:
    // Whether a record of bytes bytes keeps the rules the conversions rely
    // on: at most 256 bones that fit, parents below their bones, mirrors
    // inside the skeleton.
    bool Check(unsigned int bytes) const;

    int GetNumBones() const { return mCount; }
    SkeletonBone &Bone(int i) { return reinterpret_cast<SkeletonBone *>(this + 1)[i]; }
    const SkeletonBone &Bone(int i) const { return reinterpret_cast<const SkeletonBone *>(this + 1)[i]; }

    // A null mask means every bone.
    void PoseSQTToLocal(const float *pose, VEXO::Transform *out, const BoneMask *mask) const;
    void PoseLocalToGlobal(const VEXO::Transform *local, VEXO::Transform *global, const BoneMask *mask) const;
    void PoseSQTToGlobal(const float *pose, VEXO::Transform *global, const BoneMask *mask) const;
    void PoseSQTToSkin(const float *pose, VEXO::Transform *out, const BoneMask *mask) const;
    void PoseGlobalToSkin(const VEXO::Transform *global, VEXO::Transform *out, const BoneMask *mask) const;
    // One bone's global matrix, without compensation.
    void PoseBoneSQTToGlobal(int bone, const float *pose, VEXO::Transform &out) const;
    // Bones first to last without scale (QT) or with translation only (T).
    void PoseQTToGlobal(int first, int last, const float *pose, VEXO::Transform *out) const;
    void PoseTToGlobal(int first, int last, const float *pose, VEXO::Transform *out) const;
    void PoseQTToSkin(int first, int last, const float *pose, VEXO::Transform *out) const;
    // 3 floats per bone.
    void PoseTrans(const float *translations, VEXO::Transform *out) const;

    void GetStillPose(float *pose, const BoneMask *mask) const;
    void GetStillPose(int bone, float *entry) const;
    void GetStillTrans(float *out) const;
    bool ScaleBoneLength(int bone, float factor, float *compensation);
    void GetBoneLengthScale(float *out) const;
    void RestoreBoneLengthScale(const float *in);
    void OrthoScaleBone(int bone, const VEXO::Transform &m);

    void BuildBoneMask(int bone, bool withChildren, BoneMask &out, int rootLimit) const;
    void BuildMirrorBoneMask(const BoneMask &in, BoneMask &out) const;
    void BuildSymmetricBoneMask(const BoneMask &in, BoneMask &out) const;

    // src and dst may be the same buffer.
    void MirrorPose(const float *src, float *dst, bool keepRoot, const BoneMask *mask) const;
    void MirrorPose(int first, int last, const float *src, float *dst, bool keepRoot) const;

    uint32_t mUnused[2];
    int32_t mCount;
    float *mpCompensation;
};
static_assert(sizeof(Skeleton) == 16);
}  // namespace VEXOAnim
