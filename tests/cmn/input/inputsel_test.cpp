// Side selection, the pad set-up commands, the controller frames and the
// pad-id table.
#include "cmn/src/input/inputsel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "cmn/src/ai/api/aicmd.h"
#include "cmn/src/ctl/control.h"
#include "cmn/src/feeng/engine/feengine.h"
#include "cmn/src/feeng/engine/fescreen.h"
#include "cmn/src/feeng/engine/fesub.h"
#include "cmn/src/feeng/fer.h"
#include "cmn/src/options/options.h"
#include "core/calllog.h"
#include "tests/cmn/calllogview.h"
#include "tests/support/inputenv.h"
#include "tests/support/ramclass.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Starts a test with default options, outside a match, with the scripted pads restarted and the
// call log empty. Tests drive gInputEnvPads, fetch in select mode, then call INPUTSEL_update,
// which moves slots between home, none and away.
class Selection : public testing::Test {
protected:
    // The log is cleared last, so that a later check of FEOSND_play sees only calls made by the
    // test body.
    void SetUp() override {
        OPTIONS_init();
        OPTIONS_ResetToDefaults(OPTIONS_getCurrActiveOptions(), 0xFFFFFFFFu);
        FEENGINE_setIngame(0);
        INPUTENV_start();
        CALLLOG_clear();
    }
    // Pad n connected, the connection set synchronised.
    static void plug(int32_t n) {
        // The fetch carries the scripted flag into the input system, and the synchronisation then
        // accepts the new connection set. Without it INPUTSEL_update would answer -1 for a changed
        // set instead of handling the press.
        gInputEnvPads[n].connected = 1;
        INPUTENV_fetch(INPUTMODE_SELECT);
        INPUTDEV_isDeviceActiveChangedSync();
    }
    // Pad n presses and lets go of a direction; one selection step.
    static int32_t press(int32_t n, uint16_t direction) {
        // Left and right are reported in select mode on release, so one press takes two fetches
        // and two updates. The result is that of the second update: 1 when the slot changed side,
        // 0 when nothing moved.
        gInputEnvPads[n].state = direction;
        INPUTENV_fetch(INPUTMODE_SELECT);
        EXPECT_EQ(INPUTSEL_update(), 0);  // held: nothing yet
        gInputEnvPads[n].state = 0;
        INPUTENV_fetch(INPUTMODE_SELECT);
        return INPUTSEL_update();
    }
    // A slot answers only for the side it is on, so a null answer for both home and away means
    // that it has none.
    static int32_t sideOf(int32_t slot) {
        for (int32_t side : {INPUTSEL_HOME, INPUTSEL_AWAY})
            if (INPUTSEL_getPadInfoFromSlotSide(slot, side)) return side;
        return INPUTSEL_NONE;
    }
};

// A press moves a slot one step along home, none, away, so crossing from home to away takes two
// presses. Pressing further at an end, or pressing up, changes nothing.
TEST_F(Selection, ControllersCrossThroughNoneWithASoundEach) {
    plug(0);
    plug(3);
    EXPECT_EQ(press(0, PADSTATE_LEFT), 1);
    EXPECT_EQ(sideOf(0), INPUTSEL_HOME);
    EXPECT_EQ(INPUTSEL_getSideCount(INPUTSEL_HOME), 1);
    EXPECT_EQ(press(0, PADSTATE_LEFT), 0);  // already home
    EXPECT_EQ(press(0, PADSTATE_RIGHT), 1);
    EXPECT_EQ(sideOf(0), INPUTSEL_NONE);
    EXPECT_EQ(INPUTSEL_getSideCount(INPUTSEL_HOME), 0);
    EXPECT_EQ(press(0, PADSTATE_RIGHT), 1);
    EXPECT_EQ(sideOf(0), INPUTSEL_AWAY);
    EXPECT_EQ(press(3, PADSTATE_RIGHT), 1);  // an odd slot outside the match sounds 3
    EXPECT_EQ(press(3, PADSTATE_UP), 0);
    EXPECT_EQ(INPUTSEL_getSideCount(INPUTSEL_AWAY), 2);
    // The same odd slot sounds 2 inside the match, where it sounded 3 outside.
    FEENGINE_setIngame(1);
    EXPECT_EQ(press(3, PADSTATE_LEFT), 1);
    // Five entries match the five presses that returned 1. The second left of pad 0 and the up of
    // pad 3 returned 0 and leave no entry.
    EXPECT_EQ(CALLLOGVIEW_calls("FEOSND_play"),
              (std::vector<std::string>{"FEOSND_play(0,2,0)", "FEOSND_play(0,2,0)", "FEOSND_play(0,2,0)",
                                        "FEOSND_play(0,3,0)", "FEOSND_play(0,2,0)"}));
}

