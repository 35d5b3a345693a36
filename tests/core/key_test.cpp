/*
 * Drives the keyboard library through simulated hardware and checks scan codes, the state array
 * and the event codes. Keyboard sets USB off, so the keys come from buttons of pad 0; UsbKeyboard
 * turns it on and feeds reports through a simulated USB keyboard. Both paths end in the same
 * KEY_getstate and KEY_testevent calls, so the tests set an input, let it arrive, then read. The
 * simulators are global, which is why SetUp resets them before the library is configured and
 * started.
 */
#include "core/key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/pad.h"
#include "core/thread.h"
#include "platform/iop/iop.h"
#include "platform/iop/usbkb.h"
#include "platform/pad/padsim.h"
#include "tests/support/kernelenv.h"

namespace {

// Brings the pad and keyboard libraries up from a known state for each test. The order matters:
// both are shut down before the simulators are reset, and the options are set before KEY_init.
class Keyboard : public testing::Test {
protected:
    void SetUp() override {
        KERNELENV_start();
        KEY_restore();
        PAD_restore();
        PADSIM_reset();
        IOP_reset();
        USBKBSIM_reset();
        PADCONFIG pads = {1, 0, 0, ""};
        PAD_setconfigopts(&pads);
        // usb() is virtual and SetUp runs after construction, so the derived fixture's answer is
        // the one used. Called from a constructor, it would give 0.
        KEYCONFIG keys = {usb(), 1, "host0:modules/"};
        KEY_setconfigopts(&keys);
        ASSERT_EQ(KEY_init(), 1);
        PADSIM_plug(0, PADSIM_DIGITALPAD);
        // A plugged pad may need several frames to become active. The loop stops as soon as it is,
        // and gives up after ten.
        for (int32_t i = 0; i < 10 && !PAD_active(0); i++) frame();
        ASSERT_EQ(PAD_active(0), 1);
    }
    void TearDown() override {
        KEY_restore();
        PAD_restore();
    }
    virtual int32_t usb() const { return 0; }

