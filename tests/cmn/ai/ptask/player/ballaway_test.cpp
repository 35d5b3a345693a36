// Whether the ball is moving away from a player, read from its forecast.
#include <gtest/gtest.h>

#include "cmn/src/actor/actor.h"
#include "cmn/src/ai/ptask/player/playergeom.h"
#include "tests/cmn/ai/ball/ballenv.h"

namespace {

class BallAway : public BallTest {
protected:
    static PLAYER *standingAt(int32_t slot, int32_t x, int32_t z) {
        PLAYER *p = &MEM_Players[slot];
        const int32_t at[3] = {x, 0, z};
        _ACTOR_hardBlip__X(p->actor, at);
        return p;
    }
};

TEST_F(BallAway, ComparesTheNextTickWithNow) {
    PLAYER *ahead = standingAt(1, 0, 600);
    PLAYER *behind = standingAt(2, 0, -600);
    PLAYER *beside = standingAt(3, 600, 0);
    place(0, 0, 0);
    EXPECT_EQ(PLAYER_isBallMovingAway(ahead), 0);  // at rest: no further away
    EXPECT_EQ(PLAYER_isBallMovingAway(behind), 0);
    kick(0, 0, 8 * FX);
    BALL_move();  // under way
    EXPECT_EQ(PLAYER_isBallMovingAway(ahead), 0);
    EXPECT_EQ(PLAYER_isBallMovingAway(behind), 1);
    EXPECT_EQ(PLAYER_isBallMovingAway(beside), 1);  // sideways, the distance grows
}

}  // namespace
