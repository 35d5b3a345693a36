// The replay viewer: analog speeds through the core's fixed-point divide,
// held and toggled controls, the camera cycle, the slider's jump and the
// ways out.
#include "cmn/src/pauseMenus/pmreplay.h"

#include "cmn/src/be/berep.h"
#include "cmn/src/camera/camera.h"
#include "cmn/src/input/inputdev.h"
#include "cmn/src/input/inputrec.h"
#include "core/intmath.h"
#include "tests/cmn/pauseMenus/pmfixture.h"

namespace {

// What the slider object reports as its position. It lives outside the fixture because the handler
// is a plain function with no access to the test object.
int32_t sliderValue;
// Answers the position query from the test's variable and hands the other messages to the
// recording handler, so they are still logged as for an ordinary object.
int32_t sliderHandler(FEOBJECT *o, int32_t message, uint32_t p1, uint32_t p2) {
    if (message == 1301) return sliderValue;
    return FETEST_objectHandler(o, message, p1, p2);
}

// Opens the viewer with a controllable slider and feeds it pad states tick by tick. The recorder
// state is reset on both sides of a test, and the options, which some tests change, are copied and
// put back.
class Replay : public PauseScreenTest {
protected:
    GAMEOPTIONS saved{};
    void SetUp() override {
        PauseScreenTest::SetUp();
        saved = *OPTIONS_getCurrActiveOptions();
        berep = BEREP{};
    }
    void TearDown() override {
        berep = BEREP{};
        *OPTIONS_getCurrActiveOptions() = saved;
        PauseScreenTest::TearDown();
    }
    // The slider's handler is replaced before the set-up message is sent, so a position query made
    // during opening already gets the test's value.
    void open() {
        push(113, PMREPLAY_messageProc, {"BAR1", "CAMS", "PLAY", "PAUS", "SAVE", "CABI", "MOZT", "BTPT"});
        object("BAR1")->handler = sliderHandler;
        send(FESMSG_MODESPECIFICS);
    }
    // The pad-0 state that reads as the button word's bit.
    static uint16_t padState(uint32_t bit) {
        // Finds the raw pad bit by trying all sixteen through the real reading function, so the
        // tests need not know the mapping. The comparison is with the whole button word, and the
        // pad is back at 0 whether or not a bit matched.
        for (int32_t k = 0; k < 16; ++k) {
            gInputEnvPads[0].state = static_cast<uint16_t>(1u << k);
            const bool hit = static_cast<uint32_t>(INPUTDEV_getPadButton(0)) == bit;
            gInputEnvPads[0].state = 0;
            if (hit) return static_cast<uint16_t>(1u << k);
        }
        // This records a failure without stopping the test, which then goes on as if no button
        // were held.
        ADD_FAILURE() << "no pad state reads as " << bit;
        return 0;
    }
    // One call is one tick with the given button down, or with none for 0. A second press of the
    // same button needs a holdBit(0) between the two, or the state merely stays held.
    void holdBit(uint32_t bit) {
        gInputEnvPads[0].state = bit ? padState(bit) : 0;
        tick();
    }
};

TEST_F(Replay, AnalogSpeeds) {
    // The rows give the raw stick byte, with 127 as its centre. Offsets from -32 to 32 give no
    // speed; beyond that the 32 is taken off first. For 255: 128 - 32 = 96, and 96 * 219545
    // divided by 0x600000 in 16.16 gives 219545, plus the 9830 base makes 229375.
    const struct {
        int32_t byte, speed;
    } rows[] = {
        {0, fixeddiv((-127 + 32) * 219545, 0x600000) - 9830},
        {94, fixeddiv(-219545, 0x600000) - 9830},
        {95, 0},
        {127, 0},
        {159, 0},
        {160, 9830 + fixeddiv(219545, 0x600000)},
        {255, 229375},  // full deflection: about 3.5 times normal speed
    };
    for (const auto &r : rows) EXPECT_EQ(PMREPLAY_analogSpeed(r.byte - 127), r.speed) << r.byte;
    // The pad reader returns the offset from the centre, 200 - 127 = 73, which is the form the
    // speed function takes.
    gInputEnvPads[0].sticks[0] = 200;
    EXPECT_EQ(_padGetFFRewind(0), 73);
}

TEST_F(Replay, HeldAndToggledControls) {
    open();
    EXPECT_EQ(BEREP_getSpeed(), 0) << "waits paused at its end";
    // Bits 0x20 and 0x10 count while held, so their release must bring the speed back to 0.
    holdBit(0x20);
    EXPECT_EQ(BEREP_getSpeed(), PMREPLAY_FAST);
    holdBit(0);
    EXPECT_EQ(BEREP_getSpeed(), 0) << "released: stopped, not normal speed";
    holdBit(0x10);
    EXPECT_EQ(BEREP_getSpeed(), -PMREPLAY_FAST);
    holdBit(0);
    holdBit(4);
    EXPECT_EQ(BEREP_getSpeed(), PMREPLAY_NORMAL);
    holdBit(0);
    // The release in between must not have stopped the playback: had it done so, this second press
    // would start it again and the speed would be normal instead of 0.
    holdBit(4);
    EXPECT_EQ(BEREP_getSpeed(), 0) << "play pressed twice stops";
    holdBit(0);
    holdBit(2);
    EXPECT_EQ(BEREP_getSpeed(), PMREPLAY_SLOW);
    // Controls of one group exclude each other; the held-button states do
    // not.
    _activateControl(screen, 6, PMREPLAY_ON, 0);
    // The word holds one bit per control, so 6 and 2 together must read 0x44. Index -1 clears the
    // whole word.
    _activateControl(screen, 2, PMREPLAY_ON, 0);
    EXPECT_EQ(PMREPLAY_state()->lastActiveControl, (1u << 6) | (1u << 2));
    _activateControl(screen, -1, PMREPLAY_ON, 0);
    EXPECT_EQ(PMREPLAY_state()->lastActiveControl, 0u);
    // Buttons held when the screen opens are no presses.
    FETEST_clearScreens();
    // The pad is set before opening, so the first tick sees a button that was already down and no
    // change from up to down.
    gInputEnvPads[0].state = padState(0x20);
    open();
    tick();
    EXPECT_EQ(BEREP_getSpeed(), 0);
    gInputEnvPads[0].state = 0;
}

TEST_F(Replay, CameraCycleWrapsAndSliderJumpsOnlyOnChange) {
    open();
    // The starting camera is read, not assumed. The last pass of the loop adds the full number of
    // cameras and must come back to it.
    const int32_t start = PMREPLAY_state()->nCamera;
    for (int32_t i = 1; i <= PMREPLAY_CAMERAS; ++i) {
        holdBit(8);
        holdBit(0);
        EXPECT_EQ(PMREPLAY_state()->nCamera, (start + i) % PMREPLAY_CAMERAS);
    }
    // A replay of 101 frames playing: the slider pauses it and moves it
    // (the move is seen in the position it starts from, as the recorder
    // here has nothing to step through).
    berep = BEREP{1, 101, 5 * 0x10000, 0, PMREPLAY_NORMAL, 0};
    // The first report pauses and jumps. Then -1 is planted in the previous position, which a jump
    // would overwrite: repeating 40 must leave it, and 41 must replace it.
    sliderValue = 40;
    send(22, FE_WORD(object("BAR1")));
    EXPECT_EQ(berep.speed, 0);
    EXPECT_EQ(berep.previous, 5 * 0x10000) << "moved";
    berep.previous = -1;
    send(22, FE_WORD(object("BAR1")));
    EXPECT_EQ(berep.previous, -1) << "the same value does not move the replay";
    sliderValue = 41;
    send(22, FE_WORD(object("BAR1")));
    EXPECT_NE(berep.previous, -1);
}

TEST(ReplayFreeCamera, SticksDpadAndButtonsGiveTheSteps) {
    const float step = PMREPLAY_FREECAMSTEP;
    // Offsets of 49 are ignored and 50 counts in full, without the dead zone taken off: 50 * step
    // / 80. Heading and pitch divide by 80 and the move by 100, while a direction or button adds a
    // fixed step.
    struct Row {
        int32_t x, y, z, dpad;
        uint32_t buttons;
        float heading, pitch, move;
    } rows[] = {
        {127, 127, 127, 0, 0, 0, 0, 0},
        {127 + 49, 127 - 49, 127 + 49, 0, 0, 0, 0, 0},  // inside the dead zone
        {127 + 50, 127 - 60, 255, 0, 0, 50 * step / 80, -60 * step / 80, 128 * step / 100},
        {0, 127, 0, 0, 0, -127 * step / 80, 0, -127 * step / 100},
        {127, 127, 127, PADDIR_RIGHT | PADDIR_UP, 0, step, step, 0},
        {127, 127, 127, PADDIR_LEFT | PADDIR_DOWN, 0x40, -step, -step, 2 * step},
        {127, 127, 127, 0, 0x80, 0, 0, -2 * step},
    };
    for (const Row &r : rows) {
        // Both calls add into the same three values, so these start at zero for every row.
        float d[3] = {0, 0, 0};
        PMREPLAY_freecamSticks(r.x, r.y, r.z, d);
        PMREPLAY_freecamButtons(r.dpad, r.buttons, d);
        EXPECT_FLOAT_EQ(d[0], r.heading) << r.x << " " << r.dpad;
        EXPECT_FLOAT_EQ(d[1], r.pitch) << r.y << " " << r.dpad;
        EXPECT_FLOAT_EQ(d[2], r.move) << r.z << " " << r.buttons;
    }
}

TEST_F(Replay, TheFreeCameraMovesByItsButtonsAndFollowsWithControls8And9) {
    open();
    // A known starting value makes the change measurable, since the camera's move is added to this
    // setting.
    CAM_setSetting(23, 5000);
    _freecam(screen, 0x40);
    EXPECT_EQ(CAM_getSetting(23), 5000 + static_cast<int32_t>(2 * PMREPLAY_FREECAMSTEP));
    // The mask 0x300 isolates controls 8 and 9: button 0x40 lights the first, 0x80 the second, and
    // no button neither.
    EXPECT_EQ(PMREPLAY_state()->lastActiveControl & 0x300, 0x100u);
    EXPECT_FLOAT_EQ(PMREPLAY_state()->FreeCamMove, 2 * PMREPLAY_FREECAMSTEP);
    _freecam(screen, 0x80);
    EXPECT_EQ(PMREPLAY_state()->lastActiveControl & 0x300, 0x200u);
    // The step is cut to a whole number before it is added or taken off, so the two moves cancel
    // and the setting returns to 5000.
    EXPECT_EQ(CAM_getSetting(23), 5000 + static_cast<int32_t>(2 * PMREPLAY_FREECAMSTEP) -
                                      static_cast<int32_t>(2 * PMREPLAY_FREECAMSTEP));
    EXPECT_FLOAT_EQ(PMREPLAY_state()->FreeCamMove, 0.0f);
    _freecam(screen, 0);
    EXPECT_EQ(PMREPLAY_state()->lastActiveControl & 0x300, 0u);
}

TEST_F(Replay, LeavingAndSave) {
    struct Row {
        int32_t internalMode;
        int32_t exit;
        bool ended, saveHidden;
    } rows[] = {{2, 0, true, false}, {5, BEEXIT_MATCHOVER, false, true}};
    for (const Row &r : rows) {
        SCOPED_TRACE(r.internalMode);
        // The mode has to be set before opening, because hiding the save choice is checked from
        // the messages sent while the screen opens.
        OPTIONS_setInternalGameMode(OPTIONS_getCurrActiveOptions(), r.internalMode);
        gFeTestMsgs.clear();
        open();
        EXPECT_EQ(got(273, {"SAVE"}) == "SAVE", r.saveHidden);
        clearMatch();
        CALLLOG_clear();
        send(FESMSG_BACK);
        EXPECT_EQ(be.exit, r.exit);
        EXPECT_EQ(CALLLOG_countOf("BEREP_end") == 1, r.ended);
        // Other events may come first; the last one posted must be the return to the menu.
        ASSERT_GT(be.count, 0);
        EXPECT_EQ(be.events[be.count - 1].type, BEEVENT_GOTOMENU) << "back to the pause menu";
        FETEST_clearScreens();
    }
}

}  // namespace
