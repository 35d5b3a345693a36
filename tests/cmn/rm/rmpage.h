// Texture pages for the render-module tests: a page image with a hotspot
// record of named rectangles, and four-character names as codes.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "core/shape.h"
#include "tools/lib/shapewriter.h"

inline constexpr uint32_t code(const char *s) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint8_t(s[3]);
}

// A page image with a hotspot record of named rectangles (six words each:
// name, unused, x, y, width, height), in console memory.
inline std::vector<uint8_t> pageWithHotspots(int32_t w, int32_t h, const std::vector<std::array<uint32_t, 5>> &rects) {
    SHAPEIMAGE image;
    image.type = 5;
    image.w = static_cast<uint16_t>(w);
    image.h = static_cast<uint16_t>(h);
    image.pixels.assign(static_cast<size_t>(w) * h * 4, 0x80);
    SHAPEATTACHMENT spots;
    spots.type = '|';
    for (const auto &r : rects)
        for (uint32_t v : {r[0], 0u, r[1], r[2], r[3], r[4]})
            for (int32_t k = 0; k < 4; ++k) spots.data.push_back(static_cast<uint8_t>(v >> (8 * k)));
    image.chain.push_back(spots);
    std::vector<uint8_t> bytes;
    EXPECT_EQ(SHAPEWRITER_record(image, bytes), 1);
    return bytes;
}
