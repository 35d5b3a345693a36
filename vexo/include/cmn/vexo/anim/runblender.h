// The run blender: n looping locomotion cycles ordered by speed, of which
// it plays a blend of two neighbours, both time-warped to one step
// frequency, their poses and ground velocities blended, and the facing
// drift of each loop cancelled by an accumulated turn.
#pragma once
#include "core/vector.h"
#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"
#include "vexo/include/cmn/vexo/anim/locomotion.h"

namespace VEXOAnim {
class Skeleton;
struct PhaseChan;

class FnRunBlender : public FnAnim {
public:
    FnRunBlender() : FnAnim(AnimTypeId::FnRunBlender) {}
    ~FnRunBlender() override;

    // Once, with records that outlive the blender: the cycles, the sources
    // of their phase records (anything whose GetPhaseChan gives one) and
    // optionally velocity records, which give the speed table.  False, with
    // nothing kept, for fewer than two cycles, a source without a phase
    // record or a pool without room.
    bool SetAnims(Skeleton *skel, int n, const AnimMemoryMap **cycles, const AnimMemoryMap **phaseSources,
                  const AnimMemoryMap **velocities);
    // w picks the pair trunc(w) (0 to n - 2) and the fraction w - pair.
    void SetWeight(float w);
    // The weight whose speed, interpolated over the speed table, is s.
    void SetSpeed(float s);
    float GetWeight() const { return mFraction; }
    float GetFrequency() const { return mFrequency; }
    float GetOffset() const { return mOffset; }
    int GetPair() const { return mPair; }
    void GetAnims(int &n, AnimMemoryMap **&cycles, const PhaseChan **&phases, AnimMemoryMap **&velocities) const;
    void GetMinMaxSpeed(float &min, float &max) const;
    // The cycle animation playing the lower (0) or upper (1) cycle.
    FnAnim *GetCycleAnim(int i) const { return i ? mpUpper : mpLower; }
    const COORD4 &GetAlignQ() const { return mAlign.q; }

    void Eval(float, float t, float *out) override { EvalSQT(t, out, nullptr); }
    bool FindMatchTime(const MatchPhaseInput &in, float &time) const override;
    // The mask is not used.
    bool EvalSQT(float t, float *out, const BoneMask *mask) override;
    // A blend reports no phase.
    bool EvalPhase(float, PhaseValue &) override { return false; }
    // False without velocity records.
    bool EvalVel2D(float t, float *out) override;

    // The steps of an evaluation.
    bool BlendFacing(float tl, float tu, float *out);
    bool BlendVel(float tl, float tu, float *out);
    void AlignCycleBeginEnd(int k);
    void AlignRootQ(float *pose) const { mAlign.AlignRootQ(pose); }
    void AlignVel(float *v) const { Locomotion::AlignVel(mAlign.q, v); }
    bool ComputeRootQ(float tl, float tu, COORD4 &q);
    bool ComputeBeginRootQ(COORD4 &q) { return ComputeRootQ(0, 0, q); }
    bool ComputeEndRootQ(COORD4 &q);

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnRunBlender")

private:
    struct Times {
        float lower, upper;
        int loop;
    };
    Times CycleTimes(float t);
    float LowerLength() const;
    float UpperLength() const;
    void Release();

    AnimMemoryMap **mpCycles = nullptr;
    const PhaseChan **mpPhases = nullptr;
    AnimMemoryMap **mpVelocities = nullptr;
    FnAnim *mpLower = nullptr, *mpUpper = nullptr, *mpLowerVel = nullptr, *mpUpperVel = nullptr;
    float mFraction = 0;
    int mCount = 0;
    int mPair = -100;
    Skeleton *mpSkeleton = nullptr;
    float mLowerStart = 0, mUpperStart = 0, mLowerStep = 0, mUpperStep = 0;
    float mFrequency = 1;
    float mLastTime = 0, mOffset = 0;
    LoopAlignment mAlign;
    float *mpSpeeds = nullptr;
};
static_assert(sizeof(FnRunBlender) <= 128);
}  // namespace VEXOAnim
