// Player-control pads of the simulation.
#pragma once
#include <cstdint>

typedef int32_t (*AIPADVIBRATEFN)(int32_t padId, int32_t effect);

// Installs the function that starts a vibration effect (pad id, effect);
// null is ignored.
void AIPAD_setVibrationCallback(AIPADVIBRATEFN callback);
