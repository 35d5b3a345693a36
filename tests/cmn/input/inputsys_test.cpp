// The input system: the records of the three layouts from scripted pads,
// the select-mode release latch, the command table, locks and the button
// options.
#include "cmn/src/input/inputsys.h"

#include <gtest/gtest.h>

#include <cstring>

#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputsel.h"
#include "cmn/src/options/options.h"
#include "tests/support/inputenv.h"

namespace {

GAMEOPTIONS *opts() { return OPTIONS_getCurrActiveOptions(); }

// Tests script gInputEnvPads, run one fetch in a chosen mode and read the outcome through
// INPUTSYS_message. Nothing changes in the record until the next fetch, so each change of a pad
// needs a fetch before it can be seen.
class InputSystem : public testing::Test {
protected:
    void SetUp() override {
        OPTIONS_init();
        OPTIONS_ResetToDefaults(opts(), 0xFFFFFFFFu);
        // With 0 each pad uses its own mapping row; with 1 a single row serves all pads.
        OPTIONS_setControllerSaveBy(opts(), 0);
        INPUTENV_start();
    }
    // Command 5 copies out the record of the last fetch and does not fetch by itself. The local
    // record starts uninitialised, so the whole-record comparisons rely on the command filling
    // every byte.
    static INPUTRECORD fetched() {
        INPUTRECORD r;
        INPUTSYS_message(5, &r, 0);
        return r;
    }
};

// Each row is one fetch in the menu or the game layout. The two differ in bits: right is 4 in the
// menu and 8 in the game, left the other way round, and cross is 0x40 in the menu and 0x20 in the
// game.
TEST_F(InputSystem, RecordsOfTheThreeLayouts) {
    struct Pad {
        // A device of -1 marks an unused entry, which the set-up loop skips.
        int32_t device = -1;
        uint16_t state = 0;
        uint8_t x = 0, y = 0;
    };
    struct Row {
        const char *name;
        int32_t mode;
        bool remapPad0;  // pad 0 reads cross from square in the match
        Pad pads[2];
        // 0x1A030000 reads as press code 0x1A from pad 3 with yaw 0. Rows with only a direction
        // expect 0, since the d-pad and the stick give no press code.
        uint32_t header;   // press code << 24 | hardware index << 16 | yaw
        // The menu merges all pads into one record, so start on pad 1 and cross on pad 0 give
        // 0x1000 | 0x40 = 0x1040, while the header names only pad 1.
        uint16_t buttons;  // the menu pad record, or slot 0's in the game layout
        int32_t gameSlot;  // the slot whose record holds the pad in the game layout
    };
    const Row rows[] = {
        {"menu: right and cross", 0, false, {{0, PADSTATE_RIGHT | PADSTATE_CROSS, 0, 0}, {-1}}, 0x1A000000, 0x0044, 0},
        {"game: right shows as 8, cross as b1", 2, false, {{0, PADSTATE_RIGHT | PADSTATE_CROSS, 0, 0}, {-1}},
         0x1A000000, 0x0028, 0},
        {"game: triangle, square, L1, R1 permuted", 2, false,
         {{0, PADSTATE_TRIANGLE | PADSTATE_SQUARE | PADSTATE_L1 | PADSTATE_R1, 0, 0}, {-1}}, 0x1A000000, 0x0390, 0},
        {"game: a second slot", 2, false, {{3, PADSTATE_CIRCLE | PADSTATE_LEFT, 0, 0}, {-1}}, 0x1A030000, 0x0044, 3},
        {"menu: start on pad 1 beats cross read first", 0, false,
         {{0, PADSTATE_CROSS, 0, 0}, {1, PADSTATE_START, 0, 0}}, 0x01010000, 0x1040, 0},
        {"menu: a remapped pad reads its own buttons", 0, true, {{0, PADSTATE_SQUARE, 0, 0}, {-1}}, 0x1A000000, 0x0080, 0},
        {"game: a remapped pad reads cross from square", 2, true, {{0, PADSTATE_SQUARE, 0, 0}, {-1}}, 0x1A000000,
         0x0030, 0},
        {"menu: stick (60,40) is up", 0, false, {{0, 0, 60, 40}, {-1}}, 0, 0x0001, 0},
        {"menu: stick (40,60) is left", 0, false, {{0, 0, 40, 60}, {-1}}, 0, 0x0008, 0},
        {"menu: stick (200,60) is right", 0, false, {{0, 0, 200, 60}, {-1}}, 0, 0x0004, 0},
        {"menu: a d-pad press wins over the stick", 0, false, {{0, PADSTATE_DOWN, 40, 60}, {-1}}, 0, 0x0002, 0},
        {"game: the stick is no d-pad", 2, false, {{0, 0, 40, 60}, {-1}}, 0, 0x0000, 0},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        OPTIONS_setButtonIsRemapped(opts(), 0, r.remapPad0 ? 1 : 0);
        // Entry 4 names the fourth physical button, square. The other rows write 0 back, so a
        // mapping does not leak into the next row. Square's own entry stays 0, which is why the
        // remapped game row expects both cross and square, 0x20 | 0x10 = 0x30.
        OPTIONS_setControllerMapping(opts(), 0, 0, 2, r.remapPad0 ? 4 : 0);  // cross from physical square
        // Restarting for each row keeps the pads of the previous row out of this one.
        INPUTENV_start();
        for (const Pad &p : r.pads) {
            if (p.device < 0) continue;
            INPUTENVPAD &pad = gInputEnvPads[p.device];
            pad.connected = 1;
            pad.state = p.state;
            pad.sticks[0] = p.x;
            pad.sticks[1] = p.y;
            // The game layout needs the pad on a side. The remapped menu row binds it too, which
            // shows that even a bound pad keeps its own buttons in the menu.
            if (r.mode == INPUTMODE_GAME || r.remapPad0) INPUTENV_bind(p.device, INPUTSEL_HOME);
        }
        INPUTENV_fetch(r.mode);
        const INPUTRECORD got = fetched();
        EXPECT_EQ(got.header, r.header);
        // Starting from zero and setting only the expected fields lets the final memcmp catch
        // stray data in any other slot as well.
        INPUTRECORD want = {};
        want.header = r.header;
        if (r.mode == INPUTMODE_GAME) {
            want.pads[r.gameSlot].buttons = r.buttons;
            want.pads[r.gameSlot].sticks[0] = r.pads[0].x;
            want.pads[r.gameSlot].sticks[1] = r.pads[0].y;
            EXPECT_EQ(got.pads[r.gameSlot].buttons, r.buttons);
        } else {
            want.menu.pad.buttons = r.buttons;
            want.menu.pad.sticks[0] = r.pads[r.pads[1].device >= 0 ? 1 : 0].x;
            want.menu.pad.sticks[1] = r.pads[r.pads[1].device >= 0 ? 1 : 0].y;
            EXPECT_EQ(got.menu.pad.buttons, r.buttons);
        }
        // The button checks above give a readable failure; this one covers the rest of the record.
        EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0);
    }
}

