// The run blender.
#include "vexo/include/cmn/vexo/anim/runblender.h"

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/anim/phasechan.h"
#include "vexo/include/cmn/vexo/anim/skeleton.h"
#include "vexo/include/cmn/vexo/vu0math.h"

namespace VEXOAnim {
namespace {
// A pool animation bound to the record, or null.
FnAnim *animOf(AnimMemoryMap *record) {
    FnAnim *a = MemoryPoolManager::NewFnAnim(static_cast<AnimTypeId::Type>(record->type));
    // The cast is made only for types the pool reports as playing a record; others are returned
    // unbound.
    if (a && MemoryPoolManager::PlaysRecord(a->GetType())) static_cast<FnAnimMemoryMap *>(a)->SetAnimMemoryMap(record);
    return a;
}

void drop(FnAnim *&a) {
    if (a) MemoryPoolManager::ReleaseFnAnim(a);
    // Clearing the pointer makes a second drop do nothing, which Release depends on.
    a = nullptr;
}

template <typename T>
void dropBlock(T *&block) {
    if (block) MemoryPoolManager::ReleaseBlock(const_cast<void *>(static_cast<const void *>(block)));
    block = nullptr;
}

// Moves the pair of animations of records from pair current to pair i: one
// step keeps the animation both pairs share.
void movePair(FnAnim *&lower, FnAnim *&upper, AnimMemoryMap **records, int i, int current) {
    // Going from pair 1 to pair 2 releases the animation of record 1, moves that of record 2 from
    // upper to lower, and creates one for record 3. The kept animation also keeps its playback
    // state.
    if (i == current + 1) {
        drop(lower);
        lower = upper;
        upper = animOf(records[i + 1]);
    } else if (i == current - 1) {
        drop(upper);
        upper = lower;
        lower = animOf(records[i]);
    } else {
        // A jump, or the first selection, shares nothing, so both are released before new ones are
        // taken.
        drop(lower);
        drop(upper);
        lower = animOf(records[i]);
        upper = animOf(records[i + 1]);
    }
}

// There is one shared buffer, so anything that fills it overwrites what an earlier step left
// there.
float *scratch() { return static_cast<float *>(ScratchBuffer::GetScratchBuffer(0).mBuffer); }
}  // namespace

FnRunBlender::~FnRunBlender() { Release(); }

void FnRunBlender::Release() {
    drop(mpLower), drop(mpUpper), drop(mpLowerVel), drop(mpUpperVel);
    // A non-null mpCycles also tells that the scratch buffer was allocated, so this test must come
    // before the block is dropped.
    if (mpCycles) ScratchBuffer::GetScratchBuffer(0).FreeBuffer();
    dropBlock(mpCycles), dropBlock(mpPhases), dropBlock(mpVelocities), dropBlock(mpSpeeds);
    mCount = 0;
}

bool FnRunBlender::SetAnims(Skeleton *skel, int n, const AnimMemoryMap **cycles, const AnimMemoryMap **phaseSources,
                            const AnimMemoryMap **velocities) {
    // A set can be loaded only after the former one was released, and blending needs at least two
    // cycles to form a pair.
    if (mpCycles || n < 2) return false;
    mpSkeleton = skel;
    mpCycles = static_cast<AnimMemoryMap **>(MemoryPoolManager::NewBlock(4 * n));
    mpPhases = static_cast<const PhaseChan **>(MemoryPoolManager::NewBlock(4 * n));
    if (!mpCycles || !mpPhases) {
        // Release is not used here because it would free a scratch buffer that has not been
        // allocated yet.
        dropBlock(mpCycles), dropBlock(mpPhases);
        return false;
    }
    // 48 bytes are the twelve floats of one bone.
    ScratchBuffer::GetScratchBuffer(0).AllocateBuffer(48 * skel->GetNumBones());
    bool ok = true;
    for (int i = 0; ok && i < n; ++i) {
        mpCycles[i] = const_cast<AnimMemoryMap *>(cycles[i]);
        FnAnim *source = animOf(const_cast<AnimMemoryMap *>(phaseSources[i]));
        FnAnim *phase = source ? source->GetPhaseChan() : nullptr;
        mpPhases[i] = FnPhaseChan::FromAnim(phase);
        // The source serves only to reach its phase data and is released at once, while the
        // pointer in mpPhases is used long afterwards.
        drop(source);
        ok = phase != nullptr;
    }
    if (ok && velocities) {
        mpVelocities = static_cast<AnimMemoryMap **>(MemoryPoolManager::NewBlock(4 * n));
        mpSpeeds = static_cast<float *>(MemoryPoolManager::NewBlock(4 * n));
        ok = mpVelocities && mpSpeeds;
        for (int i = 0; ok && i < n; ++i) {
            mpVelocities[i] = const_cast<AnimMemoryMap *>(velocities[i]);
            FnAnim *v = animOf(mpVelocities[i]);
            float vel[2] = {0, 0};
            // The speed is the length of the velocity at time 0; it stays 0 if no animation could
            // be made.
            if (v) v->EvalVel2D(0, vel);
            mpSpeeds[i] = length(vel);
            drop(v);
        }
    }
    if (!ok) {
        Release();
        return false;
    }
    // The count is set last, so SetWeight does nothing until the whole set has loaded.
    mCount = n;
    return true;
}

void FnRunBlender::GetAnims(int &n, AnimMemoryMap **&cycles, const PhaseChan **&phases,
                            AnimMemoryMap **&velocities) const {
    n = mCount, cycles = mpCycles, phases = mpPhases, velocities = mpVelocities;
}

void FnRunBlender::SetWeight(float w) {
    if (mCount < 2) return;
    int i = Locomotion::PairIndex(w, mCount);
    // The weight's whole part names the pair and the rest is the blend: 1.25 in pair 1 gives 0.25.
    // Since entry i + 1 is read too, i may be at most mCount - 2.
    mFraction = w - static_cast<float>(i);
    if (i != mPair) {
        movePair(mpLower, mpUpper, mpCycles, i, mPair);
        if (mpVelocities) movePair(mpLowerVel, mpUpperVel, mpVelocities, i, mPair);
        const PhaseChan *pl = mpPhases[i], *pu = mpPhases[i + 1];
        mLowerStart = pl->StartFrame(), mUpperStart = pu->StartFrame();
        mLowerStep = pl->StepLength(), mUpperStep = pu->StepLength();
        mPair = i;
    }
    // Step frequencies are blended, not step lengths: steps of 10 and 20 at a fraction of 0.5 give
    // 0.5 / 20 + 0.5 / 10 = 0.075.
    float frequency = mFraction / mUpperStep + (1 - mFraction) / mLowerStep;
    // The offset needs both the old and the new frequency, so mFrequency is replaced only
    // afterwards.
    mOffset = Locomotion::RebaseOffset(mFrequency, frequency, mLastTime, mOffset);
    mFrequency = frequency;
}

void FnRunBlender::SetSpeed(float s) {
    if (!mpSpeeds) return;
    const float *v = mpSpeeds;
    if (s <= v[0]) return SetWeight(0);
    if (s >= v[mCount - 1]) return SetWeight(static_cast<float>(mCount - 1));
    // Speeds must ascend. With 0, 2 and 6, a speed of 3 stops at k = 2 and gives 1 / 4 + 1 = 1.25.
    // Getting to k means s exceeds v[k - 1], so the divisor is above zero.
    for (int k = 1; k < mCount; ++k)
        if (s <= v[k]) return SetWeight((s - v[k - 1]) / (v[k] - v[k - 1]) + static_cast<float>(k - 1));
}

void FnRunBlender::GetMinMaxSpeed(float &min, float &max) const {
    // Without speeds these start values are returned, with min above max.
    min = 9999999, max = -9999999;
    for (int i = 0; mpSpeeds && i < mCount; ++i) {
        if (mpSpeeds[i] < min) min = mpSpeeds[i];
        if (mpSpeeds[i] > max) max = mpSpeeds[i];
    }
}

// Frames are counted from 0, so a cycle of 31 frames is 30 long.
float FnRunBlender::LowerLength() const { return static_cast<float>(mpPhases[mPair]->frames - 1); }
float FnRunBlender::UpperLength() const { return static_cast<float>(mpPhases[mPair + 1]->frames - 1); }

FnRunBlender::Times FnRunBlender::CycleTimes(float t) {
    float T = t + mOffset;
    // mFrequency * T counts steps, and each cycle scales it by its own step length, which keeps
    // the feet in phase. At 0.075 and T = 40, three steps are 30 frames of a cycle with step 10
    // and 60 of one with step 20.
    float xl = mFrequency * mLowerStep * T + mLowerStart, xu = mFrequency * mUpperStep * T + mUpperStart;
    float Ll = LowerLength(), Lu = UpperLength();
    return Times{Locomotion::CycleTime(xl, 0, Ll), Locomotion::CycleTime(xu, 0, Lu),
                 Locomotion::ComputeCycleIdx(xl, 0, Ll)};
}

bool FnRunBlender::EvalSQT(float t, float *out, const BoneMask *) {
    mLastTime = t;
    // The first evaluation loads pair 0 if no weight was set. mLastTime is stored before that
    // because SetWeight reads it for the offset.
    if (!mpLower) SetWeight(0);
    if (!mpLower) return false;
    Times c = CycleTimes(t);
    if (!Locomotion::BlendPoses(mpSkeleton, mFraction, mpLower, c.lower, mpUpper, c.upper, scratch(), out))
        return false;
    // The alignment may evaluate root poses into the shared scratch, so it waits until the blended
    // pose is complete in out. It precedes AlignRootQ so that the turn belongs to the current
    // loop.
    AlignCycleBeginEnd(c.loop);
    AlignRootQ(out);
    return true;
}

bool FnRunBlender::EvalVel2D(float t, float *out) {
    if (!mpVelocities) return false;
    mLastTime = t;
    if (!mpLower) SetWeight(0);
    if (!mpLower) return false;
    Times c = CycleTimes(t);
    if (!BlendVel(c.lower, c.upper, out)) return false;
    AlignCycleBeginEnd(c.loop);
    AlignVel(out);
    return true;
}

bool FnRunBlender::BlendVel(float tl, float tu, float *out) {
    return Locomotion::BlendVel(mFraction, mpLowerVel, tl, mpUpperVel, tu, out);
}

// Each cycle is evaluated from the rest pose, so a cycle that leaves the
// root alone gives the rest root rather than what the buffer held.
bool FnRunBlender::ComputeRootQ(float tl, float tu, COORD4 &q) {
    float *s = scratch();
    mpSkeleton->GetStillPose(s, nullptr);
    bool ok = mpLower->EvalSQT(tl, s, nullptr);
    // The root is copied out before the same buffer is refilled for the upper cycle.
    q = COORD4{s[4], s[5], s[6], s[7]};
    if (mFraction != 0) {
        mpSkeleton->GetStillPose(s, nullptr);
        // The upper cycle is evaluated even if the lower one failed, and q is filled in either
        // way; only the result reports the failure.
        ok = mpUpper && mpUpper->EvalSQT(tu, s, nullptr) && ok;
        VEXO::VU0_fastqslerp(q, COORD4{s[4], s[5], s[6], s[7]}, q, mFraction);
    }
    return ok;
}

bool FnRunBlender::ComputeEndRootQ(COORD4 &q) { return ComputeRootQ(LowerLength(), UpperLength(), q); }

bool FnRunBlender::BlendFacing(float tl, float tu, float *out) {
    COORD4 q;
    bool ok = ComputeRootQ(tl, tu, q);
    Locomotion::Facing(q, out);
    return ok;
}

void FnRunBlender::AlignCycleBeginEnd(int k) {
    if (!mAlign.Due(k)) return;
    float a[2], b[2];
    // The facing at the cycle's start and at its end both go to Turn, and they are computed only
    // when a turn is due for loop k, as each costs up to two full pose evaluations.
    BlendFacing(0, 0, a);
    BlendFacing(LowerLength(), UpperLength(), b);
    mAlign.Turn(k, a, b);
}

// This blender reports no phase (EvalPhase), so every sample it would take
// keeps the value's start, 0.
bool FnRunBlender::FindMatchTime(const MatchPhaseInput &in, float &time) const {
    // The search covers two blended steps: steps of 10 and 20 at a fraction of 0.5 give 30
    // samples. A positive limit below that cuts it, so 12.5 leaves 13.
    int count = static_cast<int>(2 * (mLowerStep + mFraction * (mUpperStep - mLowerStep)));
    if (in.timeLimit > 0 && in.timeLimit < static_cast<float>(count)) count = static_cast<int>(in.timeLimit) + 1;
    MatchPhase([](int) { return 0.0f; }, count, 1, in, time);
    return true;
}
}  // namespace VEXOAnim
