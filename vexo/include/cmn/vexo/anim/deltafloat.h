// Float tracks stored as quantised full samples with byte deltas between
// them: scalar tracks (FnDeltaF1) and three-component tracks (FnDeltaF3).
#pragma once
#include <cstddef>
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
// Type, checksum, u32 output index table address, u32 key time table
// address (or 0: a sample per frame), u16 sample count K, u16 track count
// N, u8 group shift S, u8 constant count M, 2 unused bytes, N quantisation
// records (C x f32 minimum, C x f32 range, C x u16 delta base, C x u16 delta
// span), the sample groups, M u16 constant output indices and, from the
// next multiple of 4, M x C f32 constant values.
struct DeltaFloatRecord {
    uint16_t type;
    uint16_t checksum;
    uint32_t indices;
    uint32_t keyTimes;
    uint16_t samples;
    uint16_t tracks;
    uint8_t shift;
    uint8_t constants;
    uint16_t unused;
};
static_assert(sizeof(DeltaFloatRecord) == 20);

// Where the parts of a record of C components lie.
struct DeltaFloatLayout {
    DeltaFloatLayout(const DeltaFloatRecord *record, int components);
    const uint16_t *Indices() const;
    const uint16_t *KeyTimes() const;
    const uint8_t *Quantisation(int track) const;
    // The group's full sample; its delta sample at position j >= 1 follows
    // at FullBytes() + (j - 1) x DeltaBytes().
    const uint8_t *Group(int g) const;
    const uint16_t *ConstantIndices() const;
    const float *ConstantValues() const;
    int FullBytes() const { return 2 * c * r->tracks; }
    int DeltaBytes() const { return c * r->tracks; }

    const DeltaFloatRecord *r;
    int c;
    int groupBytes;
};

template <int C>
class FnDeltaFloat : public FnAnimMemoryMap {
public:
    enum { MAXTRACKS = C == 1 ? 255 : 85 };
    explicit FnDeltaFloat(AnimTypeId::Type type) : FnAnimMemoryMap(type) {}
    ~FnDeltaFloat() override;
    // Tagged "VEXOAnim::FnDeltaF1 new" or "VEXOAnim::FnDeltaF3 new" (and
    // "new[]"); deleting gives back the 48-byte block.
    static void *operator new(size_t size);
    static void *operator new[](size_t size);
    static void *operator new(size_t size, const char *tag);
    static void *operator new(size_t, void *block) { return block; }
    static void operator delete(void *block);
    static void operator delete[](void *block);
    void SetAnimMemoryMap(AnimMemoryMap *map) override;
    bool GetLength(float &length) const override;
    void Eval(float prevTime, float time, float *out) override;
    bool EvalSQT(float time, float *out, const BoneMask *mask) override;
    bool EvalVel2D(float time, float *out) override;
    bool EvalWeights(float time, float *out) override;
    bool EvalSQTMask(float time, float *out, const BoneMask *mask);
    // Whether every track and constant writes within outputs floats, the
    // counts keep their limits (a three-component track on a row of 4).
    bool Check(unsigned int outputs) const;

private:
    const DeltaFloatRecord *Record() const { return reinterpret_cast<const DeltaFloatRecord *>(mpMap); }
    bool InitBuffersAsRequired();
    bool Evaluate(float time, float *out, const BoneMask *mask);
    void Forget();

    int mCurrent = -1;
    void *mpBlockA = nullptr;
    float *mpA = nullptr;
    int mNext = -1;
    void *mpBlockB = nullptr;
    float *mpB = nullptr;
    const BoneMask *mpMask = nullptr;
    float *mpTable = nullptr;
    bool mRefused = false;
};

class FnDeltaF1 : public FnDeltaFloat<1> {
public:
    FnDeltaF1() : FnDeltaFloat<1>(AnimTypeId::FnDeltaF1) {}
};

class FnDeltaF3 : public FnDeltaFloat<3> {
public:
    FnDeltaF3() : FnDeltaFloat<3>(AnimTypeId::FnDeltaF3) {}
};
}  // namespace VEXOAnim