    // One frame of virtual time, then a pad update, in that order, so the update sees the
    // simulator's new frame.
    static void frame() {
        VCLOCK_step(PADSIM_FRAMECYCLES);
        PAD_update();
    }
    // The mask replaces the earlier one and stays in force, so buttons are held until another
    // press call leaves them out.
    static void press(uint16_t buttons) {
        PADSIM_setbuttons(0, buttons);
        frame();
    }
    // One byte per scan code, KEY_STATES in all. Call it again after a change of input, as the
    // tests do, so that the library reads that input.
    static const uint8_t *states() { return reinterpret_cast<const uint8_t *>(KEY_getstate(6)); }
};

TEST_F(Keyboard, ScanCodesOfKeyCodes) {
    // A code with a zero low byte carries its scan code in the high byte: 0x3B00 gives 0x3B, which
    // is 59. Characters are looked up instead, so 'a', 'A' and Ctrl+A all lead to 30. Codes
    // without a key give 0.
    struct {
        int32_t code;
        int32_t scan;
    } cases[] = {
        {0x3B00, 59},  // F1
        {0x5800, 88},  // F12
        {'a', 30},     {'A', 30},  // the Shift table
        {'1', 2},      {'!', 2},  {13, 28}, {27, 1}, {' ', 57},
        {0x4800, 72},  // up, on the keypad block
        {1, 30},       // Ctrl+A
        {0x1E00, 30},  // Alt+A
        {0x7F00, 0},   {0x12345, 0}, {-1, 0},
    };
    for (const auto &c : cases) EXPECT_EQ(KEY_scancode(c.code), c.scan) << std::hex << c.code;
}

TEST_F(Keyboard, EmulatedStatesFromPadZero) {
    struct {
        uint16_t button;
        int32_t scan;
    } cases[] = {
        {PADBUTTON_SQUARE, 30}, {PADBUTTON_TRIANGLE, 48}, {PADBUTTON_CIRCLE, 46}, {PADBUTTON_CROSS, 32},
        {PADBUTTON_LEFT, 203},  {PADBUTTON_RIGHT, 205},   {PADBUTTON_UP, 200},    {PADBUTTON_DOWN, 208},
        {PADBUTTON_SELECT, 1},  {PADBUTTON_START, 28},
    };
    for (const auto &c : cases) {
        press(c.button);
        const uint8_t *s = states();
        // Comparing the whole array also proves that the previous button's key was released. The
        // arrows use the scan code plus 128: left is 75 + 128 = 203, while its event code below is
        // 0x4B00, with 75 in the high byte.
        for (int32_t scan = 0; scan < KEY_STATES; scan++)
            ASSERT_EQ(s[scan], scan == c.scan ? 1 : 0) << "button " << c.button << " scan " << scan;
    }
    press(PADBUTTON_L1 | PADBUTTON_R1);
    const uint8_t *s = states();
    EXPECT_EQ(std::count(s, s + KEY_STATES, 0), KEY_STATES);
    EXPECT_EQ(KEY_iskeyboardemulated(), 1);
    EXPECT_EQ(KOVA_kbrdemulate, 1);
    const uint8_t *desc = reinterpret_cast<const uint8_t *>(INPUT_getstate(8, 2));
    EXPECT_EQ(std::count(desc, desc + INPUT_DESCSIZE, 0), INPUT_DESCSIZE);
    // The input system still gets the states.
    press(PADBUTTON_START);
    const uint8_t *data = reinterpret_cast<const uint8_t *>(INPUT_getstate(8, 6));
    EXPECT_EQ(data[0] | data[1] << 8, 1027);
    // The states follow a 4-byte header, so scan code 28, Enter, is byte 32.
    EXPECT_EQ(data[4 + 28], 1);
}

TEST_F(Keyboard, EmulatedEvents) {
    struct Step {
        uint16_t buttons;
        int32_t code;
    };
    // Steps build on each other, since an event needs a button that was not down in the step
    // before. R1 acts as Shift for the letters but turns the arrows and Start into other keys: R1
    // with down gives 0x5100, R1 with Start a space.
    const std::vector<Step> steps = {
        {PADBUTTON_CIRCLE, 'c'},
        {PADBUTTON_CIRCLE, 0},  // held: no second code
        {0, 0},
        {PADBUTTON_L1, 0},  // Shift alone gives nothing
        {PADBUTTON_L1 | PADBUTTON_CIRCLE, 'C'},
        {0, 0},
        {PADBUTTON_R1 | PADBUTTON_LEFT, 0x4700},  // pressed together
        {0, 0},
        {PADBUTTON_LEFT, 0x4B00},
        {PADBUTTON_RIGHT, 0x4D00},
        {PADBUTTON_DOWN, 0x5000},
        {PADBUTTON_UP, 0x4800},
        {PADBUTTON_UP | PADBUTTON_R1, 0},
        {PADBUTTON_R1 | PADBUTTON_DOWN, 0x5100},
        {PADBUTTON_R1 | PADBUTTON_RIGHT, 0x4F00},
        {PADBUTTON_R1 | PADBUTTON_UP, 0x4900},
        {PADBUTTON_R1 | PADBUTTON_START, 32},
        {PADBUTTON_R1 | PADBUTTON_SELECT, 27},
        {PADBUTTON_R1 | PADBUTTON_SQUARE, 'A'},
        {PADBUTTON_R1 | PADBUTTON_TRIANGLE, 'B'},
        {PADBUTTON_R1 | PADBUTTON_CROSS, 'D'},
        {0, 0},
        {PADBUTTON_START, 13},
        {PADBUTTON_SELECT, 27},
        {PADBUTTON_SQUARE, 'a'},
        {PADBUTTON_TRIANGLE, 'b'},
        {PADBUTTON_CROSS, 'd'},
    };
    for (size_t i = 0; i < steps.size(); i++) {
        press(steps[i].buttons);
        EXPECT_EQ(KEY_testevent(), steps[i].code) << "step " << i;
        // The pad has not changed since the first call, so a second code would mean that one press
        // was reported twice.
        EXPECT_EQ(KEY_testevent(), 0) << "step " << i << " again";
    }
}

TEST_F(Keyboard, WaitEvent) {
    int32_t start = TIMER_gettick();
    // Nothing here steps the clock, so the wait itself has to let time pass. It may overrun its
    // limit by at most 2 ticks.
    EXPECT_EQ(KEY_waitevent(100), 0);
    EXPECT_GE(TIMER_gettick() - start, 100);
    EXPECT_LT(TIMER_gettick() - start, 103);

    // No limit: waits for a press the attract script makes much later.
    static const PADSIM_STEP script[] = {
        {600, 0, PADSIM_SETINPUT, 0, 0, {PADBUTTON_CROSS, {128, 128, 128, 128}, {}}},
    };
    PADSIM_playscript(script, 1);
    uint32_t frame0 = PADSIM_frame();
    EXPECT_EQ(KEY_waitevent(0), 'd');
    // Shows that the wait lasted until the scripted press and did not return early with a stale
    // event.
    EXPECT_GE(PADSIM_frame() - frame0, 600u);
    EXPECT_EQ(PADSIM_scriptdone(), 1);
}

class UsbKeyboard : public Keyboard {
protected:
    int32_t usb() const override { return 1; }
    void SetUp() override {
        // The base SetUp resets the USB simulator, so connecting the keyboard first would be
        // undone.
        Keyboard::SetUp();
        USBKBSIM_connect(0, 1);
    }
    // Replaces the whole report, lights included: a step under Caps Lock has to pass the light
    // again. No frame runs here; the next read picks the report up. An empty list means all keys
    // are up.
    static void hold(uint8_t modifiers, std::vector<uint8_t> usages, uint8_t lights = 0) {
        USBKBSIM_setkeys(0, modifiers, usages.data(), static_cast<int32_t>(usages.size()));
        USBKBSIM_setlights(0, lights);
    }
};

TEST_F(UsbKeyboard, LoadsAndBindsTheModule) {
    EXPECT_EQ(IOP_moduleloaded("usbd.irx"), 1);
    EXPECT_EQ(IOP_moduleloaded("usbkb.irx"), 1);
    // Called for its effect: the keyboard was connected after KEY_init, so one read comes before
    // the question of which source is in use.
    states();
    EXPECT_EQ(KEY_iskeyboardemulated(), 0);
    const uint8_t *desc = reinterpret_cast<const uint8_t *>(INPUT_getstate(8, 2));
    EXPECT_EQ(desc[0] | desc[1] << 8, 1027);
    EXPECT_EQ(desc[4], 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(desc + 20)), "USB Keyboard");
    const uint8_t *kd = reinterpret_cast<const uint8_t *>(KEY_getstate(2));
    EXPECT_EQ(kd[0], 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(kd + 280)), "USB Keyboard");
    // TearDown calls KEY_restore again, so a second call must do no harm.
    KEY_restore();
    EXPECT_EQ(IOP_moduleloaded("usbd.irx"), 0);
    EXPECT_EQ(IOP_moduleloaded("usbkb.irx"), 0);
}

