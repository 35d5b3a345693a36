// The compound channel.
#include "vexo/include/cmn/vexo/anim/compound.h"

#include "vexo/include/cmn/vexo/anim/animsystem.h"
#include "vexo/include/cmn/vexo/vexomem.h"

namespace VEXOAnim {
// Plays several sub-channels as one channel. They are made from the records inside the compound
// record on first use, not when the map is set, and are dropped when the map changes or the
// channel is destroyed. An evaluation scales its time, then passes it to the sub-channels from the
// last to the first, so where two write the same output the lower index writes last. FindTime and
// GetPhaseChan go in the same order but stop at the first answer.
static_assert(sizeof(FnCompoundChannel) <= 28);

void CompoundChannel::InitAnimMemoryMap(AnimMemoryMap *record) {
    auto *self = reinterpret_cast<CompoundChannel *>(record);
    for (int i = self->count - 1; i >= 0; --i) MemoryPoolManager::InitAnimMemoryMap(self->Channel(i));
}

void *FnCompoundChannel::operator new(size_t size) {
    return VEXOInternal::VEXOMalloc(static_cast<unsigned int>(size), "VEXOAnim::FnCompoundChannel new");
}
void *FnCompoundChannel::operator new[](size_t size) {
    return VEXOInternal::VEXOMalloc(static_cast<unsigned int>(size), "VEXOAnim::FnCompoundChannel new[]");
}
// The size given back is a fixed 28, and the assertion above keeps the object within it.
void FnCompoundChannel::operator delete(void *block) { VEXOInternal::VEXOFree(block, 28); }
void FnCompoundChannel::operator delete[](void *block) { VEXOInternal::VEXOFree(block, 28); }

FnCompoundChannel::~FnCompoundChannel() { ReleaseSubChannels(); }

void FnCompoundChannel::ReleaseSubChannels() {
    if (!mpChannels) return;
    // Counts by mChannelCount, fixed when the array was made, and not by the map. Slots may be
    // null.
    for (int i = 0; i < mChannelCount; ++i)
        if (mpChannels[i]) MemoryPoolManager::ReleaseFnAnim(mpChannels[i]);
    MemoryPoolManager::ReleaseBlock(mpChannels);
    mpChannels = nullptr;
    mChannelCount = 0;
}

void FnCompoundChannel::SetAnimMemoryMap(AnimMemoryMap *map) {
    // The old sub-channels play records of the old map, so they go first; the next evaluation
    // makes new ones.
    ReleaseSubChannels();
    FnAnimMemoryMap::SetAnimMemoryMap(map);
}

// A record type that cannot be made leaves its slot null and is skipped.
void FnCompoundChannel::InitSubChannels() {
    // Does nothing once the array exists, so each evaluator can call it first. When the array
    // cannot be allocated it stays null, and the next evaluation tries again.
    if (mpChannels || !mpMap) return;
    int n = Count();
    mpChannels = static_cast<FnAnim **>(MemoryPoolManager::NewBlock(4 * n));
    if (!mpChannels) return;
    mChannelCount = static_cast<uint16_t>(n);
    for (int i = n - 1; i >= 0; --i) {
        AnimMemoryMap *record = Record()->Channel(i);
        FnAnim *anim = MemoryPoolManager::NewFnAnim(static_cast<AnimTypeId::Type>(record->type));
        // The cast to FnAnimMemoryMap rests on this test; a sub-channel of another type keeps its
        // slot but gets no record.
        if (anim && MemoryPoolManager::PlaysRecord(anim->GetType()))
            static_cast<FnAnimMemoryMap *>(anim)->SetAnimMemoryMap(record);
        mpChannels[i] = anim;
    }
}

uint16_t FnCompoundChannel::GetTargetCheckSum() const { return mpMap ? mpMap->checksum : 0; }

void FnCompoundChannel::UseFPS(bool on) {
    mUseFPS = on;
    // Loads the rate now, since GetLength is const and divides by mFrameRate without fetching it.
    if (on) GetFPS();
}

uint8_t FnCompoundChannel::GetFPS() {
    // Zero means not read yet; while it stays zero, each call looks again.
    if (mFrameRate == 0) GetAttribute(ATTRIBUTE_FRAMERATE, mFrameRate);
    return mFrameRate;
}

AttributeBlock *FnCompoundChannel::GetAttributes() const { return mpMap ? mpMap->GetAttributes() : nullptr; }

bool FnCompoundChannel::GetLength(float &length) const {
    length = mpMap ? static_cast<float>(Record()->length) : 0.0f;
    // Frames become seconds: a length of 60 at 30 frames a second gives 2.
    if (mUseFPS) length /= static_cast<float>(mFrameRate);
    return true;
}

// Calls op on each made sub-channel, the last first; true when any is.
template <typename Op>
static bool anyFromLast(FnAnim **channels, int n, Op op) {
    bool any = false;
    if (!channels) return false;
    // There is no early exit, so a sub-channel still runs after another has returned true.
    for (int i = n - 1; i >= 0; --i)
        if (channels[i] && op(channels[i])) any = true;
    return any;
}

void FnCompoundChannel::Eval(float prevTime, float time, float *out) {
    InitSubChannels();
    float p = Scale(prevTime), t = Scale(time);
    anyFromLast(mpChannels, Count(), [&](FnAnim *a) {
        a->Eval(p, t, out);
        return false;
    });
}

bool FnCompoundChannel::EvalSQT(float time, float *pose, const BoneMask *mask) {
    InitSubChannels();
    float t = Scale(time);
    return anyFromLast(mpChannels, Count(), [&](FnAnim *a) { return a->EvalSQT(t, pose, mask); });
}

bool FnCompoundChannel::EvalPhase(float time, PhaseValue &phase) {
    InitSubChannels();
    float t = Scale(time);
    return anyFromLast(mpChannels, Count(), [&](FnAnim *a) { return a->EvalPhase(t, phase); });
}

bool FnCompoundChannel::EvalVel2D(float time, float *velocity) {
    InitSubChannels();
    float t = Scale(time);
    return anyFromLast(mpChannels, Count(), [&](FnAnim *a) { return a->EvalVel2D(t, velocity); });
}

bool FnCompoundChannel::EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) {
    InitSubChannels();
    float p = Scale(prevTime), t = Scale(time);
    return anyFromLast(mpChannels, Count(), [&](FnAnim *a) { return a->EvalEvent(p, t, handlers, user); });
}

