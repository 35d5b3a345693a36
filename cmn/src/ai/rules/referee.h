// The referee: the body of the rules on the pitch (MEM_Actors[22], owned by
// the Referee record), his life cycle, his destination for each game state,
// his per-tick movement facing the ball, the restart position he computes
// for the ball's period start, and the presentation's way to continue a
// stoppage.
#pragma once
#include <cstdint>

void REFEREE_init();
void REFEREE_initmatch();
void REFEREE_inithalf(int32_t periodType);
void REFEREE_purge();
void REFEREE_reset();
void REFEREE_control();
// Nothing in practice.
void REFEREE_setdestination(int32_t state);
// His position for a point of play: on the diagonal z' = 3/4 z, x' = z'/2,
// at least 1200 units from the point.
void REFEREE_inplayposition(const int32_t *point, int32_t *out);
// Writes the restart position of the kind into the ball's restartPos: as
// the rules compute it, a free kick 80 units inside the lines, every
// result within 64 units of the pitch.
void REFEREE_findRestartPosition(int32_t kind);
// The presentation has finished with a stoppage: the sixtieths are added to
// the clock's stoppage and event 61 continues it.
void REFEREE_continueOOP(uint32_t sixtieths);
