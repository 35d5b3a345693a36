/*
 * Compares two RGB frames byte by byte and turns the result into a test assertion. goldenMatches
 * relies on goldenCompare for the verdict and saves pictures only when that verdict is a mismatch.
 * The other functions make frames to compare, from one colour or from a file.
 */
#include "tests/support/golden.h"

#include <png.h>
#include <sys/stat.h>

#include <csetjmp>
#include <cstdio>
#include <cctype>
#include <cstdlib>

std::string GoldenResult::describe() const {
    if (!sameSize) return "the pictures differ in size";
    char text[160];
    std::snprintf(text, sizeof text, "%d pixels differ, the first at (%d, %d); largest differences R %d G %d B %d",
                  differing, firstX, firstY, largest[0], largest[1], largest[2]);
    return text;
}

GoldenResult goldenCompare(const GSFRAME &actual, const GSFRAME &expected, int32_t tolerance) {
    GoldenResult r;
    // The byte counts must agree too, because the loop below indexes both buffers up to the size
    // of actual.
    r.sameSize = actual.width == expected.width && actual.height == expected.height &&
                 actual.rgb.size() == expected.rgb.size();
    if (!r.sameSize) return r;
    for (size_t i = 0; i < actual.rgb.size(); i += 3) {
        bool differs = false;
        for (int32_t c = 0; c < 3; c++) {
            const int32_t d = std::abs(actual.rgb[i + c] - expected.rgb[i + c]);
            // Recorded before the tolerance matters, so a matching pair can still show non-zero
            // largest differences.
            if (d > r.largest[c]) r.largest[c] = d;
            if (d > tolerance) differs = true;
        }
        if (!differs) continue;
        // Only the first differing pixel finds the count at 0 and stores its position. At width 4,
        // byte 18 is pixel 6, so x is 2 and y is 1.
        if (r.differing++ == 0) {
            r.firstX = static_cast<int32_t>(i / 3 % actual.width);
            r.firstY = static_cast<int32_t>(i / 3 / actual.width);
        }
    }
    return r;
}

::testing::AssertionResult goldenMatches(const GSFRAME &actual, const GSFRAME &expected, int32_t tolerance) {
    const GoldenResult r = goldenCompare(actual, expected, tolerance);
    if (r.match()) return ::testing::AssertionSuccess();
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir = "golden_out";
    mkdir(dir.c_str(), 0777);
    // Outside a running test there is no test info, and the pictures go straight into golden_out.
    if (info) dir += std::string("/") + info->test_suite_name() + "." + info->name();
    for (char &c : dir)
        if (c != '/' && c != '.' && c != '_' && c != '-' && !std::isalnum(static_cast<unsigned char>(c))) c = '_';
    mkdir(dir.c_str(), 0777);
    GSPNG_write((dir + "/actual.png").c_str(), actual);
    GSPNG_write((dir + "/expected.png").c_str(), expected);
    if (r.sameSize) {
        GSFRAME diff = actual;
        for (size_t i = 0; i < diff.rgb.size(); i++) {
            // A difference of 3 shows as 24; from 32 up the product passes 255 and is clamped.
            const int32_t d = std::abs(actual.rgb[i] - expected.rgb[i]) * 8;
            diff.rgb[i] = static_cast<uint8_t>(d > 255 ? 255 : d);
        }
        GSPNG_write((dir + "/difference.png").c_str(), diff);
    }
    return ::testing::AssertionFailure() << r.describe() << " (pictures in " << dir << ")";
}

GSFRAME goldenSolid(int32_t width, int32_t height, uint8_t r, uint8_t g, uint8_t b) {
    GSFRAME f;
    f.width = width, f.height = height;
    f.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0; i < f.rgb.size(); i += 3) f.rgb[i] = r, f.rgb[i + 1] = g, f.rgb[i + 2] = b;
    return f;
}

int32_t goldenReadPng(const char *path, GSFRAME *out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path)) return 0;
    // Set before PNG_IMAGE_SIZE, which works out the buffer size from the format.
    image.format = PNG_FORMAT_RGB;
    out->width = static_cast<int32_t>(image.width);
    out->height = static_cast<int32_t>(image.height);
    out->rgb.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, as GSFRAME holds them. If this fails, out has
    // already been resized.
    const int ok = png_image_finish_read(&image, nullptr, out->rgb.data(), 0, nullptr);
    png_image_free(&image);
    return ok ? 1 : 0;
}