// A lost connection has two effects: the slot leaves its side at the next update, and the update
// keeps answering -1 until the new connection set is synchronised.
TEST_F(Selection, UnpluggedControllerLosesItsSideAndReportsUntilSynchronised) {
    plug(2);
    ASSERT_EQ(press(2, PADSTATE_LEFT), 1);
    gInputEnvPads[2].connected = 0;
    INPUTENV_fetch(INPUTMODE_SELECT);
    EXPECT_EQ(INPUTSEL_update(), -1);
    EXPECT_EQ(sideOf(2), INPUTSEL_NONE);
    EXPECT_EQ(INPUTSEL_getSideCount(INPUTSEL_HOME), 0);
    // The side is already gone, yet the answer is still -1: it follows the unsynchronised
    // connection set, not the loss of the side.
    EXPECT_EQ(INPUTSEL_update(), -1);
    INPUTDEV_isDeviceActiveChangedSync();
    EXPECT_EQ(INPUTSEL_update(), 0);
}

// The call returns the slot on success and -1 when the slot already has a side or lies outside 0
// to 7. A refused call leaves the earlier side in place, and no connected pad is needed until
// INPUTSEL_initControllers drops such slots.
TEST_F(Selection, SelectControllerTakesOnlyAFreeSlot) {
    EXPECT_EQ(INPUTSEL_selectController(INPUTSEL_AWAY, 5), 5);
    EXPECT_EQ(INPUTSEL_selectController(INPUTSEL_HOME, 5), -1);
    EXPECT_EQ(sideOf(5), INPUTSEL_AWAY);
    EXPECT_EQ(INPUTSEL_selectController(INPUTSEL_HOME, 8), -1);
    EXPECT_EQ(INPUTSEL_getSideCount(INPUTSEL_AWAY), 0);  // the count is the screen's
    INPUTSEL_initControllers();                            // pad 5 is not connected
    EXPECT_EQ(sideOf(5), INPUTSEL_NONE);
}

// The table is indexed by device and holds the wanted side, with 2 for none. Device 3 is connected
// and wants home, but the search has already ended at device 2.
TEST_F(Selection, DefaultControllerTakesTheFirstConnectedWantedDevice) {
    for (int32_t n : {0, 2, 3}) gInputEnvPads[n].connected = 1;
    INPUTENV_fetch(INPUTMODE_MENU);
    // Device 0 wants no side, device 1 is not connected: device 2 is taken,
    // and only it.
    const int32_t sides[8] = {2, 0, 1, 0, 0, 0, 0, 0};
    INPUTSEL_defaultController(sides, INPUTDEV_KINDPAD);
    EXPECT_EQ(sideOf(2), INPUTSEL_AWAY);
    EXPECT_EQ(INPUTSEL_getPadInfoFromSlotSide(2, INPUTSEL_AWAY)->kind, INPUTDEV_KINDPAD);
    // Unlike INPUTSEL_selectController, this path does bring the side count up to date.
    EXPECT_EQ(INPUTSEL_getSideCount(INPUTSEL_AWAY), 1);
    for (int32_t slot : {0, 1, 3}) EXPECT_EQ(sideOf(slot), INPUTSEL_NONE) << slot;
}

