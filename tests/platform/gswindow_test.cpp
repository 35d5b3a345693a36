// The window under SDL's off-screen video driver: it opens at the first
// blank when asked for, key and controller input reaches the pads as the
// pad library reads them, a controller plugged in later becomes pad 1 and
// is dropped when pulled, and closing the window asks the program to end.
#include "platform/gs/display/window.h"

#include <gtest/gtest.h>

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/gs/gs.h"
#include "platform/gs/gsregs.h"
#include "core/pad.h"
#include "platform/pad/padsim.h"
#include "tests/support/padenv.h"

namespace {

class GsWindow : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The off-screen window never has the focus, without which SDL drops
        // controller input.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        setenv("QURO_WINDOW", "1", 1);
        PADENV_start();
        GS_install();
        GS_reset();
        GSWINDOW_reset();
        GS_setPaced(0);
        sceGsSyncV(0);
        if (!GSWINDOW_isopen()) GTEST_SKIP() << "this build has no window (SDL2 not found)";
        PADENV_frames(10);
    }
    void TearDown() override {
        GSWINDOW_reset();
        unsetenv("QURO_WINDOW");
    }
    // The buttons the game reads for a port (1 = pressed), -1 while the
    // port's pad is not active.
    int32_t buttons(int32_t port) {
        PADENV_frames(2);
        if (!PAD_active(port * PADSIM_SLOTS)) return -1;
        return PAD_getdataptr(port * PADSIM_SLOTS)->buttons;
    }
    static void key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = code;
        SDL_PushEvent(&e);
    }
};

TEST_F(GsWindow, KeysDrivePadZeroWithTheDefaultMapping) {
    struct Row {
        SDL_Scancode key;
        int32_t button;
    } rows[] = {{SDL_SCANCODE_UP, 0x1000}, {SDL_SCANCODE_RIGHT, 0x2000}, {SDL_SCANCODE_Z, 0x0040},
                {SDL_SCANCODE_X, 0x0020},  {SDL_SCANCODE_RETURN, 0x0800}, {SDL_SCANCODE_Q, 0x0004}};
    EXPECT_EQ(buttons(0), 0);
    for (const Row &r : rows) {
        key(r.key, true);
        EXPECT_EQ(buttons(0), r.button) << r.key;
        key(r.key, false);
        EXPECT_EQ(buttons(0), 0) << r.key;
    }
    key(SDL_SCANCODE_LEFT, true), key(SDL_SCANCODE_A, true);
    EXPECT_EQ(buttons(0), 0x8000 | 0x0080);
}

TEST_F(GsWindow, ControllersPlugInAsPadsAndAreDroppedWhenPulled) {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) GTEST_SKIP() << "no game controller support";
    const int first = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    const int second = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(second, 0) << SDL_GetError();
    PADENV_frames(10);  // the new pad 1 is identified
    SDL_Joystick *one = SDL_JoystickOpen(first), *two = SDL_JoystickOpen(second);
    ASSERT_TRUE(one && two);
    SDL_JoystickSetVirtualButton(one, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(two, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickSetVirtualAxis(two, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    SDL_JoystickUpdate();
    EXPECT_EQ(buttons(0), 0x0040);
    EXPECT_EQ(buttons(1), 0x0800 | 0x8000);  // the stick pushed left is also left
    SDL_JoystickClose(two);
    SDL_JoystickDetachVirtual(second);
    PADENV_frames(4);
    EXPECT_EQ(PADSIM_plugged(PADSIM_SLOTS), 0);
    EXPECT_EQ(buttons(1), -1);
    EXPECT_EQ(buttons(0), 0x0040);
    SDL_JoystickClose(one);
    SDL_JoystickDetachVirtual(first);
}

TEST_F(GsWindow, ClosingTheWindowAsksTheProgramToEnd) {
    EXPECT_EQ(GSWINDOW_quitrequested(), 0);
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    sceGsSyncV(0);
    EXPECT_EQ(GSWINDOW_quitrequested(), 1);
}

TEST(GsWindowHeadless, WithoutADisplayItSaysSoOnceAndGoesOn) {
    setenv("QURO_WINDOW", "1", 1);
    unsetenv("SDL_VIDEODRIVER");
    const char *display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    GSWINDOW_reset();
    testing::internal::CaptureStderr();
    GS_setPaced(0);
    for (int32_t i = 0; i < 3; i++) GSWINDOW_vblank(nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(GSWINDOW_isopen(), 0);
    EXPECT_EQ(err, "QURO_WINDOW: no display to open a window on: running headless\n");
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    unsetenv("QURO_WINDOW");
    GSWINDOW_reset();
}

}  // namespace
#endif
