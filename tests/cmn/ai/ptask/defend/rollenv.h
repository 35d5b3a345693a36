// Test support: the ball's forecast ring written for a ball rolling along
// x at a steady speed (0: at rest), so that every forecast query answers
// from it.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ball/ball.h"

inline void ROLLENV_roll(int32_t x, int32_t z, int32_t vx, int32_t height = 0) {
    BALLFORECAST &fc = Ball.forecast;
    fc.start = 0, fc.count = 180, fc.newest = 179, fc.restOffset = -1;
    fc.firstOutOffset = fc.goalOffset = -1;
    for (int32_t t = 1; t <= 180; ++t) fc.ring[t - 1] = {(x + vx * t) << 16, height << 16, z << 16, 0u};
    Ball.pos[0] = x, Ball.pos[1] = height, Ball.pos[2] = z;
    Ball.fixedPos[0] = x << 16, Ball.fixedPos[1] = height << 16, Ball.fixedPos[2] = z << 16;
    Ball.vel[0] = vx << 16;
}