// A pad id reaches a pad through a table of slot pointers. The test first shows that refused pairs
// leave the table empty, then binds id 1 to slot 4 and follows that link in both directions.
TEST_F(Selection, PadIdTableAndItsQueries) {
    gInputEnvPads[4].connected = 1;
    INPUTENV_fetch(INPUTMODE_GAME);
    INPUTSEL_selectController(INPUTSEL_AWAY, 4);
    // The slot command takes slot indices 0 to 7 and pad ids 0 to 19 only.
    const std::pair<int32_t, int32_t> bad[] = {{1, 8}, {1, -1}, {1, 0x1000000}, {20, 4}, {-1, 4}};
    // 0x1000000 has zero low bits, so an index cut down to a byte or a half word would wrongly
    // pass as slot 0. The loop below then finds all 20 entries still null.
    for (const auto &[id, slot] : bad) INPUTSEL_setSlotPtr(id, slot);
    for (int32_t id = 0; id < INPUTSEL_PADIDS; ++id) EXPECT_EQ(INPUTSEL_getPadInfoFromPadID(id), nullptr) << id;
    INPUTSEL_setSlotPtr(1, 4);
    EXPECT_EQ(INPUTSEL_getPadInfoFromPadID(1)->slot, 4);
    EXPECT_EQ(INPUTSEL_slotIDToPadID(4), 1);
    // A slot that no pad id is bound to yields INPUTSEL_PADIDS, one past the last valid id, so
    // callers must test for it before indexing with the result.
    EXPECT_EQ(INPUTSEL_slotIDToPadID(3), INPUTSEL_PADIDS);
    EXPECT_EQ(INPUTSEL_padIDToPadHardwareIndex(1), 4);
    EXPECT_EQ(INPUTSEL_padHardwareIndexToPadSide(4), INPUTSEL_AWAY);
    EXPECT_EQ(INPUTSEL_padHardwareIndexToPadSide(0), INPUTSEL_NONE);
    // Ids 0, 7 and 19 are in range but unbound, while 20 and -1 are outside the table. Both cases
    // give -1.
    for (int32_t id : {0, 7, 19, 20, -1}) EXPECT_EQ(INPUTSEL_padIDToPadHardwareIndex(id), -1) << id;
    EXPECT_EQ(INPUTSEL_getPadInfoFromPadID(20), nullptr);
    // Side 2 means no side and has no count of its own, so the query answers 0.
    EXPECT_EQ(INPUTSEL_getSideCount(2), 0);
}

// A pad record built as the game layout holds it.
PADRECORD pad(uint16_t buttons, uint16_t mode, std::initializer_list<uint8_t> sticks = {127, 127, 127, 127},
              std::initializer_list<uint8_t> pressure = {}) {
    // Zeroing first matters because both lists may be shorter than their arrays: {0, 0, 1, 0} sets
    // four pressures and leaves the other eight at 0. The default stick value 127 is the centre
    // and converts to 0.
    PADRECORD p = {};
    p.buttons = buttons;
    p.modeFlags = mode;
    int i = 0;
    for (uint8_t v : sticks) p.sticks[i++] = v;
    i = 0;
    for (uint8_t v : pressure) p.pressure[i++] = v;
    return p;
}

