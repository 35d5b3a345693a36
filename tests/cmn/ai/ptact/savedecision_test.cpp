// The goalkeeper's save decision: skill, effort and difficulty.
#include <gtest/gtest.h>

#include "cmn/src/ai/attrib/difficulty.h"
#include "cmn/src/ai/ptact/savedecision.h"
#include "tests/cmn/ai/goalie/goalieshot.h"

namespace {

// Fires straight shots at a side 1 keeper and checks the save decision together with the
// difficulty it reports. skill() sets the keeper's skill and decide() stages a new keeper and
// shot, so two calls with equal arguments differ only by skill.
class SaveDecision : public GoalieShot {
protected:
    void SetUp() override {
        GoalieShot::SetUp();
        DIFFICULTY_setCurrNumDiffLevels(20);
        Team[1].humanCount = 1;  // the skill from the human row, the same in every row
    }
    // Writes the same value at all 20 levels, so the result can't depend on which one is current.
    void skill(int32_t s) {
        for (int32_t level = 0; level < 20; ++level) DIFFICULTY_setParameter(level, DIFF_HUMAN_GOALIE_SKILL, s);
    }
    // The shot keeps one x all the way to the goal line while the keeper stands at x 0, so x is
    // also how far aside he must reach.
    int32_t decide(int32_t x, int32_t height, int32_t *difficulty) {
        PLAYER *g = keeperAt(1, 0, 40);
        const int32_t from[3] = {x, height, Field.halfLength - 1000}, vel[3] = {0, 0, 30};
        shoot(from, vel);
        const int32_t point[3] = {x, height, Field.halfLength};
        return TACTIC_goalieShouldSave(g, point, difficulty);
    }
};

TEST_F(SaveDecision, BallAlreadyPastHisDepthIsNoSaveAtDifficulty100) {
    skill(100);
    PLAYER *g = keeperAt(1, 0, 600);
    const int32_t from[3] = {0, 40, Field.halfLength - 400}, vel[3] = {0, 0, 30};
    shoot(from, vel);
    // Starts at -1 so that the 100 below proves the function fills it in even when it refuses the
    // save.
    int32_t difficulty = -1;
    const int32_t point[3] = {0, 40, Field.halfLength};
    EXPECT_EQ(TACTIC_goalieShouldSave(g, point, &difficulty), 0);
    EXPECT_EQ(difficulty, 100);
}

TEST_F(SaveDecision, MoreSkillNeverLosesASaveAndWinsWideOnes) {
    int32_t gained = 0;
    for (int32_t x = 0; x <= 600; x += 25) {
        int32_t d0, d1;
        skill(0);
        const int32_t low = decide(x, 40, &d0);
        skill(100);
        const int32_t high = decide(x, 40, &d1);
        EXPECT_GE(high, low) << x;
        EXPECT_EQ(d0, d1) << x;  // the difficulty is the shot's, not the keeper's
        EXPECT_GE(d0, 0);
        EXPECT_LE(d0, 100);
        gained += high - low;
    }
    // The comparison in the loop would also hold if skill did nothing, so at least one x must be
    // saved at 100 and missed at 0.
    EXPECT_GT(gained, 0);
}

TEST_F(SaveDecision, HighBallNeedsSkill) {
    int32_t d;
    skill(0);
    EXPECT_EQ(decide(0, 40, &d), 1);  // a ground shot straight at him
    EXPECT_EQ(decide(0, 300, &d), 0);
    skill(100);
    EXPECT_EQ(decide(0, 300, &d), 1);
}

TEST_F(SaveDecision, SkillOutsideItsRangeIsClamped) {
    // -20 would divide by zero; -40 would flip the effort's sign.
    int32_t d;
    for (int32_t s : {-20, -40, -1000}) {
        skill(s);
        const int32_t clampedLow = decide(300, 40, &d);
        skill(0);
        EXPECT_EQ(clampedLow, decide(300, 40, &d)) << s;
    }
    skill(500);
    const int32_t clampedHigh = decide(600, 40, &d);
    skill(100);
    EXPECT_EQ(clampedHigh, decide(600, 40, &d));
}

TEST_F(SaveDecision, RunTowardOnlyASlowBall) {
    int32_t angle = 999;
    // 16.16 fixed point, so 3.0: a limit of 2 refuses and leaves angle untouched, while a limit of
    // 3 accepts, which makes the limit inclusive.
    Ball.speedXZ = 3 * 65536;
    EXPECT_EQ(TACTIC_shouldRunTowardBall(player(0, 5), &angle, 2), 0);
    EXPECT_EQ(angle, 999);
    EXPECT_EQ(TACTIC_shouldRunTowardBall(player(0, 5), &angle, 3), 1);
    EXPECT_NE(angle, 999);
}

}  // namespace
