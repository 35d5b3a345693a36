// Simulation pads: the stick as magnitude and angle, the digital angle, the
// frame and player queries by pad kind, locks, pads by team and vibration.
#include "cmn/src/ai/pad/aipad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cmn/src/ai/goalie/goalie.h"
#include "core/intmath.h"
#include "tests/cmn/ai/pad/padfixture.h"

namespace {

class Pads : public PadFixture {};

TEST_F(Pads, StickGivesMagnitudeAndAngles) {
    const struct {
        const char *what;
        int32_t kind;
        std::initializer_list<std::pair<int32_t, int32_t>> words;
        int32_t magnitude, uncompensated, angle;
    } cases[] = {
        {"inside the dead zone", AIPADKIND_ANALOG, {{0, 10}, {1, 10}}, 0, 0, 0},
        {"full right", AIPADKIND_ANALOG, {{0, 127}}, 65536, 0, 0},
        {"the larger axis counts", AIPADKIND_ANALOG, {{0, 127}, {1, 127}}, 65536, 128, 128},
        {"half up", AIPADKIND_ANALOG, {{1, 64}}, 33026, 256, 256},
        {"64 across, 127 up", AIPADKIND_ANALOG, {{0, 64}, {1, 127}}, 65536, intatan(127, 64), intatan(127, 64)},
        {"a digital pad's d-pad is full travel", AIPADKIND_DIGITAL, {{0, 1}}, 65536, 0, 0},
        {"the d-pad comes before the stick", AIPADKIND_PRESSURE, {{0, 127}, {4, -1}}, 65536, 512, 512},
        {"the camera turns the angle", AIPADKIND_ANALOG, {{0, 127}, {22, 256}}, 65536, 0, 256},
        {"folded past a half turn", AIPADKIND_ANALOG, {{1, 127}, {22, 300}}, 65536, 256, -468},
        {"a kind without a table reads nothing", 5, {{0, 127}}, 0, 0, 0},
    };
    for (const auto &c : cases) {
        frame(c.kind, c.words);
        AIPAD_process(pad);
        int32_t angle = -1, raw = -1;
        EXPECT_EQ(AIPAD_getMagnitude(pad), c.magnitude) << c.what;
        EXPECT_EQ(AIPAD_getUncompensatedAngle(pad, &raw), c.magnitude != 0) << c.what;
        EXPECT_EQ(AIPAD_getAngleNoLock(pad, &angle), c.magnitude != 0) << c.what;
        EXPECT_EQ(raw, c.uncompensated) << c.what;
        EXPECT_EQ(angle, c.angle) << c.what;
    }
}

TEST_F(Pads, DigitalAngleCreepsJumpsOnAReversalAndSnaps) {
    VAR_setInt("DIGITAL_SNAPTOANGLE", 90);  // 256 units
    human->actor->facing = 40;
    // An idle stick takes the facing.
    frame(AIPADKIND_ANALOG, {});
    AIPAD_process(pad);
    EXPECT_EQ(AIPAD_getDigitalAngle(pad), 40);
    // The stick 100 units round from the facing (the camera word turns it):
    // 3 a tick while the gap is below 128.
    std::vector<int32_t> seen;
    for (int32_t t = 0; t < 4; ++t) {
        frame(AIPADKIND_ANALOG, {{0, 127}, {22, 140}});
        AIPAD_process(pad);
        seen.push_back(AIPAD_getDigitalAngle(pad));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{43, 46, 49, 52}));
    // Reversing the stick exactly jumps at once.
    frame(AIPADKIND_ANALOG, {{0, 127}, {22, 140 - 512}});
    AIPAD_process(pad);
    EXPECT_EQ(AIPAD_getDigitalAngle(pad), -372);
    // A gap of the snap angle or more snaps.
    frame(AIPADKIND_ANALOG, {{0, 127}, {22, -100}});
    AIPAD_process(pad);
    EXPECT_EQ(AIPAD_getDigitalAngle(pad), -100);
    // Without the key the digital angle follows the stick at once.
    VAR_setInt("DIGITAL_SNAPTOANGLE", 0);
    frame(AIPADKIND_ANALOG, {{0, 127}, {22, -90}});
    AIPAD_process(pad);
    EXPECT_EQ(AIPAD_getDigitalAngle(pad), -90);
}