TEST_F(UsbKeyboard, UsagesBecomeScanCodes) {
    // USB usages number the letters alphabetically while scan codes follow the rows of the
    // keyboard, so no fixed offset links them: usages 4 and 5, A and B, are scan codes 30 and 48.
    struct {
        uint8_t usage;
        int32_t scan;
    } cases[] = {{4, 30}, {29, 44}, {30, 2}, {39, 11}, {40, 28}, {44, 57}, {57, 58}, {58, 59},
                 {69, 88}, {79, 205}, {80, 203}, {81, 208}, {82, 200}, {88, 156}, {99, 83}};
    for (const auto &c : cases) {
        hold(0, {c.usage});
        const uint8_t *s = states();
        EXPECT_EQ(s[c.scan], 1) << int(c.usage);
        EXPECT_EQ(std::count(s, s + KEY_STATES, 0), KEY_STATES - 1) << int(c.usage);
    }
    // Every usage of a key marks exactly one scan code.
    for (int32_t u = 4; u < 100; u++) {
        hold(0, {static_cast<uint8_t>(u)});
        const uint8_t *s = states();
        // No mark at all passes too, which allows for usages without a scan code.
        EXPECT_LE(KEY_STATES - std::count(s, s + KEY_STATES, 0), 1) << u;
    }
    // Six keys at once, the last report byte included.
    hold(0, {4, 5, 6, 7, 8, 9});
    const uint8_t *s = states();
    for (int32_t scan : {30, 48, 46, 32, 18, 33}) EXPECT_EQ(s[scan], 1) << scan;
}

TEST_F(UsbKeyboard, ModifierBits) {
    // Indexed by modifier bit: Ctrl, Shift, Alt and GUI on the left, then the same four on the
    // right. Right Ctrl is 29 + 128 = 157.
    const int32_t scans[8] = {29, 42, 56, 219, 157, 54, 184, 220};
    for (int32_t bit = 0; bit < 8; bit++) {
        hold(static_cast<uint8_t>(1 << bit), {});
        const uint8_t *s = states();
        for (int32_t i = 0; i < 8; i++) EXPECT_EQ(s[scans[i]], i == bit ? 1 : 0) << bit;
    }
}