// With shared saving, row 1 is applied to pad 1 and pad 5 alike. Had pad 5 used its own row, the
// -1 there would have left only square, 0x10.
TEST_F(InputSystem, SharedMappingServesEveryPad) {
    OPTIONS_setControllerSaveBy(opts(), 1);
    opts()->ButtonMapping[1].mapping[2] = 4;  // row 1: cross from physical square
    opts()->ButtonMapping[5].mapping[2] = -1;  // a pad's own row is not used
    for (int32_t n : {1, 5}) {
        gInputEnvPads[n].connected = 1;
        gInputEnvPads[n].state = PADSTATE_SQUARE;
        INPUTENV_bind(n, INPUTSEL_HOME);
    }
    INPUTENV_fetch(INPUTMODE_GAME);
    const INPUTRECORD r = fetched();
    EXPECT_EQ(r.pads[1].buttons, 0x0030);
    EXPECT_EQ(r.pads[5].buttons, 0x0030);
    OPTIONS_setControllerSaveBy(opts(), 0);
}

// The selection word has bit 0 set when input was seen, the slot and device in three-bit fields
// from bits 6 and 9, and the direction in the high bits, 0x8000 for left. Left is latched while
// held and appears only in the fetch after release.
TEST_F(InputSystem, SelectModeReportsLeftOnceWhenLetGo) {
    INPUTENVPAD &pad = gInputEnvPads[2];
    pad.connected = 1;
    // One call is one fetch with the given state. The latch lives between fetches, so the order of
    // the steps below matters.
    const auto step = [&](uint16_t state) {
        pad.state = state;
        INPUTENV_fetch(INPUTMODE_SELECT);
        return fetched().menu.selection;
    };
    // Held: nothing is seen, and the walk goes on to the last slot.
    EXPECT_EQ(step(PADSTATE_LEFT), 29 << 1 | 7 << 6 | 7 << 9);
    // Repeating the held state shows that holding longer never reports.
    EXPECT_EQ(step(PADSTATE_LEFT), 29 << 1 | 7 << 6 | 7 << 9);
    EXPECT_EQ(step(0), 0x8000 | 29 << 1 | 2 << 6 | 2 << 9 | 1);  // let go: left, once
    // The release is consumed by the fetch that reported it, so a second fetch with the pad at
    // rest sees nothing.
    EXPECT_EQ(step(0) & INPUTSELW_SEEN, 0);
    // Up is no latched direction: it is reported while held.
    EXPECT_EQ(step(PADSTATE_UP), 0x1000 | 29 << 1 | 2 << 6 | 2 << 9 | 1);
}

