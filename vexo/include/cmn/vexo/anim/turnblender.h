// The turn blender: n run blenders (turning left, straight, right ...)
// blended as a run blender blends cycles: a weight picks two neighbours and
// a fraction, both are warped to one step frequency, poses and velocities
// blended, and the facing drift of each loop cancelled.  The run blenders
// belong to the caller.  Several steps print diagnostic lines.
#pragma once
#include "core/vector.h"
#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"
#include "vexo/include/cmn/vexo/anim/locomotion.h"

namespace VEXOAnim {
class FnRunBlender;
class Skeleton;

class FnTurnBlender : public FnAnim {
public:
    FnTurnBlender() : FnAnim(AnimTypeId::FnTurnBlender) {}
    ~FnTurnBlender() override;

    // Once, with run blenders already set up.  False, with nothing kept, for
    // fewer than two or a pool without room.
    bool SetAnims(Skeleton *skel, int n, FnAnim **runBlenders);
    // w picks the pair trunc(w) (0 to n - 2) and the fraction w - pair.
    void SetWeight(float w);
    // The run weight, passed on to both run blenders of the pair.
    void SetSpeed(float s);
    float GetWeight() const { return mFraction; }
    float GetFrequency() const { return mFrequency; }
    int GetPair() const { return mPair; }
    FnRunBlender *GetRunBlender(int i) const { return i ? mpUpper : mpLower; }
    const COORD4 &GetAlignQ() const { return mAlign.q; }

    void Eval(float, float t, float *out) override { EvalSQT(t, out, nullptr); }
    // The mask is not used.
    bool EvalSQT(float t, float *out, const BoneMask *mask) override;
    bool EvalPhase(float, PhaseValue &) override { return false; }
    bool EvalVel2D(float t, float *out) override;

    bool BlendBeginFacing(float *out);
    bool BlendEndFacing(float *out);
    bool BlendVel(float tl, float tu, float *out);
    void AlignCycleBeginEnd(int k);
    void AlignRootQ(float *pose) const { mAlign.AlignRootQ(pose); }
    void AlignVel(float *v) const { Locomotion::AlignVel(mAlign.q, v); }

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnTurnBlender")

private:
    struct Times {
        float T, lower, upper;
        int loop;
    };
    Times CycleTimes(float t);
    void Sample();
    void Retune();
    template <typename RootQ>
    bool BlendFacing(RootQ rootQ, float *out);

    FnAnim **mpTable = nullptr;
    FnRunBlender *mpLower = nullptr, *mpUpper = nullptr;
    float mFraction = 0;
    int mCount = 0;
    int mPair = -100;
    Skeleton *mpSkeleton = nullptr;
    float mLowerPeriod = 0, mUpperPeriod = 0;
    float mLowerOffset = 0, mUpperOffset = 0;
    float mFrequency = 1;
    float mLastTime = 0, mOffset = 0;
    LoopAlignment mAlign;
};
static_assert(sizeof(FnTurnBlender) <= 92);
}  // namespace VEXOAnim
