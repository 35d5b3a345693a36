// Golden-image comparison for tests: pictures as RGB8 frames (GSFRAME),
// compared pixel by pixel with an inclusive tolerance per channel.
#pragma once
#include <cstdint>
#include <gtest/gtest.h>

#include <string>

#include "platform/gs/display/display.h"

struct GoldenResult {
    bool sameSize = false;
    int32_t differing = 0;              // pixels with a channel beyond the tolerance
    int32_t firstX = -1, firstY = -1;   // the first of them, row by row
    int32_t largest[3] = {0, 0, 0};     // the largest difference per channel, over all pixels
    bool match() const { return sameSize && differing == 0; }
    std::string describe() const;
};

// A pixel differs when a channel differs by more than tolerance (a
// difference of exactly tolerance matches).
GoldenResult goldenCompare(const GSFRAME &actual, const GSFRAME &expected, int32_t tolerance);

// goldenCompare; on a mismatch writes actual.png, expected.png and
// difference.png (the absolute difference per channel, scaled up to be
// seen) into golden_out/<suite>.<test>/ of the working directory and
// returns a failure naming them.
::testing::AssertionResult goldenMatches(const GSFRAME &actual, const GSFRAME &expected, int32_t tolerance);

// A frame of one colour, and a pixel's address in a frame.
GSFRAME goldenSolid(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b);
inline uint8_t *goldenPixel(GSFRAME &f, int32_t x, int32_t y) {
    return f.rgb.data() + (static_cast<size_t>(y) * f.width + x) * 3;
}

// Reads an 8-bit RGB PNG file (libpng): 1 and the picture, or 0.
int32_t goldenReadPng(const char *path, GSFRAME *out);
