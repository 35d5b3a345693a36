/*
 * Drives the pad code against simulated controllers, one frame at a time: a test plugs a device
 * in, steps the virtual clock, lets PAD_update run and checks the controller record, the
 * INPUT_getstate records or the simulator's own view. A pad's input is read only once it has been
 * identified, so tests that set input call settle first. Options, records and simulator are shared
 * by all tests, which is why the fixture shuts down and restarts everything around each one.
 * Identification itself is checked by a table of expected state paths.
 */
#include "core/pad.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/synctask.h"
#include "platform/iop/iop.h"
#include "platform/pad/pad.h"
#include "platform/pad/padsim.h"
#include "tests/support/kernelenv.h"

namespace {

// Has to be a compile-time constant: C + 1 in the table below is an int, and braces accept it as a
// uint8_t only when its value is known to fit.
constexpr uint8_t C = PADCONN_STABLE;

class Pads : public testing::Test {
protected:
    // PAD_restore runs first to close whatever is still open, so it must also work when nothing
    // was started. The options precede PAD_init because it loads the modules they ask for.
    void SetUp() override {
        KERNELENV_start();
        PAD_restore();
        PADSIM_reset();
        IOP_reset();
        configure(1, 0);
        ASSERT_EQ(PAD_init(), 1);
    }
    void TearDown() override { PAD_restore(); }

