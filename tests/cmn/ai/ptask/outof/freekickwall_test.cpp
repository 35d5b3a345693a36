// The free-kick taker's forecast of where his kick crosses the wall: on the
// running simulation's real ball.
#include <gtest/gtest.h>

#include "cmn/src/ai/ball/ballkick.h"
#include "cmn/src/ai/ptask/outof/freekick.h"
#include "cmn/src/ai/ttact/restart.h"
#include "tests/cmn/ai/ball/ballenv.h"

namespace {

TEST_F(BallTest, TheWallCrossingIsWhereTheKicksForecastMeetsTheWallsLine) {
    PLAYER *taker = &MEM_Players[8];
    place(0, 0, 1800);
    int32_t at[3] = {1, 1, 1}, t = 0;
    GAMEWALL &w = *GAME_wall();
    w = GAMEWALL{};
    w.size = 3;
    w.end1[0] = -64, w.end1[2] = 2200;
    w.end2[0] = 64, w.end2[2] = 2200;
    // No wall stands: no crossing.
    Game.flags &= ~GAMEFLAG_WALL;
    EXPECT_EQ(WALL_getWallPlaneIntersection(taker, at, &t), 0);
    EXPECT_EQ(t, -1);
    Game.flags |= GAMEFLAG_WALL;
    // The ball at rest never crosses.
    EXPECT_EQ(WALL_getWallPlaneIntersection(taker, at, &t), 0);
    EXPECT_EQ(t, -1);
    const int32_t target[3] = {0, 0, 2760};
    BALL_initiateMotionTargetTime(taker, target, 30, 0, 0, 0, 0.0f);
    ASSERT_EQ(WALL_getWallPlaneIntersection(taker, at, &t), 1);
    EXPECT_NEAR(at[2], 2200, 40);
    EXPECT_NEAR(at[0], 0, 4);
    EXPECT_GT(t, 0);
    EXPECT_LT(t, 30);
    // Kicked away from the wall: no crossing.
    place(0, 0, 1800);
    const int32_t back[3] = {0, 0, 1000};
    BALL_initiateMotionTargetTime(taker, back, 30, 0, 0, 0, 0.0f);
    EXPECT_EQ(WALL_getWallPlaneIntersection(taker, at, &t), 0);
}

}  // namespace
