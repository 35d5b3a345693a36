/*
 * Drives the debug camera through a simulated pad and checks the angles, field of view, orbit,
 * free flight and matrices it leaves in gCamera. Input takes the whole path: hold() fills a
 * PADSIM_INPUT, one frame() lets the pad library read it, and DBGCAM_update then acts on it n
 * times. The elapsed time is fixed at one second per update, so the expected numbers are plain
 * rates per second.
 */
#include "cmn/src/dbg/dbgcam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "cmn/src/be/betime.h"
#include "core/pad.h"
#include "lib/sgr/sgrd.h"
#include "platform/iop/iop.h"
#include "platform/kernel/kernel.h"
#include "platform/pad/padsim.h"
#include "tests/support/kernelenv.h"

namespace {

class DebugCamera : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        PAD_restore();
        PADSIM_reset();
        IOP_reset();
        PADCONFIG cfg = {1, 0, 0, "host0:mods/"};
        PAD_setconfigopts(&cfg);
        ASSERT_EQ(PAD_init(), 1);
        PADSIM_plug(0, PADSIM_PRESSUREPAD);
        // A plugged pad becomes active after some frames; 60 is the limit before the assertion
        // below fails the test.
        for (int32_t i = 0; i < 60 && !PAD_active(0); i++) frame();
        ASSERT_TRUE(PAD_active(0));
        DBGCAM_init();
        // 16.16 fixed point, counted in sixtieths: 60 << 16 is one second.
        betime.localElapsedFixed = 60 << 16;  // one second a frame
    }
    void TearDown() override { PAD_restore(); }
    static void frame() {
        VCLOCK_step(PADSIM_FRAMECYCLES);
        PAD_update();
    }
    // Holds the pad's sticks and pressures for n updates of the camera.
    static void hold(int32_t n, const uint8_t sticks[4], uint8_t triangle = 0, uint8_t cross = 0,
                     uint8_t square = 0) {
        PADSIM_INPUT in{};
        std::memcpy(in.sticks, sticks, 4);
        in.pressure[4] = triangle;
        in.pressure[6] = cross;
        in.pressure[7] = square;
        PADSIM_setinput(0, &in);
        // One pad frame is enough, because the input stays the same for all n camera updates.
        frame();
        for (int32_t i = 0; i < n; i++) DBGCAM_update();
    }
};

const uint8_t centre[4] = {128, 128, 128, 128};

TEST_F(DebugCamera, AnglesAndFieldOfViewStayInTheirRanges) {
    EXPECT_FLOAT_EQ(gCamera.pitch, 15.56f);
    EXPECT_FLOAT_EQ(gCamera.fov, 60.0f);
    EXPECT_EQ(gCamera.orbit, 0);

    const uint8_t up[4] = {128, 0, 128, 128};  // right stick pushed away: pitch up 60 a second
    hold(1, up);
    EXPECT_FLOAT_EQ(gCamera.pitch, 75.56f);
    hold(1, up);
    EXPECT_FLOAT_EQ(gCamera.pitch, 90.0f);
    const uint8_t down[4] = {128, 255, 128, 128};
    // Four seconds at about 60 degrees would run from 90 to about -150, so the lower limit of -90
    // has to stop it.
    hold(4, down);
    EXPECT_FLOAT_EQ(gCamera.pitch, -90.0f);

    // Within the dead zone nothing moves.
    const uint8_t small[4] = {158, 98, 158, 98};
    // The small sticks lie 30 away from the centre of 128 on each axis, in both directions.
    const float x = gCamera.x, yaw = gCamera.yaw;
    hold(3, small);
    EXPECT_EQ(gCamera.x, x);
    EXPECT_EQ(gCamera.yaw, yaw);

    // The yaw turns 60 a second and wraps from 180 to -180.
    const uint8_t right[4] = {255, 128, 128, 128};
    for (int32_t i = 0; i < 6; i++) {
        hold(1, right);
        EXPECT_GE(gCamera.yaw, -180.0f);
        EXPECT_LE(gCamera.yaw, 180.0f);
    }
    EXPECT_NEAR(gCamera.yaw, -165.9f, 1e-3);  // six turns of 60: round once

    // Ten updates of 20 would take 60 to 260, so the upper limit of 170 shows.
    hold(10, centre, 255);  // triangle widens 20 a second
    EXPECT_FLOAT_EQ(gCamera.fov, 170.0f);
    hold(1, centre, 40);    // too light to count
    EXPECT_FLOAT_EQ(gCamera.fov, 170.0f);
    // 41 is just heavy enough to count. Falling from 170 to 2 in ten updates needs at least 16.8
    // each, so the rate is not scaled down by so light a pressure.
    hold(10, centre, 0, 0, 41);
    EXPECT_FLOAT_EQ(gCamera.fov, 2.0f);
    SGRD_cleartexts();  // a frame's texts: the console takes 32 until it draws them
    hold(1, centre, 0, 255);
    EXPECT_FLOAT_EQ(gCamera.fov, 60.0f);

    ASSERT_GE(SGRD_textcount(), 2);
    // Each update adds the angles first and the position second, so the last two texts belong to
    // the latest update.
    const SGRDTEXT *angles = SGRD_gettext(SGRD_textcount() - 2);
    const SGRDTEXT *where = SGRD_gettext(SGRD_textcount() - 1);
    char expected[64];
    std::snprintf(expected, sizeof expected, "p:-90.00 y:%.2f r:0.00 f:60", static_cast<double>(gCamera.yaw));
    EXPECT_STREQ(angles->text, expected);
    EXPECT_EQ(angles->x, 200.0f);
    EXPECT_EQ(angles->y, 30.0f);
    EXPECT_EQ(where->y, 40.0f);
    EXPECT_EQ(std::string(where->text).rfind("x:", 0), 0u);
}

