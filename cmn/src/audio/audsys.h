// The audio system's start, stop and output-layout switch.
#pragma once
#include <cstdint>

// Restarts the audio system in output layout mode (0 to 3).
void AUDSYS_changeAudioMode(int32_t mode);
