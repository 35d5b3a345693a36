// Pose conversion from the motion system's 16.16 poses to the render layout.
#include "cmn/src/wv/wvskupos.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(WvSkuPos, AMotionPoseBecomesFloatsWithTheQuaternionVectorNegated) {
    std::vector<int32_t> mo(WVSKU_MOBONES * 8);
    for (int32_t b = 0; b < WVSKU_MOBONES; ++b) {
        int32_t *bone = &mo[size_t(b) * 8];
        bone[0] = 0x10000 * b, bone[1] = -0x8000, bone[2] = 0x4000, bone[3] = 12345;
        bone[4] = 0x8000, bone[5] = -0x4000, bone[6] = 0, bone[7] = 65536;
    }
    std::vector<float> out(WVSKU_RENDERBONES * WVSKU_FLOATSPERBONE, 7.0f);
    EXPECT_EQ(WVSKU_convertMoPoseToRenderPose(mo.data(), out.data()), 51);
    for (int32_t b = 0; b < WVSKU_MOBONES; ++b) {
        const float *r = &out[size_t(b) * WVSKU_FLOATSPERBONE];
        const std::vector<float> got(r, r + 12);
        const std::vector<float> want = {1, 1, 1, 1, -0.5f, 0.25f, -0.0f, 1.0f, float(b), -0.5f, 0.25f, 1.0f};
        EXPECT_EQ(got, want) << "bone " << b;
    }
    // Bones 26 to 50 are not written.
    for (size_t i = WVSKU_MOBONES * WVSKU_FLOATSPERBONE; i < out.size(); ++i) ASSERT_EQ(out[i], 7.0f);

    EXPECT_EQ(WVSKU_fixMoFloatPose(out.data()), 51);
    EXPECT_EQ(out[4], 0.5f);
    EXPECT_EQ(out[5], -0.25f);
    EXPECT_EQ(out[7], 1.0f);
    EXPECT_EQ(out[25 * 12 + 4], 0.5f);
    EXPECT_EQ(out[26 * 12 + 4], 7.0f);

    // A live pose's scale and w words, whatever they held, read 1: the
    // skeleton builds each bone's matrix from them.
    std::vector<float> live(WVSKU_RENDERBONES * WVSKU_FLOATSPERBONE, std::nanf(""));
    WVSKU_fixMoFloatPose(live.data());
    for (int32_t b = 0; b < WVSKU_MOBONES; ++b)
        for (int32_t i : {0, 1, 2, 3, 11}) EXPECT_EQ(live[size_t(b) * WVSKU_FLOATSPERBONE + size_t(i)], 1.0f) << b << " " << i;
}

}  // namespace