TEST_F(DebugCamera, OrbitAndFreeFlight) {
    const float focus[3] = {10.0f, 0.0f, -5.0f};
    DBGCAM_setFocusPosition(focus);
    hold(1, centre);
    const float dx = gCamera.x - focus[0], dy = gCamera.y - focus[1], dz = gCamera.z - focus[2];
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 100.0f, 1e-3);
    const uint8_t away[4] = {128, 128, 128, 0};  // left stick pushed away: closer
    hold(1, away);
    // 100 - 300 = -200: the distance may pass through the focus and go negative.
    EXPECT_NEAR(gCamera.distance, 100.0f - 0.5f * 1200.0f * 0.5f, 1e-3);

    // Free flight along the view direction.
    DBGCAM_setFocusPosition(nullptr);
    const float before[3] = {gCamera.x, gCamera.y, gCamera.z};
    hold(1, away);
    const float moved[3] = {gCamera.x - before[0], gCamera.y - before[1], gCamera.z - before[2]};
    const float speed = 0.5f * 0.5f * 1200.0f;
    for (int32_t i = 0; i < 3; i++) EXPECT_NEAR(moved[i], gCamera.direction[i] * speed, 1e-2) << i;

    // The inverse undoes the view matrix; the outputs in radians, negated.
    matrix4 view;
    DBGCAM_getModelView(&view);
    float p = 0, yw = 0, r = 1, x, y, z, fov;
    DBGCAM_getPositionDirection(&p, &yw, &r, &x, &y, &z);
    EXPECT_NEAR(p, -gCamera.pitch * 3.14159265f / 180.0f, 1e-5);
    EXPECT_EQ(x, gCamera.x);
    DBGCAM_getProjection(&fov, nullptr, nullptr);
    EXPECT_NEAR(fov, 60.0f * 3.14159265f / 180.0f, 1e-5);
    // The camera's position goes to the origin of the view.
    const float pos[4] = {gCamera.x, gCamera.y, gCamera.z, 1.0f};
    for (int32_t c = 0; c < 3; c++) {
        float v = 0;
        // Points are row vectors here, so the translation sits in elements 12 to 14 of the matrix.
        for (int32_t k = 0; k < 4; k++) v += pos[k] * view[k * 4 + c];
        EXPECT_NEAR(v, 0.0f, 1e-2) << c;
    }
    for (int32_t c = 0; c < 3; c++) {
        float v = 0;
        // Multiplying the view's origin (0, 0, 0, 1) by the inverse picks out its translation,
        // which must be the camera's position.
        for (int32_t k = 0; k < 4; k++) v += (k == 3 ? 1.0f : 0.0f) * gCamera.inverse[k * 4 + c];
        EXPECT_NEAR(v, pos[c], 1e-2) << c;
    }
}

}  // namespace
