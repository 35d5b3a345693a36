// Single-quaternion delta channels: bones that turn about one axis, held as
// a two-component quaternion (the axis component and w) in byte full
// samples and nibble deltas, composed with two fixed rotations about the
// other axes.  Evaluation writes only pose floats 4 to 7 of a bone.
#pragma once
#include <cstdint>

#include "core/vector.h"
#include "vexo/include/cmn/vexo/anim/animalloc.h"
#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
// X about x times Q.
void QuatMultXxQ(const COORD4 &X, const COORD4 &Q, COORD4 &out);
// X about x, Y about y, Z about z.
void QuatMultXxYxZ(const COORD4 &X, const COORD4 &Y, const COORD4 &Z, COORD4 &out);
// Q times Z about z.
void QuatMultQxZ(const COORD4 &Q, const COORD4 &Z, COORD4 &out);
// The rotation about x by ax, then y by ay, then z by az.
COORD4 QuatEuler(float ax, float ay, float az);

struct DeltaSingleQBone {
    uint16_t fixedA, fixedB;  // angles q x 2pi/65535 - pi about the other two axes, in x, y, z order
    uint16_t minAxis, minW, rangeAxis, rangeW;
    uint16_t axis;  // 0 x, 1 y, 2 (or more) z
    int Axis() const { return (axis & 0xFF) > 2 ? 2 : (axis & 0xFF); }
};
static_assert(sizeof(DeltaSingleQBone) == 14);

struct DeltaSingleQ : AnimMemoryMap {
    uint16_t count;
    uint8_t animated;
    uint8_t groupShift;
    uint32_t keyTimes;
    uint32_t boneList;

    const uint16_t *Keys() const;
    const uint8_t *Bones() const;
    const DeltaSingleQBone *Entries() const;
    const uint8_t *SampleData() const;
    uint64_t Extent() const;
};
static_assert(sizeof(DeltaSingleQ) == 16);

class BoneMask;

class FnDeltaSingleQ : public FnAnimMemoryMap {
public:
    FnDeltaSingleQ();
    ~FnDeltaSingleQ() override;
    void Eval(float, float t, float *pose) override { EvalSQTMasked(t, nullptr, pose); }
    bool GetLength(float &length) const override;
    bool EvalSQT(float t, float *pose, const BoneMask *mask) override { return EvalSQTMasked(t, mask, pose); }
    virtual bool EvalSQTMasked(float t, const BoneMask *mask, float *pose);
    bool InitBuffersAsRequired();
    // As FnDeltaQ::CheckRecord.
    static bool CheckRecord(const AnimMemoryMap *record, int boneCount, const void *begin, const void *end);

    VEXOANIM_CLASS_ALLOCATORS("VEXOAnim::FnDeltaSingleQ")

private:
    const DeltaSingleQ *Record() const {
        return static_cast<const DeltaSingleQ *>(static_cast<const AnimMemoryMap *>(mpMap));
    }
    COORD4 Full(const uint8_t *group, int i) const;
    void AddDelta(const uint8_t *group, int row, int i, COORD4 &q) const;
    COORD4 Compose(int i, const COORD4 &q) const;

    const DeltaSingleQBone *mpEntries;
    const uint8_t *mpSamples;
    int mGroupStride;
    int mCurrent;
    void *mpRawBuffer;
    COORD4 *mpBuffer;
    COORD4 *mpPre;
    COORD4 *mpPost;
};
static_assert(sizeof(FnDeltaSingleQ) <= 48);
}  // namespace VEXOAnim