    static void configure(int32_t analog, int32_t loadModules) {
        PADCONFIG cfg = {analog, 0, loadModules, "host0:mods/"};
        PAD_setconfigopts(&cfg);
    }
    // The clock moves before the update, so that PAD_update meets a new frame and not the previous
    // one again.
    static void frame() {
        VCLOCK_step(PADSIM_FRAMECYCLES);
        PAD_update();
    }
    static void frames(int32_t n) {
        for (int32_t i = 0; i < n; i++) frame();
    }
    // Runs frames until the pad is active (at most 60); true when it became so.
    static bool settle(int32_t pad) {
        // A frame runs before the first check, so a pad that was already active is judged after
        // the latest change in the simulator.
        for (int32_t i = 0; i < 60; i++) {
            frame();
            if (PAD_active(pad)) return true;
        }
        return false;
    }
    // The integer result carries the record's address; a device outside 0 to 9 gives 0, which
    // turns into a null pointer here.
    static const uint8_t *desc(int32_t device) {
        return reinterpret_cast<const uint8_t *>(INPUT_getstate(device, 2));
    }
    static const uint8_t *data(int32_t device) {
        return reinterpret_cast<const uint8_t *>(INPUT_getstate(device, 6));
    }
    static uint32_t word(const uint8_t *record, int32_t offset) {
        uint32_t v;
        std::memcpy(&v, record + offset, 4);
        return v;
    }
    static std::string text(const uint8_t *record, int32_t offset) {
        return reinterpret_cast<const char *>(record + offset);
    }
};

// Pins the record byte for byte, so a field added or widened in the middle fails here. The eight
// records lie in one array, and an index outside 0 to 7 gives null.
TEST_F(Pads, RecordLayout) {
    EXPECT_EQ(offsetof(CONTROLLERtag, type), 0u);
    EXPECT_EQ(offsetof(CONTROLLERtag, mode), 4u);
    EXPECT_EQ(offsetof(CONTROLLERtag, extmode), 5u);
    EXPECT_EQ(offsetof(CONTROLLERtag, modebyte), 6u);
    EXPECT_EQ(offsetof(CONTROLLERtag, connstate), 7u);
    EXPECT_EQ(offsetof(CONTROLLERtag, actuator), 9u);
    EXPECT_EQ(offsetof(CONTROLLERtag, buttons), 12u);
    EXPECT_EQ(offsetof(CONTROLLERtag, prevbuttons), 14u);
    EXPECT_EQ(offsetof(CONTROLLERtag, sticks), 16u);
    EXPECT_EQ(offsetof(CONTROLLERtag, pressure), 20u);
    EXPECT_EQ(PAD_getdataptr(7), PAD_getdataptr(0) + 7);
    EXPECT_EQ(PAD_getdataptr(8), nullptr);
    EXPECT_EQ(PAD_getdataptr(-1), nullptr);
}

// Identification paths: the connection states a pad passes through (repeats
// folded) from plugging in until it is read, and where it ends.
struct IdCase {
    const char *name;
    int32_t model;  // -1: nothing plugged; -2: custom device
    PADSIM_DEVICE custom;
    int32_t mainmode;  // the controller's mode when plugged in
    int32_t analog;    // option word 0
    uint8_t knobat;    // when this state is first reached, the knob is applied
    int32_t knob;      // 1: fail the next request, 2: refuse the next request
    std::vector<uint8_t> path;
    int32_t type;
    uint8_t modebyte;
    int32_t active;
    int32_t simmode;  // the controller's main mode and lock at the end
    int32_t locked;
    int32_t aligned;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of IdCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const IdCase &tc, std::ostream *os) { *os << tc.name; }

// In MotorsForcedAnalog, 40 and 41 align the motors and 10 belongs to the switch to analog; the
// changed mode then sends the pad back to 0 to be identified again, now through 70. A pad plugged
// in analog goes straight to 70 and ends neither aligned nor locked. PressureRefusedOnce sets its
// knob at 10, so the request refused is the later one for pressure, and 71 appears between 70 and
// 72.
const IdCase idcases[] = {
    {"NothingPlugged", -1, {}, 0, 1, 0, 0, {0}, PADTYPE_NONE, 0, 0, 0, 0, 0},
    {"Digital", PADSIM_DIGITALPAD, {}, 0, 1, 0, 0, {0, C}, PADTYPE_DIGITAL, 0x41, 1, 0, 0, 0},
    {"MotorsForcedAnalog", PADSIM_MOTORPAD, {}, 0, 1, 0, 0, {0, 40, 41, 10, 0, 70, C}, PADTYPE_ANALOG, 0x73, 1, 1, 1,
     1},
    {"MotorsLeftDigital", PADSIM_MOTORPAD, {}, 0, 0, 0, 0, {0, 40, 41, C}, PADTYPE_ACTUATORS, 0x41, 1, 0, 0, 1},
    {"AlignmentFailsOnce", PADSIM_MOTORPAD, {}, 0, 1, 41, 1, {0, 40, 41, 40, 41, 10, 0, 70, C}, PADTYPE_ANALOG,
     0x73, 1, 1, 1, 1},
    {"PluggedInAnalog", PADSIM_MOTORPAD, {}, 1, 1, 0, 0, {0, 70, C}, PADTYPE_ANALOG, 0x73, 1, 1, 0, 0},
    {"Pressure", PADSIM_PRESSUREPAD, {}, 0, 1, 0, 0, {0, 40, 41, 10, 0, 70, 72, C}, PADTYPE_PRESSURE, 0x79, 1, 1, 1, 1},
    {"PressureFailsOnce", PADSIM_PRESSUREPAD, {}, 0, 1, 72, 1, {0, 40, 41, 10, 0, 70, 72, 71, 72, C},
     PADTYPE_PRESSURE, 0x79, 1, 1, 1, 1},
    {"PressureRefusedOnce", PADSIM_PRESSUREPAD, {}, 0, 1, 10, 2, {0, 40, 41, 10, 0, 70, 71, 72, C},
     PADTYPE_PRESSURE, 0x79, 1, 1, 1, 1},
    {"OtherDevice", PADSIM_OTHERPAD, {}, 0, 1, 0, 0, {0, C}, PADTYPE_OTHER, 0x12, 0, 0, 0, 0},
    {"UnknownExtendedId", -2, {{4, 0}, {3, 0}, {0x41, 0}, 0, 0}, 0, 1, 0, 0, {0, C}, PADTYPE_OTHER, 0x41, 1, 0, 0, 0},
    // Extended id 4 without motors: digital, and the accepted alignment moves
    // the stable state on by one until the next good read.
    {"MotorIdWithoutMotors", -2, {{4, 0}, {4, 0}, {0x41, 0}, 0, 0}, 0, 1, 0, 0, {0, 40, C + 1, C}, PADTYPE_DIGITAL,
     0x41, 1, 0, 0, 1},
};

class Identify : public Pads, public testing::WithParamInterface<IdCase> {};

TEST_P(Identify, Path) {
    const IdCase &tc = GetParam();
    // Replaces the option from SetUp before the plug, so that identification works with the row's
    // value.
    configure(tc.analog, 0);
    const int32_t pad = 5;
    if (tc.model >= 0) PADSIM_plug(pad, static_cast<uint8_t>(tc.model), tc.mainmode);
    if (tc.model == -2) PADSIM_plugdevice(pad, &tc.custom, tc.mainmode);
    const CONTROLLERtag *c = PAD_getdataptr(pad);
    std::vector<uint8_t> path = {c->connstate};
    bool knobdone = tc.knob == 0;
    for (int32_t i = 0; i < 40; i++) {
        frame();
        if (c->connstate != path.back()) path.push_back(c->connstate);
        // The knob is set after the frame that reached the state, so it hits the next request
        // sent. It is set once only: AlignmentFailsOnce passes 41 twice, and the second attempt
        // must succeed.
        if (!knobdone && c->connstate == tc.knobat) {
            knobdone = true;
            if (tc.knob == 1) PADSIM_failrequests(pad, 1);
            if (tc.knob == 2) PADSIM_refuserequests(pad, 1);
        }
    }
    // The loop does not stop at the stable state, so a pad that left it again within the 40 frames
    // would add an entry and fail.
    EXPECT_EQ(path, tc.path);
    EXPECT_EQ(c->type, tc.type);
    EXPECT_EQ(c->modebyte, tc.modebyte);
    EXPECT_EQ(PAD_active(pad), tc.active);
    EXPECT_EQ(PADSIM_mainmode(pad), tc.simmode);
    EXPECT_EQ(PADSIM_locked(pad), tc.locked);
    EXPECT_EQ(PADSIM_alignment(pad) != nullptr, tc.aligned != 0);
    // The other pads never saw anything.
    for (int32_t other = 0; other < PAD_COUNT; other++) {
        if (other == pad) continue;
        EXPECT_EQ(PAD_getdataptr(other)->type, PADTYPE_NONE);
    }
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Pads, Identify, testing::ValuesIn(idcases),
                         [](const testing::TestParamInfo<IdCase> &info) { return std::string(info.param.name); });

TEST_F(Pads, RunsAsSynchronousTask) {
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    for (int32_t i = 0; i < 10 && !PAD_active(0); i++) {
        VCLOCK_step(PADSIM_FRAMECYCLES);
        // No direct PAD_update here: the pad becomes active only if PAD_init has registered the
        // update as a task.
        SYNCTASK_run(0);
    }
    EXPECT_EQ(PAD_active(0), 1);
}

TEST_F(Pads, NothingPluggedIsAbsentEverywhere) {
    frames(5);
    for (int32_t pad = 0; pad < PAD_COUNT; pad++) {
        EXPECT_EQ(PAD_getpadtype(pad), PADTYPE_NONE);
        EXPECT_EQ(PAD_active(pad), 0);
        const uint8_t *d = desc(pad);
        ASSERT_NE(d, nullptr);
        for (int32_t i = 0; i < INPUT_DESCSIZE; i++) ASSERT_EQ(d[i], 0) << "pad " << pad << " byte " << i;
    }
    // Query 1 gives the number of devices, so 0 to 9 are valid and both 10 and -1 must return 0.
    EXPECT_EQ(INPUT_getstate(0, 1), 10);
    EXPECT_EQ(INPUT_getstate(0, 3), 0);
    EXPECT_EQ(INPUT_getstate(10, 2), 0);
    EXPECT_EQ(INPUT_getstate(-1, 6), 0);
}

TEST_F(Pads, ReadsButtonsSticksAndPressure) {
    PADSIM_plug(2, PADSIM_PRESSUREPAD);
    ASSERT_TRUE(settle(2));
    ASSERT_EQ(PAD_getpadtype(2), PADTYPE_PRESSURE);
    // The pressures all differ, so each result names its slot: cross reads 7 from index 6, right
    // reads 1 from index 0 and R2 reads 12 from index 11. Select has no pressure, and a mask of
    // two buttons gives 0.
    PADSIM_INPUT in = {PADBUTTON_CROSS | PADBUTTON_LEFT, {10, 20, 30, 40}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}};
    PADSIM_setinput(2, &in);
    frame();
    const CONTROLLERtag *c = PAD_getdataptr(2);
    EXPECT_EQ(c->buttons, PADBUTTON_CROSS | PADBUTTON_LEFT);
    EXPECT_EQ(PAD_state(2), PADBUTTON_CROSS | PADBUTTON_LEFT);
    EXPECT_EQ(PAD_scan(PADBUTTON_LEFT), 1);
    EXPECT_EQ(PAD_scan(PADBUTTON_START), 0);
    ASSERT_NE(PAD_getstickinfo(2), nullptr);
    EXPECT_EQ(std::memcmp(PAD_getstickinfo(2), in.sticks, 4), 0);
    ASSERT_NE(PAD_getpressureinfo(2), nullptr);
    EXPECT_EQ(std::memcmp(PAD_getpressureinfo(2), in.pressure, 12), 0);
    EXPECT_EQ(PAD_getbuttonpressure(2, PADBUTTON_CROSS), 7);
    EXPECT_EQ(PAD_getbuttonpressure(2, PADBUTTON_RIGHT), 1);
    EXPECT_EQ(PAD_getbuttonpressure(2, PADBUTTON_R2), 12);
    EXPECT_EQ(PAD_getbuttonpressure(2, PADBUTTON_SELECT), 0);
    EXPECT_EQ(PAD_getbuttonpressure(2, PADBUTTON_CROSS | PADBUTTON_LEFT), 0);
}

