// Channels that play uncompressed records: the event channel with its
// firing rule and the raw linear float tracks.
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

// One event: the kind (an index into the handler table), the time in
// frames and a payload that travels with it to its handler.
struct RawEvent {
    uint32_t kind;
    float time;
    uint8_t payload[8];
};
static_assert(sizeof(RawEvent) == 16);

// Receives the events of its kind.
struct EventHandler {
    virtual void Handle(const RawEvent &event, void *user, float time) = 0;

protected:
    ~EventHandler() = default;
};

// Type, checksum, u32 event count n, then n events sorted by time.
struct RawEventChannel : AnimMemoryMap {
    uint32_t count;

    const RawEvent *Events() const { return reinterpret_cast<const RawEvent *>(this + 1); }
    // Fires, in list order, the events passed over from prevTime to time
    // with the caller's cursor and last time (0 and 0 at the start): after
    // a jump back the cursor is moved back, with prevTime = time the events
    // at time fire on every such call, and when time < prevTime (a wrap)
    // the rest of the list fires, then the list up to time.  A null table
    // or a null entry ignores the event.
    void Eval(float prevTime, float time, int &cursor, float &lastTime, EventHandler **handlers, void *user) const;
    // Whether the events lie inside the object [begin, end) and every kind
    // is below kinds, the length of the handler tables it is played with.
    bool Check(unsigned int kinds, const void *begin, const void *end) const;
    // Whether every kind is below kinds (the events read in place).
    bool KindsBelow(unsigned int kinds) const;
};
static_assert(sizeof(RawEventChannel) == 8);

class FnRawEventChannel : public FnAnimMemoryMap {
public:
    FnRawEventChannel() : FnAnimMemoryMap(AnimTypeId::FnRawEventChannel) {}
    static void operator delete(void *block);
    void SetAnimMemoryMap(AnimMemoryMap *map) override;
    // Fires into a handler table only when every kind of the record indexes
    // it (its length set by SetHandlerCount); otherwise the events pass by
    // unfired, as with a null table.
    bool EvalEvent(float prevTime, float time, EventHandler **handlers, void *user) override;
    void Eval(float prevTime, float time, float *out) override;
    // The length of the handler tables the channel is played with (0 until
    // set: no table is indexed).
    void SetHandlerCount(unsigned int kinds) { mKinds = kinds; }

private:
    const RawEventChannel *Record() const {
        return static_cast<const RawEventChannel *>(static_cast<const AnimMemoryMap *>(mpMap));
    }
    int mCursor = 0;
    float mLastTime = 0;
    unsigned int mKinds = 0;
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
