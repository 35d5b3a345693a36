// Off-ball runs of the computer's attackers: sending a player on a run.
#pragma once
#include <cstdint>

struct PLAYER;

// Starts a run to destination (task 2, sprinting, phase 2); never a
// goalkeeper, and nobody already within 48 of it.  Unless runs may go
// offside, a player waiting after a run (task 5) is sent no further than 96
// short of the offside line.
void AIRUN_sendPlayerOnRun(PLAYER *player, const int32_t *destination);