TEST_F(Pads, InfoOnlyForTheRightTypes) {
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    PADSIM_plug(1, PADSIM_MOTORPAD, 1);
    ASSERT_TRUE(settle(0));
    ASSERT_TRUE(settle(1));
    ASSERT_EQ(PAD_getpadtype(1), PADTYPE_ANALOG);
    EXPECT_EQ(PAD_getstickinfo(0), nullptr);
    EXPECT_NE(PAD_getstickinfo(1), nullptr);
    EXPECT_EQ(PAD_getpressureinfo(1), nullptr);
    EXPECT_EQ(PAD_getbuttonpressure(1, PADBUTTON_CROSS), 0);
}

// PAD_eventpress returns the buttons that are down now but were not at its previous call, and
// stores the current ones in prevbuttons. With circle still held, adding start therefore reports
// start alone. The second call within one frame returns 0 because the first has already stored
// circle.
TEST_F(Pads, EventPressReportsEachPressOnce) {
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    ASSERT_TRUE(settle(0));
    PADSIM_setbuttons(0, PADBUTTON_CIRCLE);
    frame();
    EXPECT_EQ(PAD_eventpress(0), PADBUTTON_CIRCLE);
    EXPECT_EQ(PAD_eventpress(0), 0);
    PADSIM_setbuttons(0, PADBUTTON_CIRCLE | PADBUTTON_START);
    frame();
    EXPECT_EQ(PAD_eventpress(0), PADBUTTON_START);
    // An inactive pad reports nothing and keeps what it saw last.
    PADSIM_unplug(0);
    frame();
    EXPECT_EQ(PAD_eventpress(0), 0);
    EXPECT_EQ(PAD_getdataptr(0)->prevbuttons, PADBUTTON_CIRCLE | PADBUTTON_START);
}

