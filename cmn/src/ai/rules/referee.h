// The referee: the body of the rules on the pitch, his life cycle, and the
// presentation's way to continue a stoppage.
//
// PLACEHOLDER (until the referee's movement is built): the life cycle keeps
// the rules state (Referee cleared, reset, its mode chosen, RULES_init at
// period start) and the body (MEM_Actors[22], standing by the halfway line
// at match start; player control moves it each tick); his control,
// destination and the restart-position function are recorded in the call
// log (per tick: tallied).
#pragma once
#include <cstdint>

void REFEREE_init();
void REFEREE_initmatch();
void REFEREE_inithalf(int32_t periodType);
void REFEREE_purge();
void REFEREE_reset();
void REFEREE_control();
void REFEREE_setdestination(int32_t state);
// Writes the restart position of the kind into the ball's restartPos.
void REFEREE_findRestartPosition(int32_t kind);
// The presentation has finished with a stoppage: the sixtieths are added to
// the clock's stoppage and event 61 continues it.
void REFEREE_continueOOP(uint32_t sixtieths);
