// Stands in until the chase tackle module provides it.
#include "cmn/src/ai/ptask/defend/chasetackle_seam_l.h"

int32_t CHASETACKLE_shouldSucceed(PLAYER *, PLAYER *) { return 0; }
int32_t CHASETACKLE_shouldJostle(PLAYER *, PLAYER *) { return 0; }