TEST_F(Pads, UnplugAndPlugBackIn) {
    PADSIM_plug(4, PADSIM_MOTORPAD);
    ASSERT_TRUE(settle(4));
    PADSIM_unplug(4);
    frame();
    const CONTROLLERtag *c = PAD_getdataptr(4);
    EXPECT_EQ(c->type, PADTYPE_NONE);
    EXPECT_EQ(c->connstate, 0);
    EXPECT_EQ(PAD_active(4), 0);
    EXPECT_EQ(PAD_state(4), 0);
    // An absent pad counts as stable although its connstate is 0: there is nothing left to
    // identify.
    EXPECT_EQ(PAD_isstable(4), 1);
    EXPECT_EQ(c->modebyte, 0);
    PADSIM_plug(4, PADSIM_DIGITALPAD);
    ASSERT_TRUE(settle(4));
    EXPECT_EQ(PAD_getpadtype(4), PADTYPE_DIGITAL);
}

// The mode button changes the mode byte, and one frame is enough to notice it and restart
// identification from 0. With the analog option on, the pad would be switched to analog and
// locked, as in MotorsForcedAnalog.
TEST_F(Pads, ModeChangeOnThePadIdentifiesAgain) {
    configure(0, 0);  // leave the mode to the player
    PADSIM_plug(1, PADSIM_MOTORPAD);
    ASSERT_TRUE(settle(1));
    ASSERT_EQ(PAD_getpadtype(1), PADTYPE_ACTUATORS);
    ASSERT_EQ(PADSIM_modebutton(1), 1);
    frame();
    EXPECT_EQ(PAD_getdataptr(1)->connstate, 0);
    EXPECT_EQ(PAD_active(1), 0);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(PAD_getpadtype(1), PADTYPE_ANALOG);
    EXPECT_EQ(PAD_getdataptr(1)->modebyte, 0x73);
    // Back to digital on the pad itself.
    ASSERT_EQ(PADSIM_modebutton(1), 1);
    frame();
    EXPECT_EQ(PAD_getdataptr(1)->connstate, 0);
    ASSERT_TRUE(settle(1));
    EXPECT_EQ(PAD_getpadtype(1), PADTYPE_ACTUATORS);
}

