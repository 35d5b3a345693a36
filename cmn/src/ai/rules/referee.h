// The referee's life cycle.
//
// PLACEHOLDER: stands in for the referee until he is built: the calls are
// recorded in the call log; at match start his actor (MEM_Actors[22])
// stands by the halfway line, and player control moves it each tick.
#pragma once
#include <cstdint>

void REFEREE_init();
void REFEREE_initmatch();
void REFEREE_inithalf(int32_t periodType);
void REFEREE_purge();
// Writes the restart position of the kind into the ball's restartPos.
void REFEREE_findRestartPosition(int32_t kind);
