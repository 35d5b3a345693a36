// Stands in until the goalie module provides it.
#pragma once
#include <cstdint>

struct PLAYER;

// The goalkeeper's opponent-shot-in-progress flag: recorded, scripted
// ("GOALIEDATA_GetOpponentShotInProgress", 0).
int32_t GOALIEDATA_GetOpponentShotInProgress(const PLAYER *goalkeeper);