TEST_F(Pads, HotSwapSeenByModeByte) {
    PADSIM_plug(6, PADSIM_MOTORPAD, 1);
    ASSERT_TRUE(settle(6));
    ASSERT_EQ(PAD_getpadtype(6), PADTYPE_ANALOG);
    // No frame sees the port empty, so the swap shows only in the mode byte, which goes from 0x73
    // to 0x41.
    PADSIM_plug(6, PADSIM_DIGITALPAD);  // swapped between two frames
    frame();
    EXPECT_EQ(PAD_getdataptr(6)->connstate, 0);
    ASSERT_TRUE(settle(6));
    EXPECT_EQ(PAD_getpadtype(6), PADTYPE_DIGITAL);
}

TEST_F(Pads, ReadResults) {
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    ASSERT_TRUE(settle(0));
    PADSIM_setbuttons(0, PADBUTTON_UP);
    frame();
    // A copy, since PAD_getdataptr points at the live record, which the next frame may change.
    CONTROLLERtag before = *PAD_getdataptr(0);
    // Nothing came back: the record is left as it is.
    PADSIM_queueread(0, nullptr, 0);
    frame();
    EXPECT_EQ(std::memcmp(PAD_getdataptr(0), &before, sizeof before), 0);
    // A bad status keeps the buttons, but a new mode byte still counts.
    const uint8_t bad[PAD_READ_SIZE] = {0xFF, 0x73, 0x00, 0x00};
    PADSIM_queueread(0, bad, PAD_READ_SIZE);
    frame();
    EXPECT_EQ(PAD_getdataptr(0)->buttons, PADBUTTON_UP);
    EXPECT_EQ(PAD_getdataptr(0)->connstate, 0);
    EXPECT_EQ(PAD_getdataptr(0)->modebyte, 0x73);
}

// The option is one setting for all pads, so even a refused request stops later identifications
// from forcing analog mode.
TEST_F(Pads, SetModeClearsOptionEvenWhenRefused) {
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    ASSERT_TRUE(settle(0));
    EXPECT_EQ(PAD_setmode(0, 1, 3), 0);
    PADCONFIG cfg;
    PAD_getconfigopts(&cfg);
    EXPECT_EQ(cfg.analog, 0);
}

TEST_F(Pads, SetModeSwitchesAnAnalogPad) {
    PADSIM_plug(3, PADSIM_MOTORPAD);
    ASSERT_TRUE(settle(3));
    ASSERT_EQ(PAD_getpadtype(3), PADTYPE_ANALOG);
    PADSIM_setbuttons(3, PADBUTTON_CROSS);
    frame();
    // Takes effect at once, with no frame in between: the buttons are cleared so that none stays
    // held during the switch, and the pad is back in state 10. It ends as PADTYPE_ACTUATORS, a
    // digital pad that still has motors.
    ASSERT_EQ(PAD_setmode(3, 0, 3), 1);
    EXPECT_EQ(PAD_getdataptr(3)->buttons, 0);
    EXPECT_EQ(PAD_getdataptr(3)->connstate, 10);
    // The option is cleared, so identification leaves the pad digital.
    ASSERT_TRUE(settle(3));
    EXPECT_EQ(PAD_getpadtype(3), PADTYPE_ACTUATORS);
    EXPECT_EQ(PADSIM_mainmode(3), 0);
    EXPECT_EQ(PADSIM_locked(3), 1);
}

