// Free-kick jostling (task 50): a defender and the attacker he picks up play
// a two-player jostle, the defender on the goal side, until the taker's run
// signal.
#pragma once
#include <cstdint>

struct PLAYER;

// Parameter 1: the attacker's roster slot on the other side.
void PLAYERTASK_fkJostle(PLAYER *player);
