// Stands in until the goalie module provides it.
#pragma once
#include <cstdint>

struct PLAYER;

// 1 with the point and receiver of a valid prediction of who receives the
// moving ball; else 0 and nothing written.
int32_t GOALIEDATA_GetPredictedBallReceiveLocationIfValid(int32_t *point, PLAYER **player);