TEST_F(Pads, ActuatorsReachThePad) {
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    PADSIM_plug(1, PADSIM_MOTORPAD);
    ASSERT_TRUE(settle(0));
    ASSERT_TRUE(settle(1));
    // A pad without motors refuses the call before anything is sent, so the simulator's count
    // stays 0. On the motor pad each accepted call sends once, and index 2 is refused because
    // there are only motors 0 and 1.
    EXPECT_EQ(PAD_setactuator(0, 0, 1), 0);
    EXPECT_EQ(PADSIM_directcount(0), 0);
    EXPECT_EQ(PAD_getactuator(0, 0), 0);

    PADSIM_setbuttons(1, 0xFFFF);  // the button bytes follow the motors in the record
    frame();
    EXPECT_EQ(PAD_setactuator(1, 1, 200), 1);
    EXPECT_EQ(PAD_setactuator(1, 0, 1), 1);
    EXPECT_EQ(PADSIM_directcount(1), 2);
    EXPECT_EQ(PADSIM_motor(1, 0), 1);
    EXPECT_EQ(PADSIM_motor(1, 1), 200);
    EXPECT_EQ(PAD_getactuator(1, 1), 200);
    EXPECT_EQ(PAD_setactuator(1, 2, 5), 0);
    PAD_setactuator(1, 1, 0);
    EXPECT_EQ(PADSIM_motor(1, 1), 0);
}

TEST_F(Pads, PadDescriptionAndData) {
    PADSIM_plug(3, PADSIM_PRESSUREPAD);
    ASSERT_TRUE(settle(3));
    // The first stick pair is the right stick and the second the left, while the data record has
    // left first: 33 and 44 land at offsets 4 and 8, 11 and 22 at 16 and 20. Button bytes start at
    // offset 52 and hold the pressure where the button has one, otherwise 255 when pressed.
    PADSIM_INPUT in = {PADBUTTON_CROSS | PADBUTTON_SELECT | PADBUTTON_RIGHT,
                       {11, 22, 33, 44},
                       {90, 0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 0}};
    PADSIM_setinput(3, &in);
    frame();

    const uint8_t *d = desc(3);
    EXPECT_EQ(word(d, 0), 1028u);
    EXPECT_EQ(word(d, 4), 1u);
    EXPECT_EQ(word(d, 8), 27u);
    EXPECT_EQ(word(d, 12), 0xFFFFu);
    EXPECT_EQ(word(d, 16), 0u);
    EXPECT_EQ(text(d, 20), "Controller 3");
    EXPECT_EQ(text(d, 280), "Dual Shock 2");

    const uint8_t *r = data(3);
    EXPECT_EQ(word(r, 0), 1028u);
    EXPECT_EQ(word(r, 4), 33u);   // left x
    EXPECT_EQ(word(r, 8), 44u);   // left y
    EXPECT_EQ(word(r, 16), 11u);  // right x
    EXPECT_EQ(word(r, 20), 22u);  // right y
    EXPECT_EQ(r[52 + 6], 200);    // cross: its pressure
    EXPECT_EQ(r[52 + 13], 90);    // right: its pressure
    EXPECT_EQ(r[52 + 8], 255);    // select: pressed, no pressure
    EXPECT_EQ(r[52 + 11], 0);     // start
    EXPECT_EQ(r[52 + 0], 0);      // L2: pressure 0
}

