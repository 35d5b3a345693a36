// Pictures of the demo's figures posed as a match left them: the render
// layer's fixture with the animation system, a fresh configuration table,
// world view and player-model state for each test (a derived suite plays
// its match before the render layer starts, in its own SetUpTestSuite), the
// view of an eye looking at a point, and the drawn frame held against its
// golden picture.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "cmn/src/rm/rmplayer.h"
#include "cmn/src/util/var.h"
#include "cmn/src/wv/wv.h"
#include "cmn/src/wv/wvworld.h"
#include "core/matrix.h"
#include "platform/gs/display/display.h"
#include "tests/lib/sgr/sgrfixture.h"
#include "tests/support/golden.h"
#include "vexo/include/cmn/vexo/anim/animsystem.h"

namespace figureframe {

class Fixture : public SgrFixture {
protected:
    void SetUp() override {
        SgrFixture::SetUp();
        VEXOAnim::Initializer::InitInternal(65536, true);
        VAR_purge();
        ASSERT_EQ(VAR_init(750, 51200, 0), 1);
        gWVWorld = WVWORLD{};
        gRMPlayer = RMPLAYERSTATE{};
    }
    void TearDown() override {
        WV_setUserGetPose(nullptr);
        gRMPlayer = RMPLAYERSTATE{};
        SgrFixture::TearDown();
        VEXOAnim::ShutDown();
        VAR_purge();
    }
};

// The view of an eye at `eye` looking at `at` (y up), as the render layer's
// model-view matrix: x right, y up, looking down -z.
inline MATRIX4 lookAt(const float eye[3], const float at[3]) {
    float f[3] = {at[0] - eye[0], at[1] - eye[1], at[2] - eye[2]};
    const float fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
    for (float &c : f) c /= fl;
    float r[3] = {-f[2], 0.0f, f[0]};
    const float rl = std::sqrt(r[0] * r[0] + r[2] * r[2]);
    r[0] /= rl, r[2] /= rl;
    const float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2], r[0] * f[1] - r[1] * f[0]};
    MATRIX4 m = {{r[0], u[0], -f[0], 0, r[1], u[1], -f[1], 0, r[2], u[2], -f[2], 0, 0, 0, 0, 1}};
    for (int32_t col = 0; col < 3; ++col)
        m.m[12 + col] = -(eye[0] * m.m[col] + eye[1] * m.m[4 + col] + eye[2] * m.m[8 + col]);
    return m;
}

// The frame shown, read back (written as `name` under $QURO_FRAMES), matches
// the golden picture at `golden` under the source tree; with
// QURO_GOLDEN_REWRITE=1 it is written there instead (look at it before
// committing it).
inline void matchesGolden(const char *name, const char *golden) {
    GSFRAME shot;
    ASSERT_EQ(GSDISPLAY_readout(&shot), 1);
    if (const char *dir = std::getenv("QURO_FRAMES")) GSPNG_write((std::string(dir) + "/" + name).c_str(), shot);
    const std::string path = std::string(QURO_SOURCE_DIR) + "/" + golden;
    if (const char *r = std::getenv("QURO_GOLDEN_REWRITE"); r && std::string(r) == "1") {
        ASSERT_EQ(GSPNG_write(path.c_str(), shot), 1);
        return;
    }
    GSFRAME expected;
    ASSERT_EQ(goldenReadPng(path.c_str(), &expected), 1) << path;
    EXPECT_TRUE(goldenMatches(shot, expected, 8));
}

}  // namespace figureframe
