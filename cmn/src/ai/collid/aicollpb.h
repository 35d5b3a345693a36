// Player-ball collision.
//
// PLACEHOLDER: stands in for the player-ball collision until it is built:
// the ball meets no player.
#pragma once
#include <cstdint>

// Non-zero when a player met the ball (the check may start a new motion).
int32_t AICOLLPB_checkForCollision();
