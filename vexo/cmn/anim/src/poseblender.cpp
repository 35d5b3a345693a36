// The pose blender and the pose blend operations.
#include "vexo/include/cmn/vexo/anim/poseblender.h"

#include <cmath>
#include <cstring>

#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace VEXOAnim {
namespace {
// Blends two skeleton poses stored as twelve floats per bone, either directly between arrays or
// over time as a crossfade of two animations. The crossfade plays the first animation alone up to
// the start time and the second alone from the end time. Between them it evaluates both into two
// buffers and mixes those into the output. Init supplies the skeleton and buffers and must come
// before an evaluation inside the blend. An optional alignment turns and shifts one bone of the
// second animation to fit the first.
constexpr float TODEGREES = 57.295776f;
// Float offsets inside a bone's twelve: the quaternion fills 4 to 7 and the translation 8 to 10,
// so bone 2 has its quaternion at float 28.
enum { QUAT = 4, TRANS = 8 };

// A null mask selects every bone.
bool inMask(const BoneMask *mask, int bone) { return !mask || mask->IsSet(bone); }

// o = fast slerp from a to b by w; o may be a or b.
void slerp(float w, const float *a, const float *b, float *o) {
    // The result goes through r and reaches o only after both inputs are read, which is what lets
    // o overlap them.
    COORD4 r;
    VEXO::VU0_fastqslerp(COORD4{a[0], a[1], a[2], a[3]}, COORD4{b[0], b[1], b[2], b[3]}, r, w);
    o[0] = r.x, o[1] = r.y, o[2] = r.z, o[3] = r.w;
}
void lerp3(float w, const float *a, const float *b, float *o) {
    for (int i = 0; i < 3; ++i) o[i] = a[i] + w * (b[i] - a[i]);
}

// Per bone: both (in both masks), or a copy of floats first .. last - 1 of
// the one pose whose mask holds it.
template <typename Both>
void blendMasked(int n, const float *A, const BoneMask &maskA, const float *B, const BoneMask &maskB, float *O,
                 int last, Both both) {
    // A bone in neither mask keeps what O held. The single-pose copy uses memmove because O may be
    // A or B itself.
    for (int b = 0; b < n; ++b) {
        bool a = maskA.IsSet(b), c = maskB.IsSet(b);
        if (a && c)
            both(12 * b);
        else if (a || c)
            memmove(O + 12 * b + QUAT, (a ? A : B) + 12 * b + QUAT, 4 * (last - QUAT));
    }
}
}  // namespace

void FnPoseBlender::Blend(int n, float w, const float *A, const float *B, float *O, const BoneMask *mask) {
    for (int b = 0; b < n; ++b) {
        if (!inMask(mask, b)) continue;
        int e = 12 * b;
        // Floats 0 to 2 of the bone are not blended here; BlendAll is the variant that covers them
        // too.
        slerp(w, A + e + QUAT, B + e + QUAT, O + e + QUAT);
        lerp3(w, A + e + TRANS, B + e + TRANS, O + e + TRANS);
    }
}

void FnPoseBlender::Blend(int n, float w, const float *A, const BoneMask &maskA, const float *B,
                          const BoneMask &maskB, float *O) {
    // TRANS + 3 is 11, so a bone held by one pose gets floats 4 to 10 copied, 28 bytes, matching
    // what the blend of both writes.
    blendMasked(n, A, maskA, B, maskB, O, TRANS + 3, [&](int e) {
        slerp(w, A + e + QUAT, B + e + QUAT, O + e + QUAT);
        lerp3(w, A + e + TRANS, B + e + TRANS, O + e + TRANS);
    });
}

void FnPoseBlender::BlendQ(int n, float w, const float *A, const float *B, float *O, const BoneMask *mask) {
    for (int b = 0; b < n; ++b)
        if (inMask(mask, b)) slerp(w, A + 12 * b + QUAT, B + 12 * b + QUAT, O + 12 * b + QUAT);
}

void FnPoseBlender::BlendQ(int n, float w, const float *A, const BoneMask &maskA, const float *B,
                           const BoneMask &maskB, float *O) {
    // The copy stops at float 8, so the translations in O stay untouched for bones of one pose
    // just as for blended ones.
    blendMasked(n, A, maskA, B, maskB, O, QUAT + 4,
                [&](int e) { slerp(w, A + e + QUAT, B + e + QUAT, O + e + QUAT); });
}

void FnPoseBlender::BlendAll(int n, float w, const float *A, const float *B, float *O) {
    for (int e = 0; e < 12 * n; e += 12) {
        lerp3(w, A + e, B + e, O + e);
        slerp(w, A + e + QUAT, B + e + QUAT, O + e + QUAT);
        lerp3(w, A + e + TRANS, B + e + TRANS, O + e + TRANS);
    }
}

