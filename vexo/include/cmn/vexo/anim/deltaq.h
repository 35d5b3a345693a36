// Delta-quantised quaternion channels: each animated bone's rotation is a
// stream of samples, a quantised unit quaternion at the head of every group
// of 2^k samples and small quantised differences between; constant bones
// are stored once.  Evaluation writes only pose floats 4 to 7 of a bone.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
struct DeltaQMinRangef {
    float min[3];
    float range[3];
};

struct DeltaQMinRange {
    uint16_t min[3];
    uint16_t range[3];
    void UnQuantize(DeltaQMinRangef &out) const;
};
static_assert(sizeof(DeltaQMinRange) == 12);

// x from a >> 1 (bit 0 is the sign of w), y from b, z from c; w rebuilt.
struct DeltaQPhysical {
    uint16_t a, b, c;
    void UnQuantize(COORD4 &out) const;
};
static_assert(sizeof(DeltaQPhysical) == 6);

// w = sqrt(1 - x² - y² - z²), negative when sign is set; x, y, z scaled to
// unit length and w = 0 when their squares sum above 1.
void DeltaQRebuildW(COORD4 &q, bool negative);

// The record: header, one DeltaQMinRange per animated bone from byte 18,
// the sample groups, the constant-bone indices and, at the next even
// address, the constant values.
struct DeltaQ : AnimMemoryMap {
    uint16_t count;
    uint8_t animated;
    uint8_t constant;
    uint32_t keyTimes;  // address of u16 times of samples 1 .. n - 1, or 0
    uint32_t boneList;  // address of the animated bones' skeleton indices
    uint8_t groupShift;
    uint8_t reserved;

    const uint16_t *Keys() const;
    const uint8_t *Bones() const;
    const DeltaQMinRange *MinRanges() const;
    const uint8_t *SampleData() const;
    const uint8_t *GetConstBoneIdx() const;
    const DeltaQPhysical *GetConstPhysical() const;
    // Bytes from the record's start to the end of the constant values.
    uint64_t Extent() const;
};
static_assert(sizeof(DeltaQ) == 20);

class BoneMask;

class FnDeltaQ : public FnAnimMemoryMap {
public:
    FnDeltaQ();
    ~FnDeltaQ() override;
    void Eval(float, float t, float *pose) override { EvalSQTMasked(t, nullptr, pose); }
    bool GetLength(float &length) const override;
    bool EvalSQT(float t, float *pose, const BoneMask *mask) override { return EvalSQTMasked(t, mask, pose); }
    virtual bool EvalSQTMasked(float t, const BoneMask *mask, float *pose);
    bool InitBuffersAsRequired();

    // Whether the record (checked before it is bound) is safe to play on a skeleton of boneCount
    // bones: it, its bone lists and key table lie within the object
    // [begin, end), its counts and key times are sound.
    static bool CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end);

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnDeltaQ")

private:
    const DeltaQ *Record() const { return static_cast<const DeltaQ *>(static_cast<const AnimMemoryMap *>(mpMap)); }
    void Restart(const DeltaQ &r, int g, const BoneMask *mask);
    void Step(const DeltaQ &r, int g, int c, int p, const BoneMask *mask);

    const DeltaQMinRange *mpMinRange;
    const uint8_t *mpSamples;
    int mGroupStride;
    int mCurrent;
    void *mpRawBuffer;
    COORD4 *mpBuffer;
    const uint8_t *mpConstIdx;
    const DeltaQPhysical *mpConstValues;
};
static_assert(sizeof(FnDeltaQ) <= 48);
}  // namespace VEXOAnim
