// What every animation of the library shares: the type ids and pool block
// sizes, the FnAnim interface with its default behaviour, records played in
// place (AnimMemoryMap) and their attribute blocks.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/vector.h"

namespace VEXOAnim {
struct AnimTypeId {
    enum Type : uint32_t {
        FnRawPoseChannel,
        FnRawEventChannel,
        FnRawLinearChannel,
        FnCycle,
        FnEventBlender,
        FnGraft,
        FnPoseBlender,
        FnPoseMirror,
        FnRunBlender,
        FnTurnBlender,
        FnDeltaLerpChan,
        FnDeltaQuatChan,
        FnKeyLerpChan,
        FnKeyQuatChan,
        FnPhaseChan,
        FnCompoundChannel,
        FnRawStateChan,
        FnDeltaQ,
        FnDeltaQFast,
        FnDeltaSingleQ,
        FnDeltaF3,
        FnDeltaF1,
        Count
    };
};

typedef uint16_t AttributeId;
enum : AttributeId { ATTRIBUTE_FRAMERATE = 1 };

class BoneMask;
struct MatchPhaseInput;
struct PhaseValue;
struct EventHandler;
struct State;
struct StateTest;

// Sorted by id: u32 count, then entries of (u16 id, u16 size, u32 value);
// a value of more than 4 bytes is the address of its data.
struct AttributeBlock {
    struct Entry {
        AttributeId id;
        uint16_t size;
        uint32_t value;
    };
    uint32_t count;

    Entry *Entries() { return reinterpret_cast<Entry *>(this + 1); }
    // By bisection; null when absent.
    Entry *FindAttribute(AttributeId id);
    bool GetAttribute(AttributeId id, void *&value);
    bool GetAttribute(AttributeId id, COORD3 &value);
    bool GetAttribute(AttributeId id, COORD4 &value);
    bool GetAttribute(AttributeId id, COORD3 *value);
    bool GetAttribute(AttributeId id, COORD4 *value);
    // The value word itself when size < 5, else size bytes from its address.
    bool GetAttribute(AttributeId id, float *values);
};
static_assert(sizeof(AttributeBlock::Entry) == 8);

// An on-disc record: u16 type id of the class that plays it, u16 target
// checksum, then the class's own format.
struct AnimMemoryMap {
    uint16_t type;
    uint16_t checksum;
    // The u32 at offset 4 when the record is a compound channel, else null.
    AttributeBlock *GetAttributes() const;
};

class FnAnim {
public:
    explicit FnAnim(AnimTypeId::Type type) : mTypeId(type) {}
    virtual ~FnAnim() {}
    virtual uint16_t GetTargetCheckSum() const { return 0; }
    virtual void UseFPS(bool) {}
    virtual void Eval(float, float, float *) {}
    virtual bool GetLength(float &) const { return false; }
    virtual bool FindMatchTime(const MatchPhaseInput &, float &) const { return false; }
    virtual bool EvalSQT(float, float *, const BoneMask *) { return false; }
    virtual bool EvalPhase(float, PhaseValue &) { return false; }
    virtual bool EvalVel2D(float, float *) { return false; }
    virtual bool EvalEvent(float, float, EventHandler **, void *) { return false; }
    virtual bool EvalWeights(float, float *) { return false; }
    virtual bool EvalState(float, State *) { return false; }
    virtual bool FindTime(const StateTest &, float, float &) { return false; }
    virtual FnAnim *GetPhaseChan() { return nullptr; }
    virtual AttributeBlock *GetAttributes() const { return nullptr; }

    AnimTypeId::Type GetType() const { return static_cast<AnimTypeId::Type>(mTypeId); }

    // The attribute's value word cut to T's width (a float receives its
    // bits); false, with value untouched, when there is none.
    template <typename T>
    bool GetAttribute(AttributeId id, T &value) const {
        AttributeBlock *block = GetAttributes();
        AttributeBlock::Entry *entry = block ? block->FindAttribute(id) : nullptr;
        if (!entry) return false;
        if constexpr (sizeof(T) == 4) {
            memcpy(&value, &entry->value, 4);
        } else {
            value = static_cast<T>(entry->value);
        }
        return true;
    }
    bool GetAttribute(AttributeId id, void *&value) const {
        AttributeBlock *block = GetAttributes();
        return block && block->GetAttribute(id, value);
    }

    static bool IsReverseDeltaSumEnabled() { return gReverseDeltaSumEnabled; }
    static void SetReverseDeltaSumEnabled(bool on) { gReverseDeltaSumEnabled = on; }
    static bool gReverseDeltaSumEnabled;

protected:
    uint32_t mTypeId;
};

// The base of every class that plays an on-disc record.
class FnAnimMemoryMap : public FnAnim {
public:
    explicit FnAnimMemoryMap(AnimTypeId::Type type) : FnAnim(type), mpMap(nullptr) {}
    uint16_t GetTargetCheckSum() const override { return mpMap ? mpMap->checksum : 0; }
    virtual void SetAnimMemoryMap(AnimMemoryMap *map) { mpMap = map; }
    virtual AnimMemoryMap *GetAnimMemoryMap() { return mpMap; }
    virtual const AnimMemoryMap *GetAnimMemoryMap() const { return mpMap; }

protected:
    AnimMemoryMap *mpMap;
};
}  // namespace VEXOAnim
