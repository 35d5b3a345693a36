// Stands in until the controller module provides the tackle query.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 while the player's controller presses tackle: scripted as
// "CONTROL_isTackling" (the index of the one player who does; -1, the
// default, nobody).
int32_t CONTROL_isTackling(const PLAYER *player);
