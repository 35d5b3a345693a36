// The assisted pass receiver and the open factor on placed scenarios: the
// widening search, the scoring by mode, ties, and searches that find nobody.
#include <gtest/gtest.h>

#include "cmn/src/ctl/assist.h"
#include "cmn/src/ai/ptact/tactic.h"
#include "tests/cmn/ai/ptact/tacticscenario.h"

namespace {

class SmartPass : public TacticScenario {
protected:
    PLAYER *passer = player(0, 5);
    TACTICOPTION option{};

    void SetUp() override {
        TacticScenario::SetUp();
        // 80 to 1600 units (800 for a short pass) and up to 90 degrees (256).
        VAR_setFloat("SMART_PASS_ASSISTED_DISTANCE_MIN", 5.0f);
        VAR_setFloat("SMART_PASS_ASSISTED_DISTANCE_MAX", 100.0f);
        VAR_setFloat("SMART_SHORT_PASS_ASSISTED_DISTANCE_MAX", 50.0f);
        VAR_setInt("SMART_PASS_ASSISTED_ANGLE_MAX", 90);
    }

    PLAYER *best(int32_t angle, int32_t cone, int32_t mode, int32_t distance) {
        option = TACTICOPTION{};
        option.receiver = player(1, 1);  // overwritten when one is found
        if (!AICNTRL_GetBestSmartPassReceiver(passer, &option, angle, cone, mode, distance, 0)) return nullptr;
        return option.receiver;
    }
};

TEST_F(SmartPass, WidensUntilSomeoneQualifiesOrBothMaximaAreReached) {
    // The mate at (300, 600) is 750 away and 75 off the stick: a cone of 10
    // and 400 units finds him only after the fifth widening.
    scenario(passer, {{0, 5, 0, 0, 0}, {0, 9, 300, 600, 0}});
    EXPECT_EQ(best(0, 10, -1, 400), player(0, 9));
    EXPECT_NEAR(option.target[0], 300, 40);
    EXPECT_NEAR(option.target[2], 600, 40);
    EXPECT_GT(option.ticks, 0);
    // Behind the passer he is outside even the widest cone: nobody.
    EXPECT_EQ(best(512, 10, -1, 400), nullptr);
    // A start of nothing begins at the maxima (it would never widen).
    EXPECT_EQ(best(0, 0, -1, 0), player(0, 9));
    // With every key missing the search still ends.
    for (const char *key : {"SMART_PASS_ASSISTED_DISTANCE_MIN", "SMART_PASS_ASSISTED_DISTANCE_MAX"})
        VAR_setFloat(key, 0.0f);
    VAR_setInt("SMART_PASS_ASSISTED_ANGLE_MAX", 0);
    EXPECT_EQ(best(0, 0, -1, 0), nullptr);
}

TEST_F(SmartPass, ScoresByModeAndTheLaterOfEqualsWins) {
    // Along +x, mates 400 and 900 away, both open.
    const struct {
        const char *what;
        int32_t mode, distance;
        int32_t expectedSlot;
    } cases[] = {
        {"mode 0 and below: closest to 400", -1, 1000, 7},
        {"mode 0 and below: closest to 400", 0, 1000, 7},
        {"mode 1: closest to the distance", 1, 1000, 9},
        {"mode 1 at 500", 1, 500, 7},
    };
    scenario(passer, {{0, 5, 0, 0, 0}, {0, 7, 400, 0, 0}, {0, 9, 900, 0, 0}});
    for (const auto &c : cases) EXPECT_EQ(best(256, 40, c.mode, c.distance), player(0, c.expectedSlot)) << c.what;
    // Two mates on one spot score the same: the later in roster order wins.
    scenario(passer, {{0, 5, 0, 0, 0}, {0, 6, 600, 0, 0}, {0, 7, -1700, -2000, 0}, {0, 9, 600, 0, 0}});
    EXPECT_EQ(best(256, 40, -1, 1000), player(0, 9));
}

TEST_F(SmartPass, OpenFactorByTheNearestOpponent) {
    scenario(passer, {{0, 5, 0, 0, 0}, {1, 3, 0, 800, 0}});
    EXPECT_EQ(AICNTRL_getPlayerOpenFactor(passer, 0), 1.0f);
    place(player(1, 3), 0, 799);
    EXPECT_EQ(AICNTRL_getPlayerOpenFactor(passer, 512), 0.0f);
    // A team-mate next to him does not count.
    place(player(1, 3), 0, 2000);
    place(player(0, 6), 10, 10);
    EXPECT_EQ(AICNTRL_getPlayerOpenFactor(passer, 0), 1.0f);
}

}  // namespace
