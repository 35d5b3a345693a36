// The state channel: keyed, bit-packed records decoded into the fields of a
// caller's state structure.
#pragma once
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
// Accepts a decoded state.
struct StateTest {
    virtual bool Accept(const State *state) const = 0;
    virtual ~StateTest() {}
};

// Type, checksum, u16 length, u16 key count K, u8 field count N, u8 key size
// S, N u16 field descriptors, then from the next multiple of 4 K keys of S
// bytes: f32 time and the packed values.  A descriptor holds the encoding
// in bits 13-15 (1, 2, 4 bits, u8, u16, u32; 6 and 7 repeat the previous
// value), the destination size less one in bits 11-12 and the byte offset
// in bits 0-7.
struct RawStateChannel {
    uint16_t type;
    uint16_t checksum;
    uint16_t length;
    uint16_t keys;
    uint8_t fields;
    uint8_t keySize;

    const uint16_t *Descriptors() const { return reinterpret_cast<const uint16_t *>(this + 1); }
    const uint8_t *Key(int k) const {
        unsigned int start = (sizeof(RawStateChannel) + 2u * fields + 3u) & ~3u;
        return reinterpret_cast<const uint8_t *>(this) + start + k * keySize;
    }
    float KeyTime(int k) const;
    // Whether every written field ends within stateSize bytes.
    bool Check(unsigned int stateSize) const;
    // Whether the record lies inside the object [begin, end) with its
    // descriptors and keys, and each key holds the values its fields read.
    bool Inside(const void *begin, const void *end) const;
    // The key's values into state, field by field.
    void Decode(const uint8_t *values, uint8_t *state) const;
};

class FnRawStateChan : public FnAnimMemoryMap {
public:
    enum : unsigned int { FINDTIMESTATE = 192 };
    FnRawStateChan() : FnAnimMemoryMap(AnimTypeId::FnRawStateChan) {}
    static void *operator new(size_t size);
    static void *operator new[](size_t size);
    static void *operator new(size_t, void *block) { return block; }
    static void operator delete(void *block);
    static void operator delete[](void *block);

    void Eval(float prevTime, float time, float *out) override;
    bool GetLength(float &length) const override;
    // False, writing nothing, when a field lies beyond the state size.
    bool EvalState(float time, State *state) override;
    // False when a field lies beyond the 192-byte temporary.
    bool FindTime(const StateTest &test, float startTime, float &time) override;
    // The size of the callers' state structures (192 bytes until set).
    void SetStateSize(unsigned int bytes) { mStateSize = bytes; }

private:
    const RawStateChannel &Record() const { return *reinterpret_cast<const RawStateChannel *>(mpMap); }
    int mLast = 0;
    unsigned int mStateSize = FINDTIMESTATE;
};
}  // namespace VEXOAnim
