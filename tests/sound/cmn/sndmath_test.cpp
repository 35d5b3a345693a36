// The sound library's arithmetic: random generator, sine, series, primes and
// 64-bit helpers.
#include "sound/cmn/sndmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

TEST(SndMath, IntegerHelpersGiveTheirKnownValues) {
    struct Case {
        const char *what;
        int64_t got, want;
    } cases[] = {
        {"findprime(48000, 50): 2400 is not prime, 2411 is the next", SNDI_findprime(48000, 50), 2411},
        {"findprime(1, 1): never below 3", SNDI_findprime(1, 1), 3},
        {"findprime of a negative product", SNDI_findprime(-5, 1000), 3},
        {"findprime of a prime itself", SNDI_findprime(1009, 1000), 1009},
        {"findprime of a square of a prime", SNDI_findprime(49, 1000), 53},
        {"findprime beyond 32 bits stops at the largest prime", SNDI_findprime(INT32_MAX, INT32_MAX), INT32_MAX},
        {"findmult16(48000, 800) = 16 x findprime(48000, 50)", SNDI_findmult16(48000, 800), 16 * 2411},
        {"cheapsqrt(15)", SNDI_cheapsqrt(15), 3},
        {"cheapsqrt(16)", SNDI_cheapsqrt(16), 4},
        {"cheapsqrt(0)", SNDI_cheapsqrt(0), 0},
        {"cheapsqrt(-4)", SNDI_cheapsqrt(-4), 0},
        {"cheapsqrt of the largest value", SNDI_cheapsqrt(INT32_MAX), 46340},
        {"sin(0)", iSNDsin(0), 0},
        {"sin(128)", iSNDsin(128), 46340},
        {"sin(256)", iSNDsin(256), 65535},
        {"sin(384)", iSNDsin(384), 46340},
        {"sin(512)", iSNDsin(512), 0},
        {"sin(768)", iSNDsin(768), -65535},
        {"sin(896)", iSNDsin(896), -46340},
        {"sin(1024 + 256) wraps", iSNDsin(1280), 65535},
        {"randrange(0)", randrange(0), 0},
        {"randrange of a negative range", randrange(-50), 0},
        {"mulu64 of the largest words", static_cast<int64_t>(iSNDmulu64(0xFFFFFFFFu, 0xFFFFFFFFu) >> 32), 0xFFFFFFFEll},
        {"divu64(mulu64(96000, 1000), 48000)", iSNDdivu64(iSNDmulu64(96000, 1000), 48000), 2000},
        {"divu64 with a high word", iSNDdivu64(0x123456789ull, 3), 0x123456789ll / 3},
        {"divu64 by 0 does not trap", iSNDdivu64(1000, 0), 0xFFFFFFFFll},
    };
    for (const Case &c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(SndMath, TheSineTableFollowsTheQuarterWave) {
    for (int32_t i = 0; i < SNDI_SINENTRIES; i++)
        EXPECT_NEAR(sndsintbl[i], 65535.0 * std::sin(i * M_PI / 512), 1.0) << i;
    for (int32_t a = 0; a < 1024; a++) EXPECT_NEAR(iSNDsin(a), 65535.0 * std::sin(a * M_PI / 512), 1.0) << a;
}

TEST(SndMath, RandomStepsCarryThroughTheStateWords) {
    SNDI_randomseed(0);
    const uint32_t firstSteps[] = {0x559A51EDu, 0x274EA7F5u, 0xE827F7E0u, 0x76B65632u};
    for (uint32_t want : firstSteps) EXPECT_EQ(iSNDrandom(), want);
    const uint32_t afterFour[SNDI_RANDWORDS] = {0x76B65632u, 0x8E8E5E51u, 0xCDB50E66u,
                                                0xDE901484u, 0x5DB22D13u, 0x6FDF3B68u};
    EXPECT_EQ(std::memcmp(SNDIrandseed, afterFour, sizeof(afterFour)), 0);

    // A seed that brings the step counter to its last value: it wraps on the
    // next step and carries one into s4.
    SNDI_randomseed(0xFFFFFFFFu - 0x6FDF3B64u);
    EXPECT_EQ(SNDIrandseed[5], 0xFFFFFFFFu);
    EXPECT_EQ(iSNDrandom(), 0xB65EED8Fu);
    const uint32_t wrapped[SNDI_RANDWORDS] = {0xB65EED8Fu, 0x34111A9Eu, 0x1BBF2F19u,
                                              0xC5798D4Fu, 0x2E560418u, 0u};
    EXPECT_EQ(std::memcmp(SNDIrandseed, wrapped, sizeof(wrapped)), 0);

    // s4 wraps as well: the carry goes on into s3 and stops there.  The sum
    // into s3 wraps too and carries into s2.
    const uint32_t state[SNDI_RANDWORDS] = {1, 2, 3, 4, 0, 0xFFFFFFFFu};
    std::memcpy(SNDIrandseed, state, sizeof(state));
    EXPECT_EQ(iSNDrandom(), 10u);
    const uint32_t carried[SNDI_RANDWORDS] = {10, 9, 7, 4, 0, 0};
    EXPECT_EQ(std::memcmp(SNDIrandseed, carried, sizeof(carried)), 0);
}

TEST(SndMath, RandrangeStaysWithinItsRange) {
    SNDI_randomseed(12345);
    int32_t low = 0, high = 0;
    for (int32_t i = 0; i < 20000; i++) {
        const int32_t r = randrange(100);
        ASSERT_GE(r, -100);
        ASSERT_LE(r, 99);
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, -100);
    EXPECT_EQ(high, 99);
    for (int32_t i = 0; i < 1000; i++) {
        const int32_t r = randrange(1000000);  // clamped to 65536
        ASSERT_GE(r, -65536);
        ASSERT_LT(r, 65536);
    }
}

TEST(SndMath, FloatSeriesMatchTheirFunctions) {
    // The series serve filter design, whose angles stay within half a turn.
    for (float x = 0.0f; x <= 3.2f; x += 0.1f) {
        EXPECT_NEAR(SNDI_sin(x), std::sin(x), 3e-3) << x;
        EXPECT_NEAR(SNDI_cos(x), std::cos(x), 3e-3) << x;
    }
    // Whole turns are taken off above 2 pi; a value too large for a turn to
    // change it still gives an answer.
    EXPECT_NEAR(SNDI_sin(1.0f + 4.0f * float(M_PI)), std::sin(1.0f), 1e-3);
    EXPECT_TRUE(std::isfinite(SNDI_sin(1e30f)));
    EXPECT_TRUE(std::isfinite(SNDI_cos(1e30f)));
    for (float x = -0.5f; x <= 0.5f; x += 0.05f) EXPECT_NEAR(SNDI_rootof1plusx(x), std::sqrt(1.0f + x), 2e-4) << x;
}

}  // namespace