// Slot 1 is connected but idle, so the walk passes it and ends at slot 4. Circle on slot 6 is
// never reached, and the buttons hold cross alone.
TEST_F(InputSystem, SelectModeStopsAtTheFirstSlotWithInput) {
    for (int32_t d : {1, 4, 6}) gInputEnvPads[d].connected = 1;
    gInputEnvPads[4].state = PADSTATE_CROSS;
    gInputEnvPads[6].state = PADSTATE_CIRCLE;
    INPUTENV_fetch(INPUTMODE_SELECT);
    const INPUTRECORD r = fetched();
    EXPECT_EQ(r.menu.selection, 29 << 1 | 4 << 6 | 4 << 9 | 1);
    EXPECT_EQ(r.menu.pad.buttons, 0x0040);
    EXPECT_EQ(r.header, 0x1A040000u);
}

// The test first proves that unknown numbers return 0 and touch neither the mode nor the record,
// then reads the start press of pad 5 through the commands that report it.
TEST_F(InputSystem, CommandTable) {
    gInputEnvPads[5].connected = 1;
    gInputEnvPads[5].state = PADSTATE_START;
    INPUTENV_fetch(INPUTMODE_MENU);
    const INPUTRECORD before = fetched();
    // Unhandled commands, the match shell's 9 among them, do nothing.
    for (int32_t c : {9, 11, 18, 19, 20, 22, 26, 27, 32, 40, -1}) {
        SCOPED_TRACE(c);
        EXPECT_EQ(INPUTSYS_message(c, nullptr, 2), 0);
        // Command 7 returns the current mode, here to show that an unhandled command left it
        // alone.
        EXPECT_EQ(INPUTSYS_message(7, nullptr, 0), INPUTMODE_MENU);
        const INPUTRECORD now = fetched();
        EXPECT_EQ(std::memcmp(&now, &before, sizeof now), 0);
    }
    // Filled with 9 so that a byte which command 13 failed to write would show.
    uint8_t press[3] = {9, 9, 9};
    EXPECT_EQ(INPUTSYS_message(13, press, 0), 1);
    EXPECT_EQ(press[0], 0);
    EXPECT_EQ(press[1], 5);
    EXPECT_EQ(press[2], 1);
    // Command 12 returns the press code, 1 for start, and command 15 the hardware index of the
    // pad. Both match the last two bytes that command 13 wrote.
    EXPECT_EQ(INPUTSYS_message(12, nullptr, 0), 1);
    EXPECT_EQ(INPUTSYS_message(15, nullptr, 0), 5);
    for (int32_t c : {4, 5, 13, 17, 28, 29}) INPUTSYS_message(c, nullptr, 0);  // no buffer: nothing copied
    INPUTSYS_clearInput();
    // After clearing, command 13 reports no press, and the stored record is empty without a new
    // fetch.
    EXPECT_EQ(INPUTSYS_message(13, nullptr, 0), 0);
    EXPECT_EQ(fetched().header, 0u);
}