// The mode flags choose between three frame forms, which word 23 names: 2 digital, 1 analog, 0
// pressure. Buttons fill the words from 6 on, and word 22 carries the yaw.
TEST(ControllerFrame, PadRecordsBecomeFrames) {
    const uint16_t both = PADMODE_STICKS | PADMODE_PRESSURE;
    // Game-layout bits: 0x1 up, 0x2 down, 0x8 right, 0x4 left; b0 square
    // 0x10, b1 cross 0x20, b2 circle 0x40, b3 L1 0x80, b4 triangle 0x100,
    // b5 R1 0x200, b8 start 0x1000, b10 L3 0x4000.
    struct Row {
        const char *name;
        PADRECORD pad;
        // Entry n above 0 takes physical button n counted from 1, 0 keeps the button and -1 gives
        // none. In the pressure row entry 4 gives word 8 the pressure 40, entry 1 gives word 9 the
        // pressure 10, and entry 9 names the held start button, which reads 255. Entries 40 and -3
        // name no button, so words 12 and 13 keep their own 70 and 80.
        int16_t mapping[12];
        // Word 22 is the yaw plus 256, wrapped to a turn of 1024 units: 0 gives 256, -256 gives 0,
        // and 300 gives 556, which wraps to -468.
        int32_t yaw;
        // Sticks are taken relative to 127 with the vertical axes turned over, so {200, 20, 0,
        // 255} becomes 73, 107, -127, -128. In the analog and pressure forms the d-pad moves to
        // words 4 and 5, because the sticks hold words 0 to 3.
        int16_t words[24];
    } rows[] = {
        {"digital: d-pad in words 0 and 1",
         pad(0x8 | 0x1 | 0x20 | 0x1000, 0, {0, 0, 0, 0}), {}, 0,
         {1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 256, 2}},
        {"analog: sticks, then the d-pad in words 4 and 5",
         pad(0x4 | 0x2 | 0x100 | 0x10 | 0x80 | 0x4000, PADMODE_STICKS, {200, 20, 0, 255}), {}, 300,
         {73, 107, -127, -128, -1, -1, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, -468, 1}},
        {"pressure: pressures through the mapping",
         pad(0x1000, both, {127, 127, 127, 127}, {0, 0, 0, 0, 10, 20, 30, 40, 50, 60, 70, 80}),
         {0, -1, 4, 1, 9, 10, 40, -3, 0, 0, 0, 0}, 0,
         {0, 0, 0, 0, 0, 0, 10, 0, 40, 10, 255, 0, 70, 80, 0, 0, 1, 0, 0, 0, 0, 0, 256, 0}},
        {"pressure: up 1 reads no direction", pad(0, both, {127, 127, 127, 127}, {0, 0, 1, 0}), {}, 0,
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256, 0}},
        {"pressure: up 2 is up", pad(0, both, {127, 127, 127, 127}, {0, 0, 2, 0}), {}, 0,
         {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256, 0}},
        {"pressure: down 1 is down, right 255 is right", pad(0, both, {127, 127, 127, 127}, {0, 255, 0, 1}), {},
         0, {0, 0, 0, 0, 1, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256, 0}},
        {"pressure without valid sticks is digital", pad(0x1, PADMODE_PRESSURE, {9, 9, 9, 9}, {0, 0, 200, 0}), {},
         -256, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        AIPADFRAME f;
        INPUTSEL_convert(r.pad, r.mapping, r.yaw, f);
        // Copying both arrays into vectors makes a failure print all 24 words.
        EXPECT_EQ(std::vector<int16_t>(f.words, f.words + 24), std::vector<int16_t>(r.words, r.words + 24));
    }
}

TEST(ControllerFrame, CameraYawInUnits) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float radians;
        int32_t units;
    } rows[] = {{0.0f, 0}, {300.5f * 64 / 32768 * 3.1415927f, 300}, {3.1415927f, 512}, {-0.1f, -17},
                {nan, 0}, {inf, 0}, {-inf, 0}, {1e30f, 0}, {-1e30f, 0}};
    for (const auto &r : rows) EXPECT_EQ(INPUTSYS_yawUnits(r.radians), r.units) << r.radians;
    EXPECT_EQ(INPUTSYS_cameraYaw(), 0);  // no camera yet
}

