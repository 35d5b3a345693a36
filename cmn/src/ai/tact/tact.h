// Team tactics.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when the player is through on goal: scripted ("TACTIC_onBreakAway"), 0
// by default.
int32_t TACTIC_onBreakAway(const PLAYER *player);
