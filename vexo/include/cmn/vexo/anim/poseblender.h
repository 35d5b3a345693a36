// The pose blender: cross-fades from one animation to another over a
// transition, blending bone by bone during it, optionally carrying one bone
// of the second animation into the first's frame by a turn about +y and a
// shift in the ground plane.  Also the library's pose blend operations.
// Poses hold 12 floats per bone: scale x, y, z, one float, quaternion x, y,
// z, w, translation x, y, z, one float.
#pragma once
#include "core/vector.h"
#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"
#include "vexo/include/cmn/vexo/transform.h"

namespace VEXOAnim {
class BoneMask;
class Skeleton;

class FnPoseBlender : public FnAnim {
public:
    FnPoseBlender() : FnAnim(AnimTypeId::FnPoseBlender) {}

    // Fills both caller-owned pose buffers with the rest pose.
    void Init(Skeleton *skel, float *buffer0, float *buffer1);
    // Without alignment.
    void Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, float start, float duration);
    // Aligning bone by the given transform.
    void Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, const VEXO::Transform &align, int bone,
             float start, float duration);
    // Aligning bone by the transform that carries animation 1's bone at
    // start onto animation 0's (XZProjectAlign).
    void Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, int bone, float prevTime, float start,
             float duration);

    FnAnim *GetAnim(int i) const { return mpAnim[i]; }
    float GetTimeOffset(int i) const { return mOffset[i]; }
    float GetStartTransTime() const { return mStart; }
    float GetTransDuration() const { return mDuration; }
    float GetEndTransTime() const { return mEnd; }
    int GetAlignBone() const { return mAlignBone; }
    // With flag i set, buffer i is refilled with the rest pose before each
    // blended evaluation.
    void SetResetBuffers(int i, bool on) { mReset[i] = on; }
    bool GetResetBuffers(int i) const { return mReset[i]; }

    void Eval(float prevTime, float t, float *out) override;
    // False when an animation fails (out is then partly written).
    bool EvalSQT(float t, float *out, const BoneMask *mask) override;

    // Weight w from pose A toward pose B over n bones.  Quaternions by the
    // fast slerp, translations linearly; scales and fourth floats are kept.
    static void Blend(int n, float w, const float *A, const float *B, float *O, const BoneMask *mask);
    // A bone in one mask only takes that pose's quaternion and translation;
    // in neither it is untouched.
    static void Blend(int n, float w, const float *A, const BoneMask &maskA, const float *B, const BoneMask &maskB,
                      float *O);
    static void BlendQ(int n, float w, const float *A, const float *B, float *O, const BoneMask *mask);
    static void BlendQ(int n, float w, const float *A, const BoneMask &maskA, const float *B, const BoneMask &maskB,
                       float *O);
    // Scales and translations linearly, quaternions by the fast slerp.
    static void BlendAll(int n, float w, const float *A, const float *B, float *O);
    // Both present: blended; one: copied; none: nothing.
    static void LinearBlendF3(float w, bool hasA, const float *A, bool hasB, const float *B, float *O);
    static void QuatBlendF4(float w, bool hasA, const float *A, bool hasB, const float *B, float *O);

    // The row among 0 to 2 whose (x, z) is longest (the lower row wins a
    // tie) as (x, 0, z, 1).
    static void GetMaxXZProjectAxis(const VEXO::Transform &T, COORD4 &axis, int &row);
    static void XZProjectAxis(const VEXO::Transform &T, COORD4 &axis, int row);
    // The turn about +y taking B's ground axis onto A's, then the shift of
    // B's ground position onto A's.
    static void XZProjectAlign(const VEXO::Transform &A, const VEXO::Transform &B, VEXO::Transform &out);

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnPoseBlender")

private:
    void AlignBone(float *pose, int bone) const;
    void Blended(float w, float *out, const BoneMask *mask) const;
    void ResetBuffers(const BoneMask *mask);

    Skeleton *mpSkeleton = nullptr;
    float *mpBuffer[2] = {nullptr, nullptr};
    FnAnim *mpAnim[2] = {nullptr, nullptr};
    float mOffset[2] = {0, 0};
    int mAlignBone = -1;
    MATRIX4 mAlign = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};  // pool blocks are not 16-byte aligned
    float mStart = 0, mDuration = 0, mEnd = 0;
    bool mReset[2] = {false, false};
};
static_assert(sizeof(FnPoseBlender) <= 144);
}  // namespace VEXOAnim
