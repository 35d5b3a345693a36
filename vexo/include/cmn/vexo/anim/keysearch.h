// The key search shared by the channels with key time tables.
#pragma once
#include <cstdint>

namespace VEXOAnim {
// keys[i] holds the time of key i + 1.  The smallest key k whose entry
// exceeds whole (a time truncated toward zero), capped at count - 1,
// searched from start; entry count - 1 is never read.
inline int FindKeyAfter(const uint16_t *keys, int count, float whole, int start) {
    int k = start < 0 ? 0 : start < count - 1 ? start : count - 1;
    while (k > 0 && whole < static_cast<float>(keys[k - 1])) --k;
    while (k < count - 1 && !(whole < static_cast<float>(keys[k]))) ++k;
    return k;
}
}  // namespace VEXOAnim
