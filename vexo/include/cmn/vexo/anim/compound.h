// The compound channel: the channel records of one bank animation played
// together, with the animation's attributes and frame rate.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
// Type, checksum, u32 attribute block address (or 0), u16 channel count n,
// u16 length in frames, n u32 channel record addresses.
struct CompoundChannel {
    uint16_t type;
    uint16_t checksum;
    uint32_t attributes;
    uint16_t count;
    uint16_t length;

    AnimMemoryMap *Channel(int i) const {
        return reinterpret_cast<AnimMemoryMap *>(static_cast<uintptr_t>(reinterpret_cast<const uint32_t *>(this + 1)[i]));
    }
    // Prepares each channel record once, the last first.
    static void InitAnimMemoryMap(AnimMemoryMap *record);
};
static_assert(sizeof(CompoundChannel) == 12);

class FnCompoundChannel : public FnAnimMemoryMap {
public:
    FnCompoundChannel() : FnAnimMemoryMap(AnimTypeId::FnCompoundChannel) {}
    ~FnCompoundChannel() override;
    static void *operator new(size_t size);
    static void *operator new[](size_t size);
    static void *operator new(size_t, void *block) { return block; }
    static void operator delete(void *block);
    static void operator delete[](void *block);

    uint16_t GetTargetCheckSum() const override;
    // With the switch on, times are seconds at the record's frame rate.
    void UseFPS(bool on) override;
    uint8_t GetFPS();
    void Eval(float prevTime, float time, float *out) override;
    bool GetLength(float &length) const override;
    bool EvalSQT(float time, float *pose, const BoneMask *mask) override;
    bool EvalPhase(float time, PhaseValue &phase) override;
    bool EvalVel2D(float time, float *velocity) override;
    bool EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) override;
    bool EvalWeights(float time, float *weights) override;
    bool EvalState(float time, State *state) override;
    bool FindTime(const StateTest &test, float startTime, float &time) override;
    FnAnim *GetPhaseChan() override;
    AttributeBlock *GetAttributes() const override;
    // Releases sub-channels made for a previous record.
    void SetAnimMemoryMap(AnimMemoryMap *map) override;

    const CompoundChannel *GetCompoundChannel() const { return Record(); }
    // Makes the sub-channels when they are not made yet.
    void InitSubChannels();

private:
    const CompoundChannel *Record() const { return reinterpret_cast<const CompoundChannel *>(mpMap); }
    int Count() const { return mpMap ? Record()->count : 0; }
    float Scale(float t) const { return mUseFPS ? t * static_cast<float>(mFrameRate) : t; }
    void ReleaseSubChannels();

    FnAnim **mpChannels = nullptr;
    bool mUseFPS = false;
    uint8_t mFrameRate = 0;
    // The sub-channels made, kept here: a release may come after the record's
    // file is gone (a scene frees its files before its objects).
    uint16_t mChannelCount = 0;
};
}  // namespace VEXOAnim
