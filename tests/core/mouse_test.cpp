/*
 * Checks the mouse emulated from the pads: a simulated stick moves the pointer and pad buttons
 * become mouse buttons. A test plugs pad 0 in where it needs one, then steps the mouse through
 * MOUSE_getstate. Codes 0 and 6 both advance the pointer by one step; code 6 also returns the
 * address of the record, which stays current, so tests fetch it once and reread it after later
 * calls.
 */
#include "core/mouse.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pad.h"
#include "platform/iop/iop.h"
#include "platform/pad/padsim.h"
#include "tests/support/kernelenv.h"

namespace {

class Mouse : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        PAD_restore();
        PADSIM_reset();
        IOP_reset();
        // Set before MOUSE_init; the first 1 lets identification switch a motor pad to analog, so
        // that its stick counts.
        PADCONFIG pads = {1, 0, 0, ""};
        PAD_setconfigopts(&pads);
        MOUSE_init();
    }
    void TearDown() override {
        MOUSE_restore();
        PAD_restore();
    }
    // Plugs pad 0 in and runs frames until it is read.
    static void plug(uint8_t model, int32_t mode) {
        PADSIM_plug(0, model, mode);
        for (int32_t i = 0; i < 30 && !PAD_active(0); i++) {
            VCLOCK_step(PADSIM_FRAMECYCLES);
            PAD_update();
        }
        ASSERT_EQ(PAD_active(0), 1);
    }
};

TEST_F(Mouse, StartsInTheMiddle) {
    EXPECT_EQ(MOUSE_getstate(3), 256);
    EXPECT_EQ(MOUSE_getstate(4), 224);
    int32_t b[4];
    MOUSE_getbounds(&b[0], &b[1], &b[2], &b[3]);
    EXPECT_EQ(b[0], 0);
    EXPECT_EQ(b[1], 0);
    EXPECT_EQ(b[2], 512);
    EXPECT_EQ(b[3], 448);
    const uint8_t *d = reinterpret_cast<const uint8_t *>(MOUSE_getstate(2));
    EXPECT_EQ(d[0], 2);
    EXPECT_EQ(d[4], 1);
    EXPECT_EQ(d[8] | d[12] | d[16], 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(d + 20)), "PS2 USB mouse");
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(d + 280)), "PS2 USB mouse");
    EXPECT_EQ(MOUSE_getstate(7), 0);
}

// Values 64 to 192 do not move the pointer. Outside them the distance to the nearer edge is
// divided by 16 and rounded down, not towards zero: 15 gives -49 / 16, so -4, while 207 gives 15 /
// 16, so 0.
TEST_F(Mouse, StickMovesByFlooredSteps) {
    plug(PADSIM_MOTORPAD, 0);  // switched to analog by identification
    ASSERT_EQ(PAD_getpadtype(0), PADTYPE_ANALOG);
    struct {
        uint8_t v;
        int32_t step;
    } cases[] = {{0, -4}, {15, -4}, {16, -3}, {50, -1}, {63, -1}, {64, 0}, {65, 0}, {100, 0},
                 {191, 0}, {192, 0}, {207, 0}, {208, 1}, {255, 3}};
    for (const auto &c : cases) {
        MOUSE_setstate(3, 256);
        MOUSE_setstate(4, 224);
        PADSIM_setsticks(0, 128, 128, c.v, c.v);
        // One update per call.
        const MOUSEstruct *m = reinterpret_cast<const MOUSEstruct *>(MOUSE_getstate(6));
        EXPECT_EQ(m->x, 256 + c.step) << int(c.v);
        EXPECT_EQ(m->y, 224 + c.step) << int(c.v);
    }
}

TEST_F(Mouse, ClampedToTheBounds) {
    plug(PADSIM_PRESSUREPAD, 0);
    ASSERT_EQ(PAD_getpadtype(0), PADTYPE_PRESSURE);
    MOUSE_setstate(3, 2);
    MOUSE_setstate(4, 446);
    // Full tilt left and down is -4 and +3 per step: 2 - 4 is held at 0, and 446 + 3 at 448.
    PADSIM_setsticks(0, 128, 128, 0, 255);
    const MOUSEstruct *m = reinterpret_cast<const MOUSEstruct *>(MOUSE_getstate(6));
    EXPECT_EQ(m->x, 0);
    EXPECT_EQ(m->y, 448);
    MOUSE_getstate(0);
    EXPECT_EQ(m->x, 0);
    EXPECT_EQ(m->y, 448);
    MOUSE_setbounds(10, 20, 30, 40);
    MOUSE_getstate(0);
    EXPECT_EQ(m->x, 10);
    EXPECT_EQ(m->y, 40);
    // Setting state 9 to 0 lifts the clamping: from 10, 40 the same tilt now leads outside the
    // bounds, to 6, 43.
    EXPECT_EQ(MOUSE_setstate(9, 0), 1);
    MOUSE_getstate(0);
    EXPECT_EQ(m->x, 6);
    EXPECT_EQ(m->y, 43);
}

TEST_F(Mouse, ButtonsFromAnyPad) {
    plug(PADSIM_DIGITALPAD, 0);
    PADSIM_setbuttons(0, PADBUTTON_SQUARE | PADBUTTON_CROSS);
    // On an analog pad this tilt would take x to 252.
    PADSIM_setsticks(0, 0, 0, 0, 0);
    const MOUSEstruct *m = reinterpret_cast<const MOUSEstruct *>(MOUSE_getstate(6));
    EXPECT_EQ(m->x, 256);  // a digital pad does not move it
    EXPECT_EQ(m->square, 1);
    EXPECT_EQ(m->triangle, 0);
    EXPECT_EQ(m->circle, 0);
    EXPECT_EQ(m->cross, 1);
    PADSIM_setbuttons(0, PADBUTTON_TRIANGLE | PADBUTTON_CIRCLE);
    MOUSE_getstate(0);
    EXPECT_EQ(m->square, 0);
    EXPECT_EQ(m->triangle, 1);
    EXPECT_EQ(m->circle, 1);
    EXPECT_EQ(m->cross, 0);
}

TEST_F(Mouse, SetState) {
    EXPECT_EQ(MOUSE_setstate(5, 77), 1);
    EXPECT_EQ(MOUSE_getstate(5), 77);
    EXPECT_EQ(MOUSE_setstate(8, 5), 1);
    EXPECT_EQ(MOUSE_getstate(5), 77);
    EXPECT_EQ(MOUSE_setstate(7, 1), 0);
}

}  // namespace