// Adds the command buffer and the AI pads to the selection fixture, so that tests can compare the
// exact bytes that the set-up and frame calls store.
class Commands : public Selection {
protected:
    // The base set-up runs first. Test memory is then prepared before the command module allocates
    // its buffer, and CmdState is cleared so that no pointer from an earlier test remains.
    void SetUp() override {
        Selection::SetUp();
        TESTRAM_init();
        CmdState = CMDSTATE{};
        AICMD_preAlloc();
        AICMD_init();
        AIPAD_init();
    }
    // Purge comes before the buffer is given back, mirroring the order of initialisation.
    void TearDown() override {
        AICMD_purge();
        AICMD_deAlloc();
    }
    // Copies the bytes from the start of the buffer up to the write position, so the result stays
    // valid when later commands are stored.
    static Bytes stored() { return Bytes(CmdState.bufferStart, CmdState.writePos); }
    // Builds the expected image of one command: code, payload length in bytes, a zero byte, then
    // each word with its low byte first. Four words give a length of 16 and 19 bytes in all.
    static Bytes record(int32_t code, std::initializer_list<int32_t> words) {
        Bytes b = {static_cast<uint8_t>(code), static_cast<uint8_t>(words.size() * 4), 0};
        for (int32_t w : words)
            for (int s = 0; s < 32; s += 8) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(w) >> s));
        return b;
    }
};

// With 0 the call stores nothing. With 1 it first sends all 20 pad ids with team 2, which is no
// side, and then one record for each slot that has a side. Bound slots get pad ids in slot order,
// so slot 0 becomes id 0 and slot 4 becomes id 1.
TEST_F(Commands, SetUpSendsEveryPadIdThenTheBoundSlots) {
    INPUTSEL_setupAIPad(0);
    EXPECT_TRUE(stored().empty());
    INPUTSEL_selectController(INPUTSEL_HOME, 0);
    INPUTSEL_selectController(INPUTSEL_AWAY, 4);
    INPUTSEL_setupAIPad(1);
    Bytes want;
    for (int32_t id = 0; id < INPUTSEL_PADIDS; ++id) {
        const Bytes r = record(AICMD_CONTROLLER_SELECT, {id, 2, 0, 0});
        want.insert(want.end(), r.begin(), r.end());
    }
    for (const Bytes &r : {record(8, {0, 0, 0, 0}), record(8, {1, 1, 0, 0})}) want.insert(want.end(), r.begin(), r.end());
    EXPECT_EQ(stored(), want);
    EXPECT_EQ(INPUTSEL_getPadInfoFromPadID(1)->slot, 4);
    // Both globals keep the values of the last record sent, pad id 1 for team 1.
    EXPECT_EQ(g_sideSelectPadID, 1);
    EXPECT_EQ(g_sideSelectTeam, 1);
}

// One command carries two frames of 24 words, 48 bytes each, which makes the length 96. The exact
// comparison also proves that pad ids without a slot add nothing to the buffer.
TEST_F(Commands, EachBoundPadSendsBothFramesOncePerTick) {
    gInputEnvPads[4].connected = 1;
    gInputEnvPads[4].state = PADSTATE_CROSS | PADSTATE_RIGHT;
    INPUTSEL_selectController(INPUTSEL_AWAY, 4);
    INPUTSEL_setSlotPtr(1, 4);
    INPUTSEL_setSlotPtr(12, 4);  // pad ids past 7 send no frames
    INPUTENV_fetch(INPUTMODE_GAME);
    INPUTSEL_sendAllPadInfoToAI();
    // Pad 1's current frame is still zero; the new one sits in the other
    // buffer: right, cross, a digital pad, yaw 0.
    Bytes want = {1, 96, 0};
    // Extends the three head bytes with 48 zeros, the current frame that nothing has filled yet.
    want.resize(3 + 48, 0);
    const int16_t frame[24] = {1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 256, 2};
    for (int16_t w : frame) {
        want.push_back(static_cast<uint8_t>(w));
        want.push_back(static_cast<uint8_t>(static_cast<uint16_t>(w) >> 8));
    }
    EXPECT_EQ(stored(), want);
    // The end of the frame makes the new frame current.
    AICMD_send(AICMD_END_FRAME, nullptr, 0);
    // The two buffers change places at the end of the frame: the current one now shows right in
    // word 0, and the back buffer is the old zero frame, whose word 23 is 0 instead of 2.
    EXPECT_EQ(AIPAD_getFrame(AIPAD_getPad(1))->words[0], 1);
    EXPECT_EQ(CONTROL_getBackBuffer(1)->words[23], 0);
}

}  // namespace
