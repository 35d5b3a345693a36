/*
 * Drives the kick meter through its public calls and reads the results back from aAccumeters, the
 * getters and ACCUMETER_GetCurrentStatus. A test starts a meter for a side, moves GameTime.ticks
 * on with an update per tick, or writes the value by hand, and then checks value, direction,
 * visibility and wedges. The meters, the match state and the random generator are globals, so the
 * fixture sets up what the tests rely on before each one. The last test turns to the shot power
 * slot of AICTL, which the bar reads through a call of its own.
 */
#include "cmn/src/ctl/accumeter.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/goalie/goaliedata.h"
#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/ptask/kickhooks.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

class Accumeter_ : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // Both variables come back in the metered kick test: 1.0 replaces a reverse limit set by
        // hand, and 0.15 is the size of the wedge placed.
        VAR_setFloat("METER_REVERSE_LIMIT", 1.0f);
        VAR_setFloat("FK_MAX_WEDGE_SIZE", 0.15f);
        g_FreeKickData = FREEKICKDATA{};
        // Only side 0 gets a human, which the visibility checks depend on.
        Team[0].humanCount = 1;
        Team[1].humanCount = 0;
        // The meter advances in this state but stands still in play.
        Game.state = GAMESTATE_FREEKICK;
        ACCUMETER_init();
    }

    // Moves the match timer on one tick and advances the meters.
    static void tick(int32_t n = 1) {
        for (int32_t i = 0; i < n; ++i) {
            // The timer must move before the update, since the meter advances by the ticks passed
            // since its last advance.
            ++GameTime.ticks;
            ACCUMETER_update();
        }
    }

    static float marker(int32_t n) {
        ACCUMETERSTATUS s{};
        ACCUMETER_GetCurrentStatus(n, &s);
        return *s.marker;
    }
};

TEST_F(Accumeter_, FillsToTheLimitAndDrainsBackAtItsSpeed) {
    for (int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        ACCUMETER_start(side);
        ACCUMETER_setSpeed(side, 0.05f);
        // 19 x 0.05 = 0.95, still short of the limit; the twentieth tick reaches 1.0 and turns the
        // direction, and twenty more drain it to 0.
        tick(19);
        EXPECT_LT(aAccumeters[side].value, 1.0f);
        EXPECT_EQ(ACCUMETER_getDirection(side), 1);
        tick();
        EXPECT_EQ(aAccumeters[side].value, 1.0f);
        EXPECT_EQ(ACCUMETER_getDirection(side), -1);
        tick(20);
        EXPECT_EQ(aAccumeters[side].value, 0.0f);
        EXPECT_EQ(ACCUMETER_getDirection(side), 1);
        ACCUMETER_end(side);
    }
    // Side 1 has no human pads: it filled, but never showed.
    ACCUMETER_start(1);
    EXPECT_EQ(ACCUMETER_getVisibleStatus(1), 0);
    ACCUMETER_setVisibleStatus(1, 1);
    EXPECT_EQ(ACCUMETER_getVisibleStatus(1), 0);
    EXPECT_EQ(ACCUMETER_getVisibleStatus(0), 0);  // ended
    ACCUMETER_start(0);
    EXPECT_EQ(ACCUMETER_getVisibleStatus(0), 1);
}

TEST_F(Accumeter_, AdvancesByTheTimeSinceTheLastAdvanceAndStopsInPlay) {
    ACCUMETER_start(0);
    ACCUMETER_setSpeed(0, 0.05f);
    // The next update covers these four ticks and its own: 5 x 0.05 = 0.25.
    GameTime.ticks += 4;  // ticks the meter did not see
    tick();
    EXPECT_FLOAT_EQ(aAccumeters[0].value, 0.25f);
    // In play the meter stands; a shown one hides 21 ticks after the change.
    Game.state = GAMESTATE_INPLAY;
    // The state is written directly, so its start tick has to be set too; the hiding delay counts
    // from it.
    Game.stateTick = GameTime.ticks;
    tick(20);
    EXPECT_FLOAT_EQ(aAccumeters[0].value, 0.25f);
    EXPECT_EQ(ACCUMETER_getVisibleStatus(0), 1);
    tick();
    EXPECT_EQ(ACCUMETER_getVisibleStatus(0), 0);
}

