// The sampling scheme shared by the delta-coded rotation channels: samples
// in groups of 2^k (a full sample, then delta rows), an optional table of
// u16 key times, the sample index and interpolation weight at a time, and
// the checks a record must pass before it is played.
#pragma once
#include <cstdint>

#include "core/vector.h"

namespace VEXOAnim {
namespace DeltaSampling {
// t truncated toward zero, saturating at the int range; 0 for NaN.
int Frame(float t);

// The sample at frame f: f clamped to 0 .. n - 1 without a table, else the
// number of table entries <= f, searched from entry max(current - 1, 0).
int SampleIndex(int f, int n, const uint16_t *keys, int current);

// The weight toward sample s + 1; false when no interpolation applies, and
// for a time whose weight is not finite (NaN: sample 0 alone).
bool Weight(float t, int f, int s, int n, const uint16_t *keys, float &a);

// Length in frames: the last key time + 1 with a table, else n.
float Length(int n, const uint16_t *keys);

// Stride of a full group of rows of rowBytes per bone after full samples of
// fullBytes per bone, aligned up to even; 64-bit so a bad k cannot wrap.
uint64_t GroupStride(uint64_t nb, uint32_t k, uint64_t fullBytes, uint64_t rowBytes);

// Bytes of all n samples' groups: full groups of GroupStride, then a last
// group of n mod 2^k samples, not aligned.
uint64_t SampleBytes(uint64_t nb, uint32_t k, uint32_t n, uint64_t fullBytes, uint64_t rowBytes);

// The checks shared by the delta records, against the object [begin, end)
// that holds them: the record's first extent bytes, the bone list and the
// key table lie inside it; n >= 1, n >= 2 with a table, key times strictly
// ascending from 1 up; k below 32; animated bones below boneCount.
bool CheckRecord(const void *record, uint64_t extent, int n, uint32_t k, uint32_t keys, uint32_t bones, int nb,
                 int boneCount, const void *begin, const void *end);
// Whether bytes from at lie within [begin, end).
bool Inside(const void *at, uint64_t bytes, const void *begin, const void *end);
// Every entry of a bone index list below boneCount.
bool CheckBones(const uint8_t *list, int count, int boneCount);

// q0 + (q1 - q0) x a over all four components.
inline COORD4 Lerp(const COORD4 &q0, const COORD4 &q1, float a) {
    return COORD4{q0.x + (q1.x - q0.x) * a, q0.y + (q1.y - q0.y) * a, q0.z + (q1.z - q0.z) * a,
                  q0.w + (q1.w - q0.w) * a};
}
// q times the reciprocal of its length.
COORD4 Normalised(const COORD4 &q);
// Pose floats 4 to 7 of the bone's twelve.
inline void StoreRotation(float *pose, int bone, const COORD4 &q) {
    float *e = pose + 12 * bone + 4;
    e[0] = q.x;
    e[1] = q.y;
    e[2] = q.z;
    e[3] = q.w;
}

// The constant bones' block after the samples: count bone indices from idx,
// then 6-byte values from the next even address.  ConstantValues is where the
// values start; ConstantsEnd the offset of their end, given idx's offset.
inline const uint8_t *ConstantValues(const uint8_t *idx, uint8_t count) {
    return reinterpret_cast<const uint8_t *>((reinterpret_cast<uintptr_t>(idx + count) + 1) & ~uintptr_t{1});
}
inline uint64_t ConstantsEnd(uint64_t idxOffset, uint8_t count) {
    return ((idxOffset + count + 1) & ~uint64_t{1}) + 6 * uint64_t{count};
}
inline const uint8_t *Address(uint32_t field) { return reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(field)); }
inline uint16_t Half(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace DeltaSampling
}  // namespace VEXOAnim
