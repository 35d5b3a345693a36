// The render layer: display mode and refresh.
#pragma once
#include <cstdint>

// PAL mode on when value is above 0, off otherwise.
void SGREXT_enablePALMode(int32_t value);
// Display refresh rate: 50.0 in PAL mode, else 59.94.
float SGR_getRefreshRate();
