// PLACEHOLDER (until the choreography's event rules are built): the
// stoppage hand-overs.  The rules will queue the real sequences, whose last
// rows let the referee go on; until then every moment whose presentation
// would end that way is answered here.
//
// The moments: the stoppage handed over (event 168), an offside called (8),
// a restart with a substitution to make (12) and the substitutions done
// (16), each answered at the next update with REFEREE_continueOOP(0).  The
// update also moves the match on where a presentation would: a period start
// waiting for the walk-on (a pending restart, no rules task) and a match
// ended without a stoppage to present (a forfeit, a decided match).
#pragma once

void CHOREHOLD_registerEvents();
void CHOREHOLD_reset();
// Called by CHOREO_update after both channels have advanced.
void CHOREHOLD_update();
