// Simulated results of the fixtures the user does not play.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

// Decides a fixture by a short random draw; restoring replays stored scores.
void SIMULATE_match(TMCOMPETITION *comp, SCHEDULE *fixture, int32_t restoring);