TEST_F(Pads, FrameQueriesFollowThePadKind) {
    frame(AIPADKIND_PRESSURE, {});
    frame(AIPADKIND_PRESSURE, {{0, -50}, {4, -1}, {AIPADW_SQUARE, 200}, {22, 512}});
    EXPECT_EQ(CONTROL_digitalValue(pad, 0), -1);  // analog axis: its sign
    EXPECT_EQ(CONTROL_digitalValue(pad, 4), -1);  // digital axis: as it is
    EXPECT_EQ(CONTROL_digitalValue(pad, AIPADW_SQUARE), 1);
    EXPECT_EQ(CONTROL_digitalValue(pad, 22), 2);  // a value: shifted right 8
    EXPECT_EQ(CONTROL_digitalValue(pad, 18), 0);  // absent
    EXPECT_EQ(CONTROL_isAnalog(pad, AIPADW_SQUARE), 1);
    EXPECT_EQ(CONTROL_isDigital(pad, 4), 1);
    // A pressure button is pressed only on its rise from 0.
    EXPECT_EQ(CONTROL_justPressed(pad, AIPADW_SQUARE), 1);
    frame(AIPADKIND_PRESSURE, {{0, -60}, {AIPADW_SQUARE, 240}});
    EXPECT_EQ(CONTROL_justPressed(pad, AIPADW_SQUARE), 0);
    EXPECT_EQ(CONTROL_justPressed(pad, 0), 0);  // axes are never pressed
    frame(AIPADKIND_PRESSURE, {});
    EXPECT_EQ(CONTROL_justReleased(pad, AIPADW_SQUARE), 1);
    // A digital pad has no right stick; an unknown kind has nothing.
    frame(AIPADKIND_DIGITAL, {{2, 1}, {AIPADW_CROSS, 1}});
    EXPECT_EQ(CONTROL_digitalValue(pad, 2), 0);
    EXPECT_EQ(CONTROL_isAnalog(pad, AIPADW_CROSS), 0);
    frame(7, {{AIPADW_CROSS, 1}});
    EXPECT_EQ(CONTROL_digitalValue(pad, AIPADW_CROSS), 0);
    EXPECT_EQ(CONTROL_justPressed(pad, AIPADW_CROSS), 0);
    EXPECT_EQ(CONTROL_digitalValue(nullptr, 0), 0);
}

