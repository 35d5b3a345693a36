// Channels that play uncompressed records: the event channel and the raw
// linear float tracks.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
// Raw linear record: type, checksum, u16 track count C, u16 frame count F,
// C u16 output indices (padded to 4 bytes), then F frames of C f32 values.
struct RawLinearChannel {
    uint16_t type;
    uint16_t checksum;
    uint16_t count;
    uint16_t frames;

    const uint16_t *Indices() const { return reinterpret_cast<const uint16_t *>(this + 1); }
    const float *Frame(int k) const {
        return reinterpret_cast<const float *>(reinterpret_cast<const uint8_t *>(this + 1) + 4 * ((count + 1) / 2)) +
               k * count;
    }
    // Whether every output index lies below outputs.
    bool Check(unsigned int outputs) const;
};

// PLACEHOLDER: the event record and its firing rule live with the event
// blender; until they are built an event record fires nothing.
struct RawEventChannel {
    static void Eval(const AnimMemoryMap *record, float prevTime, float time, int &cursor, float &lastTime,
                     EventHandler **handlers, void *user);
};

class FnRawEventChannel : public FnAnimMemoryMap {
public:
    FnRawEventChannel() : FnAnimMemoryMap(AnimTypeId::FnRawEventChannel) {}
    static void operator delete(void *block);
    void SetAnimMemoryMap(AnimMemoryMap *map) override;
    bool EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) override;
    void Eval(float prevTime, float time, float *out) override;

private:
    int mCursor = 0;
    float mLastTime = 0;
};

class FnRawLinearChannel : public FnAnimMemoryMap {
public:
    FnRawLinearChannel() : FnAnimMemoryMap(AnimTypeId::FnRawLinearChannel) {}
    static void operator delete(void *block);
    // Only time is used.
    void Eval(float prevTime, float time, float *out) override;
    bool GetLength(float &length) const override;
    void SetInterpolation(bool on) { mInterpolate = on; }

private:
    const RawLinearChannel &Record() const { return *reinterpret_cast<const RawLinearChannel *>(mpMap); }
    bool mInterpolate = true;
};
}  // namespace VEXOAnim