// The rotation is applied when command 4 copies the record, not during the fetch: the same fetched
// input reads 0x50 with language 0 and 0x30 with language 12.
TEST_F(InputSystem, LanguageRotationOfCommand4) {
    gInputEnvPads[0].connected = 1;
    gInputEnvPads[0].state = PADSTATE_TRIANGLE | PADSTATE_CROSS;  // b0 and b2
    INPUTENV_fetch(INPUTMODE_MENU);
    INPUTRECORD r;
    OPTIONS_setLocalInstalledLanguage(0);
    INPUTSYS_message(4, &r, 0);
    EXPECT_EQ(r.menu.pad.buttons, 0x0050);
    OPTIONS_setLocalInstalledLanguage(12);
    INPUTSYS_message(4, &r, 0);
    EXPECT_EQ(r.menu.pad.buttons, 0x0030);  // b0 = old b2, b1 = old b0, b2 = old b1
    // The language lies outside the fixture, so it is put back for the tests that follow.
    OPTIONS_setLocalInstalledLanguage(0);
}

// Command 30 locks a pad and 31 unlocks it. A locked pad is still connected but adds no buttons,
// and the effect of either command shows only after the next fetch.
TEST_F(InputSystem, LockedControllerReadsNothing) {
    gInputEnvPads[3].connected = 1;
    gInputEnvPads[3].state = PADSTATE_CROSS;
    INPUTSYS_message(30, nullptr, 3);
    for (int32_t bad : {-1, 8, 99}) INPUTSYS_message(30, nullptr, bad);  // ignored
    INPUTENV_fetch(INPUTMODE_MENU);
    EXPECT_EQ(fetched().menu.pad.buttons, 0);
    EXPECT_EQ(INPUTDEV_getAnybutton(), 0);
    INPUTSYS_message(31, nullptr, 3);
    INPUTENV_fetch(INPUTMODE_MENU);
    EXPECT_EQ(fetched().menu.pad.buttons, 0x0040);
    EXPECT_EQ(INPUTDEV_getAnybutton(), 1);
}

// The change query compares the present connections with the set last synchronised, so it stays
// nonzero until the synchronisation call and not merely until it is read.
TEST_F(InputSystem, ConnectionBytesAndTheirSynchronisation) {
    EXPECT_EQ(INPUTDEV_isDeviceActiveChanged(), 0);
    gInputEnvPads[6].connected = 1;
    INPUTENV_fetch(INPUTMODE_MENU);
    EXPECT_EQ(INPUTDEV_isDeviceActive(6), 1);
    EXPECT_NE(INPUTDEV_isDeviceActiveChanged(), 0);
    INPUTDEV_isDeviceActiveChangedSync();
    EXPECT_EQ(INPUTDEV_isDeviceActiveChanged(), 0);
    // Device 8 lies past the last pad and reads as not connected.
    EXPECT_EQ(INPUTDEV_isDeviceActive(8), 0);
}

