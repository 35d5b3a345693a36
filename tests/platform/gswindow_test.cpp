// The window under SDL's off-screen video driver: it opens at the first
// blank when asked for, key and controller input reaches the pads as the
// pad library reads them, a controller plugged in later becomes pad 1 and
// is dropped when pulled, and closing the window asks the program to end.
#include "platform/gs/display/window.h"

#include <gtest/gtest.h>

#if __has_include(<SDL2/SDL.h>)
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/pad.h"
#include "platform/gs/gs.h"
#include "platform/gs/gsmem.h"
#include "platform/gs/gsregs.h"
#include "platform/kernel/kernel.h"
#include "platform/pad/padsim.h"
#include "tests/support/golden.h"
#include "tests/support/kernelenv.h"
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
    } rows[] = {{SDL_SCANCODE_UP, 0x1000},     {SDL_SCANCODE_DOWN, 0x4000},     {SDL_SCANCODE_LEFT, 0x8000},
                {SDL_SCANCODE_RIGHT, 0x2000},  {SDL_SCANCODE_Z, 0x0040},        {SDL_SCANCODE_X, 0x0020},
                {SDL_SCANCODE_A, 0x0080},      {SDL_SCANCODE_S, 0x0010},        {SDL_SCANCODE_Q, 0x0004},
                {SDL_SCANCODE_W, 0x0008},      {SDL_SCANCODE_1, 0x0001},        {SDL_SCANCODE_2, 0x0002},
                {SDL_SCANCODE_RETURN, 0x0800}, {SDL_SCANCODE_BACKSPACE, 0x0100}};
    // No pad until the player first uses one: the run stays as it is headless.
    EXPECT_EQ(buttons(0), -1);
    key(SDL_SCANCODE_UP, true), key(SDL_SCANCODE_UP, false);
    PADENV_frames(10);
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

// Without a display, or with one that refuses the connection (no server on
// it), the run says so once and goes on headless: never with a window the
// library would draw off screen, which nobody could see.
TEST(GsWindowHeadless, WithoutADisplayItSaysSoOnceAndGoesOn) {
    struct Row {
        const char *display;  // nullptr: none set
        const char *said;     // what stderr starts with
    } rows[] = {{nullptr, "QURO_WINDOW: no display to open a window on: running headless\n"},
                {":9871", "QURO_WINDOW: no window ("}};
    setenv("QURO_WINDOW", "1", 1);
    unsetenv("SDL_VIDEODRIVER");
    const char *display = std::getenv("DISPLAY");
    const std::string saved = display ? display : "";
    unsetenv("WAYLAND_DISPLAY");
    for (const Row &r : rows) {
        if (r.display) setenv("DISPLAY", r.display, 1);
        else unsetenv("DISPLAY");
        GSWINDOW_reset();
        testing::internal::CaptureStderr();
        GS_setPaced(0);
        for (int32_t i = 0; i < 3; i++) GSWINDOW_vblank(nullptr);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(GSWINDOW_isopen(), 0) << r.said;
        EXPECT_EQ(err.rfind(r.said, 0), 0u) << err;
        EXPECT_EQ(err.find('\n'), err.size() - 1) << err;  // one line
    }
    if (display) setenv("DISPLAY", saved.c_str(), 1);
    else unsetenv("DISPLAY");
    unsetenv("QURO_WINDOW");
    GSWINDOW_reset();
}

// A window dump (xwd) of a 24- or 32-bit TrueColor window as RGB8: 1, or 0
// for a file this reader does not take.
int32_t readXwd(const char *path, GSFRAME *out) {
    FILE *f = std::fopen(path, "rb");
    if (!f) return 0;
    std::vector<uint8_t> d;
    for (int c; (c = std::fgetc(f)) != EOF;) d.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    const auto word = [&d](size_t i) {
        return d.size() < 4 * i + 4 ? 0u
                                    : static_cast<uint32_t>(d[4 * i] << 24 | d[4 * i + 1] << 16 | d[4 * i + 2] << 8 |
                                                            d[4 * i + 3]);
    };
    const uint32_t header = word(0), width = word(4), height = word(5), order = word(7), bpp = word(11),
                   line = word(12), ncolours = word(19);
    const uint32_t masks[3] = {word(14), word(15), word(16)};
    if (word(1) != 7 || word(2) != 2 || bpp != 32 || width == 0 || height == 0 || width > 4096 || height > 4096 ||
        line < width * 4)
        return 0;
    const size_t start = static_cast<size_t>(header) + static_cast<size_t>(ncolours) * 12;
    if (start + static_cast<size_t>(line) * height > d.size()) return 0;
    out->width = static_cast<int32_t>(width), out->height = static_cast<int32_t>(height);
    out->rgb.resize(static_cast<size_t>(width) * height * 3);
    for (uint32_t y = 0; y < height; y++)
        for (uint32_t x = 0; x < width; x++) {
            const uint8_t *p = &d[start + static_cast<size_t>(y) * line + x * 4];
            const uint32_t v = order == 0 ? static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24)
                                          : static_cast<uint32_t>(p[3] | p[2] << 8 | p[1] << 16 | p[0] << 24);
            for (int32_t c = 0; c < 3; c++) {
                const uint32_t m = masks[c];
                if (m == 0) return 0;
                const uint32_t shift = static_cast<uint32_t>(__builtin_ctz(m));
                out->rgb[(static_cast<size_t>(y) * width + x) * 3 + c] = static_cast<uint8_t>((v & m) >> shift);
            }
        }
    return 1;
}

