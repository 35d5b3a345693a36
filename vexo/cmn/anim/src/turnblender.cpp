// The turn blender.
#include "vexo/include/cmn/vexo/anim/turnblender.h"

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/runblender.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/print.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace VEXOAnim {
namespace {
// Turns printed by every turn blender since the program started.
int gTurnsPrinted = 0;

// The working pose for BlendPoses. It exists from a successful SetAnims until the destructor frees
// it.
float *scratch() { return static_cast<float *>(ScratchBuffer::GetScratchBuffer(1).mBuffer); }
// The cast is unchecked: every animation given to SetAnims has to be an FnRunBlender.
FnRunBlender *runBlender(FnAnim *a) { return static_cast<FnRunBlender *>(a); }
}  // namespace

FnTurnBlender::~FnTurnBlender() {
    // A null table means SetAnims did not succeed, so there is no scratch allocation to give back
    // either.
    if (!mpTable) return;
    ScratchBuffer::GetScratchBuffer(1).FreeBuffer();
    MemoryPoolManager::ReleaseBlock(mpTable);
}

// Works once per blender and needs at least two animations, since a blend takes a neighbouring
// pair. The pointers are copied, so the caller's array may go, but the run blenders must outlive
// their use here.
bool FnTurnBlender::SetAnims(Skeleton *skel, int n, FnAnim **runBlenders) {
    if (mpTable || n < 2) return false;
    mpTable = static_cast<FnAnim **>(MemoryPoolManager::NewBlock(4 * n));
    if (!mpTable) return false;
    mpSkeleton = skel;
    // One pose entry of 12 floats, 48 bytes, per bone: 50 bones take 2400 bytes.
    ScratchBuffer::GetScratchBuffer(1).AllocateBuffer(48 * skel->GetNumBones());
    mCount = n;
    for (int i = 0; i < n; ++i) mpTable[i] = runBlenders[i];
    return true;
}

// The periods and offsets of the pair's run blenders as they are now.
void FnTurnBlender::Sample() {
    mLowerPeriod = 1 / mpLower->GetFrequency(), mLowerOffset = mpLower->GetOffset();
    mUpperPeriod = 1 / mpUpper->GetFrequency(), mUpperOffset = mpUpper->GetOffset();
}

// Mixes the step frequencies, not the periods: with periods 1 and 0.5 and a fraction of 0.25 the
// result is 0.25 * 2 + 0.75 * 1 = 1.25. RebaseOffset needs the old frequency, so mFrequency is
// replaced last.
void FnTurnBlender::Retune() {
    float frequency = mFraction / mUpperPeriod + (1 - mFraction) / mLowerPeriod;
    mOffset = Locomotion::RebaseOffset(mFrequency, frequency, mLastTime, mOffset);
    mFrequency = frequency;
}

void FnTurnBlender::SetWeight(float w) {
    if (mCount < 2) return;
    int i = Locomotion::PairIndex(w, mCount);
    // The index picks the pair and the remainder is the share of the upper blender: for index 1, a
    // weight of 1.25 mixes entries 1 and 2 with 0.25 of entry 2.
    mFraction = w - static_cast<float>(i);
    if (i != mPair) {
        // When moving to an adjacent pair, the shared blender changes sides. It has to be handed
        // over before its old slot is overwritten.
        if (i == mPair + 1) {
            mpLower = mpUpper;
            mpUpper = runBlender(mpTable[i + 1]);
        } else if (i == mPair - 1) {
            mpUpper = mpLower;
            mpLower = runBlender(mpTable[i]);
        } else {
            mpLower = runBlender(mpTable[i]);
            mpUpper = runBlender(mpTable[i + 1]);
        }
        mPair = i;
        Sample();
    }
    // Needed even when the pair stays, because the fraction has changed.
    Retune();
}

void FnTurnBlender::SetSpeed(float s) {
    if (!mpLower) return;
    mpLower->SetWeight(s);
    mpUpper->SetWeight(s);
    // The new weight can change the frequencies and offsets of the run blenders, so the cached
    // values are read again before retuning.
    Sample();
    Retune();
}

// A loop is two steps.
FnTurnBlender::Times FnTurnBlender::CycleTimes(float t) {
    // Stored before SetWeight below, whose Retune rebases the offset at this time.
    mLastTime = t;
    if (!mpLower) SetWeight(0);
    Times c;
    c.T = t + mOffset;
    c.loop = Locomotion::ComputeCycleIdx(c.T, 0, 2 / mFrequency);
    // Stretches the common time to each blender's own period so both stand at the same part of
    // their loop. With frequency 1.25 and periods 1 and 0.5, T = 0.8 gives 1.0 of 2 and 0.5 of 1,
    // both halfway.
    c.lower = Locomotion::CycleTime(mFrequency * mLowerPeriod * c.T, 0, 2 * mLowerPeriod) - mLowerOffset;
    c.upper = Locomotion::CycleTime(mFrequency * mUpperPeriod * c.T, 0, 2 * mUpperPeriod) - mUpperOffset;
    return c;
}

bool FnTurnBlender::EvalSQT(float t, float *out, const BoneMask *) {
    if (mCount < 2) return false;
    Times c = CycleTimes(t);
    if (!Locomotion::BlendPoses(mpSkeleton, mFraction, mpLower, c.lower, mpUpper, c.upper, scratch(), out))
        return false;
    // The alignment is brought up to this loop before it is applied to the root. A failed blend
    // returns earlier and leaves it unchanged.
    AlignCycleBeginEnd(c.loop);
    AlignRootQ(out);
    return true;
}

// Shares mAlign with EvalSQT, so whichever is called first in a new loop makes the turn for both.
bool FnTurnBlender::EvalVel2D(float t, float *out) {
    if (mCount < 2) return false;
    Times c = CycleTimes(t);
    VEXO::Print("currTime: %g  offset: %g   cycle: %g\n", c.T, mOffset, 1 / mFrequency);
    VEXO::Print("offset0: %g  offset1: %g\n", mLowerOffset, mUpperOffset);
    VEXO::Print("cycle0: %g  cycle1: %g\n", mLowerPeriod, mUpperPeriod);
    VEXO::Print("before offset t0: %g  t1: %g\n", mFrequency * mLowerPeriod * c.T, mFrequency * mUpperPeriod * c.T);
    if (!BlendVel(c.lower, c.upper, out)) return false;
    AlignCycleBeginEnd(c.loop);
    AlignVel(out);
    return true;
}

bool FnTurnBlender::BlendVel(float tl, float tu, float *out) {
    return Locomotion::BlendVel(mFraction, mpLower, tl, mpUpper, tu, out);
}

template <typename RootQ>
bool FnTurnBlender::BlendFacing(RootQ rootQ, float *out) {
    COORD4 ql, qu;
    rootQ(mpLower, ql);
    rootQ(mpUpper, qu);
    // ql is both an input and the result, so the lower blender's rotation is gone afterwards.
    VEXO::VU0_fastqslerp(ql, qu, ql, mFraction);
    Locomotion::Facing(ql, out);
    VEXO::Print("Facing: %g %g\n", out[0], out[1]);
    return true;
}

bool FnTurnBlender::BlendBeginFacing(float *out) {
    return BlendFacing([](FnRunBlender *r, COORD4 &q) { r->ComputeBeginRootQ(q); }, out);
}

bool FnTurnBlender::BlendEndFacing(float *out) {
    return BlendFacing([](FnRunBlender *r, COORD4 &q) { r->ComputeEndRootQ(q); }, out);
}

void FnTurnBlender::AlignCycleBeginEnd(int k) {
    // The facings are worked out only when a turn is due for loop k, not on every evaluation.
    if (!mAlign.Due(k)) return;
    float a[2], b[2];
    BlendBeginFacing(a);
    BlendEndFacing(b);
    mAlign.Turn(k, a, b);
    const COORD4 &q = mAlign.q;
    VEXO::Print("turn align[%d] Q: %g %g %g %g\n\n", gTurnsPrinted++, q.x, q.y, q.z, q.w);
}
}  // namespace VEXOAnim
