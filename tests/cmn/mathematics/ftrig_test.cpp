#include "cmn/src/mathematics/ftrig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

uint32_t bits(float f) {
    uint32_t u;
    memcpy(&u, &f, 4);
    return u;
}

// The results must not depend on the host's maths library: these bits come
// from a separate model of the same reductions and polynomials in Python,
// rounding to single precision after every operation, and hold in every
// build (the sanitizer build included).
TEST(FTrig, GoldenBits) {
    struct {
        float x;
        uint32_t sin, cos, sinOfPair, cosOfPair;
    } table[] = {
        {0.5f, 0x3EF57744, 0x3F60A940, 0x3EF57744, 0x3F60A940},
        {2.0f, 0x3F68C7B8, 0xBED51131, 0x3F68C7B8, 0xBED51131},
        {-2.0f, 0xBF68C7B8, 0xBED51131, 0xBF68C7B8, 0xBED51131},
        {3.0f, 0x3E1081C9, 0xBF7D7026, 0x3E1081C9, 0xBF7D7026},
        // The pair's cosine comes from its sine, one unit apart here.
        {10.0f, 0xBF0B44F7, 0xBF56CD64, 0xBF0B44F7, 0xBF56CD65},
        {-7.25f, 0xBF52B56A, 0x3F11637F, 0xBF52B56B, 0x3F11637F},
        {0.001f, 0x3A83126D, 0x3F7FFFF8, 0x3A83126D, 0x3F7FFFF7},
        {12.0f, 0xBF095CDD, 0x3F5806CD, 0xBF095CDD, 0x3F5806CD},
        // The branch points: k = 1, -1, 2, -2, 3, -3 and 0, signed zeros too.
        {1.5707964f, 0x3F800000, 0x80000000, 0x3F800000, 0x80000000},
        {-1.5707964f, 0xBF800000, 0x00000000, 0xBF800000, 0x00000000},
        {3.1415927f, 0x80000000, 0xBF800000, 0x80000000, 0xBF800000},
        {-3.1415927f, 0x80000000, 0xBF800000, 0x80000000, 0xBF800000},
        {4.712389f, 0xBF800000, 0x00000000, 0xBF800000, 0x00000000},
        {-4.712389f, 0x3F800000, 0x80000000, 0x3F800000, 0x80000000},
        {0.0f, 0x00000000, 0x3F800000, 0x00000000, 0x3F800000},
    };
    for (auto &c : table) {
        EXPECT_EQ(bits(fsin(c.x)), c.sin) << "fsin " << c.x;
        EXPECT_EQ(bits(fcos(c.x)), c.cos) << "fcos " << c.x;
        float s, co;
        fsincos(&s, &co, c.x);
        EXPECT_EQ(bits(s), c.sinOfPair) << "fsincos " << c.x;
        EXPECT_EQ(bits(co), c.cosOfPair) << "fsincos " << c.x;
    }
    struct {
        float y, x;
        uint32_t angle;
    } atan2s[] = {
        {1.0f, 1.0f, 0x3F490F08},  {0.0f, -1.0f, 0xC0490FDB},  // -pi, not +pi
        {-1.0f, -1.0f, 0xC016CC19}, {2.0f, -0.5f, 0x3FE86B9D}, {0.3f, 4.0f, 0x3D995057},
        {-5.0f, 0.25f, 0xBFC2AAD1}, {0.0f, 0.0f, 0x00000000},  {3.0f, 0.0f, 0x3FC90FDB},
        {-3.0f, 0.0f, 0xBFC90FDB},
    };
    for (auto &c : atan2s) EXPECT_EQ(bits(fatan2(c.y, c.x)), c.angle) << "fatan2 " << c.y << ", " << c.x;
}

// Over -4 pi .. 4 pi against the double-precision library.  The sine and
// cosine polynomials are good to single precision; the four-term arcsine
// series behind the arctangent to about 1.3e-5.
TEST(FTrig, SweepAgainstReference) {
    for (int i = -12566; i <= 12566; i += 7) {
        float x = i / 1000.0f;
        double sx = std::sin(static_cast<double>(x)), cx = std::cos(static_cast<double>(x));
        EXPECT_NEAR(fsin(x), sx, 1e-6) << x;
        EXPECT_NEAR(fcos(x), cx, 1e-6) << x;
        float s, c;
        fsincos(&s, &c, x);
        EXPECT_NEAR(s, sx, 1e-6) << x;
        EXPECT_NEAR(c, cx, 1e-6) << x;
        // The angle of the direction x.
        EXPECT_NEAR(fatan2(static_cast<float>(sx), static_cast<float>(cx)),
                    std::atan2(static_cast<float>(sx), static_cast<float>(cx)), 2e-5)
            << x;
    }
    for (int i = -20000; i <= 20000; i += 3) {
        float x = i / 1000.0f;
        EXPECT_NEAR(fatan(x), std::atan(static_cast<double>(x)), 2e-5) << x;
    }
    EXPECT_EQ(fsqrt(2.25f), 1.5f);
    EXPECT_EQ(ffabs(-0.75f), 0.75f);
}

}  // namespace
