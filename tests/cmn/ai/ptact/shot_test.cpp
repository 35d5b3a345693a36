// Shot aiming: the good shot beside the goalkeeper, the bad shot's
// percentage and bands, the final direction's mirror and the shot event's
// bits.
#include "cmn/src/ai/ptact/shot.h"

#include <gtest/gtest.h>

#include "cmn/src/ai/stats/stats.h"
#include "tests/cmn/ai/ptact/tacticenv.h"
#include "tests/support/printlines.h"

namespace {

// Puts a side 0 shooter at z 1500, 1260 from the goal line at 2760, with the ball at his position
// and a lone keeper near the line, then checks aim, power, shot bits and the lob choice. Tests
// move the keeper or ball first and then call TACTIC_initFindOption, which refreshes gGoalie,
// before asking for a shot. Where chance decides, a test seeds the generator, reads the draws
// ahead, seeds it again and predicts the result from them.
class Shot : public TacticEnv {
protected:
    PLAYER *carrier = nullptr;
    PLAYER *keeper = nullptr;

    void SetUp() override {
        TacticEnv::SetUp();
        clearSide(0);
        clearSide(1);
        carrier = player(0, 9);
        keeper = player(1, 0);
        place(carrier, 0, 1500);
        place(keeper, 0, 2700);
        ballAt(0, 1500);
        Ball.possessor = carrier;
    }
    // Reads ahead the two numbers a bad shot will use: r decides whether the shot is bad and q
    // picks its band. The order of the two draws must match the order in TACTIC_doBadShot.
    void draws(uint32_t seed, int32_t *r, int32_t *q) {
        seedsimrand(seed);
        *r = AIMATH_randNumInRange(0, 100);
        *q = AIMATH_randNumInRange(0, 100);
        // Rewinds the generator so the code under test receives these same two numbers.
        seedsimrand(seed);
    }
};

TEST_F(Shot, GoodShotAimsAwayFromTheGoalkeeper) {
    const struct {
        const char *name;
        int32_t keeperX, keeperVx, rating, oneTimer, height;
        int32_t x, y;
        float power;
    } cases[] = {
        // Level with the middle, rating 5: against his movement.
        {"keeper moving +x", 0, 1 << 16, 5, 0, 120, -172, 0, 0.8f},
        {"keeper moving -x", 0, -(1 << 16), 5, 0, 120, 172, 0, 0.8f},
        {"one-timer", 0, -(1 << 16), 5, 1, 120, 138, 0, 0.8f},
        {"keeper standing", 0, 0, 5, 0, 120, 0, 0, 0.8f},
        // Off the middle: the far side whatever he does.
        {"keeper left", -100, 1 << 16, 5, 0, 120, 172, 0, 0.8f},
        {"keeper right", 100, -(1 << 16), 5, 0, 120, -172, 0, 0.8f},
    };
    for (const auto &c : cases) {
        place(keeper, c.keeperX, 2700);
        // In the two off-centre rows he runs back toward the middle, so aiming against his
        // movement would give the opposite sign to the expected x. Those rows therefore prove that
        // position outranks movement.
        keeper->actor->velX = c.keeperVx;
        ratings[0][9][RATING_HEADING] = static_cast<uint8_t>(c.rating);
        Ball.pos[1] = c.height;
        // Must follow the placement, since the aim depends on the goalkeeper found here.
        TACTIC_initFindOption(carrier);
        ASSERT_EQ(gGoalie, keeper);
        // The -5 and the 0.5 power below are values no row expects, so a result left unwritten
        // fails.
        int32_t target[3] = {0, -5, 0};
        float power = 0.5f;
        TACTIC_doGoodShot(carrier, target, &power, c.oneTimer);
        EXPECT_EQ(target[0], c.x) << c.name;
        EXPECT_EQ(target[1], c.y) << c.name;
        EXPECT_EQ(target[2], 2760) << c.name;
        EXPECT_FLOAT_EQ(power, c.power) << c.name;
    }
}

TEST_F(Shot, GoodShotWithoutAGoalkeeperGoesToTheMiddle) {
    place(keeper, 1500, 2500);
    // Moving him off his line is not enough on its own; the team's goalkeeper pointer is cleared
    // too, and gGoalie then comes out null.
    Team[1].goalie = nullptr;
    Ball.pos[1] = 120;
    TACTIC_initFindOption(carrier);
    ASSERT_EQ(gGoalie, nullptr);
    int32_t target[3] = {50, 0, 0};
    float power = 0.5f;
    TACTIC_doGoodShot(carrier, target, &power, 0);
    EXPECT_EQ(target[0], 0);
    EXPECT_FLOAT_EQ(power, 0.8f - 0.1f);
    // A low ball rises to half the crossbar with power from the distance.
    Ball.pos[1] = 0;
    power = 0.5f;
    TACTIC_doGoodShot(carrier, target, &power, 0);
    EXPECT_EQ(target[1], 64);
    // The distance is 2760 - 1500 = 1260, so this is 260 x 0.03 / 1000 + 0.88 = 0.8878, and the
    // expected power after both deductions is 0.6378.
    const float fromDistance = (1260 - 1000) * 0.03f / 1000.0f + 0.88f;
    EXPECT_FLOAT_EQ(power, fromDistance - 0.15f - 0.1f);
}

TEST_F(Shot, WeakerShootersSometimesReadTheBallInstead) {
    // Rating 4 at the tie: simrand() & 3 == 1 reads the goalkeeper, else the
    // ball (moving the other way here).
    ratings[0][9][RATING_SHOOTING] = 4;
    // Keeper and ball move in opposite directions, so the sign of the target shows which one was
    // read: -172 for the keeper, 172 for the ball.
    keeper->actor->velX = 1 << 16;
    Ball.vel[0] = -(1 << 16);
    TACTIC_initFindOption(carrier);
    for (uint32_t seed = 1; seed < 9; ++seed) {
        seedsimrand(seed);
        // Peeks at the draw the shot will make; the second seeding puts it back.
        const uint32_t draw = simrand() & 3;
        seedsimrand(seed);
        int32_t target[3] = {0, 0, 0};
        float power = 0.5f;
        Ball.pos[1] = 120;
        TACTIC_doGoodShot(carrier, target, &power, 0);
        // A high ball uses the heading rating (3 here): the same rule.
        EXPECT_EQ(target[0], draw == 1 ? -172 : 172) << seed;
    }
}

TEST_F(Shot, BadShotPercentageGrowsWithTheLeadEarlyInTheMatch) {
    GameTime.periodSecs = 2700;
    // The period clock restarts each half; the match's seconds run on, so
    // 2,200 s into the second half is past 0.9 of the match.
    const struct {
        // Each row passes in 20. With two periods of 2700 s, 0.9 of the match is 4860 s, so 4800
        // still raises the percentage to 60 and 4900 leaves it at 20. Both period clocks, 2100 and
        // 2200, are below 0.9 of one period (2430), so a check on that clock alone would fail the
        // last row.
        int32_t ours, theirs, clock, match, expected;
    } cases[] = {{2, 0, 600, 600, 60},   {0, 0, 600, 600, 24},    {6, 0, 600, 600, 88},
                 {0, 1, 600, 600, 20},   {2, 0, 2100, 4800, 60},  {2, 0, 2200, 4900, 20}};
    for (const auto &c : cases) {
        AIstats.goals[0] = c.ours;
        AIstats.goals[1] = c.theirs;
        GameTime.clockSecs = static_cast<uint32_t>(c.clock);
        GameTime.matchSecs = static_cast<uint32_t>(c.match);
        TACTIC_initFindOption(carrier);
        // The adjusted percentage is visible only in the printed line, so recording restarts for
        // each row and exactly one such line is expected.
        PRINTLINES_start();
        int32_t target[3];
        float power;
        TACTIC_doBadShot(carrier, 20, target, &power, 0);
        char want[48];
        std::snprintf(want, sizeof want, "CPU_BAD_SHOT_PER = %d \n", static_cast<int>(c.expected));
        ASSERT_EQ(PRINTLINES_starting("CPU_BAD_SHOT_PER").size(), 1u);
        EXPECT_EQ(PRINTLINES_starting("CPU_BAD_SHOT_PER")[0], want) << c.ours << "-" << c.theirs;
    }
}

TEST_F(Shot, BadShotBands) {
    AIstats.goals[0] = AIstats.goals[1] = 1;
    GameTime.periodSecs = 2700;
    GameTime.clockSecs = 2600;  // late in the second half: the percentage stays
    GameTime.matchSecs = 5300;
    for (bool near : {true, false}) {
        // The keeper is 500 from the shooter in the near case and 1200 in the far one, which
        // selects different bands, heights and powers. His x of 40 is the target expected in the
        // near case's last band.
        place(keeper, 40, near ? 2000 : 2700);
        TACTIC_initFindOption(carrier);
        for (uint32_t seed = 1; seed < 60; ++seed) {
            int32_t r, q;
            draws(seed, &r, &q);
            int32_t target[3] = {0, 0, 0};
            float power = 0.0f;
            const int32_t bad = TACTIC_doBadShot(carrier, 50, target, &power, 0);
            // Strictly below: r = 50 at 50 percent is still a good shot.
            ASSERT_EQ(bad, r < 50 ? 1 : 0) << seed;
            if (!bad) continue;
            if (near) {
                EXPECT_EQ(target[1], 0);
                // For example q = 10 gives 192 + 20 + 10 = 222, and q = 50 gives the mirrored
                // -222.
                if (q < 40) { EXPECT_EQ(target[0], 192 + 2 * q + 10) << seed; }
                else if (q >= 80) EXPECT_EQ(target[0], 40) << seed;
                else EXPECT_EQ(target[0], -192 - 2 * (q - 40) - 10) << seed;
                EXPECT_FLOAT_EQ(power, q >= 80 ? 0.3f : 0.6f);
            } else {
                EXPECT_EQ(target[1], 128);
                // The split is at 45 here, yet the second band still subtracts 40, so it starts at
                // -192 - 10 - 10 = -212 for q = 45. From 90 up only a bound on the target is
                // checked.
                if (q < 45) { EXPECT_EQ(target[0], 192 + 2 * q + 10) << seed; }
                else if (q < 90) EXPECT_EQ(target[0], -192 - 2 * (q - 40) - 10) << seed;
                else EXPECT_LE(std::abs(target[0]), 192 + q) << seed;
                EXPECT_FLOAT_EQ(power, q >= 90 ? 1.2f : 0.9f);
            }
        }
    }
}

TEST_F(Shot, TheFinalDirectionMirrorsBeyond85) {
    // No bad shots: the good shot aims at -172 against the keeper's movement.
    // The draws are pinned: a seed that gives no bad shot in the three calls.
    seedsimrand(1);
    keeper->actor->velX = 1 << 16;
    Ball.pos[1] = 120;
    ratings[0][9][RATING_HEADING] = 6;
    DISTANGLE toLeft, toRight;
    const int32_t left[3] = {-172, 0, 2760}, right[3] = {172, 0, 2760};
    // Measured from the ball, with the same helper for both sides, so the expected angles can be
    // compared exactly.
    AIMATH_getXZAngle(Ball.pos, left, &toLeft);
    AIMATH_getXZAngle(Ball.pos, right, &toRight);
    // 85 away still returns the aimed angle; 86 to either side switches to the mirrored one.
    EXPECT_EQ(TACTIC_calcShotAngleAssistance(carrier, toLeft.angle + 85), toLeft.angle);
    EXPECT_EQ(TACTIC_calcShotAngleAssistance(carrier, toLeft.angle + 86), toRight.angle);
    EXPECT_EQ(TACTIC_calcShotAngleAssistance(carrier, toLeft.angle - 86), toRight.angle);
}

TEST_F(Shot, ModifierBitsByPositionAndQuality) {
    const struct {
        int32_t x, z, quality;
        uint32_t bits;
    } cases[] = {
        {0, 2300, 1, SHOTBIT_CENTRAL | SHOTBIT_QUALITY1},
        {0, 600, 2, SHOTBIT_LONG | SHOTBIT_QUALITY2},  // 2160 from goal
        {1500, 2500, 3, SHOTBIT_LONG | SHOTBIT_QUALITY3},  // tight angle
        {700, 2300, 0, SHOTBIT_OPEN},  // nobody within 800
        {700, 2300, 0, 0},  // an opponent 500 away: not open
    };
    for (const auto &c : cases) {
        place(carrier, c.x, c.z);
        // The row with no expected bits puts the opponent at (700, 1800), 500 from the shooter;
        // the other rows send him to the far end. The last two rows differ in nothing else.
        place(player(1, 4), c.bits == 0 ? 700 : -1700, c.bits == 0 ? 1800 : -2700);
        gShotQuality = c.quality;
        // A bit set beforehand, to show that the function adds to the modifier instead of
        // replacing it.
        uint32_t modifier = 0x1;
        TACTIC_modifyShotModifier(&modifier, carrier);
        EXPECT_EQ(modifier, 0x1u | c.bits) << c.x << "," << c.z;
        // The quality is used up by one call, so it can't carry over to a later shot.
        EXPECT_EQ(gShotQuality, 0);
    }
}

TEST_F(Shot, QualityClasses) {
    Ball.forecast.goalOffset = -1;
    const struct {
        int32_t x, time, saving, expected;
    } cases[] = {{393, 50, 0, 3}, {175, 50, 0, 1}, {176, 50, 0, 0}, {0, 40, 0, 0}, {0, 50, 1, 0}};
    for (const auto &c : cases) {
        const int32_t point[3] = {c.x, 0, 2760};
        EXPECT_EQ(TACTIC_updateShotQuality(point, c.time, c.saving), c.expected) << c.x;
        // The class is also left in the global, which is where TACTIC_modifyShotModifier picks it
        // up.
        EXPECT_EQ(gShotQuality, c.expected);
    }
}

TEST_F(Shot, LobShotOverACharger) {
    keeper->task = TACTIC_TASK_GOALIECHARGE;
    // 400 from the shooter, near enough for the lob to be considered.
    place(keeper, 0, 1900);
    TACTIC_initFindOption(carrier);
    int lobs = 0;
    for (uint32_t seed = 1; seed < 40; ++seed) {
        seedsimrand(seed);
        const int32_t r = AIMATH_randNumInRange(0, 100);
        seedsimrand(seed);
        const int32_t lob = TACTIC_shouldDoLobShot(carrier);
        // Inclusive, unlike the bad shot's test: r = 30 still lobs.
        EXPECT_EQ(lob, r <= 30 ? 1 : 0) << seed;
        lobs += lob;
    }
    // Makes sure the seeds reached the lobbing case at least once.
    EXPECT_GT(lobs, 0);
    place(keeper, 0, 2200);  // 700 away: no lob, no draw
    TACTIC_initFindOption(carrier);
    uint32_t before[6], after[6];
    // Equal generator state before and after proves that no number was drawn; an extra draw would
    // shift each later random result for the same seed.
    simrand_getState(before);
    EXPECT_EQ(TACTIC_shouldDoLobShot(carrier), 0);
    simrand_getState(after);
    EXPECT_EQ(std::vector<uint32_t>(before, before + 6), std::vector<uint32_t>(after, after + 6));
}

}  // namespace