// The window on a real X server as a player sees it (run by the smoke test
// smoke/window_x under a virtual server): a known frame is shown, the
// window is dumped with xwd, and the screenshot must match the frame: the
// same size, and at most 1 % of the pixels off by more than 8 a channel.
// Both front buffers the game may show: 32-bit and, as the game's is, 16-bit.
class GsWindowX : public testing::TestWithParam<uint32_t> {};

TEST_P(GsWindowX, ScreenshotOfTheWindowShowsTheFrame) {
    if (!std::getenv("QURO_XSMOKE")) GTEST_SKIP() << "run by the smoke test smoke/window_x under an X server";
    ASSERT_NE(std::getenv("DISPLAY"), nullptr);
    const uint32_t psm = GetParam();
    unsetenv("SDL_VIDEODRIVER");
    setenv("QURO_WINDOW", "1", 1);
    KERNELENV_start();
    GS_install();
    GS_reset();
    GSWINDOW_reset();
    GSDISPLAY_reset();
    // Bands of colour over a gradient, in a 640 x 448 front buffer.
    for (uint32_t y = 0; y < 448; y++)
        for (uint32_t x = 0; x < 640; x++) {
            const uint32_t band = (x / 80) % 4;
            const uint32_t r = band == 0 ? 255 : x * 255 / 639, g = band == 1 ? 255 : y * 255 / 447;
            const uint32_t b = band == 2 ? 255 : (x + y) & 0xFF;
            const uint32_t pixel = psm == GSMEM_PSMCT32 ? r | g << 8 | b << 16 : r >> 3 | (g >> 3) << 5 | (b >> 3) << 10;
            GSMEM_write(psm, 0, 10, x, y, pixel);
        }
    KREG_write32(GS_PMODE, 0xFF21);
    KREG_write32(GS_SMODE2, 1);
    KREG_write32(GS_DISPFB1, 10u << 9 | psm << 15);
    KREG_write32(GS_DISPLAY1, 652u | 50u << 12 | 3u << 23);
    KREG_write32(GS_DISPLAY1 + 4, 2559u | 447u << 12);
    GS_setPaced(0);
    for (int32_t i = 0; i < 30; i++) sceGsSyncV(0);
    ASSERT_EQ(GSWINDOW_isopen(), 1);
    // A busy X server may take a while to map the window and draw into it:
    // the screenshot is taken again (nothing new flipped between tries; the
    // window keeps, and redraws when exposed, the picture it was given) until
    // it shows the frame or five seconds have passed.
    char pattern[] = "/tmp/gswindowXXXXXX";
    const std::string dir = mkdtemp(pattern), dump = dir + "/window.xwd";
    const GSFRAME &frame = *GSDISPLAY_lastFrame();
    int32_t dumped = 0, read = 0;
    GSFRAME shot;
    GoldenResult r{};
    for (int32_t attempt = 0; attempt < 25; attempt++) {
        SDL_Delay(200);
        for (int32_t i = 0; i < 5; i++) sceGsSyncV(0);
        dumped = std::system(("xwd -silent -name quro -out " + dump + " 2>/dev/null").c_str()) == 0;
        read = dumped && readXwd(dump.c_str(), &shot) == 1;
        if (!read) continue;
        r = goldenCompare(shot, frame, 8);
        if (r.sameSize && r.differing <= frame.width * frame.height / 100) break;
    }
    std::system(("rm -rf " + dir).c_str());
    ASSERT_EQ(dumped, 1) << "xwd found no window named quro";
    ASSERT_EQ(read, 1);
    ASSERT_TRUE(r.sameSize) << shot.width << " x " << shot.height;
    EXPECT_LE(r.differing, frame.width * frame.height / 100) << r.describe();
    GSWINDOW_reset();
    unsetenv("QURO_WINDOW");
}
INSTANTIATE_TEST_SUITE_P(FrontBuffers, GsWindowX, testing::Values(GSMEM_PSMCT32, GSMEM_PSMCT16));

}  // namespace
#endif