void FnPoseBlender::LinearBlendF3(float w, bool hasA, const float *A, bool hasB, const float *B, float *O) {
    // With one input present the weight is ignored and that input is copied; with neither, O is
    // left as it was.
    if (hasA && hasB)
        lerp3(w, A, B, O);
    else if (hasA || hasB)
        memmove(O, hasA ? A : B, 12);
}

void FnPoseBlender::QuatBlendF4(float w, bool hasA, const float *A, bool hasB, const float *B, float *O) {
    if (hasA && hasB)
        slerp(w, A, B, O);
    else if (hasA || hasB)
        memmove(O, hasA ? A : B, 16);
}

void FnPoseBlender::GetMaxXZProjectAxis(const VEXO::Transform &T, COORD4 &axis, int &row) {
    row = 0;
    // Starting below zero lets row 0 win even if its projection has no length. The strict
    // comparison keeps the lower row on a tie: an identity matrix gives lengths 1, 0, 1 and so row
    // 0.
    float best = -1;
    for (int r = 0; r < 3; ++r) {
        float x = T.at(r, 0), z = T.at(r, 2), l = x * x + z * z;
        if (l > best) best = l, row = r;
    }
    XZProjectAxis(T, axis, row);
}

void FnPoseBlender::XZProjectAxis(const VEXO::Transform &T, COORD4 &axis, int row) {
    axis = COORD4{T.at(row, 0), 0, T.at(row, 2), 1};
}

// The angle from atan2(|q x p|, q . p) lies in 0 .. 180 degrees; it is
// turned by the sign of (q x p).y so that the turn always takes q onto p
// (a positive angle about +y turns right-handed).
void FnPoseBlender::XZProjectAlign(const VEXO::Transform &A, const VEXO::Transform &B, VEXO::Transform &out) {
    COORD4 p, q;
    int row;
    // The row is picked from A alone and reused for B, so that the angle compares the same axis of
    // both transforms. The longest projection is the one whose heading is best defined.
    GetMaxXZProjectAxis(A, p, row);
    XZProjectAxis(B, q, row);
    // Both vectors have y = 0, so only cy can be nonzero. For q = (1, 0, 0) and p = (0, 0, 1), cy
    // is -1 and the angle becomes -90 degrees.
    float cx = q.y * p.z - q.z * p.y, cy = q.z * p.x - q.x * p.z, cz = q.x * p.y - q.y * p.x;
    float angle = atan2f(sqrtf(cx * cx + cy * cy + cz * cz), q.x * p.x + q.y * p.y + q.z * p.z) * TODEGREES;
    out.BuildRotate(cy < 0 ? -angle : angle, 0, 1, 0);
    out.at(3, 0) = A.at(3, 0) - B.at(3, 0);
    // No vertical shift, and the turn is about y, so the alignment leaves heights alone.
    out.at(3, 1) = 0;
    out.at(3, 2) = A.at(3, 2) - B.at(3, 2);
}

namespace {
void boneTransform(const float *e, VEXO::Transform &T) {
    T.BuildSQT(e[0], e[1], e[2], e[4], e[5], e[6], e[7], e[8], e[9], e[10]);
}
}  // namespace

void FnPoseBlender::Init(Skeleton *skel, float *buffer0, float *buffer1) {
    mpBuffer[0] = buffer0, mpBuffer[1] = buffer1;
    // Both buffers start from the still pose, so channels that an animation never writes hold
    // defined values. The pointers are kept, so the buffers must outlive their use here and hold
    // twelve floats for each bone.
    skel->GetStillPose(buffer0, nullptr);
    skel->GetStillPose(buffer1, nullptr);
    mpSkeleton = skel;
}

void FnPoseBlender::Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, float start, float duration) {
    mpAnim[0] = anim0, mpAnim[1] = anim1;
    mOffset[0] = offset0, mOffset[1] = offset1;
    mStart = start, mDuration = duration, mEnd = start + duration;
    // A negative bone means no alignment. The overloads below rely on this call for the shared
    // fields and must therefore store their alignment after it.
    mAlignBone = -1;
}

void FnPoseBlender::Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, const VEXO::Transform &align,
                        int bone, float start, float duration) {
    Set(anim0, offset0, anim1, offset1, start, duration);
    memcpy(mAlign.m, align.m, sizeof mAlign);
    mAlignBone = bone;
}

