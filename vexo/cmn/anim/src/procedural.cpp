// The cycle, graft and pose-mirror animations.
#include "vexo/include/cmn/vexo/anim/procedural.h"

#include <cmath>

#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOAnim {
// Wraps other animations to change how they play: one loops time into a range, one runs several
// animations into a single output, and one mirrors the resulting pose. Each forwards its calls to
// the animations it points to. The asserted sizes match the block sizes passed when the objects
// are freed, so a class cannot outgrow its block unnoticed.
static_assert(sizeof(FnCycle) <= 28 && sizeof(FnGraft) <= 20 && sizeof(FnPoseMirror) <= 32);

void FnCycle::operator delete(void *block) { VEXOInternal::VEXOFree(block, 28); }

// Times inside the range, both ends included, pass unchanged. With a range of 0 to 30 and a period
// of 30, -5 becomes 25 and 65 becomes 5. The period must not be zero.
float FnCycle::Wrap(float t) const {
    if (t < mStart) {
        float d = t - mStart;
        return mEnd + (d - truncf(d / mPeriod) * mPeriod);
    }
    if (t > mEnd) {
        float d = t - mEnd;
        return mStart + (d - truncf(d / mPeriod) * mPeriod);
    }
    return t;
}

void FnCycle::Eval(float prevTime, float time, float *out) { mpAnim->Eval(Wrap(prevTime), Wrap(time), out); }

bool FnCycle::EvalSQT(float time, float *pose, const BoneMask *mask) { return mpAnim->EvalSQT(Wrap(time), pose, mask); }

bool FnCycle::EvalPhase(float time, PhaseValue &phase) { return mpAnim->EvalPhase(Wrap(time), phase); }

bool FnCycle::EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) {
    // The two times wrap separately, so a step from 29 to 31 arrives as 29 to 1; an event channel
    // takes the backward step as a loop.
    return mpAnim->EvalEvent(Wrap(prevTime), Wrap(time), handlers, user);
}

void FnGraft::operator delete(void *block) { VEXOInternal::VEXOFree(block, 20); }

void FnGraft::Eval(float prevTime, float time, float *out) {
    // The animations share one output in array order, so where two write the same value the later
    // one wins.
    for (int i = 0; i < mCount; ++i) mpAnims[i]->Eval(prevTime, time, out);
}

void FnPoseMirror::operator delete(void *block) { VEXOInternal::VEXOFree(block, 32); }

void FnPoseMirror::Eval(float prevTime, float time, float *out) {
    if (!mMirror) {
        mpAnim->Eval(prevTime, time, out);
        return;
    }
    mpAnim->Eval(prevTime, time, mpScratch);
    mpSkeleton->MirrorPose(mpScratch, out, mKeepRoot, nullptr);
}

bool FnPoseMirror::EvalSQT(float time, float *pose, const BoneMask *mask) {
    if (!mMirror) return mpAnim->EvalSQT(time, pose, mask);
    bool made = mpAnim->EvalSQT(time, mpScratch, mask);
    // The mirrored pose is built from the scratch copy, and a failed evaluation leaves pose
    // untouched.
    if (made) mpSkeleton->MirrorPose(mpScratch, pose, mKeepRoot, mask);
    return made;
}
}  // namespace VEXOAnim
