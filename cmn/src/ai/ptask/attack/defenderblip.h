// A defender's special turn toward his target, used by the positioning
// task: a player playing a type-1 sequence restarts "M_JOG" at once facing
// the target.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when the defender was turned at once toward the target.
int32_t DRIBBLE_allowDefenderToBlip(PLAYER *player, const int32_t *target);
