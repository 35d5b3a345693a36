// Animations that combine others: a loop over a time window, a list played
// into one output, and a left-right mirror of a pose.  Their fields are
// filled by whoever builds them.
#pragma once
#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
class Skeleton;

class FnCycle : public FnAnim {
public:
    FnCycle() : FnAnim(AnimTypeId::FnCycle) {}
    static void operator delete(void *block);
    // The time brought into [start, end] by whole periods.
    float Wrap(float t) const;
    void Eval(float prevTime, float time, float *out) override;
    bool EvalSQT(float time, float *pose, const BoneMask *mask) override;
    bool EvalPhase(float time, PhaseValue &phase) override;
    bool EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) override;

    float mStart = 0;
    float mEnd = 0;
    float mPeriod = 0;
    FnAnim *mpAnim = nullptr;
};

class FnGraft : public FnAnim {
public:
    FnGraft() : FnAnim(AnimTypeId::FnGraft) {}
    static void operator delete(void *block);
    // First to last into the same output.
    void Eval(float prevTime, float time, float *out) override;

    FnAnim **mpAnims = nullptr;
    int mCount = 0;
};

class FnPoseMirror : public FnAnim {
public:
    FnPoseMirror() : FnAnim(AnimTypeId::FnPoseMirror) {}
    static void operator delete(void *block);
    void Eval(float prevTime, float time, float *out) override;
    bool EvalSQT(float time, float *pose, const BoneMask *mask) override;

    FnAnim *mpAnim = nullptr;
    const Skeleton *mpSkeleton = nullptr;
    float *mpScratch = nullptr;  // one pose of the skeleton
    bool mKeepRoot = false;
    bool mMirror = true;
};
}  // namespace VEXOAnim
