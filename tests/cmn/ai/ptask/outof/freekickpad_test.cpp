// The defensive free kick under a human's stick: side 0 kicks from its own
// half (z = -1500), so the taker steps round the ball toward where he aims.
#include <gtest/gtest.h>

#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ptask/outof/restartanim.h"
#include "cmn/src/mathematics/planar.h"
#include "tests/cmn/ai/pad/padfixture.h"

namespace {

class DefensiveKick : public PadFixture {
protected:
    void SetUp() override {
        PadFixture::SetUp();
        Game.state = Game.restartState = GAMESTATE_FREEKICK;
        Ball.restartPos[2] = -1500;
        ballAt(0, -1500);
        g_FreeKickData = FREEKICKDATA{};
        g_FreeKickData.directionStep = 2;
        g_FreeKickData.goalMiddle[2] = Field.halfLength;
        place(human, 0, -1724);
    }
    int32_t destAngle() {
        DISTANGLE rec{};
        return GetRoughDistAngle(Ball.pos, human->actor->primaryDest, &rec) & 1023;
    }
};

TEST_F(DefensiveKick, TheStickStepsTheDirectionOnceEvery15Ticks) {
    const struct {
        int32_t tick, lx, step, stepped, animation;
    } cases[] = {
        {100, 100, 3, 1, 1},  // right: one step up
        {101, 100, 3, 0, 1},  // too soon for another
        {115, 100, 3, 0, 1},
        {116, 100, 4, 1, 1},
        {140, 100, 4, 0, 1},  // at the end of the range
        {160, -100, 3, 1, 2},  // left: one step down
        {180, 5, 3, 0, 2},     // inside the dead band
        {200, -30000, 2, 1, 2},
    };
    int32_t previous = -1;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tick);
        GameTime.ticks = c.tick;
        frame(AIPADKIND_ANALOG, {{AIPADW_LX, c.lx}});
        PLAYER_processDefensiveKick(human);
        EXPECT_EQ(g_FreeKickData.directionStep, c.step);
        EXPECT_EQ(g_FreeKickData.steppedFlag, c.stepped);
        EXPECT_EQ(g_FreeKickData.stepAnimation, c.animation);
        if (!c.stepped) continue;
        // 224 behind the ball on the line of the kick: 51 a step from
        // straight at the goal (angle 0).
        DISTANGLE rec{};
        EXPECT_NEAR(get_distance(Ball.pos, human->actor->primaryDest, &rec), 224, 1);
        EXPECT_NEAR(destAngle(), (51 * (c.step - 2) + 509) & 1023, 2);
        if (previous >= 0) { EXPECT_NEAR(std::abs(destAngle() - previous), 51, 2); }
        previous = destAngle();
    }
}

TEST_F(DefensiveKick, TheTakerStepsSidewaysUntilHeStandsAtHisSpot) {
    const int32_t spot[3] = {-150, 0, -1724};
    _ACTOR_setPrimaryDest__X(human->actor, spot);
    PLAYER_processMotion(human);
    EXPECT_EQ(human->actor->sequence->id, RESTART_seqId("FK_STEP_R"));
    place(human, -140, -1724);
    _ACTOR_setPrimaryDest__X(human->actor, spot);
    g_FreeKickData.stepAnimation = 1;
    PLAYER_processMotion(human);
    EXPECT_EQ(human->actor->sequence->id, RESTART_seqId("M_STAND"));
    EXPECT_EQ(g_FreeKickData.stepAnimation, 0);
}

}  // namespace
