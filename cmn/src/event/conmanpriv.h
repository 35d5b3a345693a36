// What the context manager's two sources share.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 while the ball is in play.
int32_t conman_inPlay();
// 1 when the player stands in the third of the pitch at his own team's end
// (far 0) or at the other end (far 1).
int32_t conman_inEndThird(const PLAYER *player, int32_t far);
