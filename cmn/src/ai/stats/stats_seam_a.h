// Stands in until the statistics module provides them: the shot counter and
// the kick list the ball's kicks feed.
#pragma once
#include <cstdint>

struct PLAYER;

void STATS_addShot(int32_t team, int32_t playerIndex, int32_t onTarget);
void STATS_addKickRecord(PLAYER *player, uint32_t kind);
