// Sample index, weight and record checks of the delta-coded channels.
#include "vexo/include/cmn/vexo/anim/deltasampling.h"

#include <cmath>

namespace VEXOAnim {
namespace DeltaSampling {
// Converting a NaN or an out-of-range float to int is undefined, so NaN gives 0 and the rest is
// clamped. Other values are cut towards zero: -0.5 gives 0.
int Frame(float t) {
    if (!(t > -2147483648.0f)) return t != t ? 0 : INT32_MIN;
    if (t >= 2147483648.0f) return INT32_MAX;
    return static_cast<int>(t);
}

// Sample 0 has no key and stands at time 0; keys[s - 1] is the time of sample s. The search starts
// near the current sample, so steady play moves only a step or two. Keys 4 and 9 with frame 5 give
// sample 1.
int SampleIndex(int f, int n, const uint16_t *keys, int current) {
    if (!keys) return f < 0 ? 0 : (f > n - 1 ? n - 1 : f);
    int s = current - 1 > 0 ? current - 1 : 0;
    if (s > n - 1) s = n - 1;
    while (s < n - 1 && keys[s] <= f) ++s;
    while (s > 0 && keys[s - 1] > f) --s;
    return s;
}

// A weight that is not finite (a NaN time, or minus infinity) would carry
// NaN into the pose: the sample stands alone instead.
bool Weight(float t, int f, int s, int n, const uint16_t *keys, float &a) {
    if (s >= n - 1) return false;
    bool apart;
    if (!keys) {
        a = t - static_cast<float>(f);
        apart = t != static_cast<float>(f);
    } else if (s == 0) {
        a = t / static_cast<float>(keys[0]);
        apart = t != 0.0f;
    } else {
        float from = static_cast<float>(keys[s - 1]);
        // With keys 4 and 9, time 5 gives (5 - 4) / (9 - 4) = 0.2.
        a = (t - from) / (static_cast<float>(keys[s]) - from);
        apart = t != from;
    }
    return apart && std::isfinite(a);
}

float Length(int n, const uint16_t *keys) {
    // The last sample's time is keys[n - 2], so a keyed record needs two samples, as CheckRecord
    // demands.
    return keys ? static_cast<float>(keys[n - 2]) + 1.0f : static_cast<float>(n);
}

// One full row and 2^k - 1 delta rows, rounded up to keep the next group at an even offset. Three
// bones with k = 2, 6 full bytes and 3 row bytes take 45 bytes, padded to 46.
uint64_t GroupStride(uint64_t nb, uint32_t k, uint64_t fullBytes, uint64_t rowBytes) {
    uint64_t rows = (k < 32 ? (uint64_t{1} << k) : 0) - 1;
    uint64_t stride = nb * (rowBytes * rows + fullBytes);
    return (stride + 1) & ~uint64_t{1};
}

uint64_t SampleBytes(uint64_t nb, uint32_t k, uint32_t n, uint64_t fullBytes, uint64_t rowBytes) {
    // The extent is computed before CheckRecord rejects k of 32 or more, so the shift has to be
    // avoided here.
    uint64_t groups = k < 32 ? n >> k : 0;
    uint64_t rest = k < 32 ? n & ((uint64_t{1} << k) - 1) : n;
    uint64_t bytes = groups * GroupStride(nb, k, fullBytes, rowBytes);
    // A last, partial group has no padding: six samples in the case above take 46 + 3 * (3 + 6) =
    // 73 bytes.
    if (rest) bytes += nb * (rowBytes * (rest - 1) + fullBytes);
    return bytes;
}

static bool within(uintptr_t at, uint64_t bytes, const void *begin, const void *end) {
    uintptr_t b = reinterpret_cast<uintptr_t>(begin), e = reinterpret_cast<uintptr_t>(end);
    // Comparing with the space left avoids a sum that could overflow.
    return at >= b && at <= e && bytes <= e - at;
}

bool Inside(const void *at, uint64_t bytes, const void *begin, const void *end) {
    return within(reinterpret_cast<uintptr_t>(at), bytes, begin, end);
}

bool CheckRecord(const void *record, uint64_t extent, int n, uint32_t k, uint32_t keys, uint32_t bones, int nb,
                 int boneCount, const void *begin, const void *end) {
    if (!within(reinterpret_cast<uintptr_t>(record), extent, begin, end)) return false;
    if (n < 1 || k >= 32 || (keys && n < 2)) return false;
    if (nb && !within(bones, static_cast<uint64_t>(nb), begin, end)) return false;
    if (keys && ((keys & 1) || !within(keys, 2 * static_cast<uint64_t>(n - 1), begin, end))) return false;
    unsigned previous = 0;
    for (int i = 0; keys && i < n - 1; ++i) {
        uint16_t t = Half(Address(keys) + 2 * i);
        // Keys must rise strictly from above 0; two equal times would make Weight divide by zero.
        if (t <= previous) return false;
        previous = t;
    }
    return CheckBones(Address(bones), nb, boneCount);
}

COORD4 Normalised(const COORD4 &q) {
    float inv = 1.0f / sqrtf(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return COORD4{q.x * inv, q.y * inv, q.z * inv, q.w * inv};
}

bool CheckBones(const uint8_t *list, int count, int boneCount) {
    for (int i = 0; i < count; ++i)
        if (list[i] >= boneCount) return false;
    return true;
}
}  // namespace DeltaSampling
}  // namespace VEXOAnim
