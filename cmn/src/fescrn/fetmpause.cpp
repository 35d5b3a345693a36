// PLACEHOLDER of the competition glue's pause name; see fetmpause.h.
#include "cmn/src/fescrn/fetmpause.h"

int32_t fetm_compPopupStatus;

const char *FETM_getProgressivePauseName() { return "pause"; }
