// The pitch zones the computer ball carrier's decisions and the pass
// evaluation reason with, seen from a player's side: the goal line he
// attacks, his own half, his attacking third and his own defensive third
// (the third lines lie a sixth of the pitch length either side of halfway),
// and the reference point of a decision (his next touch while he dribbles).
#pragma once
#include <cstdint>

struct PLAYER;
struct TEAM;

// +1 when his side attacks toward +z, else -1.
int32_t OPTION_attackSign(const PLAYER *player);
int32_t OPTION_inOwnHalf(const PLAYER *player, int32_t z);
int32_t OPTION_inAttackingThird(const PLAYER *player, int32_t z);
int32_t OPTION_inDefensiveThird(const PLAYER *player, int32_t z);
// His next touch point while he dribbles, else his position.
const int32_t *OPTION_refPoint(const PLAYER *player);
// The side's players in roster order: its count held to 11.
uint32_t OPTION_count(const TEAM *team);
// 1 when z lies beyond the offside line o: farther out than it, on its side.
int32_t OPTION_beyondLine(int32_t o, int32_t z);
// -1, 0 or +1.
int32_t OPTION_sign(int32_t v);
