// Gesture handlers over scripted presses, the controller's update order,
// skip-once and held ticks, and the power by the power-up speed option.
#include "cmn/src/ctl/ctl.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/cmn/ai/pad/padfixture.h"

namespace {

struct FIRED {
    int32_t call;   // the handler call that fired, 1 first
    int32_t power;  // the published shot power then
    int32_t data[2];
};
std::vector<FIRED> fired;
int32_t calls;
CTLHANDLERFN handlerUnderTest;

int32_t record(PLAYER *player, void *data) {
    FIRED f{calls, AICTL_getShotPower(player->team), {0, 0}};
    if (data) {
        f.data[0] = static_cast<int32_t *>(data)[0];
        f.data[1] = static_cast<int32_t *>(data)[1];
    }
    fired.push_back(f);
    return 0;
}

int32_t counted(CTL_BUTTON *button, uint32_t state) {
    ++calls;
    return handlerUnderTest(button, state);
}

void testMap(int32_t, CTL_BUTTON *button, PLAYER *player) {
    CTL_setupHandler(button, player, counted, record, nullptr, 0, 0);
}

class Gestures : public PadFixture {
protected:
    int16_t states[8]{};
    CTL_CONTROLLER *controller = &gController[0];

    void SetUp() override {
        PadFixture::SetUp();
        fired.clear();
        calls = 0;
    }

    // Holds square (registration index 3) for `held` ticks, then lets go
    // for `after` ticks.
    void press(CTLHANDLERFN handler, int32_t held, int32_t after = 1, int16_t value = 1) {
        handlerUnderTest = handler;
        for (int32_t t = 0; t < held + after; ++t) {
            states[gCTLID[GAMEBUTTON_SQUARE]] = t < held ? value : 0;
            CTL_update(controller, testMap, 0, states, human, 1);
        }
    }

    void speed(int32_t s) { OPTIONS_setPowerupSpeed(OPTIONS_getCurrActiveOptions(), s); }
};

TEST_F(Gestures, ButtonsAreRegisteredTriangleFirst) {
    const int32_t want[8] = {3, 2, 1, 4, 0, 5, 6, 7};  // square, cross, circle, L1, triangle, R1, L2, R2
    for (int32_t id = 0; id < 8; ++id) EXPECT_EQ(gCTLID[id], want[id]) << id;
    EXPECT_EQ(controller->count, 8);
    EXPECT_EQ(controller->buttons[0].id, GAMEBUTTON_TRIANGLE);
}

TEST_F(Gestures, HeldShotFiresByItselfAtFullPower) {
    speed(0);
    press(CTLHNDLR_customPowerUp, 60);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].call, 34);  // held ticks 33
    EXPECT_EQ(fired[0].power, 65536);
    EXPECT_EQ(fired[0].data[0], 33);  // the record from its held ticks on
    EXPECT_EQ(AICTL_getShotType(0), 1);
    fired.clear();
    calls = 0;
    speed(10);
    press(CTLHNDLR_customPowerUp, 60);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].call, 16);  // full power after 15 held ticks
    // A release before full power fires with the power reached.
    fired.clear();
    calls = 0;
    press(CTLHNDLR_customPowerUp, 5);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].call, 6);
    EXPECT_EQ(fired[0].power, 36 * 127 * 5);
}

TEST_F(Gestures, PowerUpOfAnotherDribblerDoesNothing) {
    Ball.nextPossessor = player(0, 6);
    press(CTLHNDLR_customPowerUp, 5);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(Gestures, AirBallPowerUpNeedsMoreThanEightTicks) {
    speed(5);
    press(CTLHNDLR_customAnalogPowerUpForAirball, 8);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(calls, 9);
    press(CTLHNDLR_customAnalogPowerUpForAirball, 9);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].power, getPower(0, 1));
    EXPECT_EQ(fired[0].power, 26 * 127);
}

TEST_F(Gestures, PenaltyAimsByTheStickOnlyAtFullPower) {
    VAR_setInt("PK_POWERUP_RATE", 50);  // full power once held 11 ticks
    VAR_setFloat("PK_WIDTH_SCALAR", 1.0f);
    VAR_setFloat("PK_HEIGHT_SCALAR", 1.0f);
    frame(AIPADKIND_ANALOG, {{0, 127}, {1, 64}});
    press(CTLHNDLR_customDirectionPowerUp, 6);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].data[0], 0);
    EXPECT_EQ(fired[0].data[1], 64);
    fired.clear();
    calls = 0;
    press(CTLHNDLR_customDirectionPowerUp, 30);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].call, 12);
    EXPECT_EQ(fired[0].data[0], 127 * 192 / 128);
    EXPECT_EQ(fired[0].data[1], 64 * 64 / 128 + 64);
    // Toward the goal at +z the aim across is mirrored.
    fired.clear();
    Ball.pos[2] = 500;
    press(CTLHNDLR_customDirectionPowerUp, 30);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].data[0], -(127 * 192 / 128));
}

TEST_F(Gestures, DirectionPowerUpFiredOnItsFirstCallAimsAtTheMiddle) {
    VAR_setInt("PK_POWERUP_RATE", 50);
    CTL_BUTTON button{};
    CTL_setupHandler(&button, human, CTLHNDLR_customDirectionPowerUp, record, nullptr, 0, 0);
    EXPECT_EQ(button.handler(&button, 0), 1);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].data[0], 0);
    EXPECT_EQ(fired[0].data[1], 64);
}

TEST_F(Gestures, AClearedButtonSkipsOneTickAndKeepsItsLastState) {
    handlerUnderTest = CTLHNDLR_down;
    AICTL_clearPad(0);
    states[gCTLID[GAMEBUTTON_SQUARE]] = 1;
    CTL_update(controller, testMap, 0, states, human, 1);
    EXPECT_TRUE(fired.empty());
    // The skipped tick did not see the press, so it is still fresh.
    CTL_update(controller, testMap, 0, states, human, 1);
    EXPECT_EQ(fired.size(), 1u);
    // Held on, it does not fire again.
    CTL_update(controller, testMap, 0, states, human, 1);
    EXPECT_EQ(fired.size(), 1u);
}

TEST_F(Gestures, HeldTicksAdvanceAfterEachCall) {
    static std::vector<int32_t> seen;
    seen.clear();
    handlerUnderTest = [](CTL_BUTTON *b, uint32_t) {
        seen.push_back(b->held);
        return 0;
    };
    states[gCTLID[GAMEBUTTON_SQUARE]] = 1;
    for (int32_t t = 0; t < 3; ++t) CTL_update(controller, testMap, 0, states, human, 2);
    EXPECT_EQ(seen, (std::vector<int32_t>{0, 2, 4}));
}

TEST_F(Gestures, PowerUpSpeedOutsideTheTableCountsAsTheDefault) {
    for (int32_t s : {-1, 11, 100}) {
        speed(s);
        EXPECT_EQ(getPower(0, 10), 26 * 127 * 10) << s;
    }
    speed(3);
    EXPECT_EQ(getPower(0, 10), 22 * 127 * 10);
    EXPECT_EQ(getPower(0, 1000), 65536);
}

}  // namespace
