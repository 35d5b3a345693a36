// Small asset objects for the loader's tests, built with the writer.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tools/lib/elfwriter.h"

namespace objects {
using Bytes = std::vector<uint8_t>;

// Each value goes out lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03
// 02 01.
inline Bytes words(std::initializer_list<uint32_t> values) {
    Bytes out;
    for (uint32_t v : values)
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    return out;
}

inline ELFSYMBOL defined(const std::string &name, uint32_t value, const std::string &type = "", uint16_t section = 1) {
    ELFSYMBOL s;
    s.name = name;
    s.type = type;
    s.section = section;
    s.value = value;
    return s;
}
inline ELFSYMBOL undefined(const std::string &name, const std::string &type = "") {
    return defined(name, 0, type, ELFWRITER_SHN_UNDEF);
}

// A failed build is recorded without stopping the test, so the caller still gets whatever the
// writer left in the image.
inline Bytes build(const ELFOBJECT &object, ELFLAYOUT *layout = nullptr) {
    Bytes image;
    EXPECT_EQ(ELFWRITER_build(object, image, layout), 1);
    return image;
}

// Copying the bytes lets p be unaligned; the value is read in the host's byte order.
inline uint32_t word(const uint8_t *p) {
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}
// Keeps the low 32 bits only, so the result stands for the whole pointer only where addresses fit
// in them.
inline uint32_t address(const void *p) { return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)); }
}  // namespace objects
