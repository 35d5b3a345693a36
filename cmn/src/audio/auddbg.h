// Audio switches read from the configuration table.
#pragma once
#include <cstdint>

// Reads the audio switches; the sound-on switch is set by it.
void AUDDBG_init();
// 1 after AUDDBG_init (sound is on by default), 0 before.
int32_t AUDDBG_isSoundOn();