TEST_F(Accumeter_, SpeedStaysBetweenItsLimits) {
    const struct {
        float set, expected;
    } cases[] = {{0.0f, 0.03f}, {0.05f, 0.05f}, {0.5f, 0.1f}};
    for (const auto &c : cases) {
        ACCUMETER_setSpeed(0, c.set);
        EXPECT_FLOAT_EQ(aAccumeters[0].speed, c.expected);
    }
    // Already at the upper limit of 0.1, so the step adds nothing; from 0.05 the whole step shows.
    ACCUMETER_makeItSlightlyFaster(0);
    EXPECT_FLOAT_EQ(aAccumeters[0].speed, 0.1f);
    ACCUMETER_setSpeed(0, 0.05f);
    ACCUMETER_makeItSlightlyFaster(0);
    EXPECT_FLOAT_EQ(aAccumeters[0].speed, 0.05f + 7.777e-6f);
}

TEST_F(Accumeter_, AMeteredKickPlacesOneWedgeAndPacesByTheTakersAttributes) {
    PLAYER *taker = player(0, 9);
    VZDBPLAYER &db = records[0][9];
    const struct {
        // Higher attributes give a slower meter; the last two rows land on the speed limits 0.03
        // and 0.1.
        uint8_t a, b;
        float speed;
    } paces[] = {{4, 6, 0.08f}, {10, 10, 0.03f}, {0, 0, 0.1f}};
    for (const auto &p : paces) {
        db.attributes[1] = p.a;  // bytes 30 and 34 of the record
        db.attributes[5] = p.b;
        ACCUMETER_setReverseLimit(0, 3.0f);
        ACCUMETER_setupForMeteredKick(taker);
        EXPECT_FLOAT_EQ(aAccumeters[0].speed, p.speed);
        // Still one wedge on the second and third pass: a set-up replaces the old wedge, while
        // ACCUMETER_setWedge adds to those present.
        EXPECT_EQ(aAccumeters[0].wedgeCount, 1);
        EXPECT_EQ(ACCUMETER_getReverseLimit(0), 1.0f);
        EXPECT_EQ(aAccumeters[0].running, 1);
    }
    // A fixed seed makes the 400 draws repeatable. Both ends of the range must turn up among them,
    // so a change to the generator or to the draw can make the checks below miss an end.
    seedsimrand(7);
    float low = 1.0f, high = 0.0f;
    for (int32_t i = 0; i < 400; ++i) {
        ACCUMETER_setupForMeteredKick(taker);
        const ACCUMETERWEDGE &w = aAccumeters[0].wedges[0];
        low = std::min(low, w.start);
        high = std::max(high, w.start);
        EXPECT_EQ(w.kind, 1u);
        EXPECT_FLOAT_EQ(w.size, 0.15f);
        EXPECT_FLOAT_EQ(w.lower, 0.1f);
        EXPECT_FLOAT_EQ(w.upper, 0.9f);
    }
    // The drawn position is the wedge's middle, from 0.15 to 0.84; the start lies half the size,
    // 0.075, lower, so it runs from 0.075 to 0.765.
    EXPECT_FLOAT_EQ(low, 0.15f - 0.075f);
    EXPECT_FLOAT_EQ(high, 0.84f - 0.075f);
    // One draw per set-up.
    uint32_t before[6], after[6];
    // One plain draw and one set-up from the same seed must leave equal generator states; an extra
    // draw would shift the numbers that later callers get.
    seedsimrand(7);
    simrand();
    simrand_getState(before);
    seedsimrand(7);
    ACCUMETER_setupForMeteredKick(taker);
    simrand_getState(after);
    EXPECT_TRUE(std::equal(before, before + 6, after));
}

TEST_F(Accumeter_, APressScoresByWhereItFallsOnTheWedge) {
    // Start 0.4 plus size 0.15 puts the end at 0.55. An early press scores 0.9 x v / 0.55, so
    // 0.275 gives 0.45, and a press at 0 counts as 1e-9.
    const ACCUMETERWEDGE w{1, 0.15f, 0.4f, 0.9f, 0.1f};
    const ACCUMETERWEDGE flat{1, 0.0f, 0.4f, 0.9f, 0.1f};
    const struct {
        const ACCUMETERWEDGE *wedge;
        float v, expected;
    } cases[] = {
        {&w, 0.4f, 0.9f},     // at the start
        {&w, 0.55f, 1.0f},    // at the end
        {&w, 0.56f, 1.4f},    // just past it: overhit
        {&w, 0.275f, 0.45f},  // early: in proportion
        {&w, 0.0f, 0.9f * 1e-9f / 0.55f},
        {&flat, 0.4f, 0.9f},  // a wedge without width scores its start
        {&flat, 0.41f, 1.4f},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_FLOAT_EQ(ACCUMETER_pressQuality(c.v, *c.wedge), c.expected);
    }
}

