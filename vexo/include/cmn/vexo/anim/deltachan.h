// Channels of values stored as start values and rows of quantised deltas:
// sampled once per frame (FnDeltaLerpChan, FnDeltaQuatChan) or at key times
// (FnKeyLerpChan, FnKeyQuatChan).
#pragma once
#include <cstddef>
#include <cstdint>

#include "vexo/include/cmn/vexo/anim/fnanim.h"

namespace VEXOAnim {
// u16 value count V, u8 delta width (4, 8 or 16 bits), a byte unused, V x
// (f32 delta offset, f32 delta scale, f32 start value), then the rows: row r
// steps every value from sample r to r + 1.
struct DeltaCompressedData {
    uint16_t count;
    uint8_t width;
    uint8_t unused;

    float Offset(int v) const { return Header(v)[0]; }
    float Scale(int v) const { return Header(v)[1]; }
    float Start(int v) const { return Header(v)[2]; }
    int RowBytes() const;
    // The stored number of value v in row r.
    unsigned int Code(int r, int v) const;
    float Delta(int r, int v) const { return static_cast<float>(Code(r, v)) * Scale(v) + Offset(v); }
    bool HasDeltas() const { return width == 4 || width == 8 || width == 16; }

    // Values first .. first + count - 1 from sample from (held in in) to
    // sample to, into out.
    void DecompressValues(int first, int count, int from, int to, const float *in, float *out) const;
    // The same for count / stride groups of stride values, group g landing
    // at out[indices[g]], each delta weighted.
    void DecompressValuesIndexed(int first, int count, int from, int to, const float *in, float *out, int stride,
                                 const unsigned short *indices, float weight) const;
    float DecompressValue(int first, int from, int to, float value) const;

private:
    const float *Header(int v) const { return reinterpret_cast<const float *>(this + 1) + 3 * v; }
    const uint8_t *Rows() const { return reinterpret_cast<const uint8_t *>(this + 1) + 12 * count; }
};

// What the per-frame and key channels share: the store, the sample held in
// the value buffer and the buffer.
class FnDeltaValues : public FnAnimMemoryMap {
public:
    explicit FnDeltaValues(AnimTypeId::Type type) : FnAnimMemoryMap(type) {}
    ~FnDeltaValues() override;
    static void operator delete(void *block);
    // A store of fewer values than the current one keeps the buffer.
    void SetAnimMemoryMap(AnimMemoryMap *map) override;
    const DeltaCompressedData *Store() const { return StoreOf(mpMap); }
    // EvalSQT at time; the previous time is not used.
    void Eval(float, float time, float *out) override { EvalSQT(time, out, nullptr); }
    // Whether every output lies below outputs (quaternions: four floats).
    bool Check(unsigned int outputs) const;

protected:
    static const DeltaCompressedData *StoreOf(const AnimMemoryMap *map);
    virtual const uint16_t *Indices() const = 0;
    int Stride() const { return mTypeId == AnimTypeId::FnDeltaQuatChan || mTypeId == AnimTypeId::FnKeyQuatChan ? 4 : 1; }
    // The buffered sample to out[index] unchanged.
    void CopyOut(float *out) const;

    int mSample = -1;
    float *mpValues = nullptr;
};

class FnDeltaChan : public FnDeltaValues {
public:
    explicit FnDeltaChan(AnimTypeId::Type type) : FnDeltaValues(type) {}
    bool GetLength(float &length) const override;
    bool EvalSQT(float time, float *out, const BoneMask *mask) override;
    // Brings the buffer to the frame, clamped to the record.
    void EvalToPrevValues(int frame);

protected:
    uint16_t Frames() const { return reinterpret_cast<const uint16_t *>(mpMap)[4]; }
    const uint16_t *Indices() const override { return reinterpret_cast<const uint16_t *>(mpMap) + 5; }
};

class FnDeltaLerpChan : public FnDeltaChan {
public:
    FnDeltaLerpChan() : FnDeltaChan(AnimTypeId::FnDeltaLerpChan) {}
    bool EvalVel2D(float time, float *out) override;
    bool EvalWeights(float time, float *out) override;
};

class FnDeltaQuatChan : public FnDeltaChan {
public:
    FnDeltaQuatChan() : FnDeltaChan(AnimTypeId::FnDeltaQuatChan) {}
};

class FnKeyDeltaChan : public FnDeltaValues {
public:
    explicit FnKeyDeltaChan(AnimTypeId::Type type) : FnDeltaValues(type) {}
    bool GetLength(float &length) const override;
    bool EvalSQT(float time, float *out, const BoneMask *mask) override;
    void EvalToPrevValues(int key);
    int FindLowerKey(float time) const;

protected:
    const uint16_t *Keys() const;
    uint16_t KeyCount() const { return reinterpret_cast<const uint16_t *>(mpMap)[6]; }
    const uint16_t *Indices() const override { return reinterpret_cast<const uint16_t *>(mpMap) + 7; }
};

class FnKeyLerpChan : public FnKeyDeltaChan {
public:
    FnKeyLerpChan() : FnKeyDeltaChan(AnimTypeId::FnKeyLerpChan) {}
};

class FnKeyQuatChan : public FnKeyDeltaChan {
public:
    FnKeyQuatChan() : FnKeyDeltaChan(AnimTypeId::FnKeyQuatChan) {}
};
}  // namespace VEXOAnim
