// Fast delta-quaternion channels: full and delta samples carry all four
// components, so a delta is one four-float addition; results are not
// renormalised, and the next sample decoded for one frame's interpolation
// becomes the following frame's current sample.  Evaluation writes only
// pose floats 4 to 7 of a bone.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
struct DeltaQFastMinRangef {
    COORD4 min;
    COORD4 range;
};

struct DeltaQFastMinRange {
    uint16_t min[4];
    uint16_t range[4];
    void UnQuantize(DeltaQFastMinRangef &out) const;
};
static_assert(sizeof(DeltaQFastMinRange) == 16);

// Twelve bits each: x, y, z from the high bits of a, b, c, w from their low
// nibbles; not normalised.
struct DeltaQFastPhysical {
    uint16_t a, b, c;
    void UnQuantize(COORD4 &out) const;
};
static_assert(sizeof(DeltaQFastPhysical) == 6);

struct DeltaQFast : AnimMemoryMap {
    uint16_t count;
    uint8_t animated;
    uint8_t constant;
    uint32_t keyTimes;
    uint32_t boneList;
    uint8_t groupShift;
    uint8_t reserved;

    const uint16_t *Keys() const;
    const uint8_t *Bones() const;
    const DeltaQFastMinRange *MinRanges() const;
    const uint8_t *SampleData() const;
    const uint8_t *GetConstBoneIdx() const;
    const DeltaQFastPhysical *GetConstPhysical() const;
    uint64_t Extent() const;
};
static_assert(sizeof(DeltaQFast) == 20);

class BoneMask;

class FnDeltaQFast : public FnAnimMemoryMap {
public:
    // The unquantised min/range array is one pool block of 32 bytes a bone,
    // and pool blocks stop below 4,096 bytes: a record of more animated
    // bones could never take its buffers.
    enum { MAXBONES = 127 };
    FnDeltaQFast();
    ~FnDeltaQFast() override;
    void Eval(float, float t, float *pose) override { EvalSQT(t, pose, nullptr); }
    bool GetLength(float &length) const override;
    bool EvalSQT(float t, float *pose, const BoneMask *mask) override;
    void SetAnimMemoryMap(AnimMemoryMap *map) override;
    void InitBuffers();
    bool EvalSQTMask(float t, float *pose, const BoneMask *mask);
    // As FnDeltaQ::CheckRecord, and at most MAXBONES animated bones.
    static bool CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end);

    void UpdateNextQs(const DeltaQFast *record, int next, int group, int position);
    void UpdateNextQsMask(const DeltaQFast *record, int next, int group, int position, const BoneMask *mask);
    void AddDelta(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to, COORD4 *buffer);
    void SubDelta(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to, COORD4 *buffer);
    void AddDeltaMask(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to, COORD4 *buffer,
                      const BoneMask *mask);
    void SubDeltaMask(const DeltaQFastPhysical *group, const DeltaQFast *record, int from, int to, COORD4 *buffer,
                      const BoneMask *mask);

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnDeltaQFast")

private:
    const DeltaQFast *Record() const {
        return static_cast<const DeltaQFast *>(static_cast<const AnimMemoryMap *>(mpMap));
    }
    const DeltaQFastPhysical *Group(int g) const;
    COORD4 Delta(const DeltaQFastPhysical *group, int row, int i) const;
    void Full(int g, const BoneMask *mask, COORD4 *buffer);
    bool Evaluate(float t, float *pose, const BoneMask *mask);

    DeltaQFastMinRangef *mpMinRange;
    const uint8_t *mpSamples;
    int mGroupStride;
    int mCurrent;
    void *mpRawA;
    COORD4 *mpA;
    int mNext;
    void *mpRawB;
    COORD4 *mpB;
    const uint8_t *mpConstIdx;
    const DeltaQFastPhysical *mpConstValues;
    const BoneMask *mpLastMask;
};
static_assert(sizeof(FnDeltaQFast) <= 64);
}  // namespace VEXOAnim
