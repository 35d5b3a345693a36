// A defender's special turn toward his target.
//
// PLACEHOLDER (until dekes and star moves are built): records its call
// (tallied) and turns nobody.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when the defender was turned at once toward the target.
int32_t DRIBBLE_allowDefenderToBlip(PLAYER *player, const int32_t *target);