TEST_F(Pads, PlayerQueriesReadTheirButtons) {
    frame(AIPADKIND_ANALOG, {{AIPADW_R1, 1}, {AIPADW_L1, 1}, {AIPADW_SQUARE, 1}});
    EXPECT_EQ(CONTROL_isSprinting(human), 1);
    EXPECT_EQ(CONTROL_isGoalieCharging(human), 1);
    EXPECT_EQ(CONTROL_isPoweringUp(human), 1);
    EXPECT_EQ(CONTROL_isSettingPenaltySaveDir(human), 1);
    frame(AIPADKIND_ANALOG, {{AIPADW_TRIANGLE, 1}});
    EXPECT_EQ(CONTROL_isHeader(human), 1);
    EXPECT_EQ(CONTROL_isKickingOff(human), 1);  // square let go
    EXPECT_EQ(CONTROL_isSprinting(player(0, 6)), 0);

    // The tackle press lasts 14 ticks after the button is let go.
    GameTime.ticks = 1000;
    frame(AIPADKIND_ANALOG, {{AIPADW_CIRCLE, 1}});
    EXPECT_EQ(CONTROL_isTackling(human), 1);
    frame(AIPADKIND_ANALOG, {});
    std::vector<int32_t> after;
    for (int32_t t = 1; t <= 15; ++t) {
        GameTime.ticks = 1000 + t;
        after.push_back(CONTROL_isTackling(human));
    }
    EXPECT_EQ(after, (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
}

TEST_F(Pads, LockedAngleHoldsUntilItRunsOut) {
    frame(AIPADKIND_ANALOG, {{0, 127}});
    AIPAD_process(pad);
    AIPAD_lockAngle(pad, 300, 2);
    int32_t angle;
    EXPECT_EQ(AIPAD_getAngle(pad, &angle), 1);
    EXPECT_EQ(angle, 300);
    GameTime.ticks += 2;
    EXPECT_EQ(AIPAD_getAngle(pad, &angle), 1);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(pad->lockEnd, 0);
    // The stick let go: no angle.
    frame(AIPADKIND_ANALOG, {});
    AIPAD_process(pad);
    EXPECT_EQ(AIPAD_getAngle(pad, &angle), 0);
    EXPECT_EQ(AIPAD_getAngle(nullptr, &angle), 0);
}

TEST_F(Pads, PadsByNumberAndTeam) {
    EXPECT_EQ(AIPAD_getPad(-1), nullptr);
    EXPECT_EQ(AIPAD_getPad(8), nullptr);
    EXPECT_EQ(AIPAD_getID(AIPAD_getPad(7)), 7);
    EXPECT_EQ(AIPAD_getPlayer(nullptr), nullptr);
    AIPAD *third = attach(3, player(0, 8));
    attach(2, player(1, 4));
    EXPECT_EQ(AIPAD_getNthPad(0, 0), pad);
    EXPECT_EQ(AIPAD_getNthPad(1, 0), third);
    EXPECT_EQ(AIPAD_getNthPad(2, 0), pad);  // n mod the side's human pads
    EXPECT_EQ(AIPAD_getNthPad(5, 1), AIPAD_getPad(2));
    Team[1].humanCount = 0;
    EXPECT_EQ(AIPAD_getNthPad(0, 1), nullptr);
    // The n-th pad moves to a player of its side.
    AIPAD_moveNthPadToPlayer(1, player(0, 9));
    EXPECT_EQ(third->player, player(0, 9));
    EXPECT_EQ(player(0, 8)->pad, nullptr);
}

TEST_F(Pads, ARestartGivesEachPadItsSidesPlayerNearestTheBall) {
    clearSide(0);
    AIPAD *second = attach(1, player(0, 9));
    place(human, 0, 900);
    place(player(0, 9), 0, 600);
    place(player(0, 3), 0, 40);  // nearest the ball
    ballAt(0, 0);
    AIPAD_assignPads();
    // The first pad goes to the nearest; the second keeps its player, the
    // nearest free one being further than he is.
    EXPECT_EQ(pad->player, player(0, 3));
    EXPECT_EQ(player(0, 3)->pad, pad);
    EXPECT_EQ(human->pad, nullptr);
    EXPECT_EQ(second->player, player(0, 9));
}

TEST_F(Pads, VibrationFoldsTheAngleAndFollowsTheFacing) {
    static std::vector<std::string> calls;
    calls.clear();
    AIPAD_setVibrationCallback([](int32_t id, int32_t strength, int32_t angle, int32_t time) {
        calls.push_back(std::to_string(id) + "," + std::to_string(strength) + "," + std::to_string(angle) + "," +
                        std::to_string(time));
    });
    AIPAD_setVibrationCallback(nullptr);  // ignored
    AIPAD_vibrate(pad, 3, 300, 20);
    human->actor->facing = 100;
    AIPAD_vibrateAll(5, 100, 15);
    AIPAD_vibrate(nullptr, 3, 0, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"0,3,-468,20", "0,5,256,15"}));
}

TEST_F(Pads, ReadAllClearsTheKeepersChargePads) {
    GOALIEDATA_SetChargePad(player(1, 0), pad);
    frame(AIPADKIND_ANALOG, {});
    AIPAD_read_all();
    EXPECT_EQ(GOALIEDATA_GetChargePad(player(1, 0)), nullptr);
}

}  // namespace
