// The choreography's event rules and the stoppage hand-over (chorerules.cpp).
#pragma once
#include <cstdint>

// On while a match is presented (CHOREO_init, off again at CHOREO_purge):
// only then do the rules stage moments; otherwise every stoppage goes on at
// the next update.
void CHOREO_setPresenting(int32_t on);
int32_t CHOREO_isPresenting();
// Called by CHOREO_update after both channels have advanced: hands back a
// stoppage that nothing staged, and moves on a period start waiting for its
// walk-on or a match ended without a stoppage.
void CHOREO_updateHandOver();
// A ContinueOOP row has let the referee go on.
void CHOREO_handOverDone();
void CHOREO_resetHandOver();
