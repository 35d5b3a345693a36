// The tactics' word on the goalkeeper's save and on running at the ball.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when the goalkeeper goes for the shot whose goal-line point is given;
// difficulty 0..100 out.  Skill from the side's difficulty (computer or
// human row), the effort of reaching the ball's nearest forecast point
// against the ticks it takes the ball to get there.
int32_t TACTIC_goalieShouldSave(PLAYER *goalie, const int32_t *point, int32_t *difficulty);
// 1 with the direction to the ball when the ball's horizontal speed is at
// most speed units a tick.
int32_t TACTIC_shouldRunTowardBall(const PLAYER *player, int32_t *angle, int32_t speed);
