// The front-end flow's state read by the platform layer.
#pragma once
#include <cstdint>

// Set while the side-selection screen is up.
extern int32_t gInSideSelect;