void FnPoseBlender::Set(FnAnim *anim0, float offset0, FnAnim *anim1, float offset1, int bone, float prevTime,
                        float start, float duration) {
    // Both animations are sampled at the blend's start, each in its own time: a start of 10 with
    // an offset of 4 samples at 6. This overwrites both buffers, so Init must have run.
    anim0->Eval(prevTime - offset0, start - offset0, mpBuffer[0]);
    anim1->Eval(prevTime - offset1, start - offset1, mpBuffer[1]);
    VEXO::Transform a, b, align;
    boneTransform(mpBuffer[0] + 12 * bone, a);
    boneTransform(mpBuffer[1] + 12 * bone, b);
    XZProjectAlign(a, b, align);
    Set(anim0, offset0, anim1, offset1, align, bone, start, duration);
}

// The bone's transform followed by the alignment, written back as its
// quaternion and translation.
void FnPoseBlender::AlignBone(float *pose, int bone) const {
    float *e = pose + 12 * bone;
    VEXO::Transform T;
    boneTransform(e, T);
    T.PostMult(mAlign);
    COORD4 q, t;
    T.ExtractQuatTrans(q, t);
    // Floats 0 to 2 are not written back, so the pose keeps the values it had there.
    e[4] = q.x, e[5] = q.y, e[6] = q.z, e[7] = q.w;
    e[8] = t.x, e[9] = t.y, e[10] = t.z;
}

void FnPoseBlender::ResetBuffers(const BoneMask *mask) {
    // A buffer whose flag is clear is not refilled, and bones its animation skips then keep values
    // from an earlier evaluation.
    for (int i = 0; i < 2; ++i)
        if (mReset[i]) mpSkeleton->GetStillPose(mpBuffer[i], mask);
}

// Quaternions of every bone, and one translation: the root's without
// alignment, else the alignment bone's after aligning it in buffer 1.
void FnPoseBlender::Blended(float w, float *out, const BoneMask *mask) const {
    const float *b0 = mpBuffer[0];
    float *b1 = mpBuffer[1];
    for (int b = mpSkeleton->GetNumBones() - 1; b >= 0; --b) {
        if (!inMask(mask, b)) continue;
        int e = 12 * b;
        if (b == mAlignBone) {
            // This changes the quaternion in buffer 1 as well, so it has to precede the slerp
            // below.
            AlignBone(b1, b);
            lerp3(w, b0 + e + TRANS, b1 + e + TRANS, out + e + TRANS);
        }
        slerp(w, b0 + e + QUAT, b1 + e + QUAT, out + e + QUAT);
    }
    if (mAlignBone < 0 && inMask(mask, 0)) lerp3(w, b0 + TRANS, b1 + TRANS, out + TRANS);
}

bool FnPoseBlender::EvalSQT(float t, float *out, const BoneMask *mask) {
    // With a zero duration each time falls into this branch or the next, so the division by
    // mDuration is not reached.
    if (t <= mStart) return mpAnim[0]->EvalSQT(t - mOffset[0], out, mask);
    if (mEnd <= t) {
        if (!mpAnim[1]->EvalSQT(t - mOffset[1], out, mask)) return false;
        // The alignment still applies after the blend ends; without it the bone would jump back to
        // the second animation's own placement.
        if (mAlignBone >= 0 && inMask(mask, mAlignBone)) AlignBone(out, mAlignBone);
        return true;
    }
    // With a start of 10 and a duration of 4, time 11 gives a weight of 0.25.
    float w = (t - mStart) / mDuration;
    ResetBuffers(mask);
    bool a = mpAnim[0]->EvalSQT(t - mOffset[0], mpBuffer[0], mask);
    bool b = mpAnim[1]->EvalSQT(t - mOffset[1], mpBuffer[1], mask);
    // Both animations have been evaluated by now even if the first failed, but out is untouched on
    // failure.
    if (!a || !b) return false;
    Blended(w, out, mask);
    return true;
}

void FnPoseBlender::Eval(float prevTime, float t, float *out) {
    // The previous time is shifted by the same offset as the current one, so the animation sees
    // the true step between them.
    if (t <= mStart) return mpAnim[0]->Eval(prevTime - mOffset[0], t - mOffset[0], out);
    if (mEnd <= t) {
        mpAnim[1]->Eval(prevTime - mOffset[1], t - mOffset[1], out);
        if (mAlignBone >= 0) AlignBone(out, mAlignBone);
        return;
    }
    float w = (t - mStart) / mDuration;
    ResetBuffers(nullptr);
    mpAnim[0]->Eval(prevTime - mOffset[0], t - mOffset[0], mpBuffer[0]);
    mpAnim[1]->Eval(prevTime - mOffset[1], t - mOffset[1], mpBuffer[1]);
    Blended(w, out, nullptr);
}
}  // namespace VEXOAnim
