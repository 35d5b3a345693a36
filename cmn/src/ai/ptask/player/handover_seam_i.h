// Moving a controller from one player to a team-mate.
//
// Stands in until the controller hand-over module provides it: the call is
// recorded in the call log and no controller moves.
#pragma once
#include <cstdint>

struct PLAYER;

void PLAYER_movepad(PLAYER *from, PLAYER *to, int32_t clearBoth);