// Without pressure a pressed button reads 255, on the digital and the analog pad alike. The
// digital pad reports no sticks, so its left x stays 0, and its button mask 0x9FFF is 0xFFFF
// without bits 13 and 14.
TEST_F(Pads, DigitalAndAnalogRecords) {
    PADSIM_plug(4, PADSIM_DIGITALPAD);
    PADSIM_plug(7, PADSIM_MOTORPAD, 1);
    ASSERT_TRUE(settle(4));
    ASSERT_TRUE(settle(7));
    PADSIM_setbuttons(4, PADBUTTON_L2 | PADBUTTON_LEFT);
    PADSIM_setbuttons(7, PADBUTTON_CROSS);
    PADSIM_setsticks(7, 1, 2, 3, 4);
    frame();

    const uint8_t *d = desc(4);
    EXPECT_EQ(word(d, 8), 0u);
    EXPECT_EQ(word(d, 12), 0x9FFFu);
    EXPECT_EQ(text(d, 20), "Controller 4");
    EXPECT_EQ(text(d, 280), "Standard");
    const uint8_t *r = data(4);
    EXPECT_EQ(r[52 + 0], 255);
    EXPECT_EQ(r[52 + 15], 255);
    EXPECT_EQ(r[52 + 6], 0);
    EXPECT_EQ(word(r, 4), 0u);

    EXPECT_EQ(text(desc(7), 280), "Dual Shock");
    EXPECT_EQ(word(desc(7), 8), 27u);
    r = data(7);
    EXPECT_EQ(r[52 + 6], 255);
    EXPECT_EQ(word(r, 4), 3u);
    EXPECT_EQ(word(r, 20), 2u);
}

TEST_F(Pads, KeyboardAndLastDevice) {
    const uint8_t *d = desc(8);
    for (int32_t i = 0; i < INPUT_DESCSIZE; i++) ASSERT_EQ(d[i], 0);  // emulated: absent
    // The data record carries the keyboard's type even though its description is all zero; device
    // 9 has neither.
    EXPECT_EQ(word(data(8), 0), 1027u);
    d = desc(9);
    for (int32_t i = 0; i < INPUT_DESCSIZE; i++) ASSERT_EQ(d[i], 0);
    const uint8_t *r = data(9);
    for (int32_t i = 0; i < INPUT_DATASIZE; i++) ASSERT_EQ(r[i], 0);
}

TEST_F(Pads, RestoreClosesEverything) {
    PAD_restore();
    EXPECT_EQ(PADSIM_libraryopen(), 0);
    for (int32_t pad = 0; pad < PAD_COUNT; pad++) EXPECT_EQ(PADSIM_portopen(pad), 0);
    EXPECT_EQ(PADSIM_mtapopen(0) + PADSIM_mtapopen(1), 0);

    // SetUp started the pads without loading modules; this second start loads them, and
    // PAD_restore has to unload them again.
    configure(1, 1);
    ASSERT_EQ(PAD_init(), 1);
    EXPECT_EQ(IOP_moduleloaded("padman.irx"), 1);
    EXPECT_EQ(IOP_moduleloaded("mtapman.irx"), 1);
    EXPECT_EQ(PADSIM_mtapopen(1), 1);
    for (int32_t pad = 0; pad < PAD_COUNT; pad++) EXPECT_EQ(PADSIM_portopen(pad), 1);
    PAD_restore();
    EXPECT_EQ(IOP_moduleloaded("padman.irx"), 0);
    EXPECT_EQ(IOP_moduleloaded("mtapman.irx"), 0);
}

TEST_F(Pads, FailedSlotLeavesNothingOpen) {
    PAD_restore();
    configure(1, 1);
    // Pad 6 fails after the library, the modules and other ports may already be open, so PAD_init
    // has to undo all of that before it returns 0.
    PADSIM_failportopen(6, 1);
    EXPECT_EQ(PAD_init(), 0);
    EXPECT_EQ(PADSIM_libraryopen(), 0);
    for (int32_t pad = 0; pad < PAD_COUNT; pad++) EXPECT_EQ(PADSIM_portopen(pad), 0) << pad;
    EXPECT_EQ(PADSIM_mtapopen(0) + PADSIM_mtapopen(1), 0);
    EXPECT_EQ(IOP_moduleloaded("padman.irx"), 0);
    // Not started: no task, and a second try starts cleanly.
    PADSIM_plug(0, PADSIM_DIGITALPAD);
    for (int32_t i = 0; i < 5; i++) {
        VCLOCK_step(PADSIM_FRAMECYCLES);
        SYNCTASK_run(0);
    }
    EXPECT_EQ(PAD_active(0), 0);
    // Lifts the failure; the second PAD_init succeeds only if the first left nothing behind that
    // blocks it.
    PADSIM_failportopen(6, 0);
    ASSERT_EQ(PAD_init(), 1);
    EXPECT_TRUE(settle(0));
}

}  // namespace
