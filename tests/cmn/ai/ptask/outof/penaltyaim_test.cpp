/*
 * Exercises the steps from a taker's input to a penalty's aim point by calling each directly, with
 * no task running. For a human the stick picks the quadrant and the stored shot power gives the
 * class; without a pad each comes from one simrand draw. Quadrant, class and keeper then give a
 * point on the goal line and the class really used. The draws share simseed, so tests reseed or
 * restore it to know the next number. The last test covers when a penalty counts as critical.
 */
#include "cmn/src/ai/ptask/outof/penaltyaim.h"

#include <gtest/gtest.h>

#include <map>

#include "cmn/src/ai/pad/aictl.h"
#include "cmn/src/ai/pad/aipad.h"
#include "cmn/src/mathematics/aimath.h"
#include "tests/cmn/ai/matchfixture.h"

namespace {

class PenaltyAim_ : public MatchFixture {
protected:
    PLAYER *taker = nullptr;
    AIPAD *pad = nullptr;

    void SetUp() override {
        MatchFixture::SetUp();
        AIPAD_init();
        taker = player(0, 9);
        place(taker, 0, 2760 - 576 - 224);
        place(player(1, 0), 10, 2760);
    }
    void human() {
        pad = AIPAD_getPad(0);
        taker->pad = pad;
        pad->player = taker;
    }
};

TEST_F(PenaltyAim_, TheStickPicksASideWithinItsBands) {
    human();
    // Angles count from the direction the taker faces, 1024 to the circle. At z = -100 the base is
    // 512: -412 - 512 = -924, which wraps to 100 and falls in the band of side 1.
    const struct {
        int32_t z, angle, magnitude, quadrant;
    } cases[] = {
        {100, 86, 65536, 1},   {100, 85, 65536, 0},   {100, 427, 65536, 1},  {100, 428, 65536, 0},
        {100, -84, 65536, 2},  {100, -83, 65536, 0},  {100, -425, 65536, 2}, {100, -426, 65536, 0},
        {100, 300, 0, 0},      // idle stick: the base angle
        {0, 612, 65536, 1},    // facing -z the base is 512
        {-100, 412, 65536, 2}, {-100, -412, 65536, 1},
    };
    for (const auto &c : cases) {
        place(taker, 0, c.z);
        pad->angle = c.angle;
        pad->magnitude = c.magnitude;
        EXPECT_EQ(PENALTYKICK_pickQuadrant(taker), c.quadrant) << c.z << " " << c.angle;
    }
}

TEST_F(PenaltyAim_, AHumansShotPowerGivesTheClass) {
    human();
    // The rows sit on both sides of the class limits: 0.93 * 65536 = 60948.48, so 60948 is still
    // class 2 and 60949 is class 3.
    const struct {
        int32_t power, cls;
    } cases[] = {{0, 0}, {32767, 0}, {32768, 1}, {57606, 1}, {57672, 2}, {60948, 2}, {60949, 3}, {64226, 4},
                 {65536, 4}};
    for (const auto &c : cases) {
        AICTL_setShotPower(0, c.power);
        EXPECT_EQ(PENALTYKICK_getPower(taker), c.cls) << c.power;
    }
}

TEST_F(PenaltyAim_, TheComputerDrawsOnceForEachChoice) {
    std::map<uint32_t, int32_t> classOf;
    seedsimrand(3);
    for (int32_t i = 0; i < 2000; ++i) {
        uint32_t saved[6], after[6];
        // The seed is saved, one number drawn to learn it, then the seed put back, so the function
        // draws that same number. Comparing the seeds afterwards shows that it drew exactly once.
        std::copy(simseed, simseed + 6, saved);
        const uint32_t r = simrand() % 100;
        std::copy(simseed, simseed + 6, after);
        std::copy(saved, saved + 6, simseed);
        classOf[r] = PENALTYKICK_getPower(taker);
        ASSERT_TRUE(std::equal(after, after + 6, simseed));  // one draw
        std::copy(simseed, simseed + 6, saved);
        const uint32_t q = simrand() % 3;
        std::copy(saved, saved + 6, simseed);
        ASSERT_EQ(PENALTYKICK_pickQuadrant(taker), static_cast<int32_t>(q));
    }
    const struct {
        uint32_t r;
        int32_t cls;
    } bounds[] = {{49, 0}, {50, 1}, {84, 1}, {85, 2}, {89, 2}, {90, 3}, {94, 3}, {95, 4}, {99, 4}};
    for (const auto &b : bounds) {
        ASSERT_TRUE(classOf.count(b.r)) << b.r;
        EXPECT_EQ(classOf[b.r], b.cls) << b.r;
    }
}

TEST_F(PenaltyAim_, QuadrantAndPowerGiveTheAim) {
    const int32_t half = Field.goalHalfWidth, bar = Field.goalHeight;
    const struct {
        int32_t quadrant, power;
        // The class returned, used, can differ from the one asked for: straight ahead, class 1
        // drops to 0 and class 2 rises to 3. Class 0 to a side is measured from the keeper, 96
        // from his x of 10.
        int32_t x, y, used;
    } cases[] = {
        {1, 0, 10 + 96, 64, 0},  {2, 0, 10 - 96, 64, 0},     {0, 0, 0, 64, 0},
        {0, 1, 0, 64, 0},        {0, 2, 0, bar, 3},          {1, 1, half - 16, 48, 1},
        {2, 1, -(half - 16), 48, 1}, {1, 2, half - 16, 64, 2}, {2, 4, -(half + 32), 64, 4},
        {0, 4, 0, bar + 32, 4},  {0, 3, 0, bar, 3},
    };
    for (const auto &c : cases) {
        int32_t aim[3] = {};
        EXPECT_EQ(PENALTYKICK_aim(taker, player(1, 0), c.quadrant, c.power, aim), c.used);
        EXPECT_EQ(aim[0], c.x) << c.quadrant << " " << c.power;
        EXPECT_EQ(aim[1], c.y) << c.quadrant << " " << c.power;
        EXPECT_EQ(aim[2], Field.halfLength);
    }
    // On the post: up to 7 wide of it, one draw.
    seedsimrand(5);
    const int32_t extra = static_cast<int32_t>(simrand() & 7);
    seedsimrand(5);
    int32_t aim[3] = {};
    PENALTYKICK_aim(taker, player(1, 0), 1, 3, aim);
    EXPECT_EQ(aim[0], half + extra);
    // At the other end everything is mirrored.
    place(taker, 0, -2000);
    // Class 1 aims by the post, half - 16, so no keeper is needed.
    PENALTYKICK_aim(taker, nullptr, 1, 1, aim);
    EXPECT_EQ(aim[0], -(half - 16));
    EXPECT_EQ(aim[2], -Field.halfLength);
}

TEST_F(PenaltyAim_, APenaltyIsCriticalLateInACloseMatchOrAtAShootOutsDecidingKicks) {
    // A shoot-out kick goes by the flags, not the clock: with 0x1 it stays uncritical at 3000
    // seconds. In period 2 of a match being one goal behind counts, while leading by one or
    // trailing by two does not.
    const struct {
        int32_t task;
        uint32_t flags;
        int32_t period;
        uint32_t clockSecs;
        int32_t goals0, goals1;
        int32_t critical;
    } cases[] = {
        {16, 0x2, 0, 0, 0, 0, 1},     {16, 0x4, 0, 0, 0, 0, 1},     {16, 0x1, 0, 3000, 0, 0, 0},
        {15, 0, 1, 3000, 0, 0, 0},    {15, 0, 0, 1800, 0, 0, 0},    {15, 0, 0, 1801, 0, 0, 1},
        {15, 0, 2, 0, 1, 2, 1},       {15, 0, 2, 0, 2, 1, 0},       {15, 0, 2, 0, 0, 2, 0},
    };
    GameTime.periodSecs = 2700;
    for (const auto &c : cases) {
        taker->task = c.task;
        AIstats.shootOut.flags = c.flags;
        GameTime.periodIndex = c.period;
        GameTime.clockSecs = c.clockSecs;
        AIstats.goals[0] = c.goals0;
        AIstats.goals[1] = c.goals1;
        EXPECT_EQ(GAME_penaltyIsCritical(taker), c.critical)
            << c.task << " " << c.period << " " << c.clockSecs << " " << c.goals0 << "-" << c.goals1;
    }
}

}  // namespace