bool FnCompoundChannel::EvalWeights(float time, float *weights) {
    InitSubChannels();
    float t = Scale(time);
    return anyFromLast(mpChannels, Count(), [&](FnAnim *a) { return a->EvalWeights(t, weights); });
}

bool FnCompoundChannel::EvalState(float time, State *state) {
    InitSubChannels();
    float t = Scale(time);
    return anyFromLast(mpChannels, Count(), [&](FnAnim *a) { return a->EvalState(t, state); });
}

bool FnCompoundChannel::FindTime(const StateTest &test, float startTime, float &time) {
    InitSubChannels();
    if (!mpChannels) return false;
    float start = Scale(startTime);
    for (int i = Count() - 1; i >= 0; --i) {
        if (!mpChannels[i] || !mpChannels[i]->FindTime(test, start, time)) continue;
        // Turns the sub-channel's frame time back into the caller's unit: 45 at a rate of 30 gives
        // 1.5. The search ends here, so an earlier time in a lower-indexed sub-channel is not
        // considered.
        if (mUseFPS) time /= static_cast<float>(mFrameRate);
        return true;
    }
    return false;
}

FnAnim *FnCompoundChannel::GetPhaseChan() {
    InitSubChannels();
    if (!mpChannels) return nullptr;
    for (int i = Count() - 1; i >= 0; --i) {
        FnAnim *phase = mpChannels[i] ? mpChannels[i]->GetPhaseChan() : nullptr;
        if (phase) return phase;
    }
    return nullptr;
}
}  // namespace VEXOAnim
