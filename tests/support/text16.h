// Test support: 16-bit strings as std::u16string for comparisons.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The units of s up to its 0, at most max of them; empty for null.
inline std::u16string TEXT16(const uint16_t *s, size_t max = 1000) {
    std::u16string out;
    for (; s && *s && out.size() < max; s++) out += static_cast<char16_t>(*s);
    return out;
}