// The three words are button bit a, button bit b and how to join them. A bit is 1 shifted by the
// button number, so 0x4 is cross and 0x8 is square. Command 17 applies a change, 28 asks which
// button drives a given one, 29 takes its driver away and 21 restores the defaults.
TEST_F(InputSystem, ButtonOptions) {
    int32_t words[3] = {0x4, 0x8, 0};
    EXPECT_EQ(INPUTSYS_message(28, words, 1), 0x4);  // not remapped: the button itself
    INPUTSYS_message(17, words, 1);                   // how 0: cross driven by square
    EXPECT_EQ(INPUTSYS_message(28, words, 1), 0x8);
    words[2] = 1;  // how 1: exchange
    // The exchange starts from the state left by the previous command, in which square drives both
    // buttons. Swapping two equal sources leaves 4 in both entries.
    INPUTSYS_message(17, words, 1);
    EXPECT_EQ(OPTIONS_getControllerMapping(opts(), 1, 2), 4);
    EXPECT_EQ(OPTIONS_getControllerMapping(opts(), 1, 3), 4);
    words[2] = 2;  // how 2: a from b, b to none
    INPUTSYS_message(17, words, 1);
    EXPECT_EQ(OPTIONS_getControllerMapping(opts(), 1, 3), -1);
    int32_t bit = 0x800;
    INPUTSYS_message(29, &bit, 1);
    // A button with no driver reads -1, which differs from the 0 returned for a pad out of range.
    EXPECT_EQ(INPUTSYS_message(28, &bit, 1), -1);
    INPUTSYS_message(21, nullptr, 1);
    EXPECT_EQ(OPTIONS_getButtonIsRemapped(opts(), 1), 0);
    EXPECT_EQ(INPUTSYS_message(28, &bit, 1), 0x800);

    // Bits naming no button and pads outside 0..7 change nothing.
    int32_t bad[3] = {0x3, 0x8, 0};
    // 0x3 has two bits set and so names no single button.
    INPUTSYS_message(17, bad, 1);
    for (int32_t pad : {-1, 8, 30}) {
        INPUTSYS_message(17, words, pad);
        INPUTSYS_message(29, &bit, pad);
        EXPECT_EQ(INPUTSYS_message(28, words, pad), 0);
    }
    EXPECT_EQ(OPTIONS_getButtonIsRemapped(opts(), 1), 0);
    EXPECT_EQ(OPTIONS_getButtonIsRemapped(opts(), 8), 0);
    EXPECT_EQ(OPTIONS_getControllerMapping(opts(), 8, 11), 0);
}

// Entry 0 keeps the button, -1 silences it, and 1 to 12 take that physical button; other values
// count as 0. With entry 4, square gives cross as well as itself, because its own entry is 0,
// while physical cross no longer drives anything.
TEST(InputMapping, EntriesOutsideTheButtonsLeaveTheButton) {
    const uint16_t cross = 0x40, square = 0x80;
    struct Row {
        int16_t entry;  // of b2 (cross)
        uint16_t in, out;
    } rows[] = {
        {0, cross, cross}, {-1, cross, 0}, {4, square, cross | square}, {4, cross, 0},
        {13, cross, cross}, {-2, cross, cross}, {32767, cross, cross}, {-32768, 0, 0},
    };
    for (const Row &r : rows) {
        int16_t mapping[12] = {};
        mapping[2] = r.entry;
        EXPECT_EQ(INPUTDEV_remapButtons(r.in, mapping), r.out) << r.entry;
    }
}

// The buttons come back shifted down by four bits, so cross, 0x40, reads as 0x4. The d-pad has its
// own query.
TEST_F(InputSystem, DirectQueriesOfTheReplayScreen) {
    INPUTENVPAD &pad = gInputEnvPads[2];
    pad.connected = 1;
    pad.state = PADSTATE_START | PADSTATE_CROSS | PADSTATE_LEFT;
    pad.sticks[1] = 77;
    pad.pressure[11] = 200;
    EXPECT_EQ(INPUTDEV_getPadButton(2), 0x4);  // start removed
    EXPECT_EQ(INPUTDEV_getPadDpadDirection(2), 0x8);
    EXPECT_EQ(INPUTDEV_getPadAnalogButton(2, 1), 77);
    // Analog indices 0 to 3 are the sticks and 4 to 15 the pressures, so index 15 is pressure 11.
    // Indices outside that range read 0.
    EXPECT_EQ(INPUTDEV_getPadAnalogButton(2, 15), 200);
    for (int32_t n : {-1, 8}) {
        EXPECT_EQ(INPUTDEV_getPadButton(n), 0);
        EXPECT_EQ(INPUTDEV_getPadDpadDirection(n), 0);
    }
    EXPECT_EQ(INPUTDEV_getPadAnalogButton(2, 16), 0);
    EXPECT_EQ(INPUTDEV_getPadAnalogButton(2, -1), 0);
}

}  // namespace
