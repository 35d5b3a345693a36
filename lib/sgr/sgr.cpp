// Stands in for the render layer until rendering is built: only the display
// mode and its refresh rate.
#include "lib/sgr/sgr.h"

namespace {
int32_t palMode;
}

void SGREXT_enablePALMode(int32_t value) { palMode = value > 0; }

float SGR_getRefreshRate() { return palMode ? 50.0f : 59.94f; }
