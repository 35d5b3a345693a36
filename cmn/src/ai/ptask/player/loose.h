// The loose ball: freeseek picks, every tick of a loose ball, the outfield
// player who can be at the ball first and sends him after it (task 56); the
// chase itself runs to where the ball will be and asks the blocking code for
// a block or trap near it.
#pragma once
#include <cstdint>

#include "cmn/src/ai/ptask/ptask.h"

struct PLAYER;

// The reach of a runner t ticks on: 0 before the delay, else
// ((t - delay) x speed + 0x8000) >> 16 units (speed 16.16 per tick).
int32_t FREESEEK_reach(int32_t t, int32_t delay, int32_t speed);
// 1 when the offset (dx, dz) lies inside the reach r: the box |dx|, |dz| <= r
// and dx^2 + dz^2 < r^2.
int32_t FREESEEK_inside(int32_t dx, int32_t dz, int32_t r);
// The turning delay of the second pass for a folded angle 0 .. 512 between
// a runner's facing and his direction to the ball.
int32_t FREESEEK_turnDelay(int32_t folded);

void freeseek();
void PLAYERTASK_getLooseBall(PLAYER *player);
