// Blocking a loose ball that rolls past a player.
//
// PLACEHOLDER (until the chase tackle, block and ball collection are built):
// BLOCK_findSequence records its call (tallied) and starts no block.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 when a block animation was started (and task 53 set), else 0.
int32_t BLOCK_findSequence(PLAYER *player);
