// The sampling scheme shared by the delta-coded rotation channels: samples
// in groups of 2^k (a full sample, then delta rows), an optional table of
// u16 key times, the sample index and interpolation weight at a time, and
// the checks a record must pass before it is played.
#pragma once
#include <cstdint>

namespace VEXOAnim {
namespace DeltaSampling {
// t truncated toward zero, saturating at the int range.
int Frame(float t);

// The sample at frame f: f clamped to 0 .. n - 1 without a table, else the
// number of table entries <= f, searched from entry max(current - 1, 0).
int SampleIndex(int f, int n, const uint16_t *keys, int current);

// The weight toward sample s + 1; false when no interpolation applies.
bool Weight(float t, int f, int s, int n, const uint16_t *keys, float &a);

// Length in frames: the last key time + 1 with a table, else n.
float Length(int n, const uint16_t *keys);

// Stride of a full group of rows of rowBytes per bone after full samples of
// fullBytes per bone, aligned up to even; 64-bit so a bad k cannot wrap.
uint64_t GroupStride(uint64_t nb, uint32_t k, uint64_t fullBytes, uint64_t rowBytes);

// n >= 1, n >= 2 with a table, strictly ascending key times from 1 up, and
// k below 32.
bool CheckCounts(int n, uint32_t k, const uint16_t *keys);
// Every entry of a bone index list below boneCount.
bool CheckBones(const uint8_t *list, int count, int boneCount);

inline const uint8_t *Address(uint32_t field) { return reinterpret_cast<const uint8_t *>(static_cast<uintptr_t>(field)); }
inline uint16_t Half(const uint8_t *p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
}  // namespace DeltaSampling
}  // namespace VEXOAnim