TEST_F(Accumeter_, APressStopsASingleWedgeMeterAndTwoWedgesNeedTwoPresses) {
    EXPECT_EQ(ACCUMETER_processInput(0), 0);  // not running
    ACCUMETER_start(0);
    ACCUMETER_setWedge(0, 5, 0.15f, 0.4f, 0.1f, 0.9f);
    aAccumeters[0].value = 0.4f;
    EXPECT_EQ(ACCUMETER_processInput(0), 0);
    EXPECT_EQ(aAccumeters[0].running, 0);
    ACCUMETERSTATUS s{};
    EXPECT_EQ(ACCUMETER_GetCurrentStatus(0, &s), 1);
    // The marker now holds the score of a press at the wedge's start, while recorded keeps the raw
    // position 0.4.
    EXPECT_FLOAT_EQ(*s.marker, 0.9f);
    EXPECT_EQ(*s.kind, 5u);
    EXPECT_FLOAT_EQ(s.recorded[0], 0.4f);

    // Joins the wedge already there, and the start that follows keeps both, so the meter now takes
    // two presses.
    ACCUMETER_setWedge(0, 6, 0.1f, 0.7f, 0.1f, 0.9f);
    ACCUMETER_start(0);
    aAccumeters[0].value = 0.6f;
    EXPECT_EQ(ACCUMETER_processInput(0), 1);  // drains toward the second press
    EXPECT_EQ(ACCUMETER_getDirection(0), -1);
    EXPECT_EQ(aAccumeters[0].running, 1);
    EXPECT_EQ(ACCUMETER_processInput(0), 0);
    EXPECT_EQ(aAccumeters[0].running, 0);
    EXPECT_EQ(ACCUMETER_GetCurrentStatus(0, &s), 2);

    ACCUMETER_start(0);
    // Both wedges are still set, yet the first press already stops the meter.
    g_FreeKickData.kickType = 2;  // a lob is one press
    EXPECT_EQ(ACCUMETER_processInput(0), 0);
    EXPECT_EQ(aAccumeters[0].running, 0);

    int32_t count = -1;
    const ACCUMETERWEDGE *wedges = nullptr;
    ACCUMETER_GetWedgeInfo(0, &count, &wedges);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(wedges, aAccumeters[0].wedges);
    ACCUMETER_GetWedgeInfo(1, &count, &wedges);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(wedges, nullptr);
    // The count has to stop at the array's capacity; eight calls are enough to show it as long as
    // ACCUMETER_WEDGES is not above 8.
    for (int32_t i = 0; i < 8; ++i) ACCUMETER_setWedge(1, 1, 0.1f, 0.1f, 0.1f, 0.9f);
    EXPECT_EQ(aAccumeters[1].wedgeCount, ACCUMETER_WEDGES);
}

TEST_F(Accumeter_, TheShotPowerSlotKeepsTheDrawnPowerUntilTheBarHasReadIt) {
    PLAYER *keeper = Team[1].goalie;
    ASSERT_NE(keeper, nullptr);
    // Cleared first, so that the 1 read below must come from the shot calls in between.
    GOALIEDATA_SetOpponentShotInProgress(keeper, 0);
    AICTL_initSpecialShot(0);
    AICTL_setShotPower(0, 0x8000);
    EXPECT_EQ(GOALIEDATA_GetOpponentShotInProgress(keeper), 1);
    EXPECT_EQ(AICTL_getShotPower(0), 0x8000);
    // Released before the bar drew it: the bar still shows the power once.
    AICTL_setSpecialShot(0, 0);
    EXPECT_EQ(AICTL_getShotPower(0), 0);
    // Switching off zeroes the live power but leaves 0x8000 for the bar, which had not read it
    // yet.
    EXPECT_EQ(AICTL_renderGetShotPower(0), 0x8000);
    AICTL_setShotPower(0, 0x4000);
    EXPECT_EQ(AICTL_renderGetShotPower(0), 0x4000);
    AICTL_setSpecialShot(0, 1);  // switching on changes nothing
    EXPECT_EQ(AICTL_getShotPower(0), 0x4000);
    AICTL_setSpecialShot(0, 0);
    // The bar read 0x4000 while the shot was on, so nothing is held over this time.
    EXPECT_EQ(AICTL_renderGetShotPower(0), 0);
    AICTL_setShotType(0, 4);
    EXPECT_EQ(AICTL_getShotType(0), 4);
    EXPECT_EQ(AICTL_getShotPower(2), 0);
}

}  // namespace
