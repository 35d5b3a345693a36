// The competition pop-up choice: which pop-up the front end shows after a
// fixture.
#pragma once
#include <cstdint>

#include "cmn/src/tm/tourn/tourn.h"

// The pop-up to launch, 0 for none.
int32_t TMPOPUP_getLaunch(TMCOMPETITION *comp, int32_t a, int32_t b);
