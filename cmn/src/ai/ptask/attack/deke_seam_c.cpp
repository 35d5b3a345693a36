// Stands in until the deke module provides it (see deke_seam_c.h).
#include "cmn/src/ai/ptask/attack/deke_seam_c.h"

int32_t DRIBBLE_isAttemptingDeke(const PLAYER *) { return 0; }