TEST_F(UsbKeyboard, Events) {
    struct Step {
        uint8_t modifiers;
        std::vector<uint8_t> usages;
        uint8_t lights;
        int32_t code;
    };
    // The empty steps release the keys so that the next press counts as new. Caps Lock changes
    // letters but leaves '1' alone, and Alt+A is scan code 30 in the high byte, 0x1E00.
    const std::vector<Step> steps = {
        {0, {4}, 0, 'a'},
        {0, {4}, 0, 0},  // held: one event
        {0, {}, 0, 0},
        {0x02, {4}, 0, 'A'},            // left Shift
        {0, {}, 0, 0},
        {0x20, {30}, 0, '!'},           // right Shift
        {0, {}, 0, 0},
        {0, {4}, USBKB_LED_CAPS, 'A'},  // Caps Lock
        {0, {}, USBKB_LED_CAPS, 0},
        {0, {30}, USBKB_LED_CAPS, '1'},
        {0, {}, 0, 0},
        {0, {58}, 0, 0x3B00},           // F1
        {0, {}, 0, 0},
        {0x01, {4}, 0, 1},              // Ctrl
        {0, {}, 0, 0},
        {0x40, {4}, 0, 0x1E00},         // right Alt
        {0, {}, 0, 0},
        {0, {4, 5}, 0, 'b'},            // the last key held counts
        {0, {}, 0, 0},
        {0, {82}, 0, 0},                // up: outside the character tables
        {0, {}, 0, 0},
        {0, {4}, 0, 'a'},
    };
    for (size_t i = 0; i < steps.size(); i++) {
        hold(steps[i].modifiers, steps[i].usages, steps[i].lights);
        EXPECT_EQ(KEY_testevent(), steps[i].code) << "step " << i;
    }
}

TEST_F(UsbKeyboard, KeyboardInAnotherSlot) {
    // The keyboard moves from slot 0 to slot 3, so the library has to look beyond the first slot.
    USBKBSIM_connect(0, 0);
    USBKBSIM_connect(3, 1);
    const uint8_t usages[] = {5};
    USBKBSIM_setkeys(3, 0, usages, 1);
    EXPECT_EQ(states()[48], 1);
    EXPECT_EQ(KEY_iskeyboardemulated(), 0);
}

TEST_F(UsbKeyboard, LengthBeyondTheBufferIsBounded) {
    uint8_t reply[USBKB_BUFFER] = {};
    reply[1] = 255;  // claims more than the 128-byte buffer holds
    reply[USBKB_BUFFER - 1] = 4;
    USBKBSIM_setrawreply(0, reply, USBKB_BUFFER);
    // Usage 4 sits in the very last byte, so finding 'a' shows that the scan reaches the end of
    // the buffer, and the single mark shows that it adds no key from beyond.
    const uint8_t *s = states();
    EXPECT_EQ(s[30], 1);
    EXPECT_EQ(KEY_STATES - std::count(s, s + KEY_STATES, 0), 1);
    EXPECT_EQ(KEY_testevent(), 'a');
}

TEST_F(UsbKeyboard, EmptyReportKeepsTheStates) {
    hold(0, {4});
    EXPECT_EQ(states()[30], 1);
    // Byte 1, the length, is 0. Such a reply means nothing new, not that all keys were released,
    // so 'a' stays down.
    const uint8_t reply[4] = {0, 0, 0, 0};
    USBKBSIM_setrawreply(0, reply, 4);
    EXPECT_EQ(states()[30], 1);
}

TEST_F(UsbKeyboard, NoKeyboardFallsBackToThePad) {
    USBKBSIM_connect(0, 0);
    // USB is still enabled in the options, but with no keyboard connected the pad supplies the
    // keys.
    press(PADBUTTON_CIRCLE);
    EXPECT_EQ(states()[46], 1);
    EXPECT_EQ(KEY_iskeyboardemulated(), 1);
    EXPECT_EQ(INPUT_getstate(8, 2) != 0, true);
    EXPECT_EQ(reinterpret_cast<const uint8_t *>(INPUT_getstate(8, 2))[0], 0);
}

}  // namespace
