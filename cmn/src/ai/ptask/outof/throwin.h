// The throw-in: task 12, the thrower placed outside the touchline with the
// ball in his hands, his aim (a computer's own choice, a human's cursor or
// his deadline), the throw at the release tick and the hand-over to play.
#pragma once
#include <cstdint>

struct PLAYER;

void PLAYERTASK_throw_in(PLAYER *player);
// The thrower's team-mate nearest the point becomes the side's pass
// receiver when he stands less than 384 from it.
void PLAYER_setOutOfPlayReceiver(PLAYER *thrower, const int32_t *point);
