// Test support for the goal collisions: the ball of a started match flying
// straight (no gravity, no air resistance), launched from whole units.
#pragma once
#include "cmn/src/ai/ball/ballgoal.h"
#include "tests/cmn/ai/ball/ballenv.h"

class StraightBallTest : public BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        Ball.gravityFixed = Ball.airResXZFixed = Ball.airResYFixed = 0;
        Ball.lastKicker = nullptr;
    }
    static void launch(const int32_t *at, const int32_t *v, int32_t n = -1) {
        place(at[0], at[1], at[2]);
        kick(v[0], v[1], v[2], 0, n);
    }
    // The velocity the record at ring index i left with.
    static void velocityAfter(int32_t i, int32_t *v) {
        const BALLFORECAST_RECORD &a = Ball.forecast.ring[i], &b = Ball.forecast.ring[i + 1];
        v[0] = b.x - a.x, v[1] = b.y - a.y, v[2] = b.z - a.z;
    }
    static int32_t L() { return Field.halfLength; }
};
